#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/CharTraits.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ModalBase.h"
#include "game/ui/RewardScrollView.h"
#include "game/ui/StoreMenu.h"
#include "protobuf/character_id.pb.h"
#include "protobuf/wallet.pb.h"

class CharData;
class CharThumb;
class DKButton;
class GachaRewardData;
class GameMaterial;
class RewardDataView;
class UIProgressBar;
namespace engine {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// The detail dialog of one item: a currency, the vault keys and their fragments, player
// experience, a gear material, a character's shards or a vault pack. It tells what the item is,
// how much of it the player holds and, for a material, which characters still need it; its
// button leads to where more can be found. As the store's purchase confirmation it shows the
// slot's item and its button buys it.
class ItemPopupModal : public engine::Cloneable<ItemPopupModal, ModalBase> {
public:
    struct DescriptionInfo {
        std::string Title;
        std::string Description;
    };

    // What the dialog shows; each initialisation starts a new one.
    struct Item {
        ::RewardData::RewardTypes RewardType = ::RewardData::RewardTypes::Currency;
        protos::ProtoCurrencyType CurrencyType = protos::UNSPECIFIED_CURRENCY;
        std::shared_ptr<::RewardData> RewardData;
        std::shared_ptr<::GachaRewardData> GachaRewardData;  // a vault pack
        std::optional<::RewardGrouping> RewardGrouping;
        std::shared_ptr<::CharData> CharData;
        bool IsGacha = false;
    };

    // Designer texts. The key entries' descriptions hold "{0}" for the fragments of one key.
    DescriptionInfo EnergyCurrencyDescriptionInfo;
    DescriptionInfo GoldCurrencyDescriptionInfo;
    DescriptionInfo GemCurrencyDescriptionInfo;
    DescriptionInfo AmphibianCurrencyDescriptionInfo;
    DescriptionInfo AquaticCurrencyDescriptionInfo;
    DescriptionInfo BirdCurrencyDescriptionInfo;
    DescriptionInfo InsectCurrencyDescriptionInfo;
    DescriptionInfo MammalCurrencyDescriptionInfo;
    DescriptionInfo ReptileCurrencyDescriptionInfo;
    DescriptionInfo DailyCurrencyDescriptionInfo;
    DescriptionInfo WeeklyCurrencyDescriptionInfo;
    DescriptionInfo PlayerExperienceDescriptionInfo;
    DescriptionInfo MaterialDescriptionInfo;
    DescriptionInfo GachaTraitCurrencyDescriptionInfo;
    DescriptionInfo GachaMaterialDescriptionInfo;
    DescriptionInfo BasicKeyDescriptionInfo;
    DescriptionInfo PremiumKeyDescriptionInfo;
    DescriptionInfo XpKeyDescriptionInfo;
    DescriptionInfo GoldKeyDescriptionInfo;

    // Designer references; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> TitleText;
    engine::ObjRef<Orvane::Localization::LocalizedText> DescriptionText;
    engine::ObjRef<Orvane::Localization::LocalizedText> QuantityText;
    engine::ObjRef<Orvane::Localization::LocalizedText> SecondaryQuantityText;
    engine::ObjRef<Orvane::Localization::LocalizedText> ShardPurchaseQuantityText;
    engine::ObjRef<Orvane::Localization::LocalizedText> ButtonText;
    engine::ObjRef<Orvane::Localization::LocalizedText> TraitsText;
    engine::ObjRef<engine::Object> RewardContainer;
    engine::ObjRef<engine::RectTransform> RewardContainerRect;
    engine::ObjRef<engine::Object> ShardContainer;
    engine::ObjRef<RewardDataView> RewardDataItem;
    engine::ObjRef<RewardDataView> SecondaryRewardDataItem;
    engine::ObjRef<engine::Image> CharacterImage;
    engine::ObjRef<UIProgressBar> ProgressBar;
    std::vector<engine::ObjRef<engine::Object>> EnabledStars;  // star 0 first
    engine::ObjRef<DKButton> Button;  // the finder, or the buy button of a store slot
    engine::ObjRef<engine::Object> NeededByObject;
    engine::ObjRef<engine::Object> NoCharactersNeedObject;
    engine::ObjRef<engine::Transform> NeededByCharacterContainer;
    engine::ObjRef<CharThumb> CharThumbTemplate;
    engine::ObjRef<engine::ScrollRect> NeededByScrollRect;

    // The store's confirmation of the slot: its material and the characters that need it come
    // from the slot's view (none for other slots); the button closes the dialog and runs the action.
    void Initialize(const StoreMenu::StoreSlotData& slotData, std::shared_ptr<const GameMaterial> gameMat,
                    std::vector<std::shared_ptr<::CharData>> charsThatNeedGameMat,
                    std::function<void()> onConfirmPurchase);
    // A character's shards.
    void Initialize(protos::ProtoCharacterId characterId);
    void Initialize(protos::ProtoCurrencyType currency);
    // The levelling material of an animal kind; an unknown kind is taken as the amphibian's.
    void Initialize(CharTraits::TypeTwo traitTwo);
    // The flag hides the finder button.
    void Initialize(std::shared_ptr<::RewardData> record, bool bDisableFinder);
    void Initialize(std::shared_ptr<::GachaRewardData> pack, bool bDisableFinder);
    void Initialize(const ::RewardGrouping& grouping, bool bDisableFinder);

    // Lists the characters that need the material, best first; the layout settles a frame later.
    void InitializeMaterialNeededBy(std::vector<std::shared_ptr<::CharData>> list);
    void NeededByWaitFrame();

    void OnButtonClick();
    void CloseModal();

    const Item& ShownItem() const { return item; }
    bool IsStoreConfirmation() const { return bIsStoreConfirmation; }
    // The thumbnails of the characters that need the material, in the order shown.
    const std::vector<engine::ObjRef<CharThumb>>& NeededByThumbs() const { return neededByThumbs; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Fills the item block for `item`.
    void Initialize();
    void InitializeStoreReward(const protos::ProtoReward& reward);
    void ShowMaterial();
    void ShowCurrency();
    void ShowFinderButton(bool bDisableFinder);
    // Both reward widgets for a vault-key currency: the key on the first, its fragment on the second.
    void ShowKeyWidgets(protos::ProtoCurrencyType currency);
    void SetText(const engine::ObjRef<Orvane::Localization::LocalizedText>& label, const std::string& key);
    void SetDescription(const DescriptionInfo& info);
    std::string ItemName() const;

    Item item;
    std::function<void()> onConfirmPurchaseCallback;
    StoreMenu::StoreSlotData storeSlotData;
    std::shared_ptr<const GameMaterial> storeGameMat;
    std::vector<std::shared_ptr<::CharData>> storeCharsThatNeedGameMat;
    bool bIsStoreConfirmation = false;
    std::vector<engine::ObjRef<CharThumb>> neededByThumbs;
};
