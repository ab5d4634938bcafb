#pragma once

#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"
#include "engine/loop/Engine.h"
#include "platform/java/JavaVm.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "tests/support/PumpUntil.h"

// A loopback game server and a fresh native library per test; frames are stepped by the test.
class QuelmoFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        platform::quelmo::QuelmoLibrary::ResetForTests();
        Quelmo::StaticQuelmoBinding::ResetForTests();
        Quelmo::MainQueueDispatcher::ResetForTests();
        platform::quelmo::QuelmoLibrary::SetLogFunctionResult(0);
        platform::quelmo::QuelmoLibrary::SetDefaultSerializer("protobuf");
        Orvane::Platform::AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        engine::Engine::ResetForTests();
    }

    // Steps frames until the library and the dispatcher have nothing left.
    static void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            platform::quelmo::QuelmoLibrary::WaitIdle();
            engine::Engine::Tick(0.016f);
        }
    }

    platform::quelmo::LoopbackGameServer server;
};
