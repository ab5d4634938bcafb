#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

class MailItemView;
namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

// The player's inbox: one row per message of the inbox holder, unread first and then by expiry,
// made when the modal opens and destroyed when it closes. A read or claimed message moves below
// the unread ones as soon as its mail modal closes.
class InboxModal : public engine::Cloneable<InboxModal, ModalBase> {
public:
    // The inbox modal last initialized; absent once it is destroyed.
    static inline engine::ObjRef<InboxModal> Instance;

    // Designer parts; each may be absent.
    engine::ObjRef<engine::Transform> MailContainer;
    engine::ObjRef<engine::ScrollRect> MailboxScrollRect;
    engine::ObjRef<MailItemView> MailItemTemplate;

    std::vector<engine::ObjRef<MailItemView>> mailItemViews;
    bool bOnce = false;

    void Initialize();
    // Sorts the messages again and moves the row to its message's new place.
    void RefreshUI(MailItemView* mailItem);
    void OnClose() override;

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
