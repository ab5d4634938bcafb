/*
 * Follows log calls through a PlatformLogger: the level filter, message formatting, the hand-over
 * to the remote logger on the calling thread and the engine log line, which waits for the main
 * thread when the call comes from another one. The fixture pins the clock and can supply a fixed
 * session id, so whole records can be compared, and it captures both outputs. Unhandled exceptions
 * arrive through one process-wide hook that reports to the current logger, so the fixture resets
 * that hook around each test. Session ids and the timestamp format are checked at the end.
 */
#include "Runtime/Core/Logging/PlatformLogger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <stdexcept>
#include <thread>

#include "Runtime/Core/Logging/PlatformLoggerBuilder.h"
#include "Runtime/Core/Logging/UnhandledExceptions.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "engine/async/MainThread.h"
#include "engine/loop/Clock.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLogger.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Logging;

// Unhandled reports must carry exactly this text. The death test below spells it out again inside
// its pattern, so both places change together.
const std::string kUnhandled = "Unhandled exception logged by the PlatformLogger's UnhandledExceptionEventHandler";

class FixedSession : public Providers::ISessionIDProvider {
public:
    std::string GetSessionID() override { return "sess-1"; }
};

class PlatformLoggerTest : public EngineFixture {
protected:
    // The clock is pinned to milliseconds since the Unix epoch: 1704459845123 is
    // 2024-01-05T13:04:05.123Z, the timestamp expected in the full record below. The hook is also
    // cleared here, so a test does not depend on what ran before it.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Clock::SetNowForTests(1704459845123);
        UnhandledExceptions::ResetForTests();
    }
    void TearDown() override {
        UnhandledExceptions::ResetForTests();
        engine::Clock::ResetForTests();
        EngineFixture::TearDown();
    }

    // Uses whatever the remote member points to at the time of the call, so a test can swap it
    // between builds and keep the records of two loggers apart. The caller must hold on to the
    // returned pointer: once the logger is destroyed, unhandled exceptions are no longer reported
    // to it.
    std::shared_ptr<PlatformLogger> Build(PlatformLogLevel level, bool humanReadable = true) {
        PlatformLoggerOptions options(level);
        options.EnableHumanReadableOutput = humanReadable;
        PlatformLoggerBuilder builder(identification, threading, options);
        builder.SetSessionIDProvider(std::make_shared<FixedSession>()).SetRemoteLogger(remote);
        auto [logger, error] = builder.Build();
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions work only in functions
        // that return void.
        EXPECT_EQ(error, nullptr);
        return logger;
    }
    // The engine lines, each with its level.
    std::vector<std::pair<engine::LogLevel, std::string>> Lines() const {
        std::vector<std::pair<engine::LogLevel, std::string>> out;
        for (const auto& e : log.Entries()) out.emplace_back(e.level, e.text);
        return out;
    }
    // A human-readable line is the message, a line break and then the record. Without a line break
    // find() gives npos and the whole line comes back; a message with a break of its own would be
    // cut short.
    static std::string MessageOf(const std::string& line) { return line.substr(0, line.find('\n')); }

    LogCapture log;
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<Threading::PlatformThreading> threading = std::make_shared<Threading::PlatformThreading>();
    std::shared_ptr<RecordingRemoteLogger> remote = std::make_shared<RecordingRemoteLogger>();
};

struct LevelCase {
    PlatformLogLevel configured;
    PlatformLogLevel logged;
    std::optional<engine::LogLevel> written;  // none: nothing reaches the engine log
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "configured " << static_cast<int>(c.configured) << ", logged " << static_cast<int>(c.logged);
}

class LoggerLevels : public PlatformLoggerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LoggerLevels, FilterByLevelAndWriteAtTheEngineLevel) {
    const LevelCase c = GetParam();
    auto logger = Build(c.configured);
    logger->Log(c.logged, "line");
    const auto lines = Lines();
    if (!c.written) {
        EXPECT_TRUE(lines.empty());
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, *c.written);
        EXPECT_EQ(MessageOf(lines[0].second), "line");
    }
}

