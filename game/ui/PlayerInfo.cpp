/*
 * Keeps the user id in a static string, so SetUser works with or without a live label: Show copies
 * it at once when there is an instance, and Start copies it later otherwise.
 */
#include "game/ui/PlayerInfo.h"

#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/mission/Consts.h"

engine::ObjRef<PlayerInfo> PlayerInfo::Instance;

void PlayerInfo::SetUser(std::string text) {
    user = std::move(text);
    if (Instance) Instance->Show();
}

void PlayerInfo::Awake() { Instance = this; }

void PlayerInfo::Start() {
    Instance = this;
    Show();
    if (versionText)
        versionText->SetText(engine::Format("{0}.{1}", Consts::ClientVersionNumber, Consts::ClientMinorVersion));
}

void PlayerInfo::OnDestroy() {
    // When a newer label has already taken over Instance, destroying the old one must leave it
    // alone.
    if (Instance == this) Instance.Reset();
}

void PlayerInfo::Show() {
    if (userText) userText->SetText(user);
}

void PlayerInfo::RemapReferences(const engine::CloneMap& map) {
    map.Remap(userText);
    map.Remap(versionText);
}
