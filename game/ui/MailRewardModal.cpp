/*
 * Previews a message's rewards, counts down to its expiry and grants them on a press of the claim
 * button. The modal keeps its own countdown state, separate from the row's, but reads the message
 * through the row in MailItem, so Initialize must have stored one before Update or ClaimRewards
 * can act.
 */
#include "game/ui/MailRewardModal.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "game/meta/InboxManager.h"
#include "game/mission/App.h"
#include "game/mission/StaticUtils.h"
#include "game/ui/DKButton.h"
#include "game/ui/MailCountdown.h"
#include "game/ui/MailItemView.h"
#include "game/ui/RewardScrollView.h"

void MailRewardModal::Awake() {
    if (ClaimButton)
        ClaimButton->OnTouchUpSubscribe([self = engine::ObjRef<MailRewardModal>(this)] {
            if (self) self->ClaimRewards();
        });
}

void MailRewardModal::Initialize(MailItemView* row) {
    const protos::ProtoInboxMessage* message = row ? row->Message() : nullptr;
    if (message && RewardContainer)
        RewardContainer->InitializePreview(StaticUtils::RepeatedRewardsToRewardDataList(message->rewards()), nullptr);
    if (message && message->read() && ClaimButton) ClaimButton->gameObject()->SetActive(false);
    MailMessageBase::Initialize(row);
}

void MailRewardModal::Update() {
    const protos::ProtoInboxMessage* message = MailItem ? MailItem->Message() : nullptr;
    if (!message || hasExpired) return;
    const auto step = MailCountdown::Step(*message, lastUpdate, secondsRemaining);
    if (step == MailCountdown::Result::None) return;
    if (step == MailCountdown::Result::Expired) {
        // This step still writes the expired text below; from the next frame the flag ends the
        // countdown, and it blocks ClaimRewards even if no button is set.
        hasExpired = true;
        if (ButtonText) ButtonText->SetKey(ExpiredText);
        if (ClaimButton) ClaimButton->Interactable = false;
    }
    if (ExpiresInText) ExpiresInText->SetKey(MailCountdown::Text(step, secondsRemaining));
}

void MailRewardModal::ClaimRewards() {
    MailItemView* row = MailItem.Get();
    // Syncing comes before the message pointer is taken, since it may replace the record that
    // pointer would refer to.
    if (row) row->SyncWithInbox();
    const protos::ProtoInboxMessage* message = row ? row->Message() : nullptr;
    // A second tap while closing, or a tap on a claimed or expired message, must not grant again.
    if (!message || message->read() || hasExpired || bClosing) return;
    // Marking it read precedes the grant, because the read flag is what turns away a later claim.
    if (App::Menu.InboxManager) App::Menu.InboxManager->ReadMessage(message->message_id());
    StaticUtils::ProcessRewards(&message->rewards(), false, false);
    row->Refresh();
    OnClose();
}

void MailRewardModal::RemapReferences(const engine::CloneMap& map) {
    MailMessageBase::RemapReferences(map);
    map.Remap(ExpiresInText);
    map.Remap(RewardContainer);
    map.Remap(ButtonText);
    map.Remap(ClaimButton);
}
