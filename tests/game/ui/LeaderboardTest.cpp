/*
 * Drives the leaderboard screen's UpdatePlayerRank against a fake game server and checks both the
 * request it sends and what the rank label shows afterwards. Each test sets the player's locks and
 * the shared App configuration, triggers the update, then answers or fails the recorded request by
 * its index in server->sent. The label starts as "7", so a test can tell an untouched label from
 * an emptied or updated one. Player locks and App::LeaderboardConfig are static state, so a test
 * that depends on other values sets them before the update.
 */
#include "game/ui/Leaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/App.h"
#include "game/mission/LeaderboardConfig.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Entries = std::vector<std::pair<protos::ProtoLeaderboardType, std::string>>;

// The screen with its home rank label and block, after the tutorial unless a test locks it again.
class LeaderboardTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::TutorialCompleted));
        board = engine::Object::Create("Leaderboard")->AddComponent<Leaderboard>();
        board->MainMenuLeaderboardObject = engine::Object::Create("RankBlock");
        board->MenuRankText = engine::Object::Create("Rank")->AddComponent<engine::Text>();
        board->MenuRankText->SetText("7");
    }

    // Replaces the shared configuration as a whole and keeps the order of the entries, which
    // matters because the first entry of the wanted type wins.
    static void Configure(const Entries& entries) {
        auto config = std::make_shared<LeaderboardConfig>();
        for (const auto& [type, id] : entries) {
            LeaderBoardConfigEntry entry;
            entry.Id = id;
            entry.Type = type;
            config->Leaderboards.push_back(entry);
        }
        App::LeaderboardConfig = config;
    }
    std::string Rank() const { return board->MenuRankText->text; }

    Leaderboard* board = nullptr;
};

TEST_F(LeaderboardTest, TheRankIsAskedForTheFirstTotalCollectionBoardAndShown) {
    struct Case {
        const char* name;
        bool configured;
        Entries entries;
        std::string id;
    };
    const std::vector<Case> cases = {
        {"first entry of the total-collection kind",
         true,
         {{protos::Player_Top_Squad_Power, "squad"},
          {protos::Player_Total_Collection_Power, "total-1"},
          {protos::Player_Total_Collection_Power, "total-2"}},
         "total-1"},
        {"no entry of that kind", true, {{protos::Alliance_Total_Collection_Power, "clans"}}, ""},
        {"no configuration", false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The board remembers the id it found. Without this clear, the second case would still ask
        // for "total-1" instead of an empty id.
        board->leaderboardString.clear();
        // Emptying the list makes index 0 below the request of this case, both for reading it and
        // for replying to it.
        server->sent.clear();
        App::LeaderboardConfig.reset();
        if (c.configured) Configure(c.entries);

        board->UpdatePlayerRank();
        // A request goes out even when no id was found, and then carries an empty leaderboard id.
        ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.leaderboards.getRank"});
        EXPECT_EQ(server->sent[0].As<protos::ProtoLeaderboardGetRankRequest>().leaderboard_id(), c.id);
        EXPECT_TRUE(board->MainMenuLeaderboardObject->activeSelf());

        protos::ProtoLeaderboardGetRankResponse reply;
        reply.set_rank(42);
        server->Reply(0, reply);
        EXPECT_EQ(Rank(), "42");
    }

    // The id is taken once; a later configuration does not change it.
    server->sent.clear();
    Configure({{protos::Player_Total_Collection_Power, "later"}});
    // The last case left the id empty, so a known one is put in place by hand; the configured
    // "later" must not replace it.
    board->leaderboardString = "total-1";
    board->UpdatePlayerRank();
    EXPECT_EQ(server->sent.at(0).As<protos::ProtoLeaderboardGetRankRequest>().leaderboard_id(), "total-1");
}

TEST_F(LeaderboardTest, BeforeTheTutorialIsDoneTheRankBlockIsHiddenAndNothingIsAsked) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::Mission));
    Configure({{protos::Player_Total_Collection_Power, "total"}});
    board->UpdatePlayerRank();
    EXPECT_FALSE(board->MainMenuLeaderboardObject->activeSelf());
    EXPECT_TRUE(server->sent.empty());
    EXPECT_EQ(Rank(), "7");
}

TEST_F(LeaderboardTest, AFailureLogsTheMessageAndEmptiesTheRank) {
    Configure({{protos::Player_Total_Collection_Power, "total"}});
    board->UpdatePlayerRank();
    // Capture starts after the request is sent, so the errors it holds come from the failure
    // alone.
    LogCapture log;
    // The braces check that server text reaches the log unchanged rather than being treated as a
    // format pattern.
    server->Fail(0, "no such board {0}");
    // After the gateway's own report.
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().back(), "Get Leaderboard Rank Error: no such board {0}");
    EXPECT_EQ(Rank(), "");
}

TEST_F(LeaderboardTest, AReplyAfterTheScreenIsGoneChangesNothing) {
    Configure({{protos::Player_Total_Collection_Power, "total"}});
    // Two requests are left pending so that one can succeed and the other fail once the board is
    // destroyed.
    board->UpdatePlayerRank();
    board->UpdatePlayerRank();
    // The label lives on its own object and outlives the board. Its pointer is taken first because
    // the board can't be dereferenced after DestroyImmediate.
    engine::Text* label = board->MenuRankText.Get();
    engine::DestroyImmediate(board->gameObject());
    protos::ProtoLeaderboardGetRankResponse reply;
    reply.set_rank(3);
    server->Reply(0, reply);
    server->Fail(1, "gone");
    EXPECT_EQ(label->text, "7");
}

}  // namespace
