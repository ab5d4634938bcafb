/*
 * Checks how a PlatformLoggerBuilder turns options, identification and collaborators into either a
 * logger or an error, and which defaults the options carry. Build() returns a pair: the failure
 * cases expect a null logger with an exact error text, while the success cases read levels and
 * remote loggers back or log through the result into a recording remote logger. The fixture's
 * identification is shared by pointer, so a changed token id is seen by builders that use it
 * afterwards. The tests on option values at the end need no engine fixture.
 */
#include "Runtime/Core/Logging/PlatformLoggerBuilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include "Runtime/Core/Logging/Entities/NoProjectIdException.h"
#include "Runtime/Core/Logging/Remote/RemoteLogger.h"
#include "Runtime/Core/Logging/UnhandledExceptions.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/StubApplicationEvents.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Logging;

// Compared with the whole error message, so a change of wording in the builder has to be repeated
// here.
const std::string kMissingDependencies =
    "The default Remote Logger could not be initialized because its dependencies were not set. You need to either set "
    "it using SetRemoteLoggerDependencies or set a RemoteLogger instance through SetRemoteLogger.";

// Fills the networking slot with a non-null object. Requests are dropped and the response delivery
// is never called, so a test must not wait for an answer.
class NoNetworking : public IPlatformNetworking {
public:
    void SendSerializedRequest(Networking::HTTPMethod, const std::string&,
                               std::optional<Networking::PlatformNetworkingOptions>, const std::function<std::string()>&,
                               std::optional<Networking::NameValueCollection>,
                               std::optional<Networking::NameValueCollection>,
                               std::shared_ptr<Networking::IResponseDelivery>) override {}
};

class PlatformLoggerBuilderTest : public EngineFixture {
protected:
    // A built logger hooks into the process-wide UnhandledExceptions, which would otherwise carry
    // over into the next test. The hook is cleared before the engine fixture goes.
    void TearDown() override {
        UnhandledExceptions::ResetForTests();
        EngineFixture::TearDown();
    }
    // Error differs from the Info that applies without options, so reading the level back shows
    // that these options were used.
    static PlatformLoggerOptions RemoteOn() {
        return PlatformLoggerOptions(PlatformLogLevel::Error, std::make_shared<RemoteLoggerOptions>(true));
    }

    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<Threading::PlatformThreading> threading = std::make_shared<Threading::PlatformThreading>();
};

TEST_F(PlatformLoggerBuilderTest, RemoteLoggingWithoutAGameTokenIdGivesNoProjectId) {
    identification->gameTokenId = "";
    // Covers an identification with an empty token id and no identification at all; both must end
    // in the same error. The explicit pointer types give the list one element type.
    for (auto id : {std::shared_ptr<IPlatformIdentification>(identification), std::shared_ptr<IPlatformIdentification>()}) {
        PlatformLoggerBuilder builder(id, threading, RemoteOn());
        // Every dependency is supplied, which leaves the project id as the only thing missing.
        builder.SetRemoteLoggerDependencies(std::make_shared<NoNetworking>(),
                                            std::make_shared<StubApplicationEvents>(), threading);
        auto [logger, error] = builder.Build();
        EXPECT_EQ(logger, nullptr);
        // The cast also yields null for a null error, so the assertion stops the test before
        // Message() is called on it.
        ASSERT_NE(std::dynamic_pointer_cast<const Entities::NoProjectIdException>(error), nullptr);
        EXPECT_EQ(error->Message(),
                  "You attempted to create a logger instance with remote logging enabled, but no project identifier "
                  "was set.");
    }
}

TEST_F(PlatformLoggerBuilderTest, RemoteLoggingWithADependencyMissingGivesTheDependencyError) {
    auto networking = std::make_shared<NoNetworking>();
    auto events = std::make_shared<StubApplicationEvents>();
    // A true flag means that the dependency is supplied, and false that it is left out.
    struct Missing { bool networking, events, threading; };
    for (Missing m : {Missing{false, true, true}, Missing{true, false, true}, Missing{true, true, false},
                      Missing{false, false, false}}) {
        PlatformLoggerBuilder builder(identification, threading, RemoteOn());
        // The first three cases pass exactly one null. With all flags false the setter is not
        // called, which covers a builder whose dependencies were never set.
        if (m.networking || m.events || m.threading)
            builder.SetRemoteLoggerDependencies(m.networking ? networking : nullptr, m.events ? events : nullptr,
                                                m.threading ? threading : nullptr);
        auto [logger, error] = builder.Build();
        EXPECT_EQ(logger, nullptr);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Message(), kMissingDependencies);
    }
}