// A line is written when it is at least as severe as the configured level. The engine levels are
// coarser: Fatal is written as Error, and Trace as Info. With Suppress configured nothing is
// written, not even a line logged at Suppress itself.
INSTANTIATE_TEST_SUITE_P(Table, LoggerLevels, ::testing::Values(
    LevelCase{PlatformLogLevel::Error, PlatformLogLevel::Warn, std::nullopt},
    LevelCase{PlatformLogLevel::Error, PlatformLogLevel::Error, engine::LogLevel::Error},
    LevelCase{PlatformLogLevel::Error, PlatformLogLevel::Fatal, engine::LogLevel::Error},
    LevelCase{PlatformLogLevel::Info, PlatformLogLevel::Warn, engine::LogLevel::Warning},
    LevelCase{PlatformLogLevel::Info, PlatformLogLevel::Info, engine::LogLevel::Info},
    LevelCase{PlatformLogLevel::Info, PlatformLogLevel::Debug, std::nullopt},
    LevelCase{PlatformLogLevel::Trace, PlatformLogLevel::Trace, engine::LogLevel::Info},
    LevelCase{PlatformLogLevel::Suppress, PlatformLogLevel::Fatal, std::nullopt},
    LevelCase{PlatformLogLevel::Suppress, PlatformLogLevel::Suppress, std::nullopt}));

TEST_F(PlatformLoggerTest, TheNamedFormsLogAtTheirLevels) {
    // The Error threshold keeps two of the four calls, and they come out in call order.
    auto logger = Build(PlatformLogLevel::Error);
    logger->LogWarning("warn");
    logger->LogError("error");
    logger->LogFatal("fatal");
    logger->LogInfo("info");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(MessageOf(lines[0].second), "error");
    EXPECT_EQ(MessageOf(lines[1].second), "fatal");
    EXPECT_EQ(lines[1].first, engine::LogLevel::Error);
}

TEST_F(PlatformLoggerTest, HumanReadableLineIsTheMessageThenTheIndentedFullRecord) {
    // Uses its own builder because Build() takes no custom fields. No remote logger is set, so the
    // local line alone is under test.
    PlatformLoggerBuilder builder(identification, threading, PlatformLoggerOptions(PlatformLogLevel::Info));
    builder.SetSessionIDProvider(std::make_shared<FixedSession>())
        .WithCustomField("channel", "beta")
        .WithCustomField("build", 12);
    auto logger = builder.Build().first;
    ASSERT_NE(logger, nullptr);
    // __LINE__ and the call have to share a source line, since the record reports the line of the
    // call.
    const int line = __LINE__; logger->LogInfo("Ready {0}", 5);

    // Metadata comes out in key order, so build precedes channel although it was added second, and
    // 12 stays a number. Without an exception, ErrorMessage and StackTrace are written as null
    // rather than left out.
    const std::string expected = std::string("Ready 5\n") +
        "{\n"
        "  \"ID\": \"token-1\",\n"
        "  \"SessionID\": \"sess-1\",\n"
        "  \"PlayerID\": \"acc-1\",\n"
        "  \"ProjectName\": \"com.orvaneworks.game\",\n"
        "  \"ProjectVersion\": \"3.0\",\n"
        "  \"ClientTimestamp\": \"2024-01-05T13:04:05.123Z\",\n"
        "  \"ErrorMessage\": null,\n"
        "  \"StackTrace\": null,\n"
        "  \"Level\": 3,\n"
        "  \"Message\": \"Ready 5\",\n"
        "  \"FunctionName\": \"TestBody\",\n"
        "  \"Filename\": \"" + __FILE__ + "\",\n"
        "  \"LineNumber\": " + std::to_string(line) + ",\n"
        "  \"Metadata\": {\n"
        "    \"build\": 12,\n"
        "    \"channel\": \"beta\"\n"
        "  }\n"
        "}";
    EXPECT_EQ(log.Infos(), std::vector<std::string>{expected});
}

