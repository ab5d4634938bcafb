/*
 * Checks that an audio source keeps its own play head, which frames move on by their unscaled
 * length times the pitch. Make puts a source on a new active object with a clip of known length;
 * tests then tick fixed frames of 0.25 s and ask whether it still plays. Pausing the listener,
 * switching off the object and copying the source are covered as well.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Engine;

class AudioSourceTest : public EngineFixture {
protected:
    AudioSource* Make(float clipLength) {
        auto* s = engine::Object::Create("sfx")->AddComponent<AudioSource>();
        s->clip = AudioClip::Create("Boom", clipLength);
        return s;
    }
};

// The play head moves 0.25 x pitch per frame. At length 1.1 it stands at 1.0 after four frames and
// passes the end on the fifth, so four still sound.
struct EndCase {
    float length;
    float pitch;
    int framesPlaying;  // frames of 0.25 s after Play that still sound
};

class AudioEnds : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioEnds, PlayingEndsWithTheClipInFrameTime) {
    const EndCase c = GetParam();
    AudioSource* s = Make(c.length);
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < c.framesPlaying; ++i) {
        Engine::Tick(0.25f);
        EXPECT_TRUE(s->isPlaying()) << "frame " << i + 1;
    }
    Engine::Tick(0.25f);
    EXPECT_FALSE(s->isPlaying());
    // Reaching the end also puts the play head back to the start.
    EXPECT_EQ(s->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioEnds, ::testing::Values(
    EndCase{1.0f, 1.0f, 3},   // 4 x 0.25 s reaches the end on the fourth frame
    EndCase{1.1f, 1.0f, 4},
    EndCase{1.0f, 2.0f, 1},   // double speed
    EndCase{1.0f, 0.5f, 7}));

TEST_F(AudioSourceTest, LoopingWrapsAndStopEnds) {
    AudioSource* s = Make(1.0f);
    s->loop = true;
    s->Play();
    Engine::PumpFrames(5, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    // Five frames make 1.25 s, which wraps past the 1.0 s clip to 0.25.
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowPlayback) {
    AudioSource* s = Make(0.5f);
    // Game time stands still, yet two frames of 0.25 s still finish the 0.5 s clip.
    engine::Time::timeScale = 0.0f;
    s->Play();
    Engine::PumpFrames(2, 0.25f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsThePlayHead) {
    AudioSource* s = Make(0.5f);
    s->Play();
    engine::AudioListener::pause = true;
    // Four frames would cover the clip twice. A paused source still reports that it is playing,
    // and finishes after the pause is lifted.
    Engine::PumpFrames(4, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    engine::AudioListener::pause = false;
    Engine::PumpFrames(2, 0.25f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffSourcesNeitherPlayNorKeepPlaying) {
    LogCapture log;
    AudioSource* s = Make(1.0f);
    s->Play();
    // Deactivating the object ends playback, and Play on an inactive object is refused with a
    // warning.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Can not play a disabled audio source"});

    s->gameObject()->SetActive(true);
    // The object is active again here, so the missing clip is what keeps Play from starting.
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, HandlesAreDistinctNonZeroIds) {
    AudioSource* a = Make(1.0f);
    AudioSource* b = Make(1.0f);
    EXPECT_NE(a->gameObject()->GetInstanceID(), 0);
    EXPECT_NE(a->gameObject()->GetInstanceID(), b->gameObject()->GetInstanceID());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPitchAndClipKept) {
    AudioSource* s = Make(2.0f);
    s->SetVolume(1.5f);
    EXPECT_EQ(s->volume, 1.0f);
    s->SetVolume(-1.0f);
    EXPECT_EQ(s->volume, 0.0f);
    s->pitch = 1.25f;
    auto* copy = engine::Instantiate(*s);
    EXPECT_EQ(copy->pitch, 1.25f);
    // The pointers are equal: a copied source shares the clip and does not duplicate it.
    EXPECT_EQ(copy->clip, s->clip);
    // Two seconds give 88200 samples, that is 44100 per second.
    EXPECT_EQ(s->clip->samples(), 88200);
}

}  // namespace
