/*
 * Builds one record per designer character from the server's reply, then applies shard gains to
 * those records and experience to the session's player record. PopulateCharData fills the list and
 * the id map with the same shared records, so a change made through one shows in the other.
 * IncreaseShards needs that map filled first and hands characters that can be unlocked on through
 * SessionData. GrantXP leads into the level calculation, which updates the menu only while the
 * main menu is the current state.
 */
#include "game/meta/PlayerManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Narrow.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/Hash32.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/GachaMenu.h"
#include "game/ui/MenuManager.h"
#include "protobuf/common.pb.h"

#if GAME_DEBUG_TOOLS
#include "game/debug/EditorAndDebug.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/GearInventory.h"
#include "game/meta/Wallet.h"
#include "game/mission/Consts.h"
#include "protocol/MessageFamily.h"
#endif

engine::ObjRef<PlayerManager> PlayerManager::Instance;

namespace {

constexpr int kGearSlots = static_cast<int>(CharBaseData::GearSlots);

const StarConfig& Stars() {
    // An empty configuration stands in while App::ShardsConfig is absent; being static, it
    // outlives the returned reference. The choice is made on each call, so a configuration set
    // later is picked up.
    static const StarConfig none;
    return App::ShardsConfig ? *App::ShardsConfig : none;
}

bool InMainMenu() { return App::CurState() == App::GameState::MainMenu; }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // Addition can overflow only when both numbers have the same sign, so the sign of b alone
    // tells which limit to return: the maximum plus 5 stays the maximum, the minimum plus -5 stays
    // the minimum.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace

void PlayerManager::Awake() {
    // A second manager leaves the first as the instance and skips its own set-up; Start repeats
    // the test so that only the instance registers the debug buttons.
    if (Instance) {
        engine::Log::Warning("PlayerManager already initialized!");
        return;
    }
    Instance = this;
    bPlayerDataLoaded = false;
    engine::CreateFolder(engine::Folders::PersistentDataPath() + "/c");
    Materials.Init();
}

void PlayerManager::Start() {
    if (Instance.Get() != this) return;
    RegisterDebugButtons();
}

void PlayerManager::PopulateCharData(
    const google::protobuf::RepeatedPtrField<protos::ProtoCharacter>& playerCharacters) {
    // Both containers are refilled with new CharData objects, so a record pointer kept from before
    // this call no longer refers to the manager's current data.
    CharDataDict.clear();
    chars = {};
    chars.reserve(static_cast<std::size_t>(protos::ProtoCharacterId_ARRAYSIZE));
    for (const auto& baseData : Characters.List) {
        if (!baseData) continue;
        auto record = std::make_shared<CharData>(baseData);
        const protos::ProtoCharacter* serverRecord = nullptr;
        // The scan doesn't stop at a match, so with duplicate types the last entry wins; null
        // means the reply has no entry for this character.
        for (const auto& character : playerCharacters)
            if (character.type() == static_cast<std::int32_t>(baseData->ID)) serverRecord = &character;

        if (!record->FetchData(serverRecord)) {
            if (serverRecord) {
                // The server's progress stands; only the local bonus file is missing (a new
                // installation), so the bonuses are worked out again and the file written anew.
                record->ServerData = *serverRecord;
                record->CalculateNewBonus();
                record->StoreData(false);
            } else {
                // Without a server record, a failed fetch means starting from scratch: locked,
                // tier and level zero, and one false entry added per gear slot so that the
                // repeated field has its full length. A character unlocked from the start also
                // gets the shards its starting star level stands for.
                protos::ProtoCharacter fresh;
                fresh.set_type(static_cast<std::int32_t>(baseData->ID));
                fresh.set_locked(true);
                if (baseData->UnlockFromStart) {
                    fresh.set_locked(false);
                    fresh.set_star_level(baseData->StartingStarLevel);
                    fresh.set_shards(SaturatingAdd(fresh.shards(), Stars().ShardsThrough(baseData->StartingStarLevel)));
                }
                fresh.set_gear_tier(0);
                fresh.set_level(0);
                for (int i = 0; i < kGearSlots; ++i) fresh.add_gear_slots(false);
                record->ServerData = std::move(fresh);
                record->HealthBonus = 0.0f;
                record->AttackPowerBonus = 0.0f;
                record->StoreData(true);
            }
        }
        chars.push_back(record);
        record->Init();
        CharDataDict[baseData->ID] = record;
    }
}

void PlayerManager::IncreaseShards(protos::ProtoCharacterId charId, std::uint32_t increase, bool updateServer) {
    if (increase == 0) {
        engine::Log::Error("Tried to increase shards by a non positive: {0}, doing nothing", increase);
        return;
    }
    const auto found = CharDataDict.find(charId);
    if (found == CharDataDict.end() || !found->second) {
        engine::Log::Error("Trying to grant shards for {0}, but it doesn't exist in CharDataDict.",
                           static_cast<std::int32_t>(charId));
        return;
    }
    const std::shared_ptr<CharData>& record = found->second;
    record->ServerData.set_shards(SaturatingAdd(record->ServerData.shards(), increase));
    // A character still locked is queued once its shards reach the total for its starting star
    // level: if that were 100, going from 90 to 100 is enough. Later gains can pass this test
    // again, hence the search that keeps a record from being queued twice.
    if (record->ServerData.locked() && !record->HasBeenShownUnlockModal &&
        record->ServerData.shards() >= Stars().ShardsThrough(record->BaseData->StartingStarLevel)) {
        auto& unlocked = SessionData::UnlockedCharData;
        if (std::find(unlocked.begin(), unlocked.end(), record) == unlocked.end()) unlocked.push_back(record);
        // The modal opens at once only if all of these conditions hold; otherwise the character
        // just stays in the queue.
        if (InMainMenu() && PlayerLocks::AreUnlocked(PlayerLocks::Locks::Mission) &&
            !GachaMenu::PresentationAnimActive && ModalManager::Instance)
            ModalManager::Instance->SpawnCharacterUnlockModal(-1.0f);
    }
    record->StoreData(updateServer);
}

void PlayerManager::GrantXP(std::int64_t grantAmount, bool updateServer) {
    if (updateServer) {
        protos::ProtoGeneric request;
        request.set_int64_val(grantAmount);
        ServerWrapper::ServerCall<protos::ProtoGeneric>("player", "grantXp", request, {},
                                                        ServerWrapper::GenericRestartFailure);
    }
    // The server is sent the full 64-bit amount, while the local update takes an int32, so a
    // larger grant is clamped here. This step doesn't wait for the server's answer.
    UpdateLocalPlayerDataExperience(engine::NarrowClamped<std::int32_t>(grantAmount, "Experience grant"));
}

void PlayerManager::UpdateLocalPlayerDataExperience(std::int32_t grantAmount) {
    const auto& player = SessionData::ServerPlayerData;
    if (!player) {
        engine::Log::Warning("No player record to grant {0} experience to", grantAmount);
        return;
    }
    // Experience is added before the progression table is looked at, so it is kept even when there
    // is no table to derive a level from.
    player->set_xp(SaturatingAdd(player->xp(), grantAmount));
    if (!App::Instance || App::Instance->PlayerExperienceAsset.XpProgression.empty()) return;
    const auto& thresholds = App::Instance->PlayerExperienceAsset.XpProgression;
    const std::int64_t xp = player->xp();

    // Each threshold is the experience at which the next level begins, so n thresholds give n + 1
    // levels. With 100, 300 and 600, reaching 600 gives level 4 and ends here, as no further goal
    // exists.
    if (xp >= thresholds.back()) {
        player->set_level(static_cast<std::int32_t>(thresholds.size()) + 1);
        if (InMainMenu()) {
            MenuManager::UpdatePlayerXP(true);
            MenuManager::RefreshRedBadges(false);
        }
        return;
    }
    std::int32_t newLevel = 1;
    std::int32_t goal = thresholds.back();
    // Counts the thresholds already reached, relying on ascending order: with 100, 300 and 600, an
    // experience of 100 passes the first and stops at the second, giving level 2 and goal 300. The
    // return above leaves xp below the last threshold, so the loop always ends by the break.
    for (std::int32_t threshold : thresholds) {
        if (xp < threshold) {
            goal = threshold;
            break;
        }
        ++newLevel;
    }
    // A stored level above the computed one is kept, and the menu is not refreshed.
    if (newLevel < player->level()) return;
    if (newLevel > player->level()) {
        ModalManager::QueuePlayerLevelUpModal();
        player->set_level(newLevel);
        if (InMainMenu()) {
            MenuManager::InitializePlayerXP(goal);
            MenuManager::RefreshRedBadges(false);
        }
        return;
    }
    if (InMainMenu()) {
        MenuManager::UpdatePlayerXP(false);
        MenuManager::RefreshRedBadges(false);
    }
}

std::shared_ptr<const CharBaseData> PlayerManager::GetCharBaseDataFromCharacterID(
    protos::ProtoCharacterId characterId) const {
    for (const auto& baseData : Characters.List)
        if (baseData && baseData->ID == characterId) return baseData;
    engine::Log::Error("No character with that CharacterID exists - {0}", static_cast<std::int32_t>(characterId));
    return nullptr;
}

// Gives the first match and, unlike the lookup by id, returns null without logging.
std::shared_ptr<const CharBaseData> PlayerManager::GetCharBaseDataFromShardSpriteName(const std::string& inName) const {
    for (const auto& baseData : Characters.List)
        if (baseData && baseData->InGameShardIcon && baseData->InGameShardIcon->name == inName) return baseData;
    return nullptr;
}

void PlayerManager::GetCharsWithTraits(std::int32_t, std::int32_t, std::int32_t,
                                       std::vector<std::shared_ptr<CharData>>& remainingCharacters) const {
    remainingCharacters.clear();
}

void PlayerManager::DeleteProgressionData() {
    const std::string root = engine::Folders::PersistentDataPath();
    std::error_code error;
    // The error_code overload reports a failure instead of throwing it, so the player file is
    // still tried afterwards; a missing folder is not an error for remove_all.
    std::filesystem::remove_all(root + "/c", error);
    if (error) engine::Log::Error("Could not delete the character files: {0}", error.message());
    const std::string playerFile = root + "/" + Hash32::Compute("Player").ToString();
    if (engine::FileExists(playerFile) && !engine::DeleteFile(playerFile))
        engine::Log::Error("Could not delete {0}", playerFile);
}

void PlayerManager::RegisterDebugButtons() {
#if GAME_DEBUG_TOOLS
    OnScreenDebug::NewButton("Data", "Reset Game Data", [] { EditorAndDebug::ResetGameData(); }, true);
    OnScreenDebug::NewButton("Data", "Delete Progress Data", [] { DeleteProgressionData(); }, true);
    OnScreenDebug::NewButton("Currency", "Grant Gold", [] { Wallet::Earn(protos::GOLD_CURRENCY, 10000, true, ""); },
                             false);
    OnScreenDebug::NewButton(
        "Currency", "Grant Equipment Currency",
        [] {
            for (const auto& [trait, currency] : Consts::CharacterLevelCurrency) Wallet::Earn(currency, 1000, true, "");
        },
        true);
    OnScreenDebug::NewButton("Currency", "Grant Gems", [] { Wallet::Earn(protos::GEM_CURRENCY, 1000, true, ""); },
                             false);
    const std::pair<const char*, protos::ProtoCurrencyType> gacha[] = {
        {"Grant Basic Gacha", protos::BASIC_GACHA_CURRENCY},
        {"Grant Premium Gacha", protos::PREMIUM_GACHA_CURRENCY},
        {"Grant Gold Gacha", protos::GOLD_GACHA_CURRENCY},
        {"Grant XP Gacha", protos::XP_GACHA_CURRENCY},
    };
    // The button's action runs after this local array is gone, so the lambda holds its own copy of
    // the currency.
    for (const auto& [name, currency] : gacha)
        OnScreenDebug::NewButton("Currency", name, [currency = currency] { Wallet::Earn(currency, 1500, true, ""); },
                                 false);
    OnScreenDebug::NewButton(
        "Characters", "Grant Equipment",
        [] {
            if (!Instance) return;
            for (const auto& material : Instance->Materials.List)
                if (material) GearInventory::GainItem(*material, 5, true);
            CurrencyManager::UpdateCurrency();
        },
        false);
    OnScreenDebug::NewButton(
        "Characters", "Grant Shards",
        [] {
            if (!Instance) return;
            std::int64_t all = 0;
            // Sums the shards of all star levels and adds that total to every character. The
            // records are written directly, so unlike IncreaseShards this queues nobody for the
            // unlock modal.
            for (const auto& row : Stars().ShardsPerLevel) all += row.Shards;
            for (const auto& record : Instance->chars) {
                record->ServerData.set_shards(SaturatingAdd(record->ServerData.shards(), all));
                record->StoreData(true);
            }
        },
        true);
    OnScreenDebug::NewButton(
        "Characters", protos::EnumConstantName<protos::ProtoCharacterId>(16),
        [] {
            if (Instance) Instance->IncreaseShards(16, 100, true);
        },
        true);
#endif
}
