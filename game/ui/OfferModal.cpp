/*
 * Fills and runs the modal for one special offer on top of the shared offer layout. Initialize
 * shows the offer and takes the first countdown step, Update keeps the countdown going until the
 * offer has expired, and a purchase hands the offer over to the store menu.
 */
#include "game/ui/OfferModal.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/App.h"
#include "game/mission/OfferConfig.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RichTextEscape.h"
#include "game/ui/StoreMenu.h"
#include "game/ui/WaitFramesHelper.h"

void SpecialOfferModal::Awake() {
    // The handlers hold an object reference and test it on each tap, so a tap after the modal is
    // gone does nothing.
    engine::ObjRef<SpecialOfferModal> self(this);
    BindButtons(
        [self] {
            if (self) self->OnPurchaseClicked();
        },
        [self] {
            if (self) self->OpenAllRewardsContainer();
        });
}

void SpecialOfferModal::Initialize(OfferManager::OfferPtr offer, bool /*debugOverride*/) {
    // The argument is moved away here, so everything below reads OfferData instead.
    ShowOffer(std::move(offer), "Menu Modal has no sku");
    if (OfferData && OfferData->OfferProto) {
        if (DescriptionText) {
            DescriptionText->SetText(EscapeRichText(OfferData->OfferProto->description()));
            const auto index = static_cast<size_t>(OfferData->ColorPalette);
            // A palette outside the configured colours leaves the text's own colour and material;
            // a negative value turns into a huge index and fails the same test.
            if (App::OfferConfig && index < App::OfferConfig->Colors.size()) {
                DescriptionText->color = App::OfferConfig->Colors[index].DescriptionTextColor;
                DescriptionText->fontMaterial = App::OfferConfig->Colors[index].DescriptionTextMaterial;
            }
        }
        if (!hasExpired && !IsUnlimited(*OfferData->OfferProto)) CountdownStep(true);
        // Tested again because the step just above may have found the offer expired.
        if (hasExpired) ShowExpired();
    }
    engine::ObjRef<SpecialOfferModal> self(this);
    WaitFramesHelper::WaitForFrames(
        [self] {
            if (self && self->ContentContainerRect)
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(self->ContentContainerRect.Get());
        },
        0);
}

void SpecialOfferModal::Update() {
    if (!hasExpired) CountdownStep(false);
}

void SpecialOfferModal::OnPurchaseClicked() {
    // A second tap while the modal closes must not start a second purchase.
    if (bClosing) return;
    // This copy keeps the offer alive past OnClose, so the store still gets it.
    const OfferManager::OfferPtr offer = OfferData;
    OnClose();
    if (!offer || !MenuManager::Instance || !MenuManager::Instance->StoreMenu) return;
    MenuManager::Instance->StoreMenu->OnPurchaseOfferClicked(offer, PurchaseLocation);
}

void SpecialOfferModal::RemapReferences(const engine::CloneMap& map) {
    MainMenuModalBase::RemapReferences(map);
    RemapLayout(map);
    map.Remap(DescriptionText);
    map.Remap(ContentContainerRect);
}
