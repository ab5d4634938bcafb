/*
 * Presses the buttons of the arena, milestone, store, IAP and ads debug panels and checks what
 * reaches a scripted server and the log. The fixture reads back queued rows or makes the menu
 * live, and each press leaves a request that a test can inspect by route, typed message or raw
 * bytes and then answer or fail. The arena tests carry state from one button to the next: a match
 * list, then a selected index, then a combat id. The milestone and store calls do not depend on
 * each other, so one parameterised test covers them from a table.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/debug/AdsDebug.h"
#include "game/debug/ArenaDebug.h"
#include "game/debug/IAPDebug.h"
#include "game/debug/ObjectJson.h"
#include "game/debug/PowerMilestonesDebug.h"
#include "game/debug/StoreDebug.h"
#include "game/mission/MilestoneConfig.h"
#include "protobuf/power_milestones.pb.h"
#include "protobuf/store.pb.h"
#include "tests/game/debug/DebugPanelFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Row = DebugPanelFixture::Row;

// Fills only the id and the rank, the two values that the select and start requests must carry
// back to the server.
protos::ProtoArenaOpponent Opponent(const std::string& id, int32_t rank) {
    protos::ProtoArenaOpponent opponent;
    opponent.mutable_player()->set_id(id);
    opponent.set_rank(rank);
    return opponent;
}

class ServerPanelsTest : public DebugPanelFixture {
protected:
    // The milestone track is a static shared by every test in the process, so it is cleared here;
    // one left behind would give a later milestone panel extra buttons.
    void TearDown() override {
        App::PowerMilestonesConfig.reset();
        DebugPanelFixture::TearDown();
    }
    // Call this before constructing PowerMilestonesDebug, because its buttons depend on the track.
    // Three goals give a report and a claim button each, which with Get Progress makes seven rows.
    static void ThreeMilestones() {
        auto config = std::make_shared<PowerMilestonesConfig>();
        config->MilestonesList = std::make_shared<MilestonesList>();
        // The goal shows up twice: in the label of the report button and as the power that button
        // sends.
        for (int32_t goal : {100, 200, 300}) config->MilestonesList->Milestones.push_back(MilestoneData{goal, {}, {}});
        App::PowerMilestonesConfig = config;
    }
};

TEST_F(ServerPanelsTest, EachPanelRegistersItsGroupInOrderAndNoButtonClosesTheMenu) {
    ThreeMilestones();
    ArenaDebug arena;
    PowerMilestonesDebug milestones;
    StoreDebug store;
    IAPDebug iap;
    AdsDebug ads;
    std::vector<Row> expected;
    // The last two fields are the same for every expected row, so the comparison fails if a single
    // button differs in either of them.
    const auto add = [&](const char* group, std::vector<std::string> names) {
        for (auto& name : names) expected.emplace_back(group, name, true, false);
    };
    add("Arena", {"Clear Local Data", "Get Matches", "Select Opponent 1", "Select Opponent 2", "Select Opponent 3",
                  "Start Combat", "Win Combat", "Lose Combat"});
    add("Power Milestones", {"Get Progress", "Report Score (100) for milestone", "Claim Milestone 1",
                             "Report Score (200) for milestone", "Claim Milestone 2", "Report Score (300) for milestone",
                             "Claim Milestone 3"});
    add("Store", {"Get Store Data", "Purchase Slot", "Refresh Store"});
    add("IAP", {"Test Tier 1", "Test Tier 2"});
    add("Ads", {"Show Ad"});
    // The whole list is compared, so the order of construction above matters, as does the order of
    // the buttons inside each group.
    EXPECT_EQ(Queued(), expected);

    // Drops the rows queued by the five panels above; without this the second comparison would
    // still see them.
    OnScreenDebug::ResetForTests();
    App::PowerMilestonesConfig.reset();
    // With no track configured the panel must still construct, and it offers only the button that
    // needs no milestone.
    PowerMilestonesDebug withoutTrack;
    EXPECT_EQ(Queued(), (std::vector<Row>{{"Power Milestones", "Get Progress", true, false}}));
}

class ArenaDebugTest : public ServerPanelsTest {
protected:
    // The menu goes live before the panel is built, as in the other tests that press buttons; the
    // registration test leaves it out and reads the queue instead.
    void SetUp() override {
        ServerPanelsTest::SetUp();
        LiveMenu();
        panel = std::make_unique<ArenaDebug>();
    }
    // This overload hides the two-argument one of the base class, so the call has to name
    // DebugPanelFixture explicitly to compile.
    void Press(const std::string& name) { DebugPanelFixture::Press("Arena", name); }
    // Asks for matches and answers that same request, which is the latest one sent. An empty
    // vector produces a reply without opponents, and the success flag can be set apart from the
    // content.
    void Matches(std::vector<protos::ProtoArenaOpponent> opponents, bool success = true) {
        Press("Get Matches");
        protos::ProtoGetArenaMatchesResponse reply;
        reply.set_success(success);
        for (auto& o : opponents) *reply.add_opponents() = o;
        server->Reply(server->Latest(), reply);
    }

    // Held by pointer so that SetUp can build it after the menu is live; a plain member would be
    // constructed before SetUp runs.
    std::unique_ptr<ArenaDebug> panel;
};

TEST_F(ArenaDebugTest, ASelectedOpponentIsFoughtWithTheCombatIdTheServerGave) {
    Matches({Opponent("p-0", 11), Opponent("p-1", 12), Opponent("p-2", 13)});

    // Button labels count from 1 and the list from 0, so button 2 picks index 1, which is p-1 with
    // rank 12.
    Press("Select Opponent 2");
    ASSERT_EQ(server->Routes().back(), "metagame.arena.selectOpponent");
    const auto select = server->sent.back().As<protos::ProtoSelectArenaOpponentRequest>();
    EXPECT_EQ(std::make_tuple(select.select(), select.opponent_id(), select.opponent_rank()),
              std::make_tuple(true, std::string("p-1"), int64_t{12}));
    // The select request has not been answered at this point, so the index is stored on the press
    // and does not wait for the reply.
    EXPECT_EQ(panel->Held().currentSelectedOpponent, 1);

    Press("Start Combat");
    const auto start = server->sent.back().As<protos::ProtoStartArenaCombatRequest>();
    EXPECT_EQ(std::make_pair(start.opponent_id(), start.opponent_rank()), std::make_pair(std::string("p-1"), int64_t{12}));
    // Capturing starts only now, which keeps the log line of the earlier matches reply out of the
    // exact comparison below.
    LogCapture log;
    protos::ProtoStartArenaCombatResponse started;
    started.set_success(true);
    started.set_combat_id("c-9");
    server->Reply(server->Latest(), started);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"StartCombat Response: {\n  \"Success\": true,\n  \"CombatId\": \"c-9\"\n}"});

    // Both presses follow one start, so sending an end request must not by itself forget the
    // opponent or the combat id.
    Press("Win Combat");
    Press("Lose Combat");
    const size_t n = server->sent.size();
    // Win Combat was pressed first and is therefore the second to last request; only the result
    // flag may differ between the two.
    for (const auto& [index, won] : {std::pair{n - 2, true}, std::pair{n - 1, false}}) {
        EXPECT_EQ(server->sent[index].route, "metagame.arena.endCombat");
        const auto end = server->sent[index].As<protos::ProtoEndArenaCombatRequest>();
        EXPECT_EQ(std::make_tuple(end.opponent_id(), end.combat_id(), end.combat_result()),
                  std::make_tuple(std::string("p-1"), std::string("c-9"), won));
    }
}

TEST_F(ArenaDebugTest, RepliesAreLoggedAsObjectJsonAndFailuresWithOneText) {
    LogCapture log;
    Press("Get Matches");
    protos::ProtoGetArenaMatchesResponse reply;
    *reply.add_opponents() = Opponent("p-0", 11);
    // Requests are numbered from 0 in the order they were sent, so 0 is Get Matches and the
    // selection pressed below is 1.
    server->Reply(0, reply);
    // The expected text is built with ToObjectJson itself, so this checks the prefix and the
    // choice of serialiser, not the JSON layout.
    EXPECT_TRUE(log.Contains("GetMatches Response: " + ToObjectJson(reply)));

    Press("Select Opponent 1");
    server->Fail(1, "arena closed");
    EXPECT_EQ(log.Errors().back(), "GetMatches Error: arena closed");
}

TEST_F(ArenaDebugTest, MatchesWithoutOpponentsKeepTheListAnyWithOpponentsReplaceIt) {
    Matches({Opponent("p-0", 11), Opponent("p-1", 12)});
    // A successful reply with no opponents must leave the two held ones in place, so the size
    // stays 2.
    Matches({});
    ASSERT_TRUE(panel->Held().opponentSet);
    EXPECT_EQ(panel->Held().opponentSet->size(), 2u);
    Matches({Opponent("q-0", 5)}, false);  // taken whatever the success flag says
    ASSERT_EQ(panel->Held().opponentSet->size(), 1u);
    EXPECT_EQ((*panel->Held().opponentSet)[0].player().id(), "q-0");
}

TEST_F(ArenaDebugTest, MissingOpponentsAreRefusedBeforeAnythingIsSent) {
    LogCapture log;
    Press("Start Combat");  // no list yet
    Matches({Opponent("p-0", 11), Opponent("p-1", 12)});
    // Matches sends a request of its own, so the count is taken after it; from here on no press
    // may add one.
    const size_t sent = server->sent.size();
    // Two opponents allow indexes 0 and 1. The third button asks for 2 and is refused, and the
    // index then reads 0; clearing is what sets it to -1.
    Press("Select Opponent 3");
    EXPECT_EQ(panel->Held().currentSelectedOpponent, 0);
    Press("Clear Local Data");
    EXPECT_FALSE(panel->Held().opponentSet);
    EXPECT_EQ(panel->Held().currentSelectedOpponent, -1);
    Press("Win Combat");
    // One entry for each refusal: starting without a list, selecting past its end, and ending a
    // combat after the list was cleared.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Invalid index", "Invalid index", "Invalid index"}));
    EXPECT_EQ(server->sent.size(), sent);
}

TEST_F(ServerPanelsTest, MilestoneButtonsReportTheGoalAndClaimByPositionFromZero) {
    ThreeMilestones();
    LiveMenu();
    PowerMilestonesDebug panel;
    Press("Power Milestones", "Get Progress");
    Press("Power Milestones", "Report Score (200) for milestone");
    Press("Power Milestones", "Claim Milestone 1");
    Press("Power Milestones", "Claim Milestone 3");
    // Routes come back in press order, which is why the requests below can be read by fixed index.
    ASSERT_EQ(server->Routes(), (std::vector<std::string>{
                                    "metagame.powermilestones.getProgress", "metagame.powermilestones.reportPower",
                                    "metagame.powermilestones.claimMilestone", "metagame.powermilestones.claimMilestone"}));
    EXPECT_EQ(server->sent[0].Bytes(), "");
    EXPECT_EQ(server->sent[1].As<protos::ProtoPowerMilestonesReportRequest>().power(), 200);
    EXPECT_EQ(server->sent[2].Bytes(), "");  // index 0 is the default
    // Claim Milestone 3 sends 2, since the request counts from zero while the label counts from
    // one.
    EXPECT_EQ(server->sent[3].As<protos::ProtoPowerMilestonesClaimRequest>().milestone_index(), 2);
}

// Each server button of the milestone and store panels, its route, request bytes and log texts.
struct CallCase {
    std::string group;
    std::string button;
    std::string route;
    // Compared with the encoded request byte for byte, so a field that should have been left at
    // its default is noticed too.
    std::string bytes;
    std::string responsePrefix;
    std::string errorPrefix;
    std::function<std::shared_ptr<google::protobuf::Message>()> reply;  // a successful reply of the route's type
};

// T is needed only inside the stored function, which hides it; that lets rows with different reply
// types share one table. Each call makes a fresh message, and T must have a success field.
template <class T>
CallCase Call(std::string group, std::string button, std::string route, std::string bytes, std::string responsePrefix,
              std::string errorPrefix) {
    return {std::move(group), std::move(button), std::move(route), std::move(bytes), std::move(responsePrefix),
            std::move(errorPrefix), [] {
                auto reply = std::make_shared<T>();
                reply->set_success(true);
                return reply;
            }};
}

// Adds the parameter through WithParamInterface because the fixture already derives from the gtest
// Test class; TestWithParam would bring in a second copy of that base.
class ServerPanelCalls : public ServerPanelsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(ServerPanelCalls, SendItsRequestAndLogTheReplyOrTheError) {
    const CallCase& c = GetParam();
    ThreeMilestones();
    LiveMenu();
    PowerMilestonesDebug milestones;
    StoreDebug store;
    // Two presses give two identical requests, one to be answered and one to be failed.
    for (int i = 0; i < 2; ++i) Press(c.group, c.button);
    ASSERT_EQ(server->Routes(), (std::vector<std::string>{c.route, c.route}));
    EXPECT_EQ(server->sent[0].Bytes(), c.bytes);

    // Starts after the presses, so the single expected info line can only come from the reply.
    LogCapture log;
    const auto reply = c.reply();
    server->Reply(0, *reply);
    server->Fail(1, "server says no");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{c.responsePrefix + ToObjectJson(*reply)});
    ASSERT_FALSE(log.Errors().empty());
    // Only the last error is compared, so the text of the failed call must be the final one
    // logged.
    EXPECT_EQ(log.Errors().back(), c.errorPrefix + "server says no");
}

// Both panels are built for every row, and group and button pick the call. The labels carry
// numbers from the three-goal track, so a change to those goals means changing the rows as well.
INSTANTIATE_TEST_SUITE_P(Table, ServerPanelCalls, ::testing::Values(
    Call<protos::ProtoPowerMilestonesGetProgressResponse>("Power Milestones", "Get Progress",
        "metagame.powermilestones.getProgress", "", "Get Progress Response: ", "Get Progress Top Error: "),
    Call<protos::ProtoPowerMilestonesReportResponse>("Power Milestones", "Report Score (300) for milestone",
        "metagame.powermilestones.reportPower", std::string("\x08\xac\x02", 3), "ReportPower Response: ", "ReportPower Error: "),
    Call<protos::ProtoPowerMilestonesClaimResponse>("Power Milestones", "Claim Milestone 2",
        "metagame.powermilestones.claimMilestone", std::string("\x08\x01", 2), "Claim milestone Response: ", "Claim milestone Error: "),
    // Location Main, section 0 and slot 0 are all defaults: nothing is written.
    Call<protos::ProtoGetStoreResponse>("Store", "Get Store Data", "metagame.store.getStore", "", "GetStore Response: ",
        "GetStore Error: "),
    Call<protos::ProtoPurchaseSlotResponse>("Store", "Purchase Slot", "metagame.store.purchaseSlot", "",
        "PurchaseSlot Response: ", "PurchaseSlot Error: "),
    Call<protos::ProtoRefreshStoreResponse>("Store", "Refresh Store", "metagame.store.refreshStore", "",
        "RefreshStore Response: ", "RefreshStore Error: ")),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names and wants them unique.
        // "Report Score (300) for milestone" becomes ReportScore300formilestone, and two rows with
        // the same button would clash.
        std::string name = info.param.button;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

}  // namespace