TEST_F(PlatformLoggerTest, WithoutHumanReadableOutputTheLineIsOneLineOfJson) {
    // A whole second, so the expected timestamp ends in 13:04:05Z with no fraction.
    engine::Clock::SetNowForTests(1704459845000);
    auto logger = Build(PlatformLogLevel::Info, false);
    const std::runtime_error failure("disk full");
    logger->LogError(failure, "Save failed");
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    const std::string& line = errors[0];
    // rfind() with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(line.rfind("{\"ID\":\"token-1\",\"SessionID\":\"sess-1\",\"PlayerID\":\"acc-1\",", 0), 0u) << line;
    EXPECT_NE(line.find("\"ClientTimestamp\":\"2024-01-05T13:04:05Z\",\"ErrorMessage\":\"disk full\",\"StackTrace\":null,"
                        "\"Level\":1,\"Message\":\"Save failed\""),
              std::string::npos)
        << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // "Save failed" has 11 characters, so adding 12 also skips its closing quote. The search
    // begins there because the text before it holds spaces of its own, as in "disk full".
    EXPECT_EQ(line.find(' ', line.find("Save failed") + 12), std::string::npos);
}

// Without arguments the text is taken literally, so "{0}" survives. With arguments, placeholders
// are replaced and doubled braces become single ones: "{{x}}" gives "{x}".
TEST_F(PlatformLoggerTest, MessagesAreFormattedOnlyWhenArgumentsAreGiven) {
    auto logger = Build(PlatformLogLevel::Info);
    logger->LogInfo("Value {0}");
    logger->LogInfo("Value {0}", 5);
    logger->LogInfo("Pair {0}/{1} {{x}}", "a", 2.5);
    const auto infos = log.Infos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(MessageOf(infos[0]), "Value {0}");
    EXPECT_EQ(MessageOf(infos[1]), "Value 5");
    EXPECT_EQ(MessageOf(infos[2]), "Pair a/2.5 {x}");
}

// The first call asks for index 1 with only one argument, and the second never closes its brace.
// Neither may throw into the caller, and since both outputs stay empty, a message that fails to
// format must not reach either of them.
TEST_F(PlatformLoggerTest, AMessageWhosePlaceholdersDoNotMatchIsDroppedEverywhere) {
    auto logger = Build(PlatformLogLevel::Info);
    EXPECT_NO_THROW(logger->LogInfo("Missing {1}", 5));
    EXPECT_NO_THROW(logger->LogError("Broken {0", 5));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(remote->Records().empty());
    logger->LogInfo("after");  // the logger goes on
    EXPECT_EQ(log.Infos().size(), 1u);
}

TEST_F(PlatformLoggerTest, RemoteRecordCarriesTheCallSiteAndTheException) {
    auto logger = Build(PlatformLogLevel::Info);
    // Kept on one source line so that the recorded LineNumber can equal the captured value.
    const int line = __LINE__; logger->LogWarning(std::make_exception_ptr(std::logic_error("bad state")), "[Platform] {0}", "oops");
    logger->Log(PlatformLogLevel::Suppress, "quiet");  // passes every filter, reaches remote only

    const auto records = remote->Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Level, PlatformLogLevel::Warn);
    EXPECT_EQ(records[0].Message, "[Platform] oops");
    EXPECT_EQ(records[0].ErrorMessage, "bad state");
    EXPECT_EQ(records[0].FunctionName, "TestBody");
    EXPECT_EQ(records[0].Filename, __FILE__);
    EXPECT_EQ(records[0].LineNumber, line);
    EXPECT_EQ(records[1].Level, PlatformLogLevel::Suppress);
    EXPECT_EQ(records[1].ErrorMessage, std::nullopt);
    // Two remote records but one engine line: the warning is the one that was written locally.
    EXPECT_EQ(log.Entries().size(), 1u);
}

// The three loggers share one remote logger, so the records follow the call order: derived,
// original, both. A later field replaces an earlier one of the same name, so area goes from
// "store" to "wallet". Unlike the builder's WithCustomFields, WithFields keeps 2 as a number.
TEST_F(PlatformLoggerTest, WithFieldMakesANewLoggerAndLeavesTheFirstUnchanged) {
    auto logger = Build(PlatformLogLevel::Info);
    auto derived = logger->WithField("area", "store");
    auto both = derived->WithFields({{"area", "wallet"}, {"attempt", 2}});
    derived->LogInfo("one");
    logger->LogInfo("two");
    both->LogInfo("three");

    const auto records = remote->Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Metadata, (LogFields{{"area", "store"}}));
    EXPECT_TRUE(records[1].Metadata.empty());
    EXPECT_EQ(records[2].Metadata, (LogFields{{"area", "wallet"}, {"attempt", 2}}));
    EXPECT_EQ(derived->LogLevel(), PlatformLogLevel::Info);
}

