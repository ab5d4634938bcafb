/*
 * Works out the home screen's red badges, button locks and experience block from the player
 * record, the wallet, the gear and the store data. RefreshRedBadges gathers a flag per feature,
 * masks some of them with the player's unlocks, sets the badge components and publishes the union
 * through HomeRedBadgeActive, whose callback the screens follow. InitializePlayerXP places the bar
 * and settles a stored level that disagrees with the experience, while UpdatePlayerXP only moves
 * or fills the bar. The static methods reach the scene through the registered manager.
 */
#include "game/ui/MenuManager.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/GearInventory.h"
#include "game/meta/InboxManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/CurrencyConfig.h"
#include "game/ui/DKButton.h"
#include "game/ui/MainMenuTasks.h"
#include "game/ui/PlayerProfile.h"
#include "game/ui/ProfileAvatar.h"
#include "game/ui/UIProgressBar.h"
#include "protobuf/store.pb.h"

namespace {

using Locks = PlayerLocks::Locks;

// The registered manager, or null.
MenuManager* Registered() { return App::Menu.MenuManager.Get(); }

// The player experience table; empty without the application object.
const std::vector<std::int32_t>& Thresholds() {
    // The empty table is static so that a reference can be returned in either case.
    static const std::vector<std::int32_t> none;
    return App::Instance ? App::Instance->PlayerExperienceAsset.XpProgression : none;
}

// Threshold k of the table, 0 below the table (level 1 starts at no experience).
std::int64_t ThresholdAt(const std::vector<std::int32_t>& t, std::int64_t k) {
    // Entry k is the total experience at which level k + 2 begins. With an example table of 100,
    // 250, level 1 covers 0 to 99, level 2 covers 100 to 249 and level 3 starts at 250. Only a
    // negative k is caught, so callers must keep k below the table's size.
    return k < 0 ? 0 : t[static_cast<std::size_t>(k)];
}

// A slot the player can take at no cost, or a vault slot whose key the wallet can already pay.
bool ShopSlotReady(const protos::ProtoSlotData& slot) {
    // A maximum below 1 means no limit. With a maximum of 3, a slot bought twice is still ready
    // and one bought three times is not.
    if (!slot.has_cost()) return slot.purchase_count() < slot.max_purchases_allowed() || slot.max_purchases_allowed() < 1;
    if (slot.slot_type() != protos::GachaSlot || !App::CurrencyConfig) return false;
    const auto type = static_cast<protos::ProtoCurrencyType>(slot.cost().reward_sub_type());
    const auto* vaultKey = dynamic_cast<const GachaCurrency*>(App::CurrencyConfig->FindCurrency(type));
    // The cast gives null for a currency that is not a GachaCurrency, and such a slot does not
    // count. The wallet is measured against the key's own unlock amount, not against an amount in
    // the slot's cost.
    return vaultKey && Wallet::Currency(type) >= vaultKey->AmountNeededForUnlock;
}

bool ShopReady() {
    // Without a store response nothing is ready; otherwise the first ready slot settles the
    // answer.
    if (!App::StoreResponse) return false;
    for (const auto& section : App::StoreResponse->storedata().sections())
        for (const auto& slot : section.slots())
            if (ShopSlotReady(slot)) return true;
    return false;
}

// Slot i can be crafted now: the level reaches the current tier, every material is held and the
// slot is still empty. A crafted slot never counts, even for a tier that asks for no materials.
bool SlotCraftable(const CharData& character, std::size_t i) {
    // The caller must have checked BaseData and keep i within its Gear list.
    const GearTierUpgradeData& upgrade = character.BaseData->Gear[i].UpgradeData;
    const std::int32_t tier = character.ServerData.gear_tier();
    if (character.IsGearCrafted(static_cast<std::int32_t>(i))) return false;
    // The stored character level is passed one higher, so a stored 9 is tested as 10.
    if (!upgrade.CanUpgrade(tier, character.ServerData.level() + 1)) return false;
    for (const MaterialReq& req : upgrade.Tiers[static_cast<std::size_t>(tier)].MaterialsRequired) {
        std::int32_t owned = 0;
        if (!req.Material || !GearInventory::HasItem(*req.Material, req.Quantity, owned)) return false;
    }
    return true;
}

}  // namespace