TEST_F(PlatformLoggerBuilderTest, RemoteLoggerIsBuiltFromItsDependenciesOrTakenAsGiven) {
    PlatformLoggerBuilder withDependencies(identification, threading, RemoteOn());
    withDependencies.SetRemoteLoggerDependencies(std::make_shared<NoNetworking>(),
                                                 std::make_shared<StubApplicationEvents>(), threading);
    auto [built, noError] = withDependencies.Build();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(noError, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Remote::RemoteLogger>(built->RemoteLogger()), nullptr);
    EXPECT_EQ(built->LogLevel(), PlatformLogLevel::Error);

    // Off in the options: none is built, but a given one is used; an empty token id is fine then.
    identification->gameTokenId = "";
    PlatformLoggerBuilder off(identification, threading);
    EXPECT_EQ(off.Build().first->RemoteLogger(), nullptr);
    auto given = std::make_shared<RecordingRemoteLogger>();
    PlatformLoggerBuilder withGiven(identification, threading);
    auto logger = withGiven.SetRemoteLogger(given).Build().first;
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->LogLevel(), PlatformLogLevel::Info);  // no options: Info
    logger->LogInfo("to remote");
    EXPECT_EQ(given->Records().size(), 1u);
}

// WithCustomField keeps the type of its value, so count stays the number 6. WithCustomFields
// stores text instead: 7 becomes "7" and true becomes "True".
TEST_F(PlatformLoggerBuilderTest, CustomFieldsHoldTheValueOrItsTextForm) {
    auto remote = std::make_shared<RecordingRemoteLogger>();
    PlatformLoggerBuilder builder(identification, threading);
    // The result of the chain is discarded, so these calls must change the builder itself and not
    // a copy.
    builder.WithCustomField("count", 5).WithCustomFields({{"text", 7}, {"flag", true}}).SetRemoteLogger(remote);
    builder.WithCustomField("count", 6);  // replaces
    builder.Build().first->LogInfo("x");
    ASSERT_EQ(remote->Records().size(), 1u);
    EXPECT_EQ(remote->Records()[0].Metadata,
              (LogFields{{"count", 6}, {"flag", std::string("True")}, {"text", std::string("7")}}));
}

// The environment is a plain number so that the table can also try values such as 9 and -1.
struct DefaultCase {
    int32_t environment;
    PlatformLogLevel level;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// output.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << "environment " << c.environment; }

class DefaultLevels : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultLevels, EachEnvironmentHasItsDefaultLevel) {
    const auto environment = static_cast<PlatformEnvironment>(GetParam().environment);
    const PlatformLoggerOptions options = PlatformLoggerOptions::DefaultOptions(environment);
    EXPECT_EQ(options.LogLevel, GetParam().level);
    EXPECT_TRUE(options.EnableHumanReadableOutput);
    ASSERT_NE(options.RemoteLoggerOptions, nullptr);
    EXPECT_FALSE(options.RemoteLoggerOptions->IsEnabled());
    EXPECT_EQ(options.RemoteLoggerOptions->LogUploadIntervalInSeconds(), 5);
}

// Environments 0 to 2 give Debug, Info and Warn, and 3 to 5 repeat that sequence. The values 9 and
// -1 show the fallback to Info.
INSTANTIATE_TEST_SUITE_P(Table, DefaultLevels, ::testing::Values(
    DefaultCase{0, PlatformLogLevel::Debug}, DefaultCase{1, PlatformLogLevel::Info},
    DefaultCase{2, PlatformLogLevel::Warn}, DefaultCase{3, PlatformLogLevel::Debug},
    DefaultCase{4, PlatformLogLevel::Info}, DefaultCase{5, PlatformLogLevel::Warn},
    DefaultCase{9, PlatformLogLevel::Info}, DefaultCase{-1, PlatformLogLevel::Info}));

TEST(PlatformLoggerOptions, ConstructorsDefaultToInfoWithRemoteLoggingOff) {
    EXPECT_EQ(PlatformLoggerOptions().LogLevel, PlatformLogLevel::Info);
    // A null remote argument is replaced by a disabled options object, so readers can dereference
    // RemoteLoggerOptions. Trace differs from the default Info, which proves that the level
    // argument is kept.
    const PlatformLoggerOptions withoutRemote(PlatformLogLevel::Trace, nullptr);
    EXPECT_EQ(withoutRemote.LogLevel, PlatformLogLevel::Trace);
    ASSERT_NE(withoutRemote.RemoteLoggerOptions, nullptr);
    EXPECT_FALSE(withoutRemote.RemoteLoggerOptions->IsEnabled());
    EXPECT_EQ(PlatformLoggerOptions(PlatformEnvironment::Production).LogLevel, PlatformLogLevel::Warn);
}

}  // namespace
