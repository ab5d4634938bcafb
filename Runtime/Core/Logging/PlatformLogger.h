#pragma once

#include <exception>
#include <memory>
#include <span>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Logging/Local/LocalLogger.h"
#include "Runtime/Core/Logging/Providers/LocalLogFormatter.h"
#include "Runtime/Core/Logging/Remote/IRemoteLogger.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"

namespace Orvane::Platform::Logging {

// The SDK logger. The level test and the remote hand-off run on the calling thread; the local
// line is built and written on the main thread (at once when the caller is there). A logger's
// fields never change after it is made.
class PlatformLogger : public IPlatformLogger {
public:
    struct Parts {
        PlatformLogLevel LogLevel = PlatformLogLevel::Info;
        std::shared_ptr<IPlatformIdentification> Identification;
        std::shared_ptr<Threading::IPlatformThreading> Threading;
        std::shared_ptr<Local::ILocalLogger> LocalLogger;      // may be null
        std::shared_ptr<Remote::IRemoteLogger> RemoteLogger;   // may be null
        LogFields CustomFields;
        std::shared_ptr<Providers::IFormatter> Formatter;
        std::string SessionId;
    };

    // A new logger that also becomes the one reporting uncaught exceptions (UnhandledExceptions).
    static std::shared_ptr<PlatformLogger> Create(Parts parts);

    PlatformLogLevel LogLevel() const override { return parts->LogLevel; }
    std::shared_ptr<IPlatformLogger> WithField(std::string key, Utilities::MetadataValue value) const override;
    std::shared_ptr<IPlatformLogger> WithFields(const LogFields& fields) const override;
    void Write(PlatformLogLevel level, const LoggedException* exception, const LogText& message,
               std::span<const engine::FormatArg> objects) override;

    // Reports an exception nothing caught: at Fatal first when the process is terminating, then
    // at Error. While terminating the local lines are written on the calling thread, since a
    // queued line would never reach the main thread.
    void UnhandledExceptionEventHandler(const std::exception_ptr& exception, bool isTerminating);

    const LogFields& CustomFields() const { return parts->CustomFields; }
    const std::string& SessionId() const { return parts->SessionId; }
    const std::shared_ptr<Remote::IRemoteLogger>& RemoteLogger() const { return parts->RemoteLogger; }

    explicit PlatformLogger(Parts parts) : parts(std::make_shared<const Parts>(std::move(parts))) {}

private:
    void WriteRecord(PlatformLogLevel level, const LoggedException* exception, const LogText& message,
                     std::span<const engine::FormatArg> objects, bool writeLocalHere);
    static LogMessage BuildRecord(const Parts& parts, PlatformLogLevel level, const LoggedException* exception,
                                  const std::string& text, const CallSite& site);
    static void WriteLocal(const Parts& parts, const LogMessage& record);

    // Shared with the queued local writes, which may run after the logger is gone.
    std::shared_ptr<const Parts> parts;
};

}  // namespace Orvane::Platform::Logging
