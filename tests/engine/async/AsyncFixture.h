#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/async/MainThread.h"
#include "engine/async/Routines.h"
#include "engine/async/ThreadPool.h"
#include "engine/loop/Engine.h"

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
    // Pumps until pred holds (bounded by frames; each frame also lets pool work finish first).
    bool PumpUntil(const std::function<bool()>& pred, int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine::ThreadPool::Default().WaitIdle();
            PumpFrames(1);
        }
        return pred();
    }

    std::shared_ptr<engine::ManualTimerClock> clock;
};
