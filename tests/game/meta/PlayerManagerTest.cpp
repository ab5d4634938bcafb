/*
 * Runs the player manager against a fake server, following roster data from the start-up reply to
 * character records, files and outgoing updates. The fixture builds a roster of three with small
 * star and XP tables, so expected sums can be worked out by hand. Tests that grant shards populate
 * the roster first, because grants look characters up in the dictionary this fills. Results are
 * then read from the manager, the session data, the log and the requests sent. Much of that state
 * is static, so it is reset both before and after a test.
 */
#include "game/meta/PlayerManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/loop/Engine.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/GearInventory.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/GachaMenu.h"
#include "game/ui/MenuManager.h"
#include "protobuf/common.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Persistent(const std::string& name) { return engine::Folders::PersistentDataPath() + "/" + name; }

using engine::Object;

std::shared_ptr<CharBaseData> Base(protos::ProtoCharacterId id, const std::string& name, bool fromStart = false,
                                   std::int32_t startingStars = 1) {
    auto base = std::make_shared<CharBaseData>();
    base->ID = id;
    base->InternalIdentifier = name;
    base->UnlockFromStart = fromStart;
    base->StartingStarLevel = startingStars;
    return base;
}

// Star level 2 differs from the 1 a fresh default gets here, so a test can tell a kept server
// record from a rebuilt one. The six gear flags match the number of slots in a fresh record.
protos::ProtoCharacter Server(std::int32_t type, std::int64_t shards, bool locked = false) {
    protos::ProtoCharacter record;
    record.set_type(type);
    record.set_shards(shards);
    record.set_locked(locked);
    record.set_star_level(2);
    for (int i = 0; i < 6; ++i) record.add_gear_slots(false);
    return record;
}

class PlayerManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // The static configs, menus and inventory outlive a test, so they are cleared here as well
        // as in TearDown, in case a test outside this fixture left something behind.
        Reset();
        app = CreateStandInApp(server);
        // Star rows add up: a character starting at one star needs rows 0 and 1, 10 + 20 = 30
        // shards, to unlock. The XP entries on the next line are running totals instead: levels 2,
        // 3 and 4 begin at 10, 30 and 60 XP.
        App::ShardsConfig = std::make_shared<StarConfig>(StarConfig{{{10}, {20}, {30}}});
        app->PlayerExperienceAsset.XpProgression = {10, 30, 60};
        roster = Object::Create("Players")->AddComponent<PlayerManager>();
        // Order matters: tests index this list and AllChars() by position, with Quilla at 1 and
        // Sixteen at 2. Ombry alone is owned from the start, which is why a first populate reports
        // one character.
        roster->Characters.List = {Base(protos::Ombry, "Ombry", true), Base(protos::Quilla, "Quilla"),
                                   Base(protos::Char_Id_16, "Sixteen")};
        modals = Object::Create("Modals")->AddComponent<ModalManager>();
    }
    void TearDown() override {
        Reset();
        GameServerFixture::TearDown();
    }
    static void Reset() {
        App::ShardsConfig.reset();
        App::CharacterLevelingConfig.reset();
        GachaMenu::ResetForTests();
        MenuManager::ResetForTests();
        OnScreenDebug::ResetForTests();
        GearInventory::ResetForTests();
    }

    std::vector<protos::ProtoCharacter> Updates() const {
        std::vector<protos::ProtoCharacter> out;
        // Send order is kept, so back() is the latest update, and requests on other routes don't
        // disturb the counts.
        for (const auto& sent : server->sent)
            if (sent.route == "metagame.character.updateCharacter")
                out.push_back(sent.As<protos::ProtoUpdateCharacterRequest>().character());
        return out;
    }
    void Populate(std::vector<protos::ProtoCharacter> records) {
        google::protobuf::RepeatedPtrField<protos::ProtoCharacter> field;
        for (auto& r : records) *field.Add() = std::move(r);
        roster->PopulateCharData(field);
    }
    // The session data owns the record. The returned pointer is good only until ServerPlayerData
    // is replaced, for instance by a second call.
    static protos::ProtoPlayer* Player(std::int32_t level, std::int64_t xp) {
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_level(level);
        SessionData::ServerPlayerData->set_xp(xp);
        return SessionData::ServerPlayerData.get();
    }

    TempFolder folder;
    App* app = nullptr;
    PlayerManager* roster = nullptr;
    ModalManager* modals = nullptr;
};

