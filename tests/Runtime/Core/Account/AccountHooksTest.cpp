/*
 * Checks three separate pieces that account sign-in relies on: the builder that hands out hook
 * pools, the two helpers that classify login errors, and the wire form of the account messages.
 * The hook test registers methods by name in a static registry, builds hooks that refer to those
 * names, and then looks at list sizes without firing a hook. The other tests work on plain values
 * and need no fixture.
 */
#include "Runtime/Services/Metagame/Authentication/AuthenticationHooksBuilder.h"

#include <gtest/gtest.h>

#include "Runtime/Services/Metagame/Authentication/Errors.h"
#include "server/protos/authenticate_args.pb.h"
#include "server/protos/authenticate_response.pb.h"
#include "server/protos/create_account_args.pb.h"
#include "server/protos/create_account_response.pb.h"

namespace {

using namespace Orvane::Platform::Metagame;
using namespace Orvane::Platform::Metagame::Hooks;
using Authentication::AuthenticationHooksBuilder;

struct GameHooks {
    void OnRequestCreate() {}
    void OnRequestAuthenticate(const IReadOnlyPlayer&) {}
    void OnResponse(const IReadOnlyPlayer&, std::int64_t) {}
};

// Both methods return empty values because no hook is run here; the test just compares the pointer
// to this object.
class NullSerializer : public IHookSerializer {
public:
    std::string Marshal(const std::vector<std::any>&) const override { return {}; }
    std::any Unmarshal(const std::string&, std::type_index) const override { return {}; }
};

class AuthenticationHooksBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is static, so entries left by another test would still be there. It is
        // cleared before registering and again in TearDown.
        HookMethodRegistry::ResetForTests();
        HookMethodRegistry::Register("OnRequestCreate", &GameHooks::OnRequestCreate);
        HookMethodRegistry::Register("OnRequestAuthenticate", &GameHooks::OnRequestAuthenticate);
        HookMethodRegistry::Register("OnResponse", &GameHooks::OnResponse);
    }
    void TearDown() override { HookMethodRegistry::ResetForTests(); }

    std::shared_ptr<GameHooks> target = std::make_shared<GameHooks>();
    std::shared_ptr<IHookSerializer> serializer = std::make_shared<NullSerializer>();
};

TEST_F(AuthenticationHooksBuilderTest, PoolsShareTheBuildersListsAndSerializer) {
    AuthenticationHooksBuilder builder(serializer);
    auto [requestCreate, requestAuthenticate, responseCreate, responseAuthenticate] = builder.Build();
    for (size_t size : {requestCreate->Hooks()->size(), requestAuthenticate->Hooks()->size(),
                        responseCreate->Hooks()->size(), responseAuthenticate->Hooks()->size()}) {
        EXPECT_EQ(size, 0u);
    }
    EXPECT_EQ(requestCreate->Serializer(), serializer);
    EXPECT_EQ(responseAuthenticate->Serializer(), serializer);

    // Added after Build, yet seen by the pools already built.
    builder.AddCreateArgHook(NoArgsHook(target, "OnRequestCreate"));
    // Lands in the same list as the hook from AddCreateArgHook, which is why requestCreate ends
    // with 2.
    builder.AddRequestCreateHook(NoArgsHook(target, "OnRequestCreate"));
    builder.AddAuthenticateArgHook(SingleArgHook<IReadOnlyPlayer>(target, "OnRequestAuthenticate"));
    builder.AddRequestAuthenticateHook(SingleArgHook<IReadOnlyPlayer>(target, "OnRequestAuthenticate"));
    builder.AddCreateHook(Hook<>(target, "OnResponse"));
    builder.AddAuthenticateHook(Hook<>(target, "OnResponse"));
    // Joins the list that AddAuthenticateHook feeds, so responseAuthenticate ends with 2 while
    // responseCreate stays at 1.
    builder.AddResponseAuthenticateHook(Hook<>(target, "OnResponse"));

    EXPECT_EQ(requestCreate->Hooks()->size(), 2u);
    EXPECT_EQ(requestAuthenticate->Hooks()->size(), 1u);  // its twin goes to a list no pool holds
    EXPECT_EQ(builder.SecondRequestAuthenticateHooks().size(), 1u);
    EXPECT_EQ(responseCreate->Hooks()->size(), 1u);
    EXPECT_EQ(responseAuthenticate->Hooks()->size(), 2u);
    EXPECT_EQ(responseCreate->Hooks()->at(0).MethodName(), "OnResponse");
}

TEST(AuthenticationErrors, MatchTheWholeCodeExactly) {
    struct Case {
        const char* code;
        bool banned;
        bool conflict;
    };
    // The near misses rule out trimming, numeric parsing and prefix matching: "403 " has a
    // trailing space, "0403" equals 403 as a number, and "4090" begins with 409.
    for (const Case& c : {Case{"403", true, false}, Case{"409", false, true}, Case{"403 ", false, false},
                          Case{"0403", false, false}, Case{"4090", false, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.code);
        const MetagameError error(c.code, "m");
        EXPECT_EQ(Authentication::Errors::IsAccountBanned(error), c.banned);
        EXPECT_EQ(Authentication::Errors::IsLoginConflict(error), c.conflict);
    }
}

TEST(AccountMessages, EncodeOnlyFieldsAwayFromTheirDefaults) {
    protos::AuthenticateArgs args;
    args.set_id("a");
    // 0x0A is field 1 with wire type 2 (1 * 8 + 2 = 10), 0x01 the length and 0x61 the letter a.
    // Fields left at their defaults add no bytes.
    EXPECT_EQ(args.SerializeAsString(), std::string("\x0A\x01\x61", 3));
    EXPECT_EQ(protos::CreateAccountResponse().SerializeAsString(), "");
    EXPECT_EQ(protos::AuthenticateArgs::descriptor()->file()->name(), "server/protos/authenticate_args.proto");
    EXPECT_EQ(protos::CreateAccountArgs::descriptor()->file()->name(), "server/protos/create_account_args.proto");
    EXPECT_EQ(protos::AuthenticateResponse::descriptor()->file()->name(), "server/protos/authenticate_response.proto");

    // Unknown fields survive a round trip.
    protos::CreateAccountResponse response;
    response.set_id("x");
    response.set_time(5);
    // 0x30 is field 6 as a varint (6 * 8 + 0 = 48), and 0x07 its value. The bytes go at the end,
    // where the parsed message writes unknown fields back, so the two strings can be compared
    // whole.
    const std::string withUnknown = response.SerializeAsString() + std::string("\x30\x07", 2);
    protos::CreateAccountResponse read;
    ASSERT_TRUE(read.ParseFromString(withUnknown));
    EXPECT_EQ(read.SerializeAsString(), withUnknown);
}

}  // namespace
