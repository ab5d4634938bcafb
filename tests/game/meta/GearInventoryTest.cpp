/*
 * Follows gear quantities from a local change to the server and from old preference keys into the
 * current inventory. A gain or a spend alters the inventory at once and, if asked to, a queue that
 * EndOfFrameUpdate sends as one request when the gateway is ready. Separately, Initialize reads
 * the legacy keys and InitGearInventory either takes the server's entries or sends the legacy ones
 * as a migration. That second path needs Initialize to have run first and a PlayerManager whose
 * materials can turn a stored hash into a material number. All of this state is static, so the
 * fixture resets it around each test.
 */
#include "game/meta/GearInventory.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "game/meta/PlayerManager.h"
#include "game/ui/MenuManager.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

using Entries = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Keeps the order and any repeated entries, so comparing the result also checks the order in which
// a request lists its materials.
Entries Of(const google::protobuf::RepeatedPtrField<protos::ProtoGearEntry>& entries) {
    Entries out;
    for (const auto& e : entries) out.emplace_back(e.gear_material(), e.quantity());
    return out;
}

class GearInventoryTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        GearInventory::ResetForTests();
    }
    void TearDown() override {
        GearInventory::ResetForTests();
        GameServerFixture::TearDown();
    }

    static std::shared_ptr<GameMaterial> Material(std::int32_t type) {
        auto material = std::make_shared<GameMaterial>();
        // The type has to be set before Init is called, so that Init works on the right material.
        material->Type = static_cast<GameMaterial::MatType>(type);
        material->Init();
        return material;
    }
    // Writes the two keys of one legacy slot. Slot 0 with hash 15696015 gives "GearInventory0",
    // holding the hash, and "GearInventory0-15696015", holding the quantity. Without a quantity
    // the second key is left out.
    static void Legacy(int n, std::int32_t hash, std::optional<std::int32_t> qty) {
        const std::string key = "GearInventory" + std::to_string(n);
        engine::Prefs::SetInt(key, hash);
        if (qty) engine::Prefs::SetInt(key + "-" + std::to_string(hash), *qty);
    }
    PlayerManager* Roster(std::vector<std::shared_ptr<GameMaterial>> materials) {
        auto* roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
        // The list is filled before Init, which is called on the finished list. Its order matters
        // to the migration test, which expects the request in this order.
        roster->Materials.List = std::move(materials);
        roster->Materials.Init();
        return roster;
    }
    static protos::ProtoPlayer Player(bool initialized) {
        protos::ProtoPlayer player;
        player.set_gear_inventory_initialized(initialized);
        return player;
    }

    TempFolder folder;
};

TEST_F(GearInventoryTest, GainsAndSpendsOfAFrameLeaveAsOneSummedEntryEach) {
    auto a = Material(7);
    auto b = Material(9);
    GearInventory::GainItem(*a, 3, true);
    // Material 7 gains 3 and spends 2, leaving one entry of 1. Material 9 gains 2 and spends 2,
    // and its entry of 0 is still sent and kept.
    EXPECT_TRUE(GearInventory::UseItem(*a, 2));
    GearInventory::GainItem(*b, 2, true);
    EXPECT_TRUE(GearInventory::UseItem(*b, 2));
    GearInventory::GainItem(11, 4, false);  // local only
    EXPECT_TRUE(server->sent.empty());

    GearInventory::EndOfFrameUpdate();
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.gear_inventory.updateGearMaterial"});
    EXPECT_EQ(Of(server->sent[0].As<protos::ProtoUpdateGearMaterialRequest>().gear_updates()),
              (Entries{{7, 1}, {9, 0}}));
    EXPECT_TRUE(GearInventory::Queued().empty());
    // Material 11 is in the inventory although it was absent from the request: the last argument
    // of GainItem decides about the queue, not about the local quantity.
    EXPECT_EQ(GearInventory::Inventory(), (std::map<std::int32_t, std::int32_t>{{7, 1}, {9, 0}, {11, 4}}));

    GearInventory::EndOfFrameUpdate();  // nothing queued: nothing sent
    EXPECT_EQ(server->sent.size(), 1u);
}

TEST_F(GearInventoryTest, TheApplicationFlushesAtTheEndOfEveryFrame) {
    CreateStandInApp(server);
    GearInventory::GainItem(3, 5, true);
    EXPECT_TRUE(server->sent.empty());
    // The test does not call EndOfFrameUpdate itself, so the request proves that the application's
    // frame does.
    engine::Engine::Tick(0.016f);
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(Of(server->sent[0].As<protos::ProtoUpdateGearMaterialRequest>().gear_updates()), (Entries{{3, 5}}));
}

