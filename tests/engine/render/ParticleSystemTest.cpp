/*
 * Drives particle systems through fixed engine steps and checks when they emit, play, end and
 * report their end. The fixture's Make builds a system that waits for an explicit Play and puts a
 * StopCounter on the same object, whose count the tests then read through the shared counter
 * pointer. Most timing follows from the step of 0.05 s, so a change to duration, lifetime or frame
 * count has to be worked out again for the checks after it.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Engine;
using engine::Object;
using engine::ParticleSystem;
using engine::ParticleSystemStopAction;
using engine::ParticleSystemStopBehavior;

// Counts the stop reports of the system on its object.
class StopCounter final : public engine::Component, public engine::ParticleSystemStoppedReceiver {
public:
    void OnParticleSystemStopped() override { ++stops; }
    int stops = 0;
};

// Builds the system under test and remembers the stop counter that belongs to it.
class ParticleSystemTest : public EngineFixture {
protected:
    // At 20 particles per second and 0.05 s per frame, a playing system emits about one particle a
    // frame.
    ParticleSystem* Make(bool loop, float duration = 1.0f, float lifetime = 0.5f) {
        Object* o = Object::Create("fx");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->main.loop = loop;
        ps->main.duration = duration;
        ps->main.startLifetime = lifetime;
        ps->main.playOnAwake = false;
        // The counter relies on this action. A test that sets another one, as the Disable test
        // does, should not look at the counter.
        ps->main.stopAction = ParticleSystemStopAction::Callback;
        ps->emission.rateOverTime = 20.0f;
        // A second Make in one test would redirect the pointer to the newer object's counter.
        counter = o->AddComponent<StopCounter>();
        return ps;
    }
    StopCounter* counter = nullptr;
};

// Clearing ends the system inside Stop, but the report is held back until the engine steps.
TEST_F(ParticleSystemTest, StopWithClearEndsAtOnceAndReportsOnceAtTheNextStep) {
    ParticleSystem* ps = Make(true);
    int callbacks = 0;
    ps->stoppedCallback = [&] { ++callbacks; };
    ps->Play();
    // Ten frames make 0.5 s, half of the looping duration, so particles are alive when Stop is
    // called.
    Engine::PumpFrames(10, 0.05f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 0);

    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Nothing may be reported from within Stop itself, as the caller would then be re-entered in
    // the middle of its own work.
    EXPECT_EQ(counter->stops, 0);
    // Three frames are pumped where one would do, so that a report repeated on each step would
    // show as a count above 1.
    Engine::PumpFrames(3, 0.05f);
    EXPECT_EQ(counter->stops, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ParticleSystemTest, StopEmittingPlaysOnUntilTheLastParticleDies) {
    ParticleSystem* ps = Make(true, 1.0f, 0.5f);
    ps->Play();
    Engine::PumpFrames(10, 0.05f);
    // Without arguments Stop ends emission and leaves living particles alone, so isEmitting and
    // isPlaying part ways here.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Engine::PumpFrames(9, 0.05f);  // 0.45 s: the youngest particles still live
    EXPECT_TRUE(ps->isPlaying());
    // Twelve frames since Stop make 0.6 s, past the 0.5 s lifetime of even the youngest particle.
    Engine::PumpFrames(3, 0.05f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(counter->stops, 1);
}

// Without looping, a system ends by itself: emission stops at 0.2 s, and the last particles need
// up to 0.3 s more.
TEST_F(ParticleSystemTest, OneShotSystemStopsAfterDurationAndLifetime) {
    ParticleSystem* ps = Make(false, 0.2f, 0.3f);
    ps->Play();
    Engine::PumpFrames(4, 0.05f);  // duration over: no more emission
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // The end is due near 0.5 s, about ten frames in. The bound of 20 frames makes a missing
    // report fail the test instead of hanging it.
    EXPECT_TRUE(Engine::PumpUntil([&] { return counter->stops == 1; }, 20, 0.05f));
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

// Switching the object off before the next step drops the pending report, and switching it on
// again must not bring it back.
TEST_F(ParticleSystemTest, SwitchedOffRightAfterAClearedStopReportsNothing) {
    ParticleSystem* ps = Make(true);
    ps->Play();
    Engine::PumpFrames(2, 0.05f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->gameObject()->SetActive(false);
    Engine::PumpFrames(2, 0.05f);
    ps->gameObject()->SetActive(true);
    Engine::PumpFrames(2, 0.05f);
    EXPECT_EQ(counter->stops, 0);
    // Played again, it starts afresh.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);
}

// Play and Stop pass on to systems on child objects unless told otherwise.
TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    ParticleSystem* parent = Make(true);
    Object* child = Object::Create("sparks", parent->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    // With this off, the child can be playing only because its parent started it.
    sparks->main.playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(sparks->isPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(sparks->isPlaying());
    // The argument false keeps the call to the parent's own system, so the stopped child stays
    // stopped.
    parent->Play(false);
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(ParticleSystemTest, DisableStopActionSwitchesTheObjectOff) {
    ParticleSystem* ps = Make(false, 0.1f, 0.1f);
    // Replaces the Callback action from Make. The system is over after about 0.2 s, well inside
    // the 0.5 s pumped below.
    ps->main.stopAction = ParticleSystemStopAction::Disable;
    ps->Play();
    Engine::PumpFrames(10, 0.05f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

// Play on awake is on by default, yet adding the component does not start the system; the first
// tick does.
TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtTheFirstFrame) {
    auto* ps = Object::Create("fx")->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    Engine::Tick(0.05f);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesNeverPassTheCap) {
    // With a lifetime of 5 s and no frame pumped, no particle can die, so the cap alone explains
    // the count of 8.
    ParticleSystem* ps = Make(true, 5.0f, 5.0f);
    ps->main.maxParticles = 8;
    ps->Play();
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 8);
}

}  // namespace
