/*
 * Plays a win clip through UIAnimManager on a real timeline and checks what is shown, which
 * callbacks run and what is restored afterwards. The manager shows the container and clip and
 * hides the full-screen image; the timeline's signals reach the clip and the particles through a
 * SignalReceiver. Reaching the end of the timeline runs the finished callback, while Stop()
 * restores the same idle state without it. The manager instance is shared state, so it is reset
 * around each test.
 */
#include "game/presentation/UIAnimManager.h"

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/timeline/SignalReceiver.h"
#include "game/presentation/UIAnimParticleControl.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A manager with a one-second win clip whose timeline fires trigger A at 0.5 s and starts a
// particle system through a signal at 0.25 s.
class UIAnimManagerTest : public EngineFixture {
protected:
    // Container, clip object and clip component all start switched off, the state the manager must
    // return them to, so a test can tell what Play() turned on.
    void SetUp() override {
        EngineFixture::SetUp();
        UIAnimManager::ResetForTests();
        container = engine::Object::Create("FullScreen");
        container->SetActive(false);
        image = engine::Object::Create("FullScreenImage")->AddComponent<engine::Image>();

        engine::Object* clipObject = engine::Object::Create("WinAnim", container->transform());
        clipObject->SetActive(false);
        auto timeline = std::make_shared<engine::TimelineAsset>();
        timeline->fixedDuration = 1.0;
        auto triggerA = std::make_shared<engine::SignalAsset>(engine::SignalAsset{"TriggerA"});
        auto sparks = std::make_shared<engine::SignalAsset>(engine::SignalAsset{"Sparks"});
        timeline->markerTrack.AddSignal(0.25, sparks);
        timeline->markerTrack.AddSignal(0.5, triggerA);
        director = clipObject->AddComponent<engine::PlayableDirector>();
        // The director must not start by itself when the clip object becomes active; Play() is
        // what starts it.
        director->playOnAwake = false;
        director->extrapolationMode = engine::DirectorWrapMode::None;
        director->playableAsset = timeline;
        clip = clipObject->AddComponent<UIAnimBase>();
        clip->AnimTimeline = director;
        clip->SetEnabled(false);
        particles = clipObject->AddComponent<engine::ParticleSystem>();
        particles->main.playOnAwake = false;
        auto* control = clipObject->AddComponent<UIAnimParticleControl>();
        control->ParticleSys = particles;
        auto* receiver = clipObject->AddComponent<engine::SignalReceiver>();
        // Signals are matched by asset, so the receiver needs the very objects that were placed on
        // the marker track.
        receiver->AddReaction(triggerA, [this] { clip->GenericTriggerA(); });
        receiver->AddReaction(sparks, [control] { control->Play(); });

        manager = engine::Object::Create("UIAnimManager")->AddComponent<UIAnimManager>();
        manager->WinAnim = clip;
        manager->FullScreenContainer = container;
        manager->FullScreenImage = image;
    }
    void TearDown() override {
        UIAnimManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // Counts the callbacks instead of flagging them, so a callback that runs twice is noticed.
    void Play() {
        manager->Play(UIAnimManager::UIAnimType::WinAnim, [this] { ++finished; }, [this] { ++triggered; });
    }
    // The image is the inverse of the rest: it is enabled while idle and hidden while a clip
    // plays.
    void ExpectIdle() const {
        EXPECT_FALSE(container->activeSelf());
        EXPECT_FALSE(clip->gameObject()->activeSelf());
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(manager->ActiveAnim(), nullptr);
    }

    engine::Object* container = nullptr;
    engine::Image* image = nullptr;
    engine::PlayableDirector* director = nullptr;
    UIAnimBase* clip = nullptr;
    engine::ParticleSystem* particles = nullptr;
    UIAnimManager* manager = nullptr;
    int finished = 0;
    int triggered = 0;
};

TEST_F(UIAnimManagerTest, PlayShowsTheClipUntilItsTimelineEndsThenCompletes) {
    Play();
    EXPECT_TRUE(container->activeSelf());
    EXPECT_TRUE(clip->gameObject()->activeInHierarchy());
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(manager->ActiveAnim(), clip);

    // Three ticks reach 0.75 s, past the signals at 0.25 s and 0.5 s but short of the end at 1 s.
    for (int i = 0; i < 3; ++i) engine::Engine::Tick(0.25f);
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(finished, 0);
    // The total is now 1.5 s; the ticks beyond the end must not complete the clip a second time.
    for (int i = 0; i < 3; ++i) engine::Engine::Tick(0.25f);

    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(clip->enabled());
    ExpectIdle();
}

TEST_F(UIAnimManagerTest, StopEndsTheClipWithoutTheFinishedCallback) {
    Play();
    engine::Engine::Tick(0.25f);
    manager->Stop();
    ExpectIdle();
    EXPECT_FALSE(director->isPlaying());
    // Shown again by hand, the stopped clip still reports nothing.
    clip->gameObject()->SetActive(true);
    // Four ticks add a full second, the whole length of the clip, so a finish still pending from
    // the stopped run would show up here.
    for (int i = 0; i < 4; ++i) engine::Engine::Tick(0.25f);
    EXPECT_EQ(finished, 0);
}

TEST_F(UIAnimManagerTest, ASecondManagerLogsAndStaysUnregistered) {
    LogCapture log;
    engine::Object::Create("Another")->AddComponent<UIAnimManager>();
    // Comparing the whole list also requires that this is the only error logged.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"UIAnimManager has already been initialized!"});
    EXPECT_EQ(UIAnimManager::Instance.Get(), manager);
}

}  // namespace