TEST_F(GearInventoryTest, QueueWaitsWhileTheGatewayIsNotReady) {
    ServerWrapper::ServerReady = false;
    GearInventory::GainItem(3, 5, true);
    // A flush while the gateway is not ready must leave the queue as it is. The later gain is
    // added to the waiting entry, so 5 and 1 leave as a single 6.
    GearInventory::EndOfFrameUpdate();
    GearInventory::GainItem(3, 1, true);
    GearInventory::EndOfFrameUpdate();
    EXPECT_TRUE(server->sent.empty());

    ServerWrapper::ServerReady = true;
    GearInventory::EndOfFrameUpdate();
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(Of(server->sent[0].As<protos::ProtoUpdateGearMaterialRequest>().gear_updates()), (Entries{{3, 6}}));
}

TEST_F(GearInventoryTest, BatchRepliesAndFailuresAreOnlyLogged) {
    LogCapture log;
    GearInventory::GainItem(3, 5, true);
    // Flushing between the two gains makes two separate requests, which can then be answered
    // differently by their index.
    GearInventory::EndOfFrameUpdate();
    GearInventory::GainItem(3, 1, true);
    GearInventory::EndOfFrameUpdate();
    protos::ProtoUpdateGearMaterialResponse ok;
    ok.set_success(true);
    server->Reply(0, ok);
    server->Fail(1, "boom");
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(log.Contains("updateGearMaterial Response: {\n \"success\": true\n}\n"));
    EXPECT_TRUE(log.Contains("updateGearMaterial Error: boom"));
    EXPECT_TRUE(GearInventory::Queued().empty());  // failed changes are not queued again
    // 5 + 1, although the second request failed. A failure does not take the local change back.
    EXPECT_EQ(GearInventory::Inventory().at(3), 6);
}

TEST_F(GearInventoryTest, LookupTestsAndSpendsOnlyWhatIsOwned) {
    auto a = Material(7);
    // Starts at a value no lookup gives, so the 0 seen afterwards must have been written even
    // though the lookup returned false.
    std::int32_t owned = -1;
    EXPECT_FALSE(GearInventory::HasItem(*a, 0, owned));  // never granted: false even for 0
    EXPECT_EQ(owned, 0);
    EXPECT_FALSE(GearInventory::UseItem(*a, 0));

    GearInventory::GainItem(*a, 4, false);
    EXPECT_TRUE(GearInventory::HasItem(*a, 4, owned));
    EXPECT_EQ(owned, 4);
    EXPECT_FALSE(GearInventory::HasItem(*a, 5, owned));
    // A refused spend takes nothing, not even the part that is owned. The next call still finds
    // all 4.
    EXPECT_FALSE(GearInventory::UseItem(*a, 5));
    // The two flags ask for the quantity to be spent and for the change to stay out of the queue.
    // On a spend the out value is what remains, 4 - 3 = 1, while HasItem above reports what is
    // there.
    EXPECT_TRUE(GearInventory::LookupItem(*a, 3, owned, true, false));
    EXPECT_EQ(owned, 1);
    EXPECT_TRUE(GearInventory::Queued().empty());
    EXPECT_EQ(GearInventory::Inventory().at(7), 1);
}

TEST_F(GearInventoryTest, ChangesRefreshTheBadgesOutsideMissions) {
    auto a = Material(7);
    App::SetGameState(App::GameState::MainMenu);
    HomeScreen home;
    GearInventory::GainItem(*a, 4, true);
    GearInventory::UseItem(*a, 1);
    // One refresh for the gain and one for the spend. During a mission the same two calls leave
    // the count at 2.
    EXPECT_EQ(home.homeDotSets, 2);
    App::SetGameState(App::GameState::Game);
    GearInventory::GainItem(*a, 4, true);
    GearInventory::UseItem(*a, 1);
    EXPECT_EQ(home.homeDotSets, 2);
}

TEST_F(GearInventoryTest, LegacyKeysAreReadUpToTheFirstGap) {
    Legacy(0, 15696015, 4);     // "MaterialWhite1A"
    Legacy(1, -252201436, std::nullopt);  // "MaterialWhite2A", negative: its quantity key would hold "--"
    Legacy(3, 12345, 9);        // after the gap at 2: never read
    // Written by hand to show the exact key. The separator is followed by the minus sign of the
    // hash, so a reader of these keys must not split them at the last dash.
    engine::Prefs::SetInt("GearInventory1--252201436", 6);
    // Gives Initialize something to clear: the gain is in the inventory and in the queue, and both
    // are empty afterwards.
    GearInventory::GainItem(1, 1, true);
    GearInventory::Initialize();
    EXPECT_EQ(GearInventory::LegacyKeys(), (std::vector<std::int32_t>{15696015, -252201436}));
    EXPECT_EQ(GearInventory::LegacyInventory(), (std::map<std::int32_t, std::int32_t>{{15696015, 4}, {-252201436, 6}}));
    EXPECT_TRUE(GearInventory::Inventory().empty());
    EXPECT_TRUE(GearInventory::Queued().empty());

    engine::Prefs::DeleteKey("GearInventory1--252201436");
    GearInventory::Initialize();
    // The hash stays listed with a quantity of 0, so a missing quantity does not end the reading
    // as a missing slot does.
    EXPECT_EQ(GearInventory::LegacyInventory().at(-252201436), 0);  // quantity key missing
}