TEST_F(PlayerManagerTest, FirstManagerIsTheInstanceAndMakesTheCharacterFolder) {
    EXPECT_EQ(PlayerManager::Instance.Get(), roster);
    EXPECT_TRUE(std::filesystem::is_directory(Persistent("c")));
    LogCapture log;
    // A second manager only warns; Instance keeps pointing at the first, so code holding on to the
    // roster is not switched to an unpopulated one.
    Object::Create("Players 2")->AddComponent<PlayerManager>();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"PlayerManager already initialized!"});
    EXPECT_EQ(PlayerManager::Instance.Get(), roster);
    EXPECT_EQ(roster->PlayerName(), "Player");
    EXPECT_FALSE(roster->PlayerDataLoaded());
}

TEST_F(PlayerManagerTest, CharactersWithoutServerRecordsGetFreshDefaults) {
    Populate({});
    ASSERT_EQ(roster->AllChars().size(), 3u);
    const auto& ombry = roster->CharDataDict.at(protos::Ombry)->ServerData;
    EXPECT_FALSE(ombry.locked());
    EXPECT_EQ(ombry.star_level(), 1);
    EXPECT_EQ(ombry.shards(), 30);  // star rows 0 and 1
    const auto& quilla = roster->CharDataDict.at(protos::Quilla)->ServerData;
    EXPECT_TRUE(quilla.locked());
    EXPECT_EQ(quilla.shards(), 0);
    EXPECT_EQ(quilla.gear_slots_size(), 6);
    EXPECT_EQ(quilla.type(), static_cast<std::int32_t>(protos::Quilla));

    // Only the owned one is reported; the locked ones without shards are stored locally.
    const auto updates = Updates();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].type(), static_cast<std::int32_t>(protos::Ombry));
    EXPECT_EQ(updates[0].shards(), 30);
    for (const auto& record : roster->AllChars()) EXPECT_TRUE(engine::FileExists(record->BonusFilePath()));
    EXPECT_EQ(roster->AllChars()[2]->HashName.GetHashAsUint(), Hash32::Compute("Sixteen").GetHashAsUint());
}

TEST_F(PlayerManagerTest, LastDuplicateServerRecordWins) {
    // This first pass writes the bonus files, so the second one can read character 16 back. Of its
    // two records the later wins, giving 7 shards rather than 3 or 10. Type 99 matches no roster
    // entry and adds nothing, so the dictionary stays at three.
    Populate({});
    server->sent.clear();
    Populate({Server(16, 3), Server(16, 7), Server(99, 1)});
    EXPECT_EQ(roster->CharDataDict.at(protos::Char_Id_16)->ServerData.shards(), 7);
    EXPECT_EQ(roster->AllChars()[2], roster->CharDataDict.at(protos::Char_Id_16));
    EXPECT_EQ(roster->CharDataDict.size(), 3u);
    for (const auto& update : Updates()) EXPECT_NE(update.type(), 16);  // read back: not reported
}

TEST_F(PlayerManagerTest, ServerRecordWithoutBonusFileKeepsTheServersProgress) {
    auto sixteen = Base(protos::Char_Id_16, "Sixteen", true);
    // Both tiers get distinct values so the sum shows which were counted. The record is at gear
    // tier 1 with all slot flags false, so just tier 0 contributes: 6 x 10 = 60. Counting tier 1
    // as well would give 6 x 30 = 180.
    for (auto& piece : sixteen->Gear) piece.UpgradeData.Tiers = {{1.0f, 10.0f, 0, {}}, {2.0f, 20.0f, 0, {}}};
    roster->Characters.List = {sixteen};
    protos::ProtoCharacter record = Server(16, 500);
    record.set_gear_tier(1);
    record.set_level(4);
    Populate({record});

    const auto& character = roster->CharDataDict.at(protos::Char_Id_16);
    EXPECT_EQ(character->ServerData.shards(), 500);
    EXPECT_EQ(character->ServerData.level(), 4);
    EXPECT_EQ(character->ServerData.star_level(), 2);
    EXPECT_FLOAT_EQ(character->HealthBonus, 60.0f);  // tier 0 of each of the six pieces
    EXPECT_TRUE(Updates().empty());
    ASSERT_TRUE(engine::FileExists(character->BonusFilePath()));

    // The new file is read back by the next start-up reply.
    Populate({record});
    // Still 60, not 120: loading the stored bonus must not add tier 0 on top of it again.
    EXPECT_FLOAT_EQ(roster->CharDataDict.at(protos::Char_Id_16)->HealthBonus, 60.0f);
    EXPECT_TRUE(Updates().empty());
}