void MenuManager::HomeRedBadgeActive(bool value) {
    // Stored before the raise, because listeners such as MenuBase::RefreshHomeRedBadge receive no
    // value and read it back through the getter.
    homeRedBadgeActive = value;
    HomeRedBadgeChangedCallback.Raise();
}

void MenuManager::ResetBadgesForTests() {
    homeRedBadgeActive = false;
    HomeRedBadgeChangedCallback.Clear();
}

bool MenuManager::RefreshRedBadges(bool bIgnoreCollections) {
    MenuManager* menu = Registered();
    if (!SessionData::ServerPlayerData || !App::IsInitialized || !menu) return false;

    // Passing false makes the pass cover the whole roster, so all marks are brought up to date.
    // With bIgnoreCollections the marks stay untouched and the collection counts as false, which
    // also puts out its badge below.
    const bool collection = !bIgnoreCollections && UpdateCollectionRedBadge(false);
    const bool tasks = App::TaskConfig && App::TaskConfig->CheckRedBadging();
    const bool track = menu->MainMenuTasks && menu->MainMenuTasks->CheckRedBadging();
    const bool challenges = menu->ChallengesMenu && menu->ChallengesMenu->ShouldRedBadge();
    const bool shop = ShopReady();

    // Having something to show and being unlocked are kept apart, so a locked feature stays dark
    // even when its own check says yes.
    const bool challengesBadge = challenges && PlayerLocks::AreUnlocked(Locks::Challenges);
    const bool shopBadge = shop && PlayerLocks::AreUnlocked(Locks::TutorialCompleted);
    const bool tasksBadge =
        tasks && (PlayerLocks::AreUnlocked(Locks::Tasks) || PlayerLocks::AreUnlocked(Locks::Mission));

    if (menu->ChallengesRedBadge) menu->ChallengesRedBadge->SetRedBadge(challengesBadge);
    if (menu->ShopRedBadge) menu->ShopRedBadge->SetRedBadge(shopBadge);
    if (menu->CollectionRedBadge) menu->CollectionRedBadge->SetRedBadge(collection);
    if (menu->TasksRedBadge) menu->TasksRedBadge->SetRedBadge(tasksBadge);

    // The track has no badge component here and no unlock test; it only adds to the home dot.
    HomeRedBadgeActive(challengesBadge || shopBadge || collection || tasksBadge || track);
    return HomeRedBadgeActive();
}

bool MenuManager::UpdateCollectionRedBadge(bool bBreakAfterTrue) {
    if (!PlayerManager::Instance) return false;
    bool any = false;
    for (const auto& character : PlayerManager::Instance->AllChars()) {
        if (!character || !character->BaseData) continue;
        CharData& c = *character;
        // Cleared first, so a mark from an earlier pass goes out when its reason is gone. The
        // breaking form returns before it marks the character that caused the hit, so marks are
        // complete only after a pass with false.
        c.HasRedBadge = false;
        const bool locked = c.ServerData.locked();
        // Promotion and level upgrades are asked about without regard to locked; only the gear
        // marks below need an unlocked character.
        if (c.CanPromote()) {
            if (bBreakAfterTrue) return true;
            c.HasRedBadge = any = true;
        }
        for (std::size_t i = 0; i < c.BaseData->Gear.size(); ++i) {
            // IsTierUpgradeReady concerns the whole character, so when it holds, all slots of an
            // unlocked character are marked together.
            const bool mark = !locked && (SlotCraftable(c, i) || c.IsTierUpgradeReady());
            c.GearRedBadges[i] = mark;
            if (!mark) continue;
            if (bBreakAfterTrue) return true;
            c.HasRedBadge = any = true;
        }
        if (c.IsCharacterLevelUpgradeAvailable()) {
            if (bBreakAfterTrue) return true;
            c.HasRedBadge = any = true;
        }
    }
    return any;
}

