#pragma once

#include "game/presentation/ModalBase.h"

// A modal that prompts the player on the main menu: closing it tells the application shell that
// the prompt has ended, so the next queued prompt may come.
class MainMenuModalBase : public engine::Cloneable<MainMenuModalBase, ModalBase> {
public:
    void OnClose() override;
};
