/*
 * Filters a log call by level, formats its text and passes the result to a local and a remote
 * logger. Write and the uncaught-exception handler both go through WriteRecord, which filters,
 * formats and builds the remote record on the calling thread. The local record is built inside a
 * task that may run later on the main thread. That task works from the shared, constant Parts and
 * from copies of the call's data, so it needs neither the logger nor the caller to be still
 * around.
 */
#include "Runtime/Core/Logging/PlatformLogger.h"

#include <chrono>
#include <source_location>
#include <stdexcept>

#include "Runtime/Core/Logging/UnhandledExceptions.h"
#include "Runtime/Core/Logging/Utils/StringUtils.h"
#include "engine/async/MainThread.h"
#include "engine/loop/Clock.h"

namespace Orvane::Platform::Logging {

std::shared_ptr<PlatformLogger> PlatformLogger::Create(Parts parts) {
    auto logger = std::make_shared<PlatformLogger>(std::move(parts));
    // Only loggers made here are registered; the copies from WithField and WithFields leave the
    // registered one in place.
    UnhandledExceptions::SetCurrentLogger(logger);
    return logger;
}

std::shared_ptr<IPlatformLogger> PlatformLogger::WithField(std::string key, Utilities::MetadataValue value) const {
    // Changing a copy leaves the fields of this logger and of its queued writes alone. The
    // services behind the pointers stay shared, and an existing key takes the new value.
    Parts copy = *parts;
    copy.CustomFields[std::move(key)] = std::move(value);
    return std::make_shared<PlatformLogger>(std::move(copy));
}

std::shared_ptr<IPlatformLogger> PlatformLogger::WithFields(const LogFields& fields) const {
    Parts copy = *parts;
    for (const auto& [key, value] : fields) copy.CustomFields[key] = value;
    return std::make_shared<PlatformLogger>(std::move(copy));
}

void PlatformLogger::Write(PlatformLogLevel level, const LoggedException* exception, const LogText& message,
                           std::span<const engine::FormatArg> objects) {
    WriteRecord(level, exception, message, objects, false);
}

void PlatformLogger::WriteRecord(PlatformLogLevel level, const LoggedException* exception, const LogText& message,
                                 std::span<const engine::FormatArg> objects, bool writeLocalHere) {
    // With LogLevel at Warn (2), Info (3) stops here and Error (1) goes on. Testing first spares
    // dropped records the formatting.
    if (level > parts->LogLevel) return;
    std::string text;
    try {
        // Formatting comes before any queuing because the span only borrows the caller's
        // arguments.
        text = Utils::StringUtils::Format(message.Text, objects);
    } catch (...) {
        return;  // placeholders and arguments do not match: the record is dropped, the caller goes on
    }

    const CallSite site = message.Site();
    if (parts->LocalLogger) {
        // The exception is borrowed as well, so the task gets its own copy.
        std::optional<LoggedException> about;
        if (exception) about = *exception;
        // ClientTimestamp is read when this runs, so a queued local line can carry a later time
        // than the remote record of the same call.
        auto write = [shared = parts, level, about, text, site] {
            WriteLocal(*shared, BuildRecord(*shared, level, about ? &*about : nullptr, text, site));
        };
        if (parts->Threading && !writeLocalHere) {
            // A failing write faults this task, which nobody awaits: the line is lost and the
            // fault is reported as unobserved.
            parts->Threading->Dispatch(std::move(write),
                                      Threading::DispatchOptions(Threading::ThreadType::Main, false));
        } else {
            // WriteLocal throws when the identification or its player is missing; on this path no
            // task takes the exception, so it ends here.
            auto guarded = [write = std::move(write)] {
                try {
                    write();
                } catch (...) {
                    // the line is lost; the caller is not disturbed
                }
            };
            if (writeLocalHere) guarded(); else engine::MainThread::Dispatch(std::move(guarded));
        }
    }
    if (parts->RemoteLogger) parts->RemoteLogger->Log(BuildRecord(*parts, level, exception, text, site));
}

LogMessage PlatformLogger::BuildRecord(const Parts& parts, PlatformLogLevel level, const LoggedException* exception,
                                       const std::string& text, const CallSite& site) {
    LogMessage record;
    record.ClientTimestamp =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(engine::Clock::UtcNowMilliseconds()));
    if (exception) {
        record.ErrorMessage = exception->Message;
        record.StackTrace = exception->StackTrace;
    }
    record.Level = level;
    record.Message = text;
    record.FunctionName = site.Caller;
    record.Filename = site.File;
    record.LineNumber = site.Line;
    record.Metadata = parts.CustomFields;
    return record;
}

void PlatformLogger::WriteLocal(const Parts& parts, const LogMessage& record) {
    if (!parts.Identification) throw std::logic_error("The logger has no identification to fill its records.");
    const auto player = parts.Identification->Player();
    if (!player) throw std::logic_error("The logger's identification has no current player.");
    FullLogMessage full(record);
    full.ID = parts.Identification->GameTokenId();
    full.SessionID = parts.SessionId;
    full.PlayerID = player->AccountId();
    full.ProjectName = parts.Identification->BundleId();
    full.ProjectVersion = parts.Identification->GameVersion();
    // Format takes a base reference, but ToJson is virtual, so a formatter that calls it gets the
    // identity members as well. Without a formatter the line is the bare message.
    const std::string line = parts.Formatter ? parts.Formatter->Format(full) : full.Message;
    parts.LocalLogger->Log(record.Level, line);
}

void PlatformLogger::UnhandledExceptionEventHandler(const std::exception_ptr& exception, bool isTerminating) {
    static constexpr std::string_view kMessage =
        "Unhandled exception logged by the PlatformLogger's UnhandledExceptionEventHandler";
    const LoggedException about = LoggedException::From(exception);
    const LogText message(kMessage, CallSite::From(std::source_location::current()));
    // Each call takes the level test by itself: with LogLevel at Fatal (0) the Error record (1) is
    // dropped and just the Fatal one remains.
    if (isTerminating) WriteRecord(PlatformLogLevel::Fatal, &about, message, {}, true);
    WriteRecord(PlatformLogLevel::Error, &about, message, {}, isTerminating);
}

}  // namespace Orvane::Platform::Logging
