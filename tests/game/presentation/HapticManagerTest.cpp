/*
 * Plays haptic patterns through HapticManager and reads back the vibration calls that reach the
 * fake Android device. A single vibration is sent as soon as Play is called, while a curve sends
 * its pulses from the frame step, so tests advance time with Frames and then compare the recorded
 * list. Manager, plugin wrapper, device and preferences are shared static state, so tests that
 * loop over cases reset what the next case depends on before it starts.
 */
#include "game/presentation/HapticManager.h"

#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/loop/SystemInfo.h"
#include "game/presentation/HapticFeedback.h"
#include "tests/game/presentation/SoundFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::java::Vibration;

class HapticManagerTest : public SoundFixture {
protected:
    // Creates a new component on each call. Calling it while an instance is alive makes a second
    // manager, which only logs a warning, so looping tests check or destroy Instance first.
    HapticManager* Manager() { return Make<HapticManager>("Haptics"); }

    static HapticData Single(float seconds, float intensity, float sharpness, bool continuous) {
        HapticData d;
        d.BaseData.VibrationTime = seconds;
        d.BaseData.Intensity = intensity;
        d.BaseData.Sharpness = sharpness;
        d.BaseData.IsContinuous = continuous;
        return d;
    }
    // Full intensity and sharpness 0.25 over the whole pass.
    static HapticData Curve(float seconds, bool looping = false, int32_t loops = 1) {
        HapticData d;
        d.BaseData.UseCurve = true;
        d.BaseData.VibrationTime = seconds;
        d.BaseData.IntensityCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        d.BaseData.SharpnessCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.25f);
        d.BaseData.Looping = looping;
        d.BaseData.NumberOfTimesToLoop = loops;
        return d;
    }
    // Strength 0 sets the stop call apart from a played vibration: even intensity 0 maps to
    // strength 4. The exact float comparisons hold only while the manager passes these same
    // literal values.
    static bool IsStop(const Vibration& v) {
        return v.seconds == 0.1f && v.strength == 0 && v.sharpness == 0.0f && !v.continuous;
    }
    static int Pulses(const std::vector<Vibration>& calls) {
        int n = 0;
        for (const Vibration& v : calls) n += v.seconds == 0.033f ? 1 : 0;
        return n;
    }
};

TEST_F(HapticManagerTest, IntensityMapsToThePluginStrength) {
    // The pairs fit 4 + 251 * intensity with the fraction dropped: 0.5 gives 129.5 and so 129, and
    // 0.25 gives 66.75 and so 66.
    const std::pair<float, int32_t> cases[] = {{0.0f, 4}, {0.5f, 129}, {1.0f, 255}, {0.25f, 66}};
    for (auto [intensity, strength] : cases) EXPECT_EQ(HapticManager::CalculateIntensity(intensity), strength) << intensity;
}