void MenuManager::RefreshOptionsRedBadge() {
    MenuManager* menu = Registered();
    if (!menu || !menu->InboxButtonRedBadge) return;
    bool unread = false;
    // Without an inbox manager unread stays false, so the dot is put out rather than left as it
    // was.
    if (App::Menu.InboxManager)
        for (const auto& message : App::Menu.InboxManager->Messages)
            unread = unread || (message.ProtoInboxMessage && !message.ProtoInboxMessage->read());
    menu->InboxButtonRedBadge->SetRedBadge(unread);
}

void MenuManager::CheckLockedItems() {
    const std::pair<DKButton*, bool> buttons[] = {
        {ChallengeButton.Get(), PlayerLocks::AreUnlocked(Locks::Challenges)},
        {ArenaButton.Get(), PlayerLocks::AreUnlocked(Locks::Arena)},
        {RaidButton.Get(), PlayerLocks::AreUnlocked(Locks::Raid)},
        {EventsButton.Get(), PlayerLocks::AreUnlocked(Locks::Events)},
        {CollectionButton.Get(), PlayerLocks::AreUnlocked(Locks::Collection)},
        {TasksButton.Get(), PlayerLocks::AreUnlocked(Locks::Tasks) || PlayerLocks::AreUnlocked(Locks::Mission)},
        {StoreButton.Get(), PlayerLocks::AreUnlocked(Locks::TutorialCompleted)},
    };
    // Both outcomes are written, so a button whose feature is locked is switched off as well;
    // absent buttons are skipped.
    for (const auto& [button, unlocked] : buttons)
        if (button) button->Interactable = unlocked;
}

void MenuManager::InitializePlayerXP(int32_t goalAmount) {
    const auto& player = SessionData::ServerPlayerData;
    if (!player) return;
    MenuManager* menu = Registered();
    UIProgressBar* bar = menu ? menu->PlayerXPProgressBar.Get() : nullptr;
    const auto& t = Thresholds();
    const auto n = static_cast<std::int64_t>(t.size());
    const std::int64_t x = player->xp();
    const std::int32_t level = player->level();

    if (goalAmount != -1) {
        // A level-up was just applied: the bar starts over within the new level.
        const std::int64_t k = std::max<std::int64_t>(level, 1) - 1;
        // Level L ends at entry L - 1. With the table 100, 250, level 2 and 130 experience, k is 1
        // and the bar shows 30 of 150. Level 3 gives k = 2, past the table, so the bar is shown as
        // full.
        if (k >= n) {
            UpdatePlayerXP(true);
            return;
        }
        UpdatePlayerIcon(level);
        if (bar) bar->Init(static_cast<float>(x - ThresholdAt(t, k - 1)),
                           static_cast<float>(t[static_cast<std::size_t>(k)] - ThresholdAt(t, k - 1)), true);
        return;
    }

    // Counts the thresholds already reached, which makes the level by experience j + 1. With 100,
    // 250, an experience of 99 gives j = 0, 100 gives 1 and 250 gives 2, the end of the table.
    std::int64_t j = 0;
    while (j < n && x >= t[static_cast<std::size_t>(j)]) ++j;
    if (j == n) {
        // Written to the shared player record before the call, because UpdatePlayerXP reads the
        // level back from there for the avatar.
        player->set_level(static_cast<std::int32_t>(n + 1));
        UpdatePlayerXP(true);
        return;
    }
    const std::int64_t shown = j + 1;
    const std::int64_t progress = x - ThresholdAt(t, j - 1);
    const std::int64_t goal = t[static_cast<std::size_t>(j)] - ThresholdAt(t, j - 1);

    // Tested before the next branch, which reads entry level - 1 and would run past the table for
    // such a level.
    if (level > n) {
        // The server put the player at the top without the experience: keep the bar, say so.
        if (bar && bar->ProgressText) bar->ProgressText->SetKey("MAX");
        if (menu && menu->PlayerLevelText) menu->PlayerLevelText->SetText(std::to_string(level));
        return;
    }
    // With 100, 250, a stored level 2 and 40 experience, shown is 1, so the experience becomes 100
    // and the bar reads 0 of 150. Since shown is at least 1, level is at least 2 here and level -
    // 2 is a valid index.
    if (level > shown) {
        // The stored level is ahead of the experience: lift the experience to the start of that
        // level, so the next recompute reads the same level.
        const std::int64_t base = t[static_cast<std::size_t>(level - 2)];
        player->set_xp(base);
        engine::Log::Error("Players level surpasses their expected XP amount.");
        UpdatePlayerIcon(level);
        if (bar) bar->Init(0.0f, static_cast<float>(t[static_cast<std::size_t>(level - 1)] - base), true);
        return;
    }
    // With 100, 250, 450, a stored level 1 and 300 experience, shown is 3 and the level becomes 2,
    // while the bar reads 50 of 200, measured within level 3. A level exactly one behind is left
    // alone.
    if (level < shown - 1) {
        // More than one level behind the experience: raise it to one behind, the level-up still
        // to be shown.
        player->set_level(static_cast<std::int32_t>(shown - 1));
        RefreshRedBadges(false);
    }
    // Read again from the record, since the local level is out of date once the branch above has
    // raised it.
    UpdatePlayerIcon(player->level());
    if (bar) bar->Init(static_cast<float>(progress), static_cast<float>(goal), true);
}

