#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Logging/PlatformLogLevel.h"
#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Logging {

// Where a log call was made: the calling function's bare name, the line and the source path.
struct CallSite {
    std::optional<std::string> Caller;
    std::int32_t Line = 0;
    std::optional<std::string> File;

    static CallSite From(const std::source_location& where);
};

// A log call's message text with the call site it was written at, captured implicitly:
// `logger.LogInfo("[Platform] Ready in {0} ms", ms)` records the function, line and file of that line.
struct LogText {
    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    LogText(const S& text, std::source_location where = std::source_location::current()) : Text(text), Where(where) {}
    // An explicit call site (a caller forwarding its own).
    LogText(std::string_view text, CallSite site) : Text(text), Explicit(std::move(site)) {}

    // Worked out only for records that pass the level test.
    CallSite Site() const { return Explicit ? *Explicit : CallSite::From(Where); }

    std::string_view Text;  // borrowed for the call
    std::source_location Where;
    std::optional<CallSite> Explicit;
};

// The exception a record is about: its message and, where known, its stack trace.
struct LoggedException {
    std::string Message;
    std::optional<std::string> StackTrace;

    static LoggedException From(const std::exception& e);
    static LoggedException From(const std::exception_ptr& e);
    static LoggedException From(const ExceptionPtr& e);
};

// What the exception forms of the log calls accept.
template <class E>
concept LoggableException = std::derived_from<E, std::exception> || std::same_as<E, std::exception_ptr> ||
                            std::convertible_to<const E&, ExceptionPtr>;

// The single log sink of the SDK. Any thread may log. A record above `LogLevel()` costs only the
// level test. A message is formatted (composite format, "{0}" …) only when arguments are given;
// one whose placeholders do not match its arguments is dropped without disturbing the caller.
class IPlatformLogger {
public:
    virtual ~IPlatformLogger() = default;

    virtual PlatformLogLevel LogLevel() const = 0;
    // A logger with this one's fields plus (or replacing) the given ones; this one is unchanged.
    virtual std::shared_ptr<IPlatformLogger> WithField(std::string key, Utilities::MetadataValue value) const = 0;
    virtual std::shared_ptr<IPlatformLogger> WithFields(const LogFields& fields) const = 0;

    template <class... A>
    void LogTrace(const LogText& message, const A&... objects) { Emit(PlatformLogLevel::Trace, nullptr, message, objects...); }
    template <class... A>
    void LogDebug(const LogText& message, const A&... objects) { Emit(PlatformLogLevel::Debug, nullptr, message, objects...); }
    template <class... A>
    void LogInfo(const LogText& message, const A&... objects) { Emit(PlatformLogLevel::Info, nullptr, message, objects...); }
    template <class... A>
    void LogWarning(const LogText& message, const A&... objects) { Emit(PlatformLogLevel::Warn, nullptr, message, objects...); }
    template <class... A>
    void LogError(const LogText& message, const A&... objects) { Emit(PlatformLogLevel::Error, nullptr, message, objects...); }
    template <class... A>
    void LogFatal(const LogText& message, const A&... objects) { Emit(PlatformLogLevel::Fatal, nullptr, message, objects...); }

    // The same about an exception (a std::exception, a std::exception_ptr or a platform ExceptionPtr).
    template <LoggableException E, class... A>
    void LogWarning(const E& exception, const LogText& message, const A&... objects) {
        EmitAbout(PlatformLogLevel::Warn, exception, message, objects...);
    }
    template <LoggableException E, class... A>
    void LogError(const E& exception, const LogText& message, const A&... objects) {
        EmitAbout(PlatformLogLevel::Error, exception, message, objects...);
    }
    template <LoggableException E, class... A>
    void LogFatal(const E& exception, const LogText& message, const A&... objects) {
        EmitAbout(PlatformLogLevel::Fatal, exception, message, objects...);
    }

    // A level chosen at run time.
    template <class... A>
    void Log(PlatformLogLevel level, const LogText& message, const A&... objects) { Emit(level, nullptr, message, objects...); }

    // What every form above ends in, past the level test.
    virtual void Write(PlatformLogLevel level, const LoggedException* exception, const LogText& message,
                       std::span<const engine::FormatArg> objects) = 0;

private:
    template <class... A>
    void Emit(PlatformLogLevel level, const LoggedException* exception, const LogText& message, const A&... objects) {
        if (level > LogLevel()) return;
        if constexpr (sizeof...(A) == 0) {
            Write(level, exception, message, {});
        } else {
            const engine::FormatArg args[] = {engine::detail::MakeArg(objects)...};
            Write(level, exception, message, std::span<const engine::FormatArg>(args, sizeof...(A)));
        }
    }
    template <class E, class... A>
    void EmitAbout(PlatformLogLevel level, const E& exception, const LogText& message, const A&... objects) {
        if (level > LogLevel()) return;
        const LoggedException about = LoggedException::From(exception);
        Emit(level, &about, message, objects...);
    }
};

}  // namespace Orvane::Platform::Logging
