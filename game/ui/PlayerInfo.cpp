#include "game/ui/PlayerInfo.h"

engine::ObjRef<PlayerInfo> PlayerInfo::Instance;

void PlayerInfo::SetUser(std::string text) {
    user = std::move(text);
    if (Instance) Instance->Show();
}

void PlayerInfo::Awake() { Instance = this; }

void PlayerInfo::Start() { Show(); }

void PlayerInfo::Show() {
    if (PlayerLabel) PlayerLabel->SetText(user);
}