struct UnlockCase {
    App::GameState state;
    bool missionUnlocked;
    bool vaultAnimating;
    bool modalSpawned;
};

// WithParamInterface is used because the fixture already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class ShardUnlocks : public PlayerManagerTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ShardUnlocks, ReachingTheUnlockSumQueuesTheCharacter) {
    const UnlockCase c = GetParam();
    Populate({});
    App::SetGameState(c.state);
    if (c.missionUnlocked) PlayerLocks::SetLocksFromServer(static_cast<std::int32_t>(PlayerLocks::Locks::Mission));
    GachaMenu::PresentationAnimActive = c.vaultAnimating;

    // The running totals are 29, 30 and 35. The first falls short, the second queues the character
    // and the third adds no second entry. The modal is not held back in the same way: both grants
    // at or above 30 ask for it, hence two spawns where the conditions allow them.
    roster->IncreaseShards(protos::Quilla, 29, true);  // 30 needed: rows 0 and 1
    EXPECT_TRUE(SessionData::UnlockedCharData.empty());
    roster->IncreaseShards(protos::Quilla, 1, true);
    roster->IncreaseShards(protos::Quilla, 5, true);
    ASSERT_EQ(SessionData::UnlockedCharData.size(), 1u);  // queued once
    EXPECT_EQ(SessionData::UnlockedCharData[0], roster->CharDataDict.at(protos::Quilla));
    const auto expected = c.modalSpawned ? std::vector<std::string>(2, "SpawnCharacterUnlockModal")
                                         : std::vector<std::string>{};
    EXPECT_EQ(modals->Spawned(), expected);

    // Every grant is stored; once it has shards the locked record is reported.
    const auto updates = Updates();
    ASSERT_EQ(updates.size(), 4u);  // Ombry's fresh record, then three grants
    EXPECT_EQ(updates.back().shards(), 35);
    // Reaching the sum only queues the character; the grant itself does not clear the locked flag.
    EXPECT_TRUE(updates.back().locked());
}

// Rows after the first change one condition each, so a failing row points to the condition that
// was not respected.
INSTANTIATE_TEST_SUITE_P(Table, ShardUnlocks, ::testing::Values(
    UnlockCase{App::GameState::MainMenu, true, false, true},
    UnlockCase{App::GameState::MainMenu, true, true, false},    // vault presentation running
    UnlockCase{App::GameState::MainMenu, false, false, false},  // Mission still locked
    UnlockCase{App::GameState::Game, true, false, false}));

TEST_F(PlayerManagerTest, ShardGrantsAreCheckedAndCharactersAlreadyAnnouncedStayOut) {
    Populate({});
    server->sent.clear();
    LogCapture log;
    // Both calls ask for a report, yet a rejected grant must leave the shards alone and send
    // nothing.
    roster->IncreaseShards(protos::Quilla, 0, true);
    roster->IncreaseShards(7, 10, true);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Tried to increase shards by a non positive: 0, doing nothing",
                                "Trying to grant shards for 7, but it doesn't exist in CharDataDict."}));
    EXPECT_EQ(roster->CharDataDict.at(protos::Quilla)->ServerData.shards(), 0);
    EXPECT_TRUE(server->sent.empty());

    roster->CharDataDict.at(protos::Quilla)->HasBeenShownUnlockModal = true;
    // 100 shards are well past the 30 needed, so it is the flag set above that keeps Quilla out of
    // the queue.
    roster->IncreaseShards(protos::Quilla, 100, false);
    EXPECT_TRUE(SessionData::UnlockedCharData.empty());
    EXPECT_EQ(roster->CharDataDict.at(protos::Quilla)->ServerData.shards(), 100);
    EXPECT_TRUE(server->sent.empty());  // stored without the report
}

