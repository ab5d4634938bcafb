/*
 * Steps a video player through simulated frames and checks its clock, its end event, looping,
 * pausing and volume. The fixture counts the end events, and time advances only through the pumped
 * frames.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Engine;
using engine::Object;
using engine::VideoPlayer;

class VideoPlayerTest : public EngineFixture {
protected:
    // The object stays inactive while the player is configured, so that clip, length and
    // playOnAwake are already in place when activation may start playback.
    VideoPlayer* MakePlayer(double length, bool playOnAwake = false) {
        Object* o = Object::Create("Video");
        o->SetActive(false);
        auto* p = o->AddComponent<VideoPlayer>();
        p->clip = "intro";
        p->length = length;
        p->playOnAwake = playOnAwake;
        p->loopPointReached.Subscribe([this](VideoPlayer*) { ++ends; }).Detach();
        o->SetActive(true);
        return p;
    }
    int ends = 0;
};

TEST_F(VideoPlayerTest, PlaysInRealTimeAndReportsTheEndOnce) {
    VideoPlayer* p = MakePlayer(1.0, true);
    EXPECT_TRUE(p->isPlaying());
    engine::Time::timeScale = 0.0f;  // a paused game does not pause the video
    Engine::PumpFrames(5, 0.1f);
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
    // Frame 15 after 0.5 seconds corresponds to 30 frames per second.
    EXPECT_EQ(p->frame(), 15);
    Engine::PumpFrames(5, 0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_DOUBLE_EQ(p->time(), 1.0);
    // Pumps past the end to show that a finished clip does not report its end again.
    Engine::PumpFrames(5, 0.1f);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAndStopRewinds) {
    VideoPlayer* p = MakePlayer(1.0);
    EXPECT_FALSE(p->isPlaying());
    p->isLooping = true;
    p->Play();
    // 25 frames of 0.1 are 2.5 seconds: the 1 second clip ends twice and is half way through its
    // third run.
    Engine::PumpFrames(25, 0.1f);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_NEAR(p->time(), 0.5, 1e-6);

    p->Pause();
    Engine::PumpFrames(3, 0.1f);
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
    EXPECT_TRUE(p->isPaused());
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->time(), 0.0);
}

TEST_F(VideoPlayerTest, DirectAudioVolumePerTrack) {
    VideoPlayer* p = MakePlayer(1.0);
    EXPECT_FLOAT_EQ(p->GetDirectAudioVolume(0), 1.0f);
    p->SetDirectAudioVolume(0, 0.25f);
    p->SetDirectAudioVolume(0, 0.25f);
    EXPECT_FLOAT_EQ(p->GetDirectAudioVolume(0), 0.25f);
    p->SetDirectAudioVolume(0, 3.0f);
    // The 3.0 was limited to 1.
    EXPECT_FLOAT_EQ(p->GetDirectAudioVolume(0), 1.0f);
    p->SetDirectAudioVolume(5, 0.0f);  // no such track
    EXPECT_FLOAT_EQ(p->GetDirectAudioVolume(5), 1.0f);
}

}  // namespace