TEST_F(PlatformLoggerTest, ALineLoggedOnAnotherThreadIsWrittenAtTheNextFrame) {
    auto logger = Build(PlatformLogLevel::Info);
    // Joining first means the call has finished, so an empty engine log shows that the line is
    // queued and not merely late.
    std::thread([&] { logger->LogInfo("from worker"); }).join();
    EXPECT_EQ(remote->Records().size(), 1u);  // handed over on the calling thread
    EXPECT_TRUE(log.Entries().empty());
    // Runs the queued main-thread work, standing in for the next frame.
    engine::MainThread::Drain();
    ASSERT_EQ(log.Infos().size(), 1u);
    EXPECT_EQ(MessageOf(log.Infos()[0]), "from worker");
}

TEST_F(PlatformLoggerTest, ALocalWriteThatFailsLosesOnlyThatLine) {
    auto logger = Build(PlatformLogLevel::Info);
    // The local record includes the player's id, so with no player the write fails. The failure
    // must stay inside the logger, and the remote count of 2 below shows that the hand-over does
    // not depend on the local write.
    identification->player = nullptr;
    logger->LogInfo("lost");
    identification->player = std::make_shared<FakePlayer>("acc-2");
    logger->LogInfo("kept");
    ASSERT_EQ(log.Infos().size(), 1u);
    EXPECT_EQ(MessageOf(log.Infos()[0]), "kept");
    EXPECT_EQ(remote->Records().size(), 2u);
}

struct UnhandledCase {
    PlatformLogLevel configured;
    bool terminating;
    // The levels expected at the remote logger, in order of arrival.
    std::vector<PlatformLogLevel> records;
};

void PrintTo(const UnhandledCase& c, std::ostream* os) {
    *os << "level " << static_cast<int>(c.configured) << (c.terminating ? ", terminating" : ", not terminating");
}

class UnhandledReports : public PlatformLoggerTest, public ::testing::WithParamInterface<UnhandledCase> {};

// A terminating report logs the same message twice, first at Fatal and then at Error, and each
// passes the level filter separately. A logger configured for Fatal therefore keeps only the
// first, while a report that does not terminate gives a single Error.
TEST_P(UnhandledReports, TerminatingLogsFatalThenErrorOtherwiseError) {
    const UnhandledCase c = GetParam();
    // The variable is not used again, but it keeps the logger alive so that the report has someone
    // to go to.
    auto logger = Build(c.configured);
    UnhandledExceptions::Report(std::make_exception_ptr(std::runtime_error("escaped")), c.terminating);

    const auto records = remote->Records();
    ASSERT_EQ(records.size(), c.records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Level, c.records[i]);
        EXPECT_EQ(records[i].Message, kUnhandled);
        EXPECT_EQ(records[i].ErrorMessage, "escaped");
        // The call site is the handler, not the test body that raised the report.
        EXPECT_EQ(records[i].FunctionName, "UnhandledExceptionEventHandler");
    }
    const auto errors = log.Errors();
    // Fatal and Error are both written at the engine's Error level, so the number of engine errors
    // matches the number of records.
    ASSERT_EQ(errors.size(), c.records.size());
    for (const auto& e : errors) EXPECT_EQ(MessageOf(e), kUnhandled);
}

INSTANTIATE_TEST_SUITE_P(Table, UnhandledReports, ::testing::Values(
    UnhandledCase{PlatformLogLevel::Error, true, {PlatformLogLevel::Fatal, PlatformLogLevel::Error}},
    UnhandledCase{PlatformLogLevel::Fatal, true, {PlatformLogLevel::Fatal}},
    UnhandledCase{PlatformLogLevel::Error, false, {PlatformLogLevel::Error}}));

