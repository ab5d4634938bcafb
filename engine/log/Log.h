#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

// The kinds of line the log stream carries, numbered as the engine numbers them.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type);

struct LogEntry {
    LogLevel level;
    std::string text;
    const Object* context = nullptr;  // the object the line is about, if any
};

// The engine log. Lines go to stderr and to every attached sink (tests attach a capture).
//
// The log stream is what the game's own log watchers see: every line written on the main
// thread, as (message, stack trace, type). Info lines are of type Log, and only exceptions carry
// a stack trace. Lines written on other threads reach the sinks but not the stream, so a handler
// only ever runs on the main thread.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using MessageHandler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    template <class... Args>
    static void Info(std::string_view format, const Args&... args) { Emit(LogLevel::Info, format, args...); }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) { Emit(LogLevel::Warning, format, args...); }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) { Emit(LogLevel::Error, format, args...); }

    // The same, about a context object (the log names the object the line concerns).
    template <class... Args>
    static void Info(const Object* context, std::string_view format, const Args&... args) {
        EmitAbout(LogLevel::Info, context, format, args...);
    }
    template <class... Args>
    static void Warning(const Object* context, std::string_view format, const Args&... args) {
        EmitAbout(LogLevel::Warning, context, format, args...);
    }
    template <class... Args>
    static void Error(const Object* context, std::string_view format, const Args&... args) {
        EmitAbout(LogLevel::Error, context, format, args...);
    }

    // Writes a finished line (no formatting) about an optional context object.
    static void Write(LogLevel level, std::string text, const Object* context = nullptr);

    // An exception that reached the log: an error line for the sinks, an exception with its
    // stack trace for the stream.
    static void Exception(std::string message, std::string stackTrace, const Object* context = nullptr);

    // Subscribes to the log stream; the handler is removed when the subscription ends.
    static Subscription OnMessageReceived(MessageHandler handler);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEchoToStderr(bool echo);

private:
    template <class... Args>
    static void Emit(LogLevel level, std::string_view format, const Args&... args) {
        EmitAbout(level, nullptr, format, args...);
    }
    template <class... Args>
    static void EmitAbout(LogLevel level, const Object* context, std::string_view format, const Args&... args);
};

}  // namespace engine

#include "engine/log/Log.inl"
