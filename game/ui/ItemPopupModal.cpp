/*
 * Fills one popup for a currency, a material, a character's shards or player experience. The
 * overloads that take an item rebuild `item`, which the display code and the button read later,
 * then set up the reward views and end in the Initialize without arguments, which picks the texts
 * by kind; characters use the shard block and stop before it. The store's overload sets
 * bIsStoreConfirmation and goes through the same overloads. That flag decides what OnButtonClick
 * does: close and run the purchase callback, or close all modals and open the menu page for the
 * item.
 */
#include "game/ui/ItemPopupModal.h"

#include <algorithm>
#include <utility>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CharThumb.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/NeededByComparer.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/ScrollRectExtensions.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/WaitFramesHelper.h"
#include "protobuf/reward.pb.h"
#include "protobuf/store.pb.h"
#include "protocol/MessageFamily.h"

namespace {

using Types = RewardData::RewardTypes;

constexpr int32_t kFirstKeyCurrency = 18;  // basic, premium, gold and XP keys: 18 to 21
constexpr int32_t kLastKeyCurrency = 21;
constexpr int32_t kLastSoldCurrency = 9;  // the store confirms currencies 1 to 9
constexpr auto kDailyTaskCurrency = static_cast<protos::ProtoCurrencyType>(10);
constexpr auto kWeeklyTaskCurrency = static_cast<protos::ProtoCurrencyType>(11);

bool IsKeyCurrency(protos::ProtoCurrencyType currency) {
    return currency >= kFirstKeyCurrency && currency <= kLastKeyCurrency;
}

engine::SpritePtr MenuSprite(protos::ProtoCurrencyType currency) {
    return App::CurrencyToMenuSpriteMap ? App::CurrencyToMenuSpriteMap->GetSpriteFromCurrency(currency) : nullptr;
}

engine::SpritePtr KeySprite(protos::ProtoCurrencyType currency) {
    return App::CurrencyToMenuSpriteMap ? App::CurrencyToMenuSpriteMap->GetKeySpriteFromCurrency(currency) : nullptr;
}

// A null sprite is assigned too, so a missing sprite map clears the icon instead of leaving an old
// one.
void SetIcon(RewardDataView* view, engine::SpritePtr sprite) {
    if (view && view->Icon) view->Icon->sprite = std::move(sprite);
}

void SetShown(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// For components, which are switched through their object; an ObjRef to engine::Object picks the
// plain overload above.
template <class T>
void SetShown(const engine::ObjRef<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The reward kind as logs name it; the digits for a number outside the kinds.
std::string KindText(int32_t type) {
    // The number is checked before the cast, so KindName is asked only about values from 0 to
    // None.
    if (type >= 0 && type <= static_cast<int32_t>(Types::None)) return RewardData::KindName(static_cast<Types>(type));
    return std::to_string(type);
}

// The fragments that make one key of a vault-key currency; 0 without its configuration.
int32_t FragmentsPerKey(protos::ProtoCurrencyType currency) {
    if (!App::CurrencyConfig) return 0;
    // The cast gives null both for a currency that is not found and for one that is not a
    // GachaCurrency, so both cases end in 0.
    const auto* key = dynamic_cast<const GachaCurrency*>(App::CurrencyConfig->FindCurrency(currency));
    return key ? key->AmountNeededForUnlock : 0;
}

// The button's alternate look, kept as its enabled look so a later state change does not undo it.
void UseAlternateLook(DKButton& button) {
    button.EnabledButtonInfo = button.AltEnabledButtonInfo;
    // The picture and labels are also written directly, so the new look shows at once and not only
    // after the next state change.
    if (button.TargetGraphic) button.TargetGraphic->sprite = button.AltEnabledButtonInfo.ButtonSprite;
    for (const auto& label : button.TextComponents) {
        if (!label) continue;
        label->color = button.AltEnabledButtonInfo.FontColor;
        label->fontMaterial = button.AltEnabledButtonInfo.FontMaterial;
    }
}

}  // namespace

void ItemPopupModal::Awake() {
    if (Button)
        Button->OnTouchUpSubscribe([self = engine::ObjRef<ItemPopupModal>(this)] {
            if (self) self->OnButtonClick();
        });
}

// Finished strings such as a count or "FREE" go through SetKey as well, not only localization
// keys.
void ItemPopupModal::SetText(const engine::ObjRef<Orvane::Localization::LocalizedText>& label, const std::string& key) {
    if (label) label->SetKey(key);
}

void ItemPopupModal::SetDescription(const DescriptionInfo& info) {
    SetText(TitleText, info.Title);
    SetText(DescriptionText, info.Description);
}

// The flag is inverted: false shows the button. The store path depends on that, because its buy
// button is this same widget.
void ItemPopupModal::ShowFinderButton(bool bDisableFinder) { SetShown(Button, !bDisableFinder); }

// ---- The store's confirmation ----

void ItemPopupModal::Initialize(const StoreMenu::StoreSlotData& slotData, std::shared_ptr<const GameMaterial> gameMat,
                                std::vector<std::shared_ptr<::CharData>> charsThatNeedGameMat,
                                std::function<void()> onConfirmPurchase) {
    storeSlotData = slotData;
    storeGameMat = std::move(gameMat);
    storeCharsThatNeedGameMat = std::move(charsThatNeedGameMat);
    onConfirmPurchaseCallback = std::move(onConfirmPurchase);
    // Set before the reward is shown: ShowMaterial reads it and then leaves the list of characters
    // to InitializeStoreReward. Otherwise a material would get its thumbs twice.
    bIsStoreConfirmation = true;
    if (Button) UseAlternateLook(*Button);
    // Without slot data only the button's look and the callback are in place.
    if (!storeSlotData.SlotData) return;
    const protos::ProtoSlotData& slot = *storeSlotData.SlotData;
    if (slot.has_cost()) {
        // The cost's sub type is the currency number. A price of 50 gives "Buy", a line break, the
        // currency's inline icon and 50.
        const auto currency = static_cast<protos::ProtoCurrencyType>(slot.cost().reward_sub_type());
        SetText(ButtonText, engine::Format("Buy\n{0}{1}", Consts::GetInlineIcon(currency), slot.cost().quantity()));
    } else {
        SetText(ButtonText, "FREE");
    }
    // The price is written for each kind of slot, but only an item slot goes on to show a reward.
    if (slot.slot_type() != protos::ItemSlot) return;
    InitializeStoreReward(slot.reward());
}

void ItemPopupModal::InitializeStoreReward(const protos::ProtoReward& reward) {
    const std::string quantity = engine::Format("x{0}", reward.quantity());
    switch (reward.reward_type()) {
        case static_cast<int32_t>(Types::Material): {
            // The record carries the material object the caller passed in; the reward message
            // itself is used only for its kind and quantity.
            auto record = std::make_shared<::RewardData>();
            record->RewardType = Types::Material;
            record->GearMaterial = storeGameMat;
            Initialize(record, false);
            InitializeMaterialNeededBy(storeCharsThatNeedGameMat);
            break;
        }
        case static_cast<int32_t>(Types::Character):
            Initialize(static_cast<protos::ProtoCharacterId>(reward.reward_sub_type()));
            // Shards have a quantity label of their own, so this case returns before the reward
            // view's quantity is written at the end.
            SetText(ShardPurchaseQuantityText, quantity);
            SetShown(ShardPurchaseQuantityText, true);
            return;
        case static_cast<int32_t>(Types::Currency): {
            const auto currency = static_cast<protos::ProtoCurrencyType>(reward.reward_sub_type());
            if (currency >= 1 && currency <= kLastSoldCurrency)
                Initialize(currency);
            else
                engine::Log::Error("Confirm purchase for {0} is not setup", protos::EnumConstantName(currency));
            break;
        }
        default:
            engine::Log::Error("Store item for {0} is not setup", KindText(reward.reward_type()));
            return;
    }
    // Runs after the view has been initialized, so the amount on sale, "x5" for a quantity of 5,
    // is the last text written there.
    if (RewardDataView* view = RewardDataItem.Get(); view && view->Quantity) {
        view->Quantity->SetText(quantity);
        view->Quantity->gameObject()->SetActive(true);
    }
}

// ---- The kinds of item ----

void ItemPopupModal::Initialize(protos::ProtoCurrencyType currency) {
    ::RewardGrouping grouping;
    // A bare currency is wrapped in a grouping so that keys and plain currencies share the
    // grouping overload, with the button shown.
    grouping.RewardType = Types::Currency;
    grouping.CurrencyType = currency;
    grouping.RewardImage = MenuSprite(currency);
    Initialize(grouping, false);
}

void ItemPopupModal::Initialize(CharTraits::TypeTwo traitTwo) {
    // The trait's number is looked up among the level currencies. A trait without an entry falls
    // back to currency 4, which is the Amphibian text in ShowCurrency's table.
    const auto found = Consts::CharacterLevelCurrency.find(static_cast<int32_t>(traitTwo));
    Initialize(found != Consts::CharacterLevelCurrency.end() ? found->second
                                                             : static_cast<protos::ProtoCurrencyType>(4));
}

void ItemPopupModal::Initialize(protos::ProtoCharacterId characterId) {
    SetShown(RewardContainer, false);
    SetShown(ShardContainer, true);
    // Also wipes what the record or grouping overload stored before calling this one, so for a
    // character the button has only CharData to go by.
    item = Item{};
    item.RewardType = Types::Character;
    if (PlayerManager::Instance) {
        for (const auto& character : PlayerManager::Instance->AllChars()) {
            if (character && character->BaseData && character->BaseData->ID == characterId) {
                item.CharData = character;
                break;
            }
        }
    }
    // An id outside the roster leaves CharData null: the shard block keeps its previous contents,
    // and the button later closes the modals without opening a page.
    if (!item.CharData) {
        engine::Log::Error("No character {0} in the roster for its shards", protos::EnumConstantName(characterId));
        return;
    }
    const CharData& character = *item.CharData;
    if (CharacterImage) CharacterImage->sprite = character.BaseData->ShardIcon;
    int64_t current = 0;
    int64_t goal = 0;
    character.GetShardProgress(current, goal);
    if (ProgressBar) ProgressBar->Init(static_cast<float>(current), static_cast<float>(goal), current != -1);
    // Star levels count from 0: level 2 lights the stars at index 0, 1 and 2, and a locked
    // character lights none.
    for (size_t i = 0; i < EnabledStars.size(); ++i)
        SetShown(EnabledStars[i],
                 !character.ServerData.locked() && character.ServerData.star_level() >= static_cast<int32_t>(i));
    SetText(TitleText, character.BaseData->DisplayName);
    SetText(TraitsText, StaticUtils::CharTraitsToText(character));
}

void ItemPopupModal::Initialize(std::shared_ptr<::RewardData> record, bool bDisableFinder) {
    item = Item{};
    if (record) {
        item.RewardType = record->RewardType;
        item.CurrencyType = record->CurrencyReward;
    }
    item.RewardData = record;
    ShowFinderButton(bDisableFinder);
    // A null record leaves the default item, and the final Initialize handles it by its default
    // kind.
    if (!record) {
        Initialize();
        return;
    }
    // Returns instead of going on to the final Initialize, which would hide the shard block and
    // show the reward block again.
    if (record->RewardType == Types::Character) {
        Initialize(record->CharacterReward);
        return;
    }
    if (record->RewardType == Types::Currency && IsKeyCurrency(record->CurrencyReward)) {
        if (RewardDataItem) RewardDataItem->Initialize(record, false, -1.0f);
        if (SecondaryRewardDataItem) SecondaryRewardDataItem->Initialize(record, false, -1.0f);
        // Comes after both views are initialized, so the key icons are the last ones written.
        ShowKeyWidgets(record->CurrencyReward);
    } else {
        if (RewardDataItem) RewardDataItem->Initialize(record, false, -1.0f);
        // An earlier key may have left the second view on; other rewards use one view only.
        SetShown(SecondaryRewardDataItem, false);
    }
    Initialize();
}

void ItemPopupModal::Initialize(std::shared_ptr<::GachaRewardData> pack, bool bDisableFinder) {
    item = Item{};
    // A pack is marked by IsGacha alone. RewardType keeps the default of Item, and that is the
    // value the final Initialize branches on.
    item.IsGacha = true;
    item.GachaRewardData = pack;
    ShowFinderButton(bDisableFinder);
    if (RewardDataItem && pack) RewardDataItem->Initialize(pack, false, -1.0f, bDisableFinder);
    SetShown(SecondaryRewardDataItem, false);
    Initialize();
}

void ItemPopupModal::Initialize(const ::RewardGrouping& grouping, bool bDisableFinder) {
    item = Item{};
    item.RewardGrouping = grouping;
    item.RewardType = grouping.RewardType;
    item.CurrencyType = grouping.CurrencyType;
    ShowFinderButton(bDisableFinder);
    // OnButtonClick looks for a material only in RewardData, so the grouping's material is wrapped
    // in a record for it.
    if (grouping.RewardType == Types::Material && grouping.GearMaterial) {
        item.RewardData = std::make_shared<::RewardData>();
        item.RewardData->RewardType = Types::Material;
        item.RewardData->GearMaterial = grouping.GearMaterial;
    }
    if (grouping.RewardType == Types::Character) {
        Initialize(grouping.CharId);
        return;
    }
    if (RewardDataItem) RewardDataItem->Initialize(grouping, -1.0f, false);
    if (grouping.RewardType == Types::Currency && IsKeyCurrency(grouping.CurrencyType)) {
        if (SecondaryRewardDataItem) SecondaryRewardDataItem->Initialize(grouping, -1.0f, false);
        ShowKeyWidgets(grouping.CurrencyType);
    } else {
        SetShown(SecondaryRewardDataItem, false);
    }
    Initialize();
}

void ItemPopupModal::ShowKeyWidgets(protos::ProtoCurrencyType currency) {
    SetShown(SecondaryRewardDataItem, true);
    // The first view stands for whole keys and the second for fragments, matching the two
    // quantities ShowCurrency writes.
    SetIcon(RewardDataItem.Get(), KeySprite(currency));
    SetIcon(SecondaryRewardDataItem.Get(), MenuSprite(currency));
}

// ---- The item block ----

void ItemPopupModal::Initialize() {
    SetShown(RewardContainer, true);
    SetShown(ShardContainer, false);
    if (item.RewardType == Types::Material && !item.IsGacha) {
        ShowMaterial();
    } else if (item.RewardType == Types::Player) {
        SetDescription(PlayerExperienceDescriptionInfo);
        // Without server data for the player the experience reads 0.
        SetText(QuantityText,
                engine::Format("{0}", SessionData::ServerPlayerData ? SessionData::ServerPlayerData->xp() : 0));
    } else if (item.RewardType == Types::Currency) {
        ShowCurrency();
    } else {
        engine::Log::Error("Reward data not setup correctly for " + ItemName() + ".");
        return;
    }
    // The new texts can change the size of the block, so its layout is recomputed now and not left
    // for a later pass.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RewardContainerRect.Get());
}

void ItemPopupModal::ShowMaterial() {
    SetText(DescriptionText, MaterialDescriptionInfo.Description);
    std::shared_ptr<const GameMaterial> material = item.RewardData ? item.RewardData->GearMaterial : nullptr;
    // The record's material has priority; the grouping's is used when there is no record or the
    // record has none.
    if (!material && item.RewardGrouping) material = item.RewardGrouping->GearMaterial;
    int32_t count = 0;
    if (material) {
        SetText(TitleText, material->DisplayName);
        // Only the count passed in is used and the return value is ignored. Without a material it
        // stays at 0.
        GearInventory::HasItem(*material, 0, count);
    } else {
        engine::Log::Error("No material item is found");
    }
    SetText(QuantityText, engine::Format("{0}", count));
    if (!bIsStoreConfirmation && material) InitializeMaterialNeededBy(material->GetCharactersThatNeedMaterial());
}

void ItemPopupModal::ShowCurrency() {
    if (item.IsGacha) {
        SetDescription(GachaTraitCurrencyDescriptionInfo);
        SetText(QuantityText, "???");
        return;
    }
    // The index is the currency number, so the order must follow the enum: 1 is energy, 3 is gems,
    // 11 is the weekly currency. Index 0 has no text and is excluded by the range test below.
    const DescriptionInfo* entries[] = {
        nullptr,
        &EnergyCurrencyDescriptionInfo,
        &GoldCurrencyDescriptionInfo,
        &GemCurrencyDescriptionInfo,
        &AmphibianCurrencyDescriptionInfo,
        &AquaticCurrencyDescriptionInfo,
        &BirdCurrencyDescriptionInfo,
        &InsectCurrencyDescriptionInfo,
        &MammalCurrencyDescriptionInfo,
        &ReptileCurrencyDescriptionInfo,
        &DailyCurrencyDescriptionInfo,
        &WeeklyCurrencyDescriptionInfo,
    };
    // Indexed from kFirstKeyCurrency: currency 20 gives 20 - 18 = 2, the gold key. A wider key
    // range needs further entries here, or the index runs past the end.
    const DescriptionInfo* keys[] = {&BasicKeyDescriptionInfo, &PremiumKeyDescriptionInfo, &GoldKeyDescriptionInfo,
                                     &XpKeyDescriptionInfo};
    const protos::ProtoCurrencyType currency = item.CurrencyType;
    const int32_t number = static_cast<int32_t>(currency);
    // The upper bound follows the table's size, 12, so numbers 1 to 11 pass. Numbers 12 to 17
    // match neither table and leave the title and description as they are.
    if (number >= 1 && number < static_cast<int32_t>(std::size(entries))) {
        SetDescription(*entries[number]);
    } else if (IsKeyCurrency(currency)) {
        const DescriptionInfo& entry = *keys[number - kFirstKeyCurrency];
        SetText(TitleText, entry.Title);
        // A key's description is a format string that receives the fragments needed per key: with
        // 10, "{0} fragments" reads "10 fragments". Text that cannot be formatted throws, and is
        // then shown raw instead of ending the setup halfway.
        try {
            SetText(DescriptionText, engine::Format(entry.Description, FragmentsPerKey(currency)));
        } catch (const engine::FormatError&) {
            engine::Log::Warning("The description of {0} is not a valid format", protos::EnumConstantName(currency));
            SetText(DescriptionText, entry.Description);
        }
    }
    if (IsKeyCurrency(currency)) {
        int64_t keysHeld = 0;
        int64_t fragments = 0;
        // A key currency is shown as two numbers, keys and fragments; any other shows its single
        // wallet balance.
        StaticUtils::GetKeyAndFragmentAmount(currency, keysHeld, fragments);
        SetText(QuantityText, engine::Format("{0}", keysHeld));
        SetText(SecondaryQuantityText, engine::Format("{0}", fragments));
    } else {
        SetText(QuantityText, engine::Format("{0}", Wallet::Currency(currency)));
    }
}

std::string ItemPopupModal::ItemName() const {
    // For logs: a record's own id says more than its kind, so the kind's name is used only without
    // an id.
    if (item.RewardData && !item.RewardData->Id.empty()) return item.RewardData->Id;
    return RewardData::KindName(item.RewardType);
}

// ---- The characters that need the material ----

void ItemPopupModal::InitializeMaterialNeededBy(std::vector<std::shared_ptr<::CharData>> list) {
    // The list is this function's own copy, so sorting it leaves the caller's order alone,
    // including that of storeCharsThatNeedGameMat.
    std::sort(list.begin(), list.end(), NeededByComparer{});
    for (size_t i = 0; i < list.size(); ++i) {
        // Without a template no thumbs are made, but the section below is still shown and laid
        // out.
        if (!CharThumbTemplate) break;
        CharThumb* thumb = engine::Instantiate(*CharThumbTemplate, NeededByCharacterContainer.Get());
        if (!thumb) continue;
        // The flag alternates along the sorted list: false at index 0, true at 1, false at 2. The
        // callback closes this popup if it still exists by then.
        thumb->InitTapToOpen(list[i], i % 2 == 1, [self = engine::ObjRef<ItemPopupModal>(this)] {
            if (self) self->CloseModal();
        });
        if (thumb->RedBadge) thumb->RedBadge->SetRedBadge(false);
        neededByThumbs.emplace_back(thumb);
    }
    SetShown(NeededByObject, true);
    // Follows the list and not the thumbs made, so the note appears only when no character needs
    // the material.
    SetShown(NoCharactersNeedObject, list.empty());
    // Layout and scrolling are put off through the helper because the thumbs were created just
    // now. The popup may be gone when the callback runs, hence the test of self.
    WaitFramesHelper::WaitForFrames(
        [self = engine::ObjRef<ItemPopupModal>(this)] {
            if (self) self->NeededByWaitFrame();
        },
        0);
}

void ItemPopupModal::NeededByWaitFrame() {
    // The layout is rebuilt before scrolling, so the scroll to the top works with the content's
    // final height.
    if (NeededByCharacterContainer)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            NeededByCharacterContainer->gameObject()->GetComponent<engine::RectTransform>());
    ScrollRectExtensions::ScrollToTop(NeededByScrollRect.Get());
}

// ---- The button ----

void ItemPopupModal::OnButtonClick() {
    if (bIsStoreConfirmation) {
        // Closes first, so whatever the purchase callback opens comes after this popup's own
        // closing.
        OnClose();
        if (onConfirmPurchaseCallback) onConfirmPurchaseCallback();
        return;
    }
    // Closing every modal frees this one at the end of the frame; what it leads to is kept first.
    const Item shown = item;
    if (ModalManager::Instance) ModalManager::Instance->CloseAllModals(nullptr);
    MenuManager* menu = MenuManager::Instance.Get();
    if (!menu) return;
    switch (shown.RewardType) {
        case Types::Currency:
            // The daily and weekly task currencies lead to the tasks modal, opened with 0 or 1,
            // while other currencies go to the finder.
            if (shown.CurrencyType == kDailyTaskCurrency)
                menu->OpenTasksModal(0);
            else if (shown.CurrencyType == kWeeklyTaskCurrency)
                menu->OpenTasksModal(1);
            else
                menu->OpenFinderMenu(shown.CurrencyType);
            return;
        case Types::Player:
            menu->OpenFinderMenuPlayerXP();
            return;
        case Types::Character:
            if (shown.CharData) menu->OpenFinderMenu(shown.CharData);
            return;
        case Types::Material:
            // A pack of materials names no single material to look for, so it ends here without
            // the warning below.
            if (shown.IsGacha) return;
            if (shown.RewardData && shown.RewardData->GearMaterial)
                menu->OpenFinderMenu(shown.RewardData->GearMaterial);
            return;
        default:
            break;
    }
    // ItemName reads the member and not the copy, which works because the popup lives until the
    // end of the frame.
    engine::Log::Warning("Theres nothing setup to go to for " + ItemName());
}

void ItemPopupModal::CloseModal() {
    // No reference to this popup is passed, so the call relies on it being the last modal open.
    if (ModalManager::Instance) ModalManager::Instance->CloseLastModal(false);
}

void ItemPopupModal::RemapReferences(const engine::CloneMap& map) {
    // A clone must point at its own parts, so a new reference field needs a line here; otherwise
    // the clone keeps using the widgets of the object it was copied from.
    ModalBase::RemapReferences(map);
    map.Remap(TitleText);
    map.Remap(DescriptionText);
    map.Remap(QuantityText);
    map.Remap(SecondaryQuantityText);
    map.Remap(ShardPurchaseQuantityText);
    map.Remap(ButtonText);
    map.Remap(TraitsText);
    map.Remap(RewardContainer);
    map.Remap(RewardContainerRect);
    map.Remap(ShardContainer);
    map.Remap(RewardDataItem);
    map.Remap(SecondaryRewardDataItem);
    map.Remap(CharacterImage);
    map.Remap(ProgressBar);
    for (auto& star : EnabledStars) map.Remap(star);
    map.Remap(Button);
    map.Remap(NeededByObject);
    map.Remap(NoCharactersNeedObject);
    map.Remap(NeededByCharacterContainer);
    map.Remap(NeededByScrollRect);
}
