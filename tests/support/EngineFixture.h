#pragma once

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"

// A clean engine for each test: no objects, scenes back to the boot scene, time at zero, the
// main-thread queue bound to the test's thread. Cleaned again afterwards so nothing leaks into
// the next test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::ResetForTests(); }
    void TearDown() override { engine::Engine::ResetForTests(); }
};
