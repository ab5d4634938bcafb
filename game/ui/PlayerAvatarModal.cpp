/*
 * Fills a scroll list with pictures made from a template, unlocked roster characters first, then
 * the locked ones. The number each picture carries is the roster position, not its place in the
 * list; a tap on an unlocked one brings it back to ChooseAvatar, which sends it to the server and
 * writes it to the session record.
 */
#include "game/ui/PlayerAvatarModal.h"

#include "engine/core/CloneMap.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ProfileAvatar.h"
#include "protobuf/common.pb.h"

// Appends to avatars without clearing it, so it is to run once per modal. With positions 0 and 2
// unlocked and 1 locked, the pictures come out as 0, 2, 1, and tapping the second one chooses 2.
void PlayerAvatarModal::Init() {
    const PlayerManager* roster = PlayerManager::Instance.Get();
    if (!roster) return;
    engine::ObjRef<PlayerAvatarModal> self(this);
    std::vector<int32_t> locked;
    for (size_t n = 0; n < roster->chars.size(); ++n) {
        const auto position = static_cast<int32_t>(n);
        const auto& character = roster->chars[n];
        // An empty roster slot is shown like a locked character, so every position still gets a
        // picture.
        if (!character || character->ServerData.locked()) {
            locked.push_back(position);
            continue;
        }
        ProfileAvatar* avatar = AddAvatar();
        if (!avatar) return;
        avatar->Init(position, [self](int32_t chosen) {
            if (self) self->ChooseAvatar(chosen);
        });
        avatar->Lock(false);
    }
    for (int32_t position : locked) {
        ProfileAvatar* avatar = AddAvatar();
        if (!avatar) return;
        // No callback is passed, so a tap on a locked picture chooses nothing; Lock itself only
        // dims.
        avatar->Init(position);
        avatar->Lock(true);
    }
}

ProfileAvatar* PlayerAvatarModal::AddAvatar() {
    if (!AvatarTemplate) return nullptr;
    ProfileAvatar* avatar = engine::Instantiate(*AvatarTemplate, ProfilePictureCanvas.Get());
    if (!avatar) return nullptr;
    avatar->gameObject()->SetActive(true);
    avatar->ShowLevel(false, 0);
    avatars.emplace_back(avatar);
    return avatar;
}

void PlayerAvatarModal::Update() {
    if (!ScrollToTop) return;
    // The flag is cleared first, so the list jumps to the top once and the player can then scroll
    // freely.
    ScrollToTop = false;
    if (ScrollRect) ScrollRect->SetVerticalNormalizedPosition(1.0f);
}

void PlayerAvatarModal::ChooseAvatar(int32_t avatar) {
    // A second tap while the modal is closing must not send another request.
    if (bClosing) return;
    protos::ProtoGeneric request;
    request.set_int32_val(avatar);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("player", "updateAvatar", request,
                                                    [](const protos::ProtoGeneric& reply) {
                                                        if (!reply.bool_val()) App::ResetGame(true);
                                                    });
    const auto& record = SessionData::ServerPlayerData;
    if (record) record->set_avatar(avatar);
    OnClose();
    if (record) MenuManager::UpdatePlayerIcon(record->level());
}

void PlayerAvatarModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(ProfilePictureCanvas);
    map.Remap(ScrollRect);
    map.Remap(AvatarTemplate);
    for (auto& avatar : avatars) map.Remap(avatar);
}