TEST_F(HapticManagerTest, SingleVibrationThenTheStopCallOnceItsTimeIsUp) {
    HapticManager* haptics = Manager();
    haptics->Play(Single(0.1f, 1.0f, 0.5f, true));

    ASSERT_EQ(Vibrations().size(), 1u);
    const Vibration v = Vibrations()[0];
    EXPECT_EQ(v.seconds, 0.1f);
    EXPECT_EQ(v.strength, 255);
    EXPECT_EQ(v.sharpness, 0.5f);
    EXPECT_TRUE(v.continuous);
    EXPECT_TRUE(v.withActivity);

    // Half of the 0.1 s has passed, so no stop yet. The second 0.05 s frame completes it, and the
    // five frames after that show the stop is sent once.
    Frames(1, 0.05f);
    EXPECT_EQ(Vibrations().size(), 1u);
    EXPECT_TRUE(haptics->Playing());
    Frames(1, 0.05f);
    ASSERT_EQ(Vibrations().size(), 2u);
    EXPECT_TRUE(IsStop(Vibrations()[1]));
    EXPECT_FALSE(haptics->Playing());
    Frames(5, 0.05f);
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(HapticManagerTest, TheAndroidVariantPlaysWhenFlagged) {
    HapticData d = Single(0.2f, 0.0f, 0.1f, false);
    d.AndroidData = Single(0.3f, 1.0f, 0.9f, true).BaseData;
    Manager()->Play(d);
    // The first Play ignored AndroidData and sent intensity 0 as strength 4. With the flag set,
    // the same data sends the variant's 0.3 s at strength 255.
    d.UseDifferentDataForAndroid = true;
    HapticManager::Instance->Play(d);
    ASSERT_EQ(Vibrations().size(), 2u);
    EXPECT_EQ(Vibrations()[0].strength, 4);
    EXPECT_EQ(Vibrations()[1].seconds, 0.3f);
    EXPECT_EQ(Vibrations()[1].strength, 255);
}

TEST_F(HapticManagerTest, CurveSendsOneShortPulsePerFrameThenStops) {
    HapticManager* haptics = Manager();
    haptics->Play(Curve(0.5f));
    EXPECT_TRUE(Vibrations().empty());  // the pulses come from the frame step
    Frames(40, 1.0f / 60.0f);

    const auto calls = Vibrations();
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(IsStop(calls.back()));
    const int pulses = Pulses(calls);
    // 0.5 s at 60 frames a second is 30 pulses; rounding in the summed frame times may let one
    // more through. The 40 frames leave room for the stop call.
    EXPECT_GE(pulses, 30);
    EXPECT_LE(pulses, 31);
    EXPECT_EQ(static_cast<int>(calls.size()), pulses + 1);
    EXPECT_EQ(calls[0].strength, 255);
    EXPECT_EQ(calls[0].sharpness, 0.25f);
    EXPECT_FALSE(haptics->Playing());
}

TEST_F(HapticManagerTest, RepeatsRunOnePassMoreThanTheLoopCount) {
    struct Case { bool looping; int32_t loops; int passes; };
    // A pass of 0.1 s at 0.05 s frames is two pulses.
    const Case cases[] = {{false, 2, 1}, {true, 0, 1}, {true, 1, 2}, {true, 2, 3}};
    for (const Case c : cases) {
        // Empties the recorded calls, so each case counts its own pulses while the manager is kept
        // from one case to the next.
        platform::java::AndroidDevice::Get().ResetForTests();
        if (!HapticManager::Instance) Manager();
        HapticManager::Instance->Play(Curve(0.1f, c.looping, c.loops));
        Frames(20, 0.05f);
        EXPECT_EQ(Pulses(Vibrations()), 2 * c.passes) << c.looping << " " << c.loops;
        EXPECT_TRUE(IsStop(Vibrations().back()));
    }
}

TEST_F(HapticManagerTest, LoopForeverKeepsPulsingUntilStopped) {
    HapticManager* haptics = Manager();
    HapticData d = Curve(0.1f, true, 0);
    // Overrides the loop count of 0, which would end after one pass of two pulses. Here 100 frames
    // cover 50 passes and send 100 pulses.
    d.BaseData.LoopForever = true;
    haptics->Play(d);
    Frames(100, 0.05f);
    EXPECT_EQ(Pulses(Vibrations()), 100);
    haptics->Stop();
    EXPECT_TRUE(IsStop(Vibrations().back()));
    Frames(5, 0.05f);
    EXPECT_EQ(Pulses(Vibrations()), 100);
}

TEST_F(HapticManagerTest, SwitchingOffDuringACurveStopsIt) {
    HapticManager* haptics = Manager();
    haptics->Play(Curve(0.5f));
    Frames(3, 1.0f / 60.0f);
    haptics->SetEnabled(false);
    EXPECT_EQ(Pulses(Vibrations()), 3);
    EXPECT_TRUE(IsStop(Vibrations().back()));
    Frames(10, 1.0f / 60.0f);
    haptics->Play(Single(0.1f, 1.0f, 0.5f, false));
    // Three pulses and one stop: neither the ten later frames nor the Play made while switched off
    // may add a call.
    EXPECT_EQ(Vibrations().size(), 4u);
}

TEST_F(HapticManagerTest, ThePreferenceDecidesAtStartDefaultOn) {
    struct Case { bool hasKey; int32_t value; bool enabled; };
    const Case cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}};
    for (const Case c : cases) {
        engine::Prefs::DeleteAll();
        if (c.hasKey) engine::Prefs::SetInt("HapticsEnabled", c.value);
        // The preference is read when a manager starts, so the old one has to go and the key has
        // to be set before the new one is made.
        if (HapticManager::Instance) engine::DestroyImmediate(HapticManager::Instance->gameObject());
        platform::java::AndroidDevice::Get().ResetForTests();
        HapticManager* haptics = Manager();
        EXPECT_EQ(haptics->Enabled(), c.enabled);
        haptics->Play(Single(0.1f, 1.0f, 0.5f, false));
        EXPECT_EQ(Vibrations().size(), c.enabled ? 1u : 0u);
    }
}

