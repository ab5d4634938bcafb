#pragma once

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

class MailItemView;
namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

// The base of the two mail modals: the message's header and body, opened from an inbox row. On
// closing it has the inbox re-place the row, which may have moved below the unread ones.
class MailMessageBase : public engine::Cloneable<MailMessageBase, ModalBase> {
public:
    // Designer parts; each may be absent.
    engine::ObjRef<engine::Text> TitleText;
    engine::ObjRef<engine::Text> DescriptionText;
    engine::ObjRef<engine::ScrollRect> DescriptionScrollRect;

    // The row the modal was opened from.
    engine::ObjRef<MailItemView> MailItem;

    virtual void Initialize(MailItemView* row);
    void OnClose() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
