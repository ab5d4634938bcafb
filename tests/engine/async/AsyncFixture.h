#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/async/MainThread.h"
#include "engine/async/Routines.h"
#include "engine/async/ThreadPool.h"
#include "engine/loop/Engine.h"
#include "tests/support/PumpUntil.h"

// Binds the test thread as the main thread, puts the default pool on a hand-moved clock and
// steps frames with the frame driver.
class AsyncFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        clock = std::make_shared<engine::ManualTimerClock>();
        engine::ThreadPool::Default().SetClock(clock);
    }
    void TearDown() override {
        engine::ThreadPool::Default().WaitIdle();
        engine::ThreadPool::Default().SetClock(nullptr);
        engine::MainThread::Drain();
        engine::Engine::ResetForTests();
    }

    void PumpFrames(int n, float dt = 1.0f / 60) {
        engine::Engine::PumpFrames(n, dt);
    }

    std::shared_ptr<engine::ManualTimerClock> clock;
};
