/*
 * Checks how a mission progress display turns elapsed time, boss fights, objective counts and item
 * counts into timer text, bar amounts, marker positions and a checkmark. The fixture builds the
 * widgets in code, wires them into the component and then initialises it by hand. A test picks a
 * mode with SetType or SetMission, feeds in values through the Update calls and reads the widgets
 * back. UpdateTimer takes the time passed, which a countdown subtracts from TotalLength. Timer
 * text is read straight after the call, while pulses and the checkmark's scaling advance with
 * Engine::Tick.
 */
#include "game/presentation/MissionProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/BossFightEvent.h"
#include "game/mission/SurvivalMission.h"
#include "game/mission/SurviveObjectiveMission.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/ui/UIProgressBar.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Gives the display four boss markers, a track 300 units wide and straight-line curves. The
// expected values in the tests are worked out from these figures, so changing one here means
// recalculating them.
class MissionProgressTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Object* root = engine::Object::Create("Progress");
        progress = root->AddComponent<MissionProgress>();
        progress->TimerText = Child("Timer")->AddComponent<engine::Text>();
        progress->TimerTextTransform = progress->TimerText->gameObject()->AddComponent<engine::RectTransform>();
        // A straight line from (0, 0) to (1, 1) returns its input, which lets a test work out the
        // scale part way through a pulse by hand.
        progress->TimerPulseCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        progress->CountText = Child("Count")->AddComponent<engine::Text>();
        progress->ProgressBar = Child("Bar")->AddComponent<UIProgressBar>();
        progress->BossProgressionContainerTransform = Child("Track")->AddComponent<engine::RectTransform>();
        progress->BossProgressionContainerTransform->SetSizeDelta({300.0f, 20.0f});
        for (int i = 0; i < 4; ++i) {
            progress->Bosses.push_back(Child("Marker")->AddComponent<engine::RectTransform>());
            progress->BossIcons.push_back(Child("Icon")->AddComponent<engine::Image>());
        }
        progress->BossDeadSprite = engine::Sprite::Create("BossDead", {0, 0, 8, 8});
        progress->CheckmarkContainer = Child("Checkmark");
        progress->CheckmarkTransform = progress->CheckmarkContainer->AddComponent<engine::RectTransform>();
        progress->CheckmarkContainerFader = progress->CheckmarkContainer->AddComponent<CanvasGroupFader>();
        progress->CheckmarkScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        progress->CheckmarkScaleTime = 0.25f;
        // Runs last, so that initialisation finds the widgets, curves and sprite already assigned.
        progress->AwakeInit();
    }

    engine::Object* Child(const char* name) { return engine::Object::Create(name, progress->transform()); }

    // A countdown whose mission lasts `length` seconds.
    void StartCountdown(float length) {
        // No mission is set here, so the length has to be given directly. The countdown then shows
        // TotalLength minus the time passed.
        progress->SetType(MissionProgress::Type::SurviveObjective);
        progress->TotalLength = length;
    }

    std::string Timer() const { return progress->TimerText->text; }
    float CheckmarkScale() const { return progress->CheckmarkTransform->transform()->localScale.x; }

    MissionProgress* progress = nullptr;
};

TEST_F(MissionProgressTest, SurvivalTimerShowsMinutesWithALeadingBlankAndTwoDigitSeconds) {
    progress->SetType(MissionProgress::Type::Survival);
    // Fractions of a second are dropped, not rounded: 65.9 counts as 65 s, which is 1 minute and
    // 05 seconds. Neighbouring cases fall in different seconds, which matters because a repeated
    // second is not redrawn.
    const std::vector<std::pair<float, std::string>> cases = {
        {65.9f, " 1:05"}, {600.0f, "10:00"}, {0.4f, " 0:00"}, {754.2f, "12:34"}, {247.0f, " 4:07"}};
    for (const auto& [time, shown] : cases) {
        progress->UpdateTimer(time);
        EXPECT_EQ(Timer(), shown) << time;
    }
}

TEST_F(MissionProgressTest, CountdownTurnsToTenthsInItsLastMinute) {
    StartCountdown(100.0f);
    // Countdown times are written as length minus remaining time: 38.8 s passed leaves 61.2 s,
    // still drawn in minutes and seconds.
    progress->UpdateTimer(100.0f - 61.2f);
    EXPECT_EQ(Timer(), " 1:01");
    EXPECT_EQ(progress->TimerText->color, progress->NormalTimerColor);
    engine::Engine::Tick(1.0f);  // lets the minute's pulse end
    ASSERT_FALSE(progress->TimerPulsing());

    // Tenths are cut off too, since rounding 59.95 would show 60.0 within the last minute.
    progress->UpdateTimer(100.0f - 59.95f);
    EXPECT_EQ(Timer(), "59.9");
    EXPECT_EQ(progress->TimerText->color, progress->LastMinuteTimerColor);
    EXPECT_TRUE(progress->TimerPulsing());

    progress->UpdateTimer(100.0f - 9.04f);
    EXPECT_EQ(Timer(), "09.0");
    // Three seconds past the end the remainder would be -3, and the display holds it at zero.
    progress->UpdateTimer(100.0f + 3.0f);
    EXPECT_EQ(Timer(), "00.0");
}