struct XpCase {
    std::int32_t level;
    std::int64_t xp;
    std::int64_t gain;
    std::int32_t newLevel;
    bool levelUpQueued;
    std::string barText;  // the home XP bar's label after the grant; empty: left as it was
};

class ExperienceGrants : public PlayerManagerTest, public ::testing::WithParamInterface<XpCase> {};

// The level comes from total XP against the thresholds. From 0, a gain of 35 passes 10 and 30 but
// not 60: level 3, with the bar at 35 - 30 = 5 of 60 - 30 = 30. Landing exactly on a threshold
// counts, so 25 + 5 = 30 gives level 3 and "0 / 30". Level 3 with 5 XP is ahead of its XP; the
// level and the bar then stay as they were.
TEST_P(ExperienceGrants, RaiseTheLevelByTheThresholds) {
    const XpCase c = GetParam();
    auto* player = Player(c.level, c.xp);
    App::SetGameState(App::GameState::MainMenu);
    HomeScreen home;
    MenuManager::InitializePlayerXP(-1);  // as the main menu shows it
    player->set_level(c.level);           // undo the menu's repair of a level ahead of the XP
    player->set_xp(c.xp);
    // Both baselines are taken after the menu has set itself up, so the checks below measure the
    // grant alone.
    const std::string before = home.BarText();
    const int dotSetsBefore = home.homeDotSets;
    roster->GrantXP(c.gain, false);
    EXPECT_EQ(player->xp(), c.xp + c.gain);
    EXPECT_EQ(player->level(), c.newLevel);
    EXPECT_EQ(SessionData::Flag("ShowPlayerLevelUp"), c.levelUpQueued);
    if (c.levelUpQueued) {
        // The queued value is the level before the grant, not the one reached.
        EXPECT_EQ(SessionData::Int("PlayerLevelUpQueuedLevel"), c.level);
    }
    EXPECT_EQ(home.BarText(), c.barText.empty() ? before : c.barText);
    EXPECT_EQ(home.homeDotSets - dotSetsBefore, c.barText.empty() ? 0 : 1);
    EXPECT_TRUE(server->sent.empty());
}

// Thresholds 10, 30, 60: level 4 is the top.
INSTANTIATE_TEST_SUITE_P(Table, ExperienceGrants, ::testing::Values(
    XpCase{1, 0, 35, 3, true, "5 / 30"},
    XpCase{1, 0, 100, 4, false, "MAX"},   // maxed: no level-up modal
    XpCase{1, 0, 60, 4, false, "MAX"},
    XpCase{2, 10, 5, 2, false, "5 / 20"},
    XpCase{1, 0, 9, 1, false, "9 / 10"},
    XpCase{3, 0, 5, 3, false, ""},        // never goes down
    XpCase{2, 25, 5, 3, true, "0 / 30"}));

TEST_F(PlayerManagerTest, SecondLevelUpKeepsTheFirstQueuedLevelAndMenusStayOutsideTheMainMenu) {
    auto* player = Player(1, 0);
    App::SetGameState(App::GameState::Game);
    HomeScreen home;
    // 12 XP reaches level 2 and queues level 1. The next 20 make 32 XP, level 3, but must not
    // overwrite the queued 1, or the first step up would be lost from what is shown later.
    roster->GrantXP(12, false);
    roster->GrantXP(20, false);
    EXPECT_EQ(player->level(), 3);
    EXPECT_EQ(SessionData::Int("PlayerLevelUpQueuedLevel"), 1);
    EXPECT_EQ(home.BarText(), "");
    EXPECT_EQ(home.homeDotSets, 0);
}

