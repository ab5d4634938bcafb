/*
 * Binds one offer to a menu button and, about once per UTC second, asks the offer manager how much
 * time it has left. Initialize supplies the offer; until then both the countdown and the tap do
 * nothing. When the time runs out, hasExpired latches, so the handler is asked for the removal
 * only once.
 */
#include "game/ui/MenuOffer.h"

#include <utility>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/loop/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/App.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuOfferHandler.h"
#include "game/ui/OfferLayout.h"
#include "game/ui/RichTextEscape.h"

void MenuOffer::Awake() {
    if (Button)
        Button->OnTouchUpSubscribe([self = engine::ObjRef<MenuOffer>(this)] {
            if (self) self->OpenOfferModal();
        });
}

void MenuOffer::Initialize(OfferManager::OfferPtr offer) {
    OfferData = std::move(offer);
    if (!OfferData || !OfferData->OfferProto) return;
    if (TitleText) TitleText->SetText(EscapeRichText(OfferData->OfferProto->offer_name()));
    if (Icon && OfferData->OfferInfo) Icon->sprite = OfferData->OfferInfo->IconSprite;
}

void MenuOffer::Update() {
    if (hasExpired || !OfferData || !OfferData->OfferProto || OfferLayout::IsUnlimited(*OfferData->OfferProto)) return;
    const int64_t second = engine::Clock::UtcNowSeconds();
    // Update may run many times within one second; only the first run in each goes further. The
    // second is stored before the manager is looked up, so a missing manager is tried again a
    // second later.
    if (second == lastUpdate) return;
    lastUpdate = second;
    if (!App::Menu.OfferManager) return;
    const double seconds = App::Menu.OfferManager->GetOfferSecondsRemaining(*OfferData);
    if (seconds <= 0.0) {
        hasExpired = true;
        if (TimerText) TimerText->SetKey(ExpiredText);
        if (Button) Button->Interactable = false;
        if (Handler) Handler->RemoveSpawnedOffer(OfferData);
        return;
    }
    if (TimerText) TimerText->SetKey(StaticUtils::SecondsToTwoHighest(static_cast<int64_t>(seconds)));
}

void MenuOffer::OpenOfferModal() {
    if (OfferData && ModalManager::Instance) ModalManager::Instance->SpawnSpecialOfferModal(OfferData, false);
}

void MenuOffer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Button);
    map.Remap(Icon);
    map.Remap(TitleText);
    map.Remap(TimerText);
    map.Remap(Handler);
}