TEST_F(MissionProgressTest, CountdownPulsesEachMinuteAndBelowFourMinutesEachHalfMinute) {
    StartCountdown(400.0f);
    std::vector<float> pulsedAt;
    // Steps of 0.5 are exact in a float, so the times add up without error and the lists can be
    // compared for equality. The last step, 340.5 s, leaves 59.5 s.
    for (float time = 0.0f; time <= 340.5f; time += 0.5f) {
        progress->UpdateTimer(time);
        // The half-second tick below outlasts a pulse, so a pulse seen here was started by this
        // update.
        if (progress->TimerPulsing()) pulsedAt.push_back(400.0f - time);
        engine::Engine::Tick(0.5f);  // a pulse lasts 0.25 s
    }
    // The first update pulses at once. Later pulses fall on the first sample below a boundary,
    // such as 359.5 for 360. Half minutes count only below 240 s, so passing 270 gives nothing
    // while passing 210 gives 209.5.
    const std::vector<float> expected = {400.0f, 359.5f, 299.5f, 239.5f, 209.5f, 179.5f,
                                         149.5f, 119.5f, 89.5f,  59.5f};
    EXPECT_EQ(pulsedAt, expected);
}

TEST_F(MissionProgressTest, TimerPulseScalesTheTextByTheCurveAndSettles) {
    StartCountdown(400.0f);
    progress->UpdateTimer(0.0f);
    engine::Engine::Tick(0.125f);  // half way through the 0.25 s pulse
    // Half way through, the curve gives 0.5, and half of that is added to the resting scale: 1.25.
    EXPECT_FLOAT_EQ(progress->TimerTextTransform->transform()->localScale.x, 1.0f + 0.5f * 0.5f);
    engine::Engine::Tick(0.125f);
    EXPECT_FALSE(progress->TimerPulsing());
}