TEST_F(HapticManagerTest, WithoutVibrationOrPluginNothingIsSentButThePatternRuns) {
    struct Case { bool vibration; bool plugin; const char* info; const char* warning; };
    const Case cases[] = {
        {false, true, "Haptic feedback not supported on this device", nullptr},
        {true, false, nullptr, "DKW: Haptic Feedback plugin error!"},
    };
    for (const Case c : cases) {
        if (HapticManager::Instance) engine::DestroyImmediate(HapticManager::Instance->gameObject());
        HapticFeedback::ResetForTests();
        engine::SystemInfo::supportsVibration = c.vibration;
        platform::java::AndroidDevice::Get().Script([&](platform::java::AndroidDeviceState& s) {
            s.hapticPluginPresent = c.plugin;
        });
        // Capture must begin before the manager is created, because the message is logged while it
        // starts up.
        LogCapture log;
        HapticManager* haptics = Manager();
        EXPECT_EQ(log.Infos(), c.info ? std::vector<std::string>{c.info} : std::vector<std::string>{});
        EXPECT_EQ(log.Warnings(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        EXPECT_FALSE(HapticFeedback::bHapticSupported);

        haptics->Play(Single(0.1f, 1.0f, 0.5f, false));
        EXPECT_TRUE(haptics->Playing());
        // Three frames are 0.15 s, past the 0.1 s pattern: Playing goes false on time even though
        // the device got neither the vibration nor the stop.
        Frames(3, 0.05f);
        EXPECT_FALSE(haptics->Playing());
        EXPECT_TRUE(Vibrations().empty());
    }
}

TEST_F(HapticManagerTest, InitializeAgainPicksUpTheCurrentActivity) {
    platform::java::AndroidDevice::Get().Script([](platform::java::AndroidDeviceState& s) { s.activityPresent = false; });
    HapticManager* haptics = Manager();
    haptics->Play(Single(0.1f, 1.0f, 0.5f, false));
    platform::java::AndroidDevice::Get().Script([](platform::java::AndroidDeviceState& s) { s.activityPresent = true; });
    // The activity is looked up at initialization, not at each Play, so its return is noticed only
    // after this call. The vibration sent without it still reached the device.
    HapticFeedback::Initialize();
    haptics->Play(Single(0.1f, 1.0f, 0.5f, false));
    ASSERT_EQ(Vibrations().size(), 2u);
    EXPECT_FALSE(Vibrations()[0].withActivity);
    EXPECT_TRUE(Vibrations()[1].withActivity);
}

TEST_F(HapticManagerTest, ASecondManagerWarnsAndTheFirstStays) {
    HapticManager* first = Manager();
    LogCapture log;
    Manager();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"HapticManager has already been initialized!"});
    EXPECT_EQ(HapticManager::Instance.Get(), first);
}

}  // namespace
