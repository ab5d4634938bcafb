/*
 * Checks that work handed over from any thread waits for the dispatcher's update and then runs in
 * the order it came. Tests call Update() directly or let Engine::Tick do so. The dispatcher is one
 * shared instance per process, so it is reset together with the engine around each test. A null
 * variant runs work at once instead.
 */
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Engine.h"
#include "tests/support/LogCapture.h"

namespace {

using Quelmo::MainQueueDispatcher;

struct MainQueueDispatcherTest : ::testing::Test {
    void SetUp() override {
        engine::Engine::ResetForTests();
        MainQueueDispatcher::ResetForTests();
    }
    void TearDown() override {
        MainQueueDispatcher::ResetForTests();
        engine::Engine::ResetForTests();
    }
};

TEST_F(MainQueueDispatcherTest, WorkFromAnyThreadRunsAtTheNextUpdateInOrder) {
    auto dispatcher = MainQueueDispatcher::Instance();
    std::vector<int> order;
    // The thread is joined before order is read, so the empty list shows that Dispatch itself ran
    // nothing.
    std::thread([&] {
        for (int i = 0; i < 3; ++i) dispatcher->Dispatch([&order, i] { order.push_back(i); });
    }).join();
    EXPECT_TRUE(order.empty());
    dispatcher->Update();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(MainQueueDispatcher::Instance(), dispatcher);
}

TEST_F(MainQueueDispatcherTest, WorkDispatchedWhileRunningWaitsForTheNextFrame) {
    auto dispatcher = MainQueueDispatcher::Instance();
    std::vector<std::string> order;
    dispatcher->Dispatch([&] {
        order.push_back("first");
        // An update takes just the work queued before it began; otherwise an item that queues
        // itself again would keep the frame from ending.
        dispatcher->Dispatch([&] { order.push_back("queued by first"); });
    });
    dispatcher->Update();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_EQ(dispatcher->Pending(), 1u);
    dispatcher->Update();
    EXPECT_EQ(order.back(), "queued by first");
}

TEST_F(MainQueueDispatcherTest, ThrowingItemIsLoggedAndTheNextRuns) {
    LogCapture log;
    auto dispatcher = MainQueueDispatcher::Instance();
    bool next = false;
    // One bad item must not cost the items behind it their turn.
    dispatcher->Dispatch([] { throw std::runtime_error("listener failed"); });
    dispatcher->Dispatch([&] { next = true; });
    dispatcher->Update();
    EXPECT_TRUE(next);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Exception ocurred on dispatcher list: listener failed"});
}

TEST_F(MainQueueDispatcherTest, TheFrameLoopStepsItOncePerTickAndAcrossEngineResets) {
    auto dispatcher = MainQueueDispatcher::Instance();
    int runs = 0;
    std::thread([&] { dispatcher->Dispatch([&] { ++runs; }); }).join();
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(runs, 1);
    engine::Engine::ResetForTests();  // the dispatcher lives for the process, so it keeps its step
    // The step must survive the engine reset, or this work would stay queued for good.
    dispatcher->Dispatch([&] { ++runs; });
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(runs, 2);
}

TEST(NullQuelmoQueueDispatcher, RunsAtOnceOnTheCallingThread) {
    Quelmo::NullQuelmoQueueDispatcher dispatcher;
    bool ran = false;
    dispatcher.Dispatch([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