TEST_F(MissionProgressTest, SurvivalMissionPlacesOneMarkerPerBossFight) {
    // A plain event gets no marker, but it still counts towards the length: the one at 600 s is
    // the last event and sets TotalLength.
    auto spawn = std::make_shared<MissionEventBase>();
    auto firstBoss = std::make_shared<BossFightEvent>();
    auto secondBoss = std::make_shared<BossFightEvent>();
    SurvivalMission mission;
    mission.EventList.Events = {{0.0f, 10.0f, spawn, nullptr},
                                {120.0f, 0.0f, firstBoss, nullptr},
                                {300.0f, 0.0f, secondBoss, nullptr},
                                {600.0f, 0.0f, spawn, nullptr}};
    progress->SetMission(&mission);

    EXPECT_EQ(progress->CurType(), MissionProgress::Type::Survival);
    EXPECT_EQ(progress->CurObjType(), MissionProgress::ObjType::Timer);
    EXPECT_FLOAT_EQ(progress->TotalLength, 600.0f);
    // A marker's x is its share of the track: 120 / 600 * 300 = 60, and 300 / 600 * 300 = 150.
    EXPECT_FLOAT_EQ(progress->Bosses[0]->anchoredPosition().x, 60.0f);
    EXPECT_FLOAT_EQ(progress->Bosses[1]->anchoredPosition().x, 150.0f);
    EXPECT_TRUE(progress->Bosses[0]->gameObject()->activeSelf());
    EXPECT_TRUE(progress->Bosses[1]->gameObject()->activeSelf());
    // Markers without a boss fight are switched off.
    EXPECT_FALSE(progress->Bosses[2]->gameObject()->activeSelf());
    EXPECT_FALSE(progress->Bosses[3]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(progress->ProgressBar->GoalAmount(), 600.0f);
    progress->SetTimerBarTo(300.0f);  // a resumed mission's bar jumps to its time
    EXPECT_FLOAT_EQ(progress->ProgressBar->CurrentPercent(), 0.5f);
}

TEST_F(MissionProgressTest, BossFightsBeyondTheMarkersAreLoggedAndSkipped) {
    LogCapture log;
    std::vector<std::shared_ptr<BossFightEvent>> bosses;
    for (int i = 0; i < 5; ++i) bosses.push_back(std::make_shared<BossFightEvent>());
    SurvivalMission mission;
    for (size_t i = 0; i < bosses.size(); ++i)
        mission.EventList.Events.push_back({100.0f * static_cast<float>(i + 1), 0.0f, bosses[i], nullptr});
    progress->SetMission(&mission);
    // The fights at 100 to 400 s use up the four markers, so only the fifth is reported, by its
    // start time.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"MissionProgress has no marker left for the boss fight at 500 s"});
    // The skipped fight still sets the length to 500 s, which puts the fourth marker at 400 / 500
    // * 300 = 240.
    EXPECT_FLOAT_EQ(progress->Bosses[3]->anchoredPosition().x, 240.0f);
}

TEST_F(MissionProgressTest, SurviveObjectiveMissionCountsItsObjectivesOnTheBar) {
    auto last = std::make_shared<MissionEventBase>();
    SurviveObjectiveMission mission;
    mission.EventList.Events = {{0.0f, 0.0f, last, nullptr}, {300.0f, 0.0f, last, nullptr}};
    // Null entries are enough, because the bar's goal comes from how many objectives there are.
    mission.Objectives = {nullptr, nullptr, nullptr};
    progress->SetMission(&mission);
    EXPECT_EQ(progress->CurObjType(), MissionProgress::ObjType::CountdownTimer);
    EXPECT_FLOAT_EQ(progress->TotalLength, 300.0f);
    EXPECT_FLOAT_EQ(progress->ProgressBar->GoalAmount(), 3.0f);

    // With random picking the goal is the number to pick, so it drops from 3 to 2 although the
    // list is unchanged. The checkmark then appears at the second objective, not the first.
    mission.ChooseRandomObjectives = true;
    mission.NumberOfObjectivesToPick = 2;
    progress->SetMission(&mission);
    EXPECT_FLOAT_EQ(progress->ProgressBar->GoalAmount(), 2.0f);
    progress->UpdateObjectiveCount(1);
    EXPECT_FALSE(progress->CheckmarkAppearing());
    progress->UpdateObjectiveCount(2);
    EXPECT_TRUE(progress->CheckmarkAppearing());
}

TEST_F(MissionProgressTest, BossFightHoldsBossUntilItEndsAndTheNextNewSecondRedraws) {
    progress->SetType(MissionProgress::Type::Survival);
    progress->UpdateTimer(199.0f);
    progress->SetBossHUDEnabled(true);
    EXPECT_EQ(Timer(), "BOSS");
    // This time is neither drawn nor remembered as the last second drawn. If it were remembered,
    // the update to 199.5 further down would count as a new second and replace the text.
    progress->UpdateTimer(250.0f);
    EXPECT_EQ(Timer(), "BOSS");
    progress->UpdateAfterModal();
    EXPECT_EQ(Timer(), "BOSS");

    // Ending the fight marks the first icon as dead and adds to the count, but leaves the text for
    // the next new second.
    progress->SetBossHUDEnabled(false);
    EXPECT_EQ(progress->BossIcons[0]->sprite, progress->BossDeadSprite);
    EXPECT_NE(progress->BossIcons[1]->sprite, progress->BossDeadSprite);
    EXPECT_EQ(progress->BossDefeatedCount(), 1);
    progress->UpdateTimer(199.5f);  // the same second as last drawn
    EXPECT_EQ(Timer(), "BOSS");
    progress->UpdateTimer(200.0f);
    EXPECT_EQ(Timer(), " 3:20");
    progress->UpdateAfterModal();
    EXPECT_EQ(Timer(), " 3:20");
}

TEST_F(MissionProgressTest, ItemCountShowsTheCountAndPopsTheCheckmarkOnce) {
    progress->SetType(MissionProgress::Type::Objective);
    progress->ObjTypeIsItemCount(nullptr, 10, 0);
    engine::Engine::Tick(0.05f);
    EXPECT_EQ(progress->CountText->text, "0/10");
    EXPECT_FALSE(progress->CheckmarkAppearing());

    progress->UpdateItemCount(10);
    engine::Engine::Tick(0.05f);
    EXPECT_EQ(progress->CountText->text, "10/10");
    EXPECT_FLOAT_EQ(progress->ProgressBar->CurrentAmount(), 10.0f);
    EXPECT_TRUE(progress->CheckmarkAppearing());
    // Ten frames make 0.5 s, twice CheckmarkScaleTime, so the scale has settled at 1.
    for (int i = 0; i < 10; ++i) engine::Engine::Tick(0.05f);
    EXPECT_FLOAT_EQ(CheckmarkScale(), 1.0f);

    // The count may pass the goal and is shown uncapped.
    progress->UpdateItemCount(11);
    engine::Engine::Tick(0.05f);
    EXPECT_EQ(progress->CountText->text, "11/10");
    EXPECT_FLOAT_EQ(CheckmarkScale(), 1.0f);  // a restart would have shrunk it

    // The next objective runs on the timer again, without the checkmark.
    progress->ObjTypeIsTimer();
    EXPECT_EQ(progress->CurObjType(), MissionProgress::ObjType::Timer);
    EXPECT_FALSE(progress->CheckmarkAppearing());
}

TEST_F(MissionProgressTest, ResetRedrawsTheTimerForTimeZeroWithItsSeparator) {
    StartCountdown(100.0f);
    progress->UpdateTimer(90.0f);
    ASSERT_EQ(Timer(), "10.0");
    // Time zero leaves the full 100 s, drawn as 1:40. Both the tenths format and the last-minute
    // colour have to be undone.
    progress->ResetObj();
    EXPECT_EQ(Timer(), " 1:40");
    EXPECT_EQ(progress->TimerText->color, progress->NormalTimerColor);
    EXPECT_FALSE(progress->CheckmarkAppearing());
}

}  // namespace