TEST_F(PlatformLoggerTest, OneProcessWideHandlerReportsToTheCurrentLoggerOnly) {
    auto first = Build(PlatformLogLevel::Error);
    // Keeps the first recorder within reach before the member is replaced, since Build() hands the
    // member to the second logger.
    auto firstRemote = remote;
    remote = std::make_shared<RecordingRemoteLogger>();
    auto second = Build(PlatformLogLevel::Error);  // the SDK built again
    auto derived = second->WithField("k", 1);      // derived loggers do not take the hook

    UnhandledExceptions::Report(std::make_exception_ptr(std::runtime_error("once")), false);
    EXPECT_TRUE(firstRemote->Records().empty());
    EXPECT_EQ(remote->Records().size(), 1u);
    EXPECT_EQ(log.Errors().size(), 1u);

    // Both pointers are released so that nothing in the test still holds the second logger. The
    // first one stays alive on purpose, to show that it does not take the hook back.
    second.reset();
    derived.reset();
    // Drops the line from the earlier report, so the check for an empty log concerns only the next
    // one.
    log.Clear();
    UnhandledExceptions::Report(std::make_exception_ptr(std::runtime_error("nobody")), false);
    EXPECT_TRUE(log.Entries().empty());  // a disposed logger is not called, and the first stays retired
    EXPECT_TRUE(firstRemote->Records().empty());
}

TEST_F(PlatformLoggerTest, AnExceptionEscapingAThreadIsLoggedBeforeTheProcessEnds) {
    // This style runs the test afresh in a new process instead of only forking, which matters
    // because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_DEATH matches against the child's stderr, hence the echo. Nothing drains the main
    // thread here, so the lines have to get out without waiting for a frame. The pattern demands
    // level 0 (Fatal) with the exception text before level 1 (Error), and "(.|\n)*" lets it run
    // across line breaks.
    EXPECT_DEATH(
        {
            engine::Log::SetEchoToStderr(true);
            auto logger = Build(PlatformLogLevel::Error);
            std::thread([] { throw std::runtime_error("escaped the worker"); }).join();
        },
        "Unhandled exception logged by the PlatformLogger's UnhandledExceptionEventHandler(.|\n)*"
        "\"Level\": 0(.|\n)*escaped the worker(.|\n)*\"Level\": 1");
}

// Neither builder is given a session id provider, so both use the default. Matching a separately
// created provider as well shows that the id belongs to the process and not to a provider object.
TEST_F(PlatformLoggerTest, EveryLoggerOfTheProcessSharesOneSessionId) {
    const std::string a = Providers::SessionIDProvider().GetSessionID();
    PlatformLoggerBuilder first(identification, threading), second(identification, threading);
    auto one = first.Build().first;
    auto two = second.Build().first;
    EXPECT_EQ(one->SessionId(), a);
    EXPECT_EQ(two->SessionId(), a);
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << a;
    // The pattern above would accept an id made up of zeros, so that case is ruled out separately.
    EXPECT_NE(a, "00000000-0000-0000-0000-000000000000");
}

// The smallest step shown is 100 nanoseconds: 1234500 ns is 0.0012345 s, which fills all seven
// digits. Trailing zeros go, so 120 ms gives ".12", but leading zeros stay, so 1 µs gives
// ".000001". A zero fraction loses its point too.
TEST(LogMessageTimestamp, FractionKeepsUpToSevenDigitsWithoutTrailingZeros) {
    using namespace std::chrono;
    const auto base = system_clock::time_point(seconds(1704459845));
    EXPECT_EQ(FormatClientTimestamp(base), "2024-01-05T13:04:05Z");
    EXPECT_EQ(FormatClientTimestamp(base + milliseconds(120)), "2024-01-05T13:04:05.12Z");
    EXPECT_EQ(FormatClientTimestamp(base + microseconds(1)), "2024-01-05T13:04:05.000001Z");
    EXPECT_EQ(FormatClientTimestamp(base + nanoseconds(1234500)), "2024-01-05T13:04:05.0012345Z");
}

}  // namespace