TEST_F(PlayerManagerTest, GrantXpIsReportedAsInt64AndAFailureResetsTheGame) {
    Player(1, 0);
    // The amount does not fit in 32 bits, so it shows the two paths apart: the request carries it
    // whole, while the local total stops at the 32-bit maximum. Plain wrapping would have left
    // 705032704 instead.
    roster->GrantXP(5'000'000'000LL, true);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.player.grantXp"});
    EXPECT_EQ(server->sent[0].As<protos::ProtoGeneric>().int64_val(), 5'000'000'000LL);
    // Locally the grant is narrowed to 32 bits.
    EXPECT_EQ(SessionData::ServerPlayerData->xp(), 2147483647);

    LogCapture log;
    server->Fail(0, "no");
    // The log is read after one engine tick, so this test does not settle whether the reset
    // happens within the failure call or in the next frame.
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
}

TEST_F(PlayerManagerTest, LookupsByIdAndShardSprite) {
    // No populate is needed: both lookups search the configured list, not the dictionary. Ombry
    // comes earlier in that list and is given no icon here, so the sprite search has to get past
    // it.
    roster->Characters.List[1]->InGameShardIcon = engine::Sprite::Create("QuillaShard", {});
    EXPECT_EQ(roster->GetCharBaseDataFromCharacterID(protos::Quilla), roster->Characters.List[1]);
    EXPECT_EQ(roster->GetCharBaseDataFromShardSpriteName("QuillaShard"), roster->Characters.List[1]);
    EXPECT_EQ(roster->GetCharBaseDataFromShardSpriteName("Other"), nullptr);
    LogCapture log;
    EXPECT_EQ(roster->GetCharBaseDataFromCharacterID(protos::Char_Id_7), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No character with that CharacterID exists - 7"});
}

TEST_F(PlayerManagerTest, CharactersWithTraitsAreAlwaysAnEmptyList) {
    Populate({});
    ASSERT_FALSE(roster->AllChars().empty());
    // The call gets a filled copy, so an empty result shows that it clears the list passed in. The
    // manager's own list must stay untouched.
    std::vector<std::shared_ptr<CharData>> remaining = roster->AllChars();
    roster->GetCharsWithTraits(0, 0, 0, remaining);  // even traits every character has
    EXPECT_TRUE(remaining.empty());
    EXPECT_FALSE(roster->AllChars().empty());
}

TEST_F(PlayerManagerTest, DeletingProgressRemovesTheCharacterFolderAndThePlayerFile) {
    Populate({});
    // These writes are asserted because a file that was never created would make the later absence
    // check pass for nothing. The "keep" file shows that the deletion is limited to progress data
    // and does not empty the whole folder.
    ASSERT_TRUE(engine::AtomicWrite(Persistent("477166624"), "player"));
    ASSERT_TRUE(engine::AtomicWrite(Persistent("keep"), "other"));
    PlayerManager::DeleteProgressionData();
    EXPECT_FALSE(std::filesystem::exists(Persistent("c")));
    EXPECT_FALSE(std::filesystem::exists(Persistent("477166624")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("keep")));
    PlayerManager::DeleteProgressionData();  // nothing left: no error
}

TEST_F(PlayerManagerTest, DeveloperButtonsOnlyInDebugBuilds) {
    engine::Engine::Tick(0.016f);  // start hooks
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& b : OnScreenDebug::QueuedButtons()) names.emplace_back(b.Group, b.Name);
#if GAME_DEBUG_TOOLS
    // The comparison includes order, so a button added or moved in the manager has to be added or
    // moved here too.
    EXPECT_EQ(names, (std::vector<std::pair<std::string, std::string>>{
                         {"Data", "Reset Game Data"},
                         {"Data", "Delete Progress Data"},
                         {"Currency", "Grant Gold"},
                         {"Currency", "Grant Equipment Currency"},
                         {"Currency", "Grant Gems"},
                         {"Currency", "Grant Basic Gacha"},
                         {"Currency", "Grant Premium Gacha"},
                         {"Currency", "Grant Gold Gacha"},
                         {"Currency", "Grant XP Gacha"},
                         {"Characters", "Grant Equipment"},
                         {"Characters", "Grant Shards"},
                         {"Characters", "CharId16"}}));
    // The button grants shards through the dictionary, which is empty until the roster is
    // populated.
    Populate({});
    // back() is the CharId16 button, the last in the list above. A button queued after it would
    // make this line press the wrong one.
    OnScreenDebug::QueuedButtons().back().Callback();
    EXPECT_EQ(roster->CharDataDict.at(protos::Char_Id_16)->ServerData.shards(), 100);
#else
    EXPECT_TRUE(names.empty());
#endif
}

}  // namespace
