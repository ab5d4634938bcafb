/*
 * Fills a mail modal from the row that opened it and keeps that row, so that OnClose can hand it
 * to the inbox's RefreshUI before the base class closes the modal. Without a row the title and
 * description are emptied.
 */
#include "game/ui/MailMessageBase.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/InboxModal.h"
#include "game/ui/MailItemView.h"
#include "game/ui/ScrollRectExtensions.h"
#include "game/ui/WaitFramesHelper.h"

void MailMessageBase::Initialize(MailItemView* row) {
    MailItem = row;
    const auto& config = row ? row->InboxMessage.InboxMessageConfigData : nullptr;
    if (TitleText) TitleText->SetText(config ? config->Header : "");
    if (DescriptionText) DescriptionText->SetText(config ? config->Body : "");
    // Scrolling goes through WaitForFrames, after both texts are set; the callback tests its
    // reference in case the modal has gone by then.
    WaitFramesHelper::WaitForFrames(
        [self = engine::ObjRef<MailMessageBase>(this)] {
            if (self) ScrollRectExtensions::ScrollToTop(self->DescriptionScrollRect.Get());
        },
        0);
}

void MailMessageBase::OnClose() {
    if (bClosing) return;
    if (InboxModal::Instance && MailItem) InboxModal::Instance->RefreshUI(MailItem.Get());
    ModalBase::OnClose();
}

void MailMessageBase::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(TitleText);
    map.Remap(DescriptionText);
    map.Remap(DescriptionScrollRect);
    map.Remap(MailItem);
}
