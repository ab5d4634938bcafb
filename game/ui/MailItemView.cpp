/*
 * Shows one inbox message as a row and keeps it in step with the inbox. Initialize stores and
 * draws the record, Update runs the countdown of an unread message, and a press on the button
 * leads to OpenMail, which picks a modal. Refresh and OpenMail call SyncWithInbox first, so both
 * work on the inbox's current record instead of one it has replaced.
 */
#include "game/ui/MailItemView.h"

#include <utility>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/loop/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MailCountdown.h"

void MailItemView::Awake() {
    if (Button)
        Button->OnTouchUpSubscribe([self = engine::ObjRef<MailItemView>(this)] {
            if (self) self->OpenMail();
        });
}

// The pointers are taken by value because Refresh passes in the row's own; the assignment to
// InboxMessage then cannot release what it is reading. A null message is stored too, which makes
// Update and OpenMail do nothing.
void MailItemView::Initialize(std::shared_ptr<protos::ProtoInboxMessage> message,
                              std::shared_ptr<const InboxMessageData> config) {
    InboxMessage = {std::move(message), std::move(config)};
    if (!InboxMessage.ProtoInboxMessage) return;
    const protos::ProtoInboxMessage& proto = *InboxMessage.ProtoInboxMessage;
    const MailViewSpecs& specs = proto.read() ? OpenedSpecs : UnopenedSpecs;
    if (IconImage) IconImage->sprite = proto.rewards_size() > 0 ? specs.BoxSprite : specs.MailSprite;
    if (InnerBackgroundImage) InnerBackgroundImage->color = specs.InnerBackgroundColor;
    if (TitleText) {
        TitleText->color = specs.TitleTextColor;
        TitleText->SetText(InboxMessage.InboxMessageConfigData ? InboxMessage.InboxMessageConfigData->Header : "");
    }
    if (ExpiresText) {
        if (auto* label = ExpiresText->GetComponent<engine::Text>()) label->color = specs.ExpiresTextColor;
        if (proto.read()) ExpiresText->SetKey("");
    }
}

void MailItemView::SyncWithInbox() {
    if (!InboxMessage.ProtoInboxMessage || !App::Menu.InboxManager) return;
    const std::string& id = InboxMessage.ProtoInboxMessage->message_id();
    for (const ::InboxMessage& message : App::Menu.InboxManager->Messages) {
        if (message.ProtoInboxMessage && message.ProtoInboxMessage->message_id() == id) {
            // The loop must end here: id refers into the old record, which this assignment may
            // free. With no match the row keeps the record it has.
            InboxMessage = message;
            return;
        }
    }
}

void MailItemView::Refresh() {
    SyncWithInbox();
    Initialize(InboxMessage.ProtoInboxMessage, InboxMessage.InboxMessageConfigData);
}

void MailItemView::Update() {
    const protos::ProtoInboxMessage* proto = Message();
    if (!proto || proto->read() || hasExpired) return;
    // Expiry counts seconds and the clock milliseconds: expiry 1000 at 998500 ms leaves 1.5 and
    // Running. Later frames in the same second give None, so the label is written at most once a
    // second.
    const auto step = MailCountdown::Step(*proto, lastUpdate, secondsRemaining);
    if (step == MailCountdown::Result::None) return;
    if (step == MailCountdown::Result::Expired) {
        hasExpired = true;
        if (Button) Button->Interactable = false;
    }
    if (ExpiresText) ExpiresText->SetKey(MailCountdown::Text(step, secondsRemaining));
}

void MailItemView::OpenMail() {
    SyncWithInbox();
    const protos::ProtoInboxMessage* proto = Message();
    if (!proto || !ModalManager::Instance) return;
    // The button is off once expired; a press made before the frame that turned it off opens nothing.
    if (hasExpired) return;
    if (proto->rewards_size() == 0)
        ModalManager::Instance->SpawnMailMessageModal(this);
    else
        ModalManager::Instance->SpawnMailRewardModal(this);
}

void MailItemView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(IconImage);
    map.Remap(InnerBackgroundImage);
    map.Remap(TitleText);
    map.Remap(ExpiresText);
    map.Remap(Button);
}
