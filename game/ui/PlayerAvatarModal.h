#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "game/presentation/ModalBase.h"

class ProfileAvatar;

// The avatar picker: one picture per roster character, the unlocked ones first and choosable, the
// locked ones after them, dimmed. A choice applies at once and closes the modal.
class PlayerAvatarModal : public engine::Cloneable<PlayerAvatarModal, ModalBase> {
public:
    // Designer references.
    engine::ObjRef<engine::Transform> ProfilePictureCanvas;  // parent of the pictures
    engine::ObjRef<engine::ScrollRect> ScrollRect;
    engine::ObjRef<ProfileAvatar> AvatarTemplate;

    // Makes a picture for every roster position.
    void Init();
    // Tap action of an unlocked picture: tells the server, applies the avatar without waiting,
    // closes and refreshes the home avatar. A refused change restarts the game, which reloads
    // the server's state.
    void ChooseAvatar(int32_t avatar);

    // The pictures made by Init, in their order.
    const std::vector<engine::ObjRef<ProfileAvatar>>& Avatars() const { return avatars; }

    bool ScrollToTop = true;

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    ProfileAvatar* AddAvatar();

    std::vector<engine::ObjRef<ProfileAvatar>> avatars;
};
