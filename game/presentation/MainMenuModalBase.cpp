#include "game/presentation/MainMenuModalBase.h"

#include "game/mission/App.h"

void MainMenuModalBase::OnClose() {
    // Only the first close ends the prompt: a repeated close must not end the next prompt too.
    const bool firstClose = !bClosing;
    ModalBase::OnClose();
    if (firstClose) App::CloseMainMenuModalPrompt(false);
}
