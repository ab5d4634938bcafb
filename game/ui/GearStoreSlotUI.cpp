/*
 * Fills a store slot that sells either a trait currency or a gear material. Initialize chooses the
 * path by the reward type, and both paths end in ShowOwned for the amount the player has. The
 * material path also keeps the material and the characters that need it, which decide the green
 * badge.
 */
#include "game/ui/GearStoreSlotUI.h"

#include <array>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/GameMaterial.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/RewardDataView.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"

namespace {

// The names of the trait currencies, Amphibian (4) to Reptile (9).
constexpr std::array<const char*, 6> kTraitCurrencyNames{"Amphibian Currency", "Aquatic Currency", "Bird Currency",
                                                         "Insect Currency",    "Mammal Currency",  "Reptile Currency"};

}  // namespace

void GearStoreSlotUI::Initialize(const StoreMenu::StoreSlotData& slotData) {
    GenericSlotUI::Initialize(slotData);
    if (!StoreSlotData.SlotData || !StoreSlotData.SlotData->has_reward()) return;
    const auto& reward = StoreSlotData.SlotData->reward();
    // Reward types other than Currency are treated as materials; one that matches no material ends
    // early in ShowMaterial.
    if (reward.reward_type() == static_cast<int32_t>(RewardData::RewardTypes::Currency))
        ShowCurrency(reward);
    else
        ShowMaterial(reward);
}

void GearStoreSlotUI::ShowCurrency(const protos::ProtoReward& reward) {
    const auto currency = static_cast<protos::ProtoCurrencyType>(reward.reward_sub_type());
    engine::SpritePtr picture;
    if (App::CurrencyToMenuSpriteMap) picture = App::CurrencyToMenuSpriteMap->GetSpriteFromCurrency(currency);
    // The range check keeps the table index valid, since the table starts at the first trait
    // currency: Bird Currency is 6, and 6 - 4 gives entry 2. Other currencies leave the name text
    // unchanged.
    if (NameText && currency >= protos::AMPHIBIAN_CURRENCY && currency <= protos::REPTILE_CURRENCY)
        NameText->SetKey(kTraitCurrencyNames[static_cast<size_t>(currency - protos::AMPHIBIAN_CURRENCY)]);
    if (RewardView) RewardView->Initialize(picture, reward.quantity(), false, -1.0f);
    ShowOwned(Wallet::Currency(currency));
    if (GreenBadge) GreenBadge->SetActive(false);
}

void GearStoreSlotUI::ShowMaterial(const protos::ProtoReward& reward) {
    // Cleared first, so that a slot filled again doesn't keep the previous material if the lookup
    // finds nothing.
    GameMat = nullptr;
    CharsThatNeedGameMat.clear();
    if (PlayerManager::Instance)
        GameMat = PlayerManager::Instance->Materials.FindMatFromType(
            static_cast<GameMaterial::MatType>(reward.reward_sub_type()));
    if (!GameMat) return;
    if (RewardView) RewardView->Initialize(*GameMat, reward.quantity(), -1.0f);
    if (NameText) NameText->SetKey(GameMat->DisplayName);
    int32_t owned = 0;
    // Called just for the held amount it writes to owned; the requirement of 0 and the returned
    // answer play no part.
    GearInventory::HasItem(*GameMat, 0, owned);
    ShowOwned(owned);
    CharsThatNeedGameMat = GameMat->GetCharactersThatNeedMaterial();
    // Needs both a character who lacks the material and a purchase left in the slot, so a sold-out
    // slot shows no badge.
    if (GreenBadge) GreenBadge->SetActive(!CharsThatNeedGameMat.empty() && HasPurchasesLeft());
}

void GearStoreSlotUI::ShowOwned(int64_t owned) {
    if (OwnedText) OwnedText->SetKey(engine::Format("Owned: {0}", owned));
    if (NoneOwnedBackground) NoneOwnedBackground->SetActive(owned == 0);
}

// GameMat and the character list are data and not widget references, so they are not remapped.
void GearStoreSlotUI::RemapReferences(const engine::CloneMap& map) {
    GenericSlotUI::RemapReferences(map);
    map.Remap(NameText);
    map.Remap(OwnedText);
    map.Remap(RewardView);
    map.Remap(NoneOwnedBackground);
    map.Remap(GreenBadge);
}
