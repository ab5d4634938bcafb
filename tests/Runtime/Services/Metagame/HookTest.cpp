/*
 * Checks that a hook accepts a target and method name that fit it and refuses others, and that a
 * status handler counts its subscribers correctly under concurrent use. Methods are registered by
 * name in a static registry; a hook's constructor looks the name up for the target's class and
 * throws std::invalid_argument when existence, first argument type or argument count is wrong.
 */
#include "Runtime/Services/Metagame/Hooks/Hook.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Services/Metagame/NullMetagameClientStatusHandler.h"

namespace {

using namespace Orvane::Platform::Metagame;
using namespace Orvane::Platform::Metagame::Hooks;

struct PlayerRecord {};

// The virtual destructor makes the class polymorphic, which finding an object's run-time type
// through a base pointer needs.
class GameHooks {
public:
    virtual ~GameHooks() = default;
    void Ready() {}
    void OnPlayer(const PlayerRecord&) {}
    void OnPlayerAndRoute(const PlayerRecord&, const std::string&) {}
    void OnRoute(std::string) {}
    int Count() const { return 0; }
};

class DerivedHooks : public GameHooks {
public:
    void Extra() {}
};

class HookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a test, so it is emptied before and after; leftover names would
        // make results depend on test order.
        HookMethodRegistry::ResetForTests();
        HookMethodRegistry::Register("Ready", &GameHooks::Ready);
        HookMethodRegistry::Register("OnPlayer", &GameHooks::OnPlayer);
        HookMethodRegistry::Register("OnPlayerAndRoute", &GameHooks::OnPlayerAndRoute);
        HookMethodRegistry::Register("OnRoute", &GameHooks::OnRoute);
        HookMethodRegistry::Register("Count", &GameHooks::Count);
        HookMethodRegistry::Register("Extra", &DerivedHooks::Extra);
    }
    void TearDown() override { HookMethodRegistry::ResetForTests(); }

    // Returns the message, so one comparison checks both the throw and its wording. Another
    // exception type passes through and fails the test.
    template <class Make>
    static std::string Failure(Make make) {
        try {
            make();
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "no failure";
    }

    std::shared_ptr<GameHooks> target = std::make_shared<GameHooks>();
};

TEST_F(HookTest, ValidHooksKeepTargetAndName) {
    const SingleArgHook<PlayerRecord> single(target, "OnPlayer");
    EXPECT_EQ(single.Target(), target);
    EXPECT_EQ(single.MethodName(), "OnPlayer");
    // Count returns an int, and the return type does not matter to a hook. The typed Hook below
    // checks the first argument and lets a second follow.
    const NoArgsHook none(target, "Count");
    EXPECT_EQ(none.MethodName(), "Count");
    const Hook<PlayerRecord> first(target, "OnPlayerAndRoute");
    EXPECT_EQ(first.MethodName(), "OnPlayerAndRoute");
    const Hook<> any(target, "OnRoute");
    EXPECT_EQ(any.MethodName(), "OnRoute");
}

TEST_F(HookTest, ValidationFailuresInOrder) {
    const std::string exist = "Provided hook method doesn't exist";
    const std::string first = "First method argument must be of type " +
                              Orvane::Platform::DemangledTypeName(typeid(PlayerRecord));
    const std::string single = "This hook only accepts a single, predefined argument";
    const std::string noArgs = "This hook only accepts methods without arguments";

    EXPECT_EQ(Failure([&] { Hook<>(target, "Missing"); }), exist);
    EXPECT_EQ(Failure([&] { SingleArgHook<PlayerRecord>(target, "Missing"); }), exist);
    EXPECT_EQ(Failure([&] { NoArgsHook(target, "Missing"); }), exist);
    // A null target has no class to look in, so it fails as a missing method although Ready is
    // registered.
    EXPECT_EQ(Failure([&] { NoArgsHook(std::shared_ptr<GameHooks>(), "Ready"); }), exist);

    // A method without arguments fails on the type of the first, not on the count.
    // OnPlayerAndRoute passes that test and then fails on its second argument.
    EXPECT_EQ(Failure([&] { SingleArgHook<PlayerRecord>(target, "Ready"); }), first);
    EXPECT_EQ(Failure([&] { SingleArgHook<PlayerRecord>(target, "OnRoute"); }), first);
    EXPECT_EQ(Failure([&] { Hook<PlayerRecord>(target, "Ready"); }), first);
    EXPECT_EQ(Failure([&] { SingleArgHook<PlayerRecord>(target, "OnPlayerAndRoute"); }), single);
    EXPECT_EQ(Failure([&] { NoArgsHook(target, "OnPlayer"); }), noArgs);
}

TEST_F(HookTest, LooksUpTheTargetsRunTimeClass) {
    std::shared_ptr<GameHooks> derived = std::make_shared<DerivedHooks>();
    EXPECT_NO_THROW(NoArgsHook(derived, "Extra"));
    EXPECT_EQ(Failure([&] { NoArgsHook(target, "Extra"); }), "Provided hook method doesn't exist");
}

TEST(NullMetagameClientStatusHandler, SubscribersJoinAndLeaveFromManyThreads) {
    NullMetagameClientStatusHandler handler;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&handler] {
            // Each thread adds 200 and removes the 100 with an even i, so 4 threads leave 4 times
            // 100 = 400. An id given out twice or a lost update could break the count.
            for (int i = 0; i < 200; ++i) {
                const auto id = handler.AddDisconnected([](IMetagameClient&, const std::optional<NetworkError>&) {});
                if (i % 2 == 0) handler.RemoveDisconnected(id);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(handler.DisconnectedSubscriberCount(), 400u);
}

}  // namespace
