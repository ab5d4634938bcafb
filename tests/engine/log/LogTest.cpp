/*
 * Checks how log lines are formatted and who receives them. LogCapture collects lines by level,
 * from any thread, and keeps the context object. Handlers added with OnMessageReceived get the
 * message, stack text and type of main-thread lines only. The last cases let a component hook and
 * a handler throw, and check that the fault is logged while the caller goes on.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The engine fixture is needed because the case creates an Object to serve as context.
class LogContext : public EngineFixture {};

TEST_F(LogContext, CaptureRecordsLevelTextAndContext) {
    LogCapture log;
    engine::Object* obj = engine::Object::Create("Spawner");
    engine::Log::Info("started");
    engine::Log::Warning("{0} left", 3);
    engine::Log::Error(obj, "failed: {0}", "x");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"started"});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"3 left"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"failed: x"});
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Without an object as the first argument the context stays null.
    EXPECT_EQ(entries[0].context, nullptr);
    EXPECT_EQ(entries[2].context, obj);
    EXPECT_EQ(entries[2].level, engine::LogLevel::Error);
}

TEST(Log, LinesGoThroughTheCompositeFormatter) {
    LogCapture log;
    // The two # places drop trailing zeros, so 1.5 is not padded to 1.50.
    engine::Log::Info("Action refused, {0:0.##} s left", 1.5f);
    engine::Log::Info("{0:N0} coins, {1}", 1234567, true);
    // With no arguments the text is not read as a format, so braces that name no argument raise no
    // error.
    engine::Log::Info("{x} stays as written without arguments");
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Action refused, 1.5 s left", "1,234,567 coins, True",
                                                     "{x} stays as written without arguments"}));
}

TEST(Log, ABrokenFormatKeepsTheLineAndReportsIt) {
    LogCapture log;
    // {1} asks for a second argument and only {0} exists. The raw text still goes out at its own
    // level, with one error beside it.
    engine::Log::Warning("missing {1}", 1);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"missing {1}"});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].starts_with("Log format error: "));
}

using Line = std::tuple<std::string, std::string, engine::LogType>;

class LogStream : public EngineFixture {
protected:
    std::vector<Line> lines;
    engine::Subscription Watch() {
        // The handler holds a pointer to this fixture, so it may be called only while the fixture
        // lives.
        return engine::Log::OnMessageReceived(
            [this](const std::string& message, const std::string& stack, engine::LogType type) {
                lines.emplace_back(message, stack, type);
            });
    }
};

TEST_F(LogStream, CarriesEveryMainThreadLineWithItsType) {
    LogCapture log;
    auto watch = Watch();
    engine::Log::Info("plain {0}", 1);
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    engine::Log::Exception("NullReferenceException: gone", "at Spawner.Update");
    // Joined at once, so the worker's line is already logged when the checks run and its absence
    // from the stream is no matter of timing.
    std::thread([] { engine::Log::Error("from a worker"); }).join();
    EXPECT_EQ(lines, (std::vector<Line>{{"plain 1", "", engine::LogType::Log},
                                        {"careful", "", engine::LogType::Warning},
                                        {"broken", "", engine::LogType::Error},
                                        {"NullReferenceException: gone", "at Spawner.Update", engine::LogType::Exception}}));
    // The sinks see the exception as an error line, and the worker's line too.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"broken", "NullReferenceException: gone", "from a worker"}));
    watch.Unsubscribe();
    engine::Log::Info("after");
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(LogStream, AnExceptionFromAComponentHookReachesTheStreamAsAnException) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    auto watch = Watch();
    engine::Object::Create("o")->AddComponent<Thrower>();
    // One tick runs Update once and returns normally. The message names the hook and the object,
    // and the stack text is made of the same two names.
    engine::Engine::Tick(0.1f);
    EXPECT_EQ(lines, (std::vector<Line>{{"Exception in Update of o: boom", "at o.Update", engine::LogType::Exception}}));
}

TEST_F(LogStream, AThrowingHandlerIsReportedOnceAndTheWriterGoesOn) {
    LogCapture log;
    auto bad = engine::Log::OnMessageReceived([](const std::string&, const std::string&, engine::LogType) {
        throw std::runtime_error("watcher fault");
    });
    engine::Log::Error("first");
    // Exactly two errors: the line itself and one report. Were the report handed to the same
    // handler, it would throw again and add more.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"first", "Exception in a log stream handler: watcher fault"}));
}

}  // namespace
