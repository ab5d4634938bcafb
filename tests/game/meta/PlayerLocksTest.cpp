/*
 * Checks the player's unlock bits in two ways. A table drives the plain bit queries on a set
 * placed directly, with no server involved; the other tests go through a fake server, where an
 * unlock changes the local set and also sends it. Three of those tests then choose the outcome by
 * answering request 0 with acceptance, refusal or a transport failure. The lock set is shared
 * static state, so it has to be cleared between tests.
 */
#include "game/meta/PlayerLocks.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/SceneManager.h"
#include "protobuf/common.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Locks = PlayerLocks::Locks;

struct MaskCase {
    std::int32_t held;
    std::int32_t asked;
    bool unlocked;
    bool locked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// MaskCase.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << "held " << c.held << ", asked " << c.asked; }

class PlayerLocksMasks : public ::testing::TestWithParam<MaskCase> {
protected:
    void TearDown() override { PlayerLocks::ResetForTests(); }
};

// The two queries are not opposites. With 6 held, asking 3 finds bit 2 but lacks bit 1: 6 & 3 is
// 2, which is neither 3 nor 0, so both answer false.
TEST_P(PlayerLocksMasks, UnlockedNeedsEveryBitLockedNeedsNone) {
    const MaskCase c = GetParam();
    PlayerLocks::SetLocksFromServer(c.held);
    EXPECT_EQ(PlayerLocks::AreUnlocked(static_cast<Locks>(c.asked)), c.unlocked);
    EXPECT_EQ(PlayerLocks::AreLocked(static_cast<Locks>(c.asked)), c.locked);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerLocksMasks, ::testing::Values(
    MaskCase{6, 6, true, false},
    MaskCase{6, 2, true, false},
    MaskCase{6, 3, false, false},  // partly unlocked: neither
    MaskCase{6, 1, false, true},
    MaskCase{0, 8192, false, true},
    MaskCase{0, 0, true, true}),  // the empty set is trivially both
    [](const ::testing::TestParamInfo<MaskCase>& info) {
        // Test names must be unique within the suite, so two rows may not share the same held and
        // asked pair.
        return "Held" + std::to_string(info.param.held) + "Asked" + std::to_string(info.param.asked);
    });

class PlayerLocksServer : public GameServerFixture {};

TEST_F(PlayerLocksServer, EachUnlockSendsTheWholeSet) {
    PlayerLocks::Unlock(Locks::PlayerName);
    PlayerLocks::Unlock(Locks::TutorialCompleted);
    PlayerLocks::Unlock(Locks::PlayerName);  // already set: sent again all the same
    ASSERT_EQ(server->Routes(), std::vector<std::string>(3, "metagame.playerUnlocks.setPlayerUnlocks"));
    EXPECT_EQ(server->sent[0].As<protos::ProtoGeneric>().int32_val(), 32);
    EXPECT_EQ(server->sent[1].As<protos::ProtoGeneric>().int32_val(), 96);
    EXPECT_EQ(server->sent[2].As<protos::ProtoGeneric>().int32_val(), 96);
    EXPECT_TRUE(PlayerLocks::AreUnlocked(Locks::PlayerName | Locks::TutorialCompleted));
}

TEST_F(PlayerLocksServer, AcceptedStoreChangesNothingMore) {
    LogCapture log;
    PlayerLocks::Unlock(Locks::Mission);
    protos::ProtoGeneric reply;
    reply.set_bool_val(true);
    server->Reply(0, reply);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(server->sent.size(), 1u);
}

// A refusal is still a delivered reply, so the server's own text ends up in the error. The unlock
// is not rolled back locally; the reset asks for the start-up data again instead.
TEST_F(PlayerLocksServer, RefusedStoreLogsAndResetsTheGameKeepingTheLocalBit) {
    LogCapture log;
    PlayerLocks::Unlock(Locks::Arena);
    protos::ProtoGeneric reply;
    reply.set_bool_val(false);
    reply.set_string_val("nope");
    server->Reply(0, reply);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Failed to save unlocks: nope"});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"**** RESET GAME ****"});
    EXPECT_EQ(server->Routes().back(), "metagame.core.getStartupData");
    EXPECT_TRUE(engine::SceneManager::IsLoadPending());
    EXPECT_TRUE(PlayerLocks::AreUnlocked(Locks::Arena));
}

TEST_F(PlayerLocksServer, TransportFailureGoesToTheRestartHandler) {
    LogCapture log;
    PlayerLocks::Unlock(Locks::Tasks);
    server->Fail(0, "down");
    // The error text differs from that of a refusal, yet both paths end in the same reset warning.
    EXPECT_TRUE(log.Contains("Error from Server -- Restarting\ndown"));
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"**** RESET GAME ****"});
}

}  // namespace