TEST_F(GearInventoryTest, GameResetEmptiesTheInventoryAndRereadsTheLegacyKeys) {
    GearInventory::GainItem(3, 5, true);
    // Written before the reset and without calling Initialize, so the key can be found afterwards
    // only if the reset reads the preferences again.
    Legacy(0, 15696015, 4);
    App::ResetGame(false);
    EXPECT_TRUE(GearInventory::Inventory().empty());
    EXPECT_TRUE(GearInventory::Queued().empty());
    EXPECT_EQ(GearInventory::LegacyKeys(), std::vector<std::int32_t>{15696015});
}

TEST_F(GearInventoryTest, InitializedInventoryTakesTheServersEntries) {
    GearInventory::GainItem(5, 2, false);
    GearInventory::GainItem(6, 2, false);
    protos::ProtoGearInventory inv;
    auto* entry = inv.add_gearlist();
    entry->set_gear_material(6);
    entry->set_quantity(10);
    GearInventory::InitGearInventory(Player(true), inv);
    // Entries are merged by material: 6 goes from 2 to the server's 10, and 5, which the server
    // does not mention, keeps its local 2.
    EXPECT_EQ(GearInventory::Inventory(), (std::map<std::int32_t, std::int32_t>{{5, 2}, {6, 10}}));
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(GearInventoryTest, LegacyInventoryIsMigratedInMaterialOrderWhileTheFlagIsFalse) {
    auto white1 = Material(1);
    auto white2 = Material(2);
    // The materials are listed as 2, 1, 3 while the legacy slots hold 1 first, which tells the two
    // possible orders apart. Material 3 has no legacy entry and is left out of the request.
    Roster({white2, white1, Material(3)});
    Legacy(0, white1->GetHash().GetHashCode(), 4);
    Legacy(1, 999, 8);  // matches no material: dropped
    Legacy(2, white2->GetHash().GetHashCode(), 6);
    GearInventory::Initialize();

    LogCapture log;
    GearInventory::InitGearInventory(Player(false), {});
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.gear_inventory.initializeGearInventory"});
    EXPECT_EQ(Of(server->sent[0].As<protos::ProtoInitializeGearInventoryRequest>().inventory().gearlist()),
              (Entries{{2, 6}, {1, 4}}));
    // The migrated quantities are put into the local inventory at once, before the server has
    // answered.
    EXPECT_EQ(GearInventory::Inventory(), (std::map<std::int32_t, std::int32_t>{{1, 4}, {2, 6}}));
    protos::ProtoInitializeGearInventoryResponse ok;
    ok.set_success(true);
    server->Reply(0, ok);
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(log.Contains("initializeGearInventory Response: {\n \"success\": true\n}\n"));

    // The next start-up reply still has the flag false: the migration is sent again.
    GearInventory::Initialize();
    GearInventory::InitGearInventory(Player(false), {});
    ASSERT_EQ(server->sent.size(), 2u);
    // Equal bytes show that the first migration left the legacy preference keys in place, so
    // sending it again repeats the same content.
    EXPECT_EQ(server->sent[1].Bytes(), server->sent[0].Bytes());
    server->Fail(1, "nope");
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(log.Errors().back(), "initializeGearInventory Error: nope");
}

TEST_F(GearInventoryTest, LegacyInventoryWaitsWhenNoMaterialListCanNameIt) {
    Legacy(0, 15696015, 4);
    GearInventory::Initialize();
    LogCapture log;
    // With no PlayerManager there is nothing to match the hash against. Sending an empty migration
    // here would lose the player's legacy items, so the data is held back.
    GearInventory::InitGearInventory(Player(false), {});
    EXPECT_TRUE(server->sent.empty());
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Legacy gear inventory kept: no material list to migrate it with"});

    Roster({Material(1)});
    // Initialize is not called again: the legacy entries read earlier are still in memory and the
    // second attempt uses them.
    GearInventory::InitGearInventory(Player(false), {});
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(Of(server->sent[0].As<protos::ProtoInitializeGearInventoryRequest>().inventory().gearlist()),
              (Entries{{1, 4}}));
}

TEST_F(GearInventoryTest, MigrationIsSentEmptyWithoutLegacyData) {
    Roster({Material(1)});
    GearInventory::Initialize();
    GearInventory::InitGearInventory(Player(false), {});
    ASSERT_EQ(server->sent.size(), 1u);
    // The inventory field is present although it has no entries, so the server can tell an empty
    // migration from a request without one.
    EXPECT_TRUE(server->sent[0].As<protos::ProtoInitializeGearInventoryRequest>().has_inventory());
    EXPECT_EQ(server->sent[0].As<protos::ProtoInitializeGearInventoryRequest>().inventory().gearlist_size(), 0);
    EXPECT_TRUE(GearInventory::Inventory().empty());
}

}  // namespace
