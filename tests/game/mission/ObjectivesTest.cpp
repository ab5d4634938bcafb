/*
 * Drives kill, destination and challenge objectives by hand, one FrameUpdate at a time, and checks
 * what they leave in the HUD, the pickup records, the modal manager and their own event timeline.
 * A test adds its nodes and calls MakeMap first, then fills in an objective, calls Init, and
 * starts it with ResetObj or Resume before stepping it. The leader's position is written straight
 * into the hero, so arriving somewhere takes no movement. Time passes for the objective only
 * through FrameUpdate; HUD widgets and nodes move on only when the engine is ticked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/mission/ChallengeObjective.h"
#include "game/mission/DestObjective.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/KillEnemiesObjective.h"
#include "game/mission/MapBase.h"
#include "game/mission/ObjectiveArrow.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ObjectiveText.h"
#include "game/presentation/ShaderProps.h"
#include "tests/game/mission/ObjectiveScene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Vector2;

// A quarter second is exact in binary, so adding up steps brings no rounding: four steps are
// exactly 1 s.
constexpr float kFrame = kObjectiveFrame;

// --- kill objective ---

class KillObjectiveTest : public ObjectiveScene {
protected:
    // Init is left to the tests, so each can still change the event rule, the message or the event
    // list before it runs.
    void SetUp() override {
        ObjectiveScene::SetUp();
        kill.EnemyType = "Walker";
        kill.NumEnemies = 3;
        kill.ObjectiveDescription = "Kill the walkers";
        kill.ObjectiveCompleteMessage = "Well done";
        kill.Rewards = {ObjectiveReward("Coin")};
    }
    // Reports kills by the hash of the type name, so no enemy has to exist; only the EnemyType set
    // in SetUp counts.
    void Kill(const char* type, int times = 1) {
        for (int i = 0; i < times; ++i) kill.EnemyKilled(Hash32::Compute(type));
    }
    KillEnemiesObjective kill;
};

TEST_F(KillObjectiveTest, EventsFromTheStartAreClearedWhenTheLastMatchingKillCompletesIt) {
    // At 100 s the event far outlasts the few steps below, so an empty active list at the end
    // means it was cleared and did not simply run out.
    AddEvent(kill, 0.0f, 100.0f);
    kill.Init();
    kill.ResetObj();
    EXPECT_EQ(BannerText(), "Kill the walkers");
    EXPECT_EQ(hud->Progress->CurObjType(), MissionProgress::ObjType::ItemCount);
    EXPECT_FALSE(kill.FrameUpdate(kFrame));
    EXPECT_EQ(kill.Events.ActiveEvents().size(), 1u);  // running from the start

    Kill("Runner", 5);  // another type counts for nothing
    Kill("Walker", 2);
    EXPECT_EQ(kill.iNumEnemiesLeft, 1);
    // The counter shows kills made, not enemies left: 3 - 1 = 2. Reading it ticks the engine by 0
    // s, so the widget draws without time passing.
    EXPECT_EQ(Counter(), "2/3");
    EXPECT_FALSE(kill.FrameUpdate(kFrame));
    EXPECT_EQ(MessageModals(), 0);

    // One enemy is left, so the first of these kills takes the count to 0 and the other two must
    // not push it below.
    Kill("Walker", 3);  // the count stops at 0
    EXPECT_EQ(kill.iNumEnemiesLeft, 0);
    // Kills only lower the count; the objective reports its completion from the next step.
    EXPECT_TRUE(kill.FrameUpdate(kFrame));
    EXPECT_TRUE(kill.Events.ActiveEvents().empty());
    EXPECT_FALSE(kill.bEventsActive);
    EXPECT_EQ(MessageModals(), 1);
    // The reward drops at the leader, along the leader's facing.
    ASSERT_EQ(pickups->dropped, std::vector<Hash32>{Hash32::Compute("Coin")});
    // A reward at the leader's own place has no line to fly along, so the facing the scene set,
    // (0, 1), gives the direction.
    EXPECT_EQ(pickups->at[0], hero->Pos);
    EXPECT_EQ(pickups->directions[0], Vector2(0.0f, 1.0f));
    EXPECT_EQ(pickups->droppedFor[0], nullptr);
}

struct AfterKillsCase {
    // Becomes the test's suffix, so it must be unique in the table and hold only letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    // The marker for no events is negative so that 0 stays usable as a real duration.
    float eventDuration;  // < 0: no events at all
    int stepsAfterLastKill;
};

class KillObjectiveAfterKills : public KillObjectiveTest, public ::testing::WithParamInterface<AfterKillsCase> {};

// With the events held back until the enemies are gone, the timeline starts at the step after the
// last kill and the objective ends with it.
TEST_P(KillObjectiveAfterKills, EventsStartOnlyAfterTheLastKillAndEndTheObjective) {
    const AfterKillsCase c = GetParam();
    kill.TriggerEventsAfterEnemiesGone = true;
    // Undoes the message from SetUp, so completing must open no modal.
    kill.ObjectiveCompleteMessage.clear();
    if (c.eventDuration >= 0.0f) AddEvent(kill, 0.0f, c.eventDuration);
    kill.Init();
    kill.ResetObj();
    // Eight steps are 2 s, longer than the longest event in the table, so a timeline that started
    // too early would have used up its event before the kills.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(kill.FrameUpdate(kFrame));
    EXPECT_TRUE(kill.Events.ActiveEvents().empty());
    EXPECT_FALSE(kill.bEventsActive);

    Kill("Walker", 3);
    // The count includes the completing step: 2 means that the second step after the last kill
    // returned true.
    EXPECT_EQ(StepsToComplete(kill), c.stepsAfterLastKill);
    EXPECT_EQ(MessageModals(), 0);  // no message set
    // The reward falls once, however many steps lie between the last kill and the end of the
    // events.
    EXPECT_EQ(pickups->dropped.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, KillObjectiveAfterKills,
                         ::testing::Values(
                             // an empty list finishes as soon as it is stepped
                             AfterKillsCase{"EmptyList", -1.0f, 2},
                             // one step starts the events; the event ends once it has run past 1 s
                             AfterKillsCase{"OneSecondEvent", 1.0f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillObjectiveTest, ResumeKeepsTheCountShowsTheBannerDockedAndRestartsTheEventsRule) {
    kill.TriggerEventsAfterEnemiesGone = true;
    AddEvent(kill, 0.0f, 100.0f);
    kill.Init();
    MissionObjectiveBase::StandardSaveData saved;
    saved.bEventsActive = true;  // overridden: this kind decides from its rule
    saved.iNumEnemiesLeft = 2;
    kill.Resume(saved);
    EXPECT_EQ(kill.iNumEnemiesLeft, 2);
    // Two of three left after the resume means one kill made, so the count is carried over and not
    // reset.
    EXPECT_EQ(Counter(), "1/3");
    EXPECT_FALSE(kill.bEventsActive);
    EXPECT_EQ(hud->MissionObjectiveText->CurState(), ObjectiveText::State::Static);
    EXPECT_EQ(hud->Progress->CurObjType(), MissionProgress::ObjType::ItemCount);

    // A count from a damaged save stays within the objective's range.
    LogCapture log;
    // 40 lies above NumEnemies and is brought down to 3, with exactly one warning.
    saved.iNumEnemiesLeft = 40;
    kill.Resume(saved);
    EXPECT_EQ(kill.iNumEnemiesLeft, 3);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Objective resumed with 40 enemies left of 3; kept at 3"});
}

// --- destination objectives ---

struct ReachCase {
    // Between the centres of the leader's circle and the node's circle.
    float distance;
    bool reached;
};

class DestinationReach : public ObjectiveScene, public ::testing::WithParamInterface<ReachCase> {};

// Reached only when the whole leader circle lies inside the node circle.
TEST_P(DestinationReach, TheLeaderCircleMustLieInsideTheNodeCircle) {
    const ReachCase c = GetParam();
    AddNode({0.0f, 10.0f}, 3.0f, "the bunker");
    MakeMap();
    DestObjective objective;
    objective.Init();
    objective.ResetObj();
    // Puts the leader straight below the node, so the distance is the plain difference in y.
    hero->Pos = Vector2(0.0f, 10.0f - c.distance);
    objective.FrameUpdate(kFrame);
    EXPECT_EQ(objective.bActivated, c.reached);
    EXPECT_EQ(map->Destinations[0]->enabled(), c.reached);  // the node opens
    EXPECT_EQ(hud->MissionObjectiveText->CurState() == ObjectiveText::State::FadingOut, c.reached);
}

// With a node radius of 3 and a leader radius of 0.5 the distance must stay below 2.5. 2.4 + 0.5 =
// 2.9 lies inside; 2.5 + 0.5 = 3 only touches from within and does not count. The figures of the
// touching case are exact in binary, so no rounding blurs the limit.
INSTANTIATE_TEST_SUITE_P(Table, DestinationReach,
                         ::testing::Values(ReachCase{2.4f, true}, ReachCase{2.5f, false}, ReachCase{0.0f, true},
                                           ReachCase{8.0f, false}));

TEST_F(ObjectiveScene, DestinationRewardsOnArrivalThenPlaysItsEvents) {
    DestinationNode* node = AddNode({0.0f, 10.0f}, 3.0f, "the bunker");
    MakeMap();
    DestObjective objective;
    // Two placeholders, because every # has to be replaced by the node's description, not just the
    // first.
    objective.ObjectiveDescription = "Reach # now, # waits";
    objective.ObjectiveCompleteMessage = "Hold on";
    objective.Rewards = {ObjectiveReward("Coin")};
    AddEvent(objective, 0.0f, 1.0f);
    objective.Init();
    objective.ResetObj();
    EXPECT_EQ(objective.node, node);
    EXPECT_EQ(objective.objText, "Reach the bunker now, the bunker waits");
    EXPECT_EQ(BannerText(), objective.objText);
    EXPECT_TRUE(node->TheRenderer->enabled());
    EXPECT_EQ(hud->Progress->CurObjType(), MissionProgress::ObjType::Timer);
    EXPECT_EQ(hud->ObjArrow->objToTrack.Get(), node->gameObject());

    // Still at the origin, 10 units away, so this step must not reach the node.
    EXPECT_FALSE(objective.FrameUpdate(kFrame));
    // One unit short of the centre: 1 + 0.5 lies within 3, and the leader is still below the node,
    // which leaves a line for the reward's direction.
    hero->Pos = Vector2(0.0f, 9.0f);
    EXPECT_FALSE(objective.FrameUpdate(kFrame));
    ASSERT_TRUE(objective.bActivated);
    // The reward drops at the node, flying on from the leader towards it.
    ASSERT_EQ(pickups->at.size(), 1u);
    EXPECT_EQ(pickups->at[0], node->Pos);
    EXPECT_EQ(pickups->directions[0], Vector2(0.0f, 1.0f));
    // Arrival pays the reward, but the message waits until the node has opened and the events
    // start.
    EXPECT_EQ(MessageModals(), 0);

    EXPECT_FALSE(objective.FrameUpdate(kFrame));  // opened (no animation): the events start
    EXPECT_TRUE(objective.bEventsActive);
    EXPECT_EQ(MessageModals(), 1);
    EXPECT_GT(StepsToComplete(objective), 1);
    // The completing step must not pay a second time.
    EXPECT_EQ(pickups->at.size(), 1u);
}

TEST_F(ObjectiveScene, DestinationWithoutEventsCompletesOnceTheNodeHasOpened) {
    // The node lies under the leader, so the first step reaches it.
    AddNode({0.0f, 0.0f}, 3.0f, "here");
    MakeMap();
    DestObjective objective;
    // The message comes with the start of the events; without events it has no moment to appear.
    objective.ObjectiveCompleteMessage = "Never shown";
    objective.Init();
    objective.ResetObj();
    EXPECT_FALSE(objective.FrameUpdate(kFrame));  // reached
    EXPECT_TRUE(objective.FrameUpdate(kFrame));
    EXPECT_EQ(MessageModals(), 0);
}

TEST_F(ObjectiveScene, DestinationWaitsForTheNodesOpenAnimation) {
    DestinationNode* node = AddNode({0.0f, 0.0f}, 3.0f, "here");
    auto anim = std::make_shared<AnimBase>();
    anim->Frames = {engine::Sprite::Create("Shut", {0, 0, 4, 4}), engine::Sprite::Create("Open", {0, 0, 4, 4})};
    node->OpenAnim = anim;
    // The node takes its copy of the animation in here, so OpenAnim has to be set before. Playing
    // the copy leaves the shared animation untouched.
    MakeMap();
    ASSERT_NE(node->OpenAnim, anim);  // the node plays its own copy
    DestObjective objective;
    objective.Init();
    objective.ResetObj();
    EXPECT_EQ(node->TheRenderer->sprite, anim->Frames[0]);
    EXPECT_FALSE(objective.FrameUpdate(kFrame));  // reached: the animation plays
    ASSERT_TRUE(node->OpenAnim->IsPlaying);
    // The node is reached, but the objective holds as long as the animation plays.
    EXPECT_FALSE(objective.FrameUpdate(kFrame));
    bool frameUpdated = false;
    // Stepping the objective does not advance the animation, so it is stepped by hand. The limit
    // of 10 steps, 1 s in all, turns an animation that never ends into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 10 && node->OpenAnim->IsPlaying; ++i) node->OpenAnim->LateFrameUpdate(0.1f, frameUpdated);
    ASSERT_FALSE(node->OpenAnim->IsPlaying);
    EXPECT_TRUE(objective.FrameUpdate(kFrame));
}

TEST_F(ObjectiveScene, ChallengePlaysItsEventsFirstAndRewardsWhenTheyAreOver) {
    DestinationNode* node = AddNode({4.0f, 0.0f}, 3.0f, "the gate");
    MakeMap();
    ChallengeObjective objective;
    objective.ObjectiveCompleteMessage = "Survived";
    objective.Rewards = {ObjectiveReward("Coin"), ObjectiveReward("Gem")};
    AddEvent(objective, 0.0f, 1.0f);
    objective.Init();
    objective.ResetObj();
    // From 4 units away, outside the circle, to 1 unit, inside it: 1 + 0.5 is below 3.
    hero->Pos = Vector2(3.0f, 0.0f);
    EXPECT_FALSE(objective.FrameUpdate(kFrame));
    ASSERT_TRUE(objective.bActivated);
    // Unlike a destination objective, a challenge pays nothing on arrival.
    EXPECT_TRUE(pickups->dropped.empty());
    EXPECT_FALSE(objective.FrameUpdate(kFrame));
    EXPECT_TRUE(objective.bEventsActive);
    EXPECT_EQ(MessageModals(), 0);

    EXPECT_GT(StepsToComplete(objective), 1);
    EXPECT_EQ(MessageModals(), 1);
    ASSERT_EQ(pickups->dropped.size(), 2u);
    // The second reward is checked, so both have to drop at the node and not at the leader.
    EXPECT_EQ(pickups->at[1], node->Pos);
}

TEST_F(ObjectiveScene, ObjectiveOnAMapWithoutDestinationsIsPassed) {
    MakeMap();
    LogCapture log;
    DestObjective objective;
    objective.ObjectiveDescription = "Reach #";
    objective.Init();
    objective.ResetObj();
    // The description is quoted with its # unfilled, since there is no node to name.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"The map has no destination for the objective \"Reach #\""});
    // Without a node there is nothing to reach, so the first step completes the objective and the
    // mission can go on.
    EXPECT_TRUE(objective.FrameUpdate(kFrame));
}

// --- resume ---

struct ResumeCase {
    const char* name;
    bool activated;
    // Position in the map's order of destinations, which is list order here because the scene
    // turns random picking off.
    int32_t nodeIdx;
    bool showsTarget;
    bool warns;
};

class DestinationResume : public ObjectiveScene, public ::testing::WithParamInterface<ResumeCase> {};

// A save taken after the leader arrived brings nothing of the target back; one taken before shows
// it docked at once. An index that names no node of the map (the save is a local file) starts the
// objective afresh at the map's next destination.
TEST_P(DestinationResume, ShowsTheTargetOnlyWhenNotYetReached) {
    const ResumeCase c = GetParam();
    DestinationNode* first = AddNode({0.0f, 10.0f}, 3.0f, "first");
    DestinationNode* second = AddNode({10.0f, 0.0f}, 3.0f, "second");
    MakeMap();
    DestObjective objective;
    objective.ObjectiveDescription = "Reach #";
    // Long enough that the step at the end cannot finish the timeline.
    AddEvent(objective, 0.0f, 100.0f);
    objective.Init();
    MissionObjectiveBase::StandardSaveData saved;
    saved.bActivated = c.activated;
    saved.iNodeIdx = c.nodeIdx;
    LogCapture log;
    objective.Resume(saved);

    EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u);
    ASSERT_NE(objective.node, nullptr);
    // Index 1 is kept; 7 and -1 both fall back to the first node, the next one of a map that has
    // handed out none yet.
    EXPECT_EQ(objective.node, c.nodeIdx == 1 ? second : first);
    EXPECT_EQ(objective.node->TheRenderer->enabled(), c.showsTarget);
    EXPECT_EQ(BannerShown(), c.showsTarget);
    // No engine tick runs after the resume, so an arrow that was switched on is still at the start
    // of its fade.
    EXPECT_EQ(hud->ObjArrow->curState,
              c.showsTarget ? ObjectiveArrow::State::FadingIn : ObjectiveArrow::State::Off);
    if (c.showsTarget) {
        EXPECT_EQ(hud->MissionObjectiveText->CurState(), ObjectiveText::State::Static);
        // Also holds for IndexPastTheOrder, whose save says activated: that flag is dropped
        // together with the bad index.
        EXPECT_FALSE(objective.bActivated);
    }
    objective.FrameUpdate(kFrame);  // steps safely whatever the save held
}

// The map has two nodes, so only 0 and 1 are valid; 7 and -1 miss the range at either end.
INSTANTIATE_TEST_SUITE_P(
    Table, DestinationResume,
    ::testing::Values(ResumeCase{"ActivatedSecond", true, 1, false, false},
                      ResumeCase{"NotActivated", false, 1, true, false},
                      ResumeCase{"IndexPastTheOrder", true, 7, true, true},
                      ResumeCase{"NegativeIndex", false, -1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectiveScene, SaveRoundTripKeepsTheNodeAndTheTimelineCheckpoint) {
    AddNode({0.0f, 10.0f}, 3.0f, "first");
    AddNode({10.0f, 0.0f}, 3.0f, "second");
    MakeMap();
    ChallengeObjective objective;
    AddEvent(objective, 0.0f, 100.0f);
    objective.Init();
    // Each ResetObj moves on to the map's next destination, so two calls end at index 1.
    objective.ResetObj();
    objective.ResetObj();  // the second destination
    hero->Pos = Vector2(10.0f, 0.0f);
    // 50 steps are 12.5 s: the first ones reach and open the node, the rest run the 100 s event,
    // which is therefore still active at the checkpoint.
    for (int i = 0; i < 50; ++i) objective.FrameUpdate(kFrame);
    ASSERT_TRUE(objective.bEventsActive);
    objective.SetCheckpoint();
    MissionObjectiveBase::StandardSaveData saved;
    objective.GetSaveData(saved);
    EXPECT_EQ(saved.iNodeIdx, 1);
    EXPECT_TRUE(saved.bActivated);
    EXPECT_TRUE(saved.bEventsActive);
    // The index names the next event to start, not the running one; with the only event started it
    // equals the list's size, which is still a valid checkpoint.
    EXPECT_EQ(saved.iEventIdx, 1);
    // No step runs between the checkpoint and the save, so the saved time matches the live
    // timeline.
    EXPECT_FLOAT_EQ(saved.fEventTime, objective.Events.EventListTime);

    ChallengeObjective resumed;
    // The resumed objective needs the same event list before Resume, because the saved index and
    // time are checked against it.
    AddEvent(resumed, 0.0f, 100.0f);
    resumed.Init();
    resumed.Resume(saved);
    EXPECT_EQ(resumed.node, map->Destinations[1]);
    EXPECT_FLOAT_EQ(resumed.Events.EventListTime, saved.fEventTime);
    EXPECT_EQ(resumed.Events.iEventIdx, 1);
    EXPECT_GT(resumed.GetTotalEventsTimeLeft(), 0.0f);
}

TEST_F(ObjectiveScene, CheckpointOutsideTheTimelineRestartsIt) {
    KillEnemiesObjective objective;
    AddEvent(objective, 0.0f, 1.0f);
    objective.Init();
    MissionObjectiveBase::StandardSaveData saved;
    // The list holds a single event that ends at 1 s, so neither index 5 nor 12 s fits it.
    saved.iEventIdx = 5;
    saved.fEventTime = 12.0f;
    LogCapture log;
    objective.Resume(saved);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"Objective checkpoint 5 at 12 s does not fit its 1 events; restarting them"});
    EXPECT_EQ(objective.Events.iEventIdx, 0);
    EXPECT_EQ(objective.Events.EventListTime, 0.0f);
}

TEST_F(ObjectiveScene, EventOperationsReachTheTimelineOnlyWhileItRuns) {
    KillEnemiesObjective objective;
    // Keeps the timeline from running after ResetObj, which gives the idle half of the test.
    objective.TriggerEventsAfterEnemiesGone = true;
    AddEvent(objective, 0.0f, 10.0f);
    // AddEvent sets only times, so the event it made is swapped for one that stops the mission
    // clock.
    objective.Events.Events.back().Event = [] {
        auto event = std::make_shared<TimedObjectiveEvent>();
        event->StopMissionClock = true;
        return event;
    }();
    objective.Init();
    objective.ResetObj();
    EXPECT_FALSE(objective.CheckForEventsThatStopClock());
    // The 10 s event is in the list, yet counts for nothing while the timeline is idle.
    EXPECT_EQ(objective.GetTotalEventsTimeLeft(), 0.0f);

    // Setting the flag by hand starts the timeline without any kills; the step after it makes the
    // event active.
    objective.bEventsActive = true;
    objective.FrameUpdate(kFrame);
    EXPECT_TRUE(objective.CheckForEventsThatStopClock());
    objective.bEventsActive = false;
    objective.ClearAllActiveEvents();  // not running: left alone
    EXPECT_EQ(objective.Events.ActiveEvents().size(), 1u);
    objective.bEventsActive = true;
    objective.ClearAllActiveEvents();
    EXPECT_TRUE(objective.Events.ActiveEvents().empty());
}

// --- rewards ---

struct FanCase {
    int rewards;
    // Expected directions in drop order, counter-clockwise from +x.
    std::vector<float> degrees;
};

class RewardFan : public ObjectiveScene, public ::testing::WithParamInterface<FanCase> {};

// Each reward turns 25 degrees further counter-clockwise, starting at -n x 12.5 degrees; a single
// reward goes straight along the direction.
TEST_P(RewardFan, RewardsFanOutFromMinusHalfTheSpread) {
    const FanCase c = GetParam();
    KillEnemiesObjective objective;
    for (int i = 0; i < c.rewards; ++i) objective.Rewards.push_back(ObjectiveReward("Coin"));
    objective.Init();
    objective.SpawnRewards({4.0f, 0.0f}, false);  // from the leader at the origin: along +x
    // Must stop the test on a mismatch, because the loop indexes the recorded drops by the
    // expected count.
    ASSERT_EQ(pickups->directions.size(), c.degrees.size());
    for (size_t i = 0; i < c.degrees.size(); ++i) {
        const float radians = c.degrees[i] * std::numbers::pi_v<float> / 180.0f;
        EXPECT_NEAR(pickups->directions[i].x, std::cos(radians), 1e-5f) << i;
        EXPECT_NEAR(pickups->directions[i].y, std::sin(radians), 1e-5f) << i;
        EXPECT_EQ(pickups->at[i], Vector2(4.0f, 0.0f));
        EXPECT_TRUE(pickups->throws[i]);
    }
}

// Two rewards start at -2 x 12.5 = -25 and go on to 0; three start at -37.5 and go on to -12.5 and
// 12.5. The rule would send a single reward to -12.5, so that case is set to 0 on its own.
INSTANTIATE_TEST_SUITE_P(Table, RewardFan,
                         ::testing::Values(FanCase{0, {}}, FanCase{1, {0.0f}}, FanCase{2, {-25.0f, 0.0f}},
                                           FanCase{3, {-37.5f, -12.5f, 12.5f}}));

TEST_F(ObjectiveScene, RewardsAtTheLeaderWithoutAFacingGoNowhere) {
    KillEnemiesObjective objective;
    objective.Rewards = {ObjectiveReward("Coin"), ObjectiveReward("Gem")};
    objective.Init();
    objective.SpawnRewards(hero->Pos, false);  // no line from the leader to its own place
    ASSERT_EQ(pickups->directions.size(), 2u);
    // A line of zero length has no direction; the result is a plain zero vector for each reward,
    // and turning it through the fan leaves it zero.
    EXPECT_EQ(pickups->directions[0], Vector2::zero);
    EXPECT_EQ(pickups->directions[1], Vector2::zero);
    EXPECT_EQ(pickups->dropped[1], Hash32::Compute("Gem"));
}

// --- destination node ---

TEST_F(ObjectiveScene, NodeGrowsAndFadesOutOverItsFadeTimeOnceOpened) {
    DestinationNode* node = AddNode({2.0f, 3.0f}, 1.5f, "x");
    // The node's place is the centre of its circle, not its transform: (2, 3) + (0.5, -1) = (2.5,
    // 2).
    node->ObjectiveArea->SetOffset({0.5f, -1.0f});
    node->FadeOutCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // The curve gives the way from scale 1 to MaxScale, not the scale itself.
    node->ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    node->FadeOutTime = 1.0f;
    node->MaxScale = 2.0f;
    MakeMap();
    EXPECT_EQ(node->Pos, Vector2(2.5f, 2.0f));
    EXPECT_EQ(node->Radius, 1.5f);
    // The circle only supplies position and radius; once these are read its object is switched
    // off.
    EXPECT_FALSE(node->ObjectiveArea->gameObject()->activeSelf());
    EXPECT_FALSE(node->TheRenderer->enabled());

    node->Activate();
    EXPECT_TRUE(node->TheRenderer->enabled());
    node->Open();
    EXPECT_TRUE(node->FinishedOpening());  // no open animation
    engine::Engine::Tick(0.5f);
    // Halfway through the fade the curve gives 0.5, so the scale is 1 + (2 - 1) x 0.5 = 1.5.
    EXPECT_FLOAT_EQ(node->TheRenderer->transform()->localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(node->TheRenderer->propertyBlock().GetFloat(ShaderProps::Alpha), 0.5f);
    // The second half brings the time to exactly FadeOutTime, where the node hides its marker and
    // disables itself.
    engine::Engine::Tick(0.5f);
    EXPECT_FALSE(node->TheRenderer->enabled());
    EXPECT_FALSE(node->enabled());
}

}  // namespace