void MenuManager::UpdatePlayerXP(bool bIsMaxed) {
    const auto& player = SessionData::ServerPlayerData;
    if (!player) return;
    MenuManager* menu = Registered();
    UIProgressBar* bar = menu ? menu->PlayerXPProgressBar.Get() : nullptr;
    const std::int32_t level = player->level();
    if (bar && bIsMaxed) {
        bar->Init(1.0f, 1.0f, true);
        if (bar->ProgressText) bar->ProgressText->SetKey("MAX");
    } else if (bar) {
        // The bar is measured from the start of the stored level: with 100, 250, level 2 and 180
        // experience it moves to 80. The index is held to the last entry for higher levels; an
        // empty table makes it -1, which ThresholdAt turns into 0.
        const auto& t = Thresholds();
        const std::int64_t base =
            level < 2 ? 0 : ThresholdAt(t, std::min<std::int64_t>(level - 2, static_cast<std::int64_t>(t.size()) - 1));
        bar->UpdateProgress(static_cast<float>(player->xp() - base));
    }
    // Runs without a bar too, so the avatar and the level text still follow the record.
    UpdatePlayerIcon(level);
}

void MenuManager::UpdatePlayerIcon(int32_t level) {
    const auto& player = SessionData::ServerPlayerData;
    MenuManager* menu = Registered();
    if (!player || !menu) return;
    if (menu->PlayerAvatar) {
        // A tap on the home avatar opens the player's own profile.
        engine::ObjRef<MenuManager> owner(menu);
        // The handle is tested on each tap, so a tap after the manager is gone does nothing.
        menu->PlayerAvatar->Init(player->avatar(), [owner](int32_t avatar) {
            if (owner) owner->OpenPlayerProfile(avatar);
        });
        // The level comes from the argument, not from the record, so the caller decides what is
        // shown here and in the text below.
        menu->PlayerAvatar->ShowLevel(true, level);
    }
    if (menu->PlayerLevelText) menu->PlayerLevelText->SetText(std::to_string(level));
    if (menu->PlayerProfile) menu->PlayerProfile->UpdateIcon();
}
