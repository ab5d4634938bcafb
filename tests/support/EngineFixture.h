#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/imgui/GUI.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchScreenKeyboard.h"

// A clean engine for each test: no objects, scenes back to the boot scene, time at zero, the
// main-thread queue bound to the test's thread, no input pending, the default screen, no
// renderer and an empty render log, no UI state (event
// systems, keyboard, layout requests, GUI record). Cleaned again afterwards so nothing leaks into the next test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

private:
    static void ResetAll() {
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
    }
};
