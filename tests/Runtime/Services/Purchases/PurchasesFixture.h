/*
 * Gives the purchases tests their shared surroundings: hand-fired time-outs, a fixed device id,
 * and a fixture that resets the engine, Java bridge and clock around each test. Bindings from
 * MakeBinding share the fixture's logger, identification and time-outs, so a test can inspect
 * through those members what a binding did.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Purchases/Bindings/Android/PurchasesAndroidBinding.h"
#include "engine/async/MainThread.h"
#include "engine/loop/Clock.h"
#include "platform/java/BridgeServices.h"
#include "platform/java/JavaMessages.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TempFolder.h"

// Time-outs that fire only when the test says so.
class ManualTimeouts : public Orvane::Platform::Purchases::ITimeoutScheduler {
public:
    struct Entry {
        std::chrono::milliseconds delay;
        std::function<void()> action;
        // Set by unsubscribing and also by firing, so it really means that the entry is no longer
        // armed.
        bool cancelled = false;
    };

    // The entry is shared by the list and the subscription's lambda, so cancelling marks the very
    // object that FireAll looks at.
    engine::Subscription Schedule(std::chrono::milliseconds delay, std::function<void()> action) override {
        auto entry = std::make_shared<Entry>(Entry{delay, std::move(action)});
        entries.push_back(entry);
        return engine::Subscription([entry] { entry->cancelled = true; });
    }
    // Runs every time-out that is still armed.
    void FireAll() {
        // Works on a copy, since an action may schedule again and grow the list during the loop.
        // Entries added that way wait for the next FireAll.
        const auto armed = entries;
        for (const auto& e : armed) {
            // Checked at each turn and not up front, because an earlier action may have cancelled
            // this entry.
            if (e->cancelled) continue;
            // Marked before the action runs, so a nested FireAll cannot run it twice.
            e->cancelled = true;
            e->action();
        }
    }
    size_t Armed() const {
        size_t n = 0;
        for (const auto& e : entries) n += e->cancelled ? 0 : 1;
        return n;
    }

    // Entries stay here after firing or cancelling, so size counts every time-out ever scheduled;
    // Armed counts those still waiting.
    std::vector<std::shared_ptr<Entry>> entries;
};

class DeviceIdentification : public IdentificationStub {
public:
    std::string DeviceId() const override { return "install-0"; }
};

// A clean engine, Java bridge and preferences folder, the test clock at a fixed instant, and the
// billing wrapper stand-in answering by script on the next drain of the main-thread queue.
class PurchasesFixture : public EngineFixture {
protected:
    static constexpr std::int64_t kStart = 1700000000000;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaMessages::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        Orvane::Platform::AndroidActivityAccessor::ResetForTests();
        engine::Clock::SetNowForTests(kStart);
    }
    // Undoes SetUp in reverse, with the engine base last.
    void TearDown() override {
        engine::Clock::ResetForTests();
        Orvane::Platform::AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        platform::java::JavaMessages::ResetForTests();
        EngineFixture::TearDown();
    }

    static platform::java::BridgeServices& bridge() { return platform::java::BridgeServices::Get(); }
    // Delivers the wrapper's queued messages.
    static void Pump() { engine::MainThread::Drain(); }

    std::shared_ptr<Orvane::Platform::Purchases::PurchasesAndroidBinding> MakeBinding() {
        return std::make_shared<Orvane::Platform::Purchases::PurchasesAndroidBinding>(logger, identification, timeouts);
    }

    std::vector<std::string> Warnings() const { return logger->Texts(Orvane::Platform::PlatformLogLevel::Warn); }
    std::vector<std::string> Errors() const { return logger->Texts(Orvane::Platform::PlatformLogLevel::Error); }
    // Matches a whole line at the given level, not a part of one.
    bool Logged(Orvane::Platform::PlatformLogLevel level, const std::string& text) const {
        for (const auto& line : logger->Texts(level))
            if (line == text) return true;
        return false;
    }

    TempFolder folder;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<DeviceIdentification> identification = std::make_shared<DeviceIdentification>();
    // Shared by all bindings of one test, so Armed covers them together.
    std::shared_ptr<ManualTimeouts> timeouts = std::make_shared<ManualTimeouts>();
};
