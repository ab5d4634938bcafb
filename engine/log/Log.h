#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    const Object* context = nullptr;  // the object the line is about, if any
};

// The engine log. Lines go to stderr and to every attached sink (tests attach a capture).
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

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
