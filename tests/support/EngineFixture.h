#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/imgui/GUI.h"
#include "engine/imgui/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "tests/support/TestDeployment.h"

// A clean engine for each test: no objects, scenes back to the boot scene, time at zero, the
// wall clock standing at `kFixedNow`, the test deployment configuration, the main-thread queue
// bound to the test's thread, no input pending, the default screen, no renderer and an empty
// render log, no UI state (event systems, keyboard, layout requests, GUI record, clipboard).
// Cleaned again afterwards so nothing leaks into the next test; the wall clock is then the
// system's again.
class EngineFixture : public ::testing::Test {
protected:
    // 2024-03-01T12:00:00Z, in Unix milliseconds.
    static constexpr int64_t kFixedNow = 1709294400000;

    void SetUp() override {
        ResetAll();
        engine::Clock::SetNowForTests(kFixedNow);
    }
    void TearDown() override { ResetAll(); }

private:
    static void ResetAll() {
        engine::Clock::ResetForTests();
        InstallTestDeploymentConfig();
        engine::Engine::ResetForTests();
        engine::InputFeed::ResetForTests();
        engine::Screen::ResetForTests();
        engine::RenderPipeline::ResetForTests();
        engine::AudioListener::ResetForTests();
        engine::EventSystem::ResetForTests();
        engine::TouchScreenKeyboard::ResetForTests();
        engine::LayoutRebuilder::ResetForTests();
        engine::Canvas::forcedUpdates = 0;
        engine::GUI::ResetForTests();
        engine::Clipboard::ResetForTests();
    }
};
