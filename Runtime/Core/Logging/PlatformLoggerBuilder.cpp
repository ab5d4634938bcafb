/*
 * Collects the settings and services for a logger and assembles them in Build. The constructor
 * fills in defaults, the setters replace them and return the builder for chaining, and Build
 * checks what remote logging needs before it makes a logger. A failed check returns early, so
 * PlatformLogger::Create, which registers the logger for uncaught exceptions, is reached only when
 * the checks pass.
 */
#include "Runtime/Core/Logging/PlatformLoggerBuilder.h"

#include "Runtime/Core/Logging/Entities/NoProjectIdException.h"
#include "Runtime/Core/Logging/Remote/LoggingServiceClient.h"
#include "Runtime/Core/Logging/Remote/RemoteLogger.h"

namespace Orvane::Platform::Logging {

// Members are initialised in the order the class declares them. The formatter reads
// EnableHumanReadableOutput from the options member, so options must stay declared before it.
PlatformLoggerBuilder::PlatformLoggerBuilder(std::shared_ptr<IPlatformIdentification> identification,
                                             std::shared_ptr<Threading::IPlatformThreading> threading,
                                             std::optional<PlatformLoggerOptions> given)
    : options(given.value_or(PlatformLoggerOptions(PlatformLogLevel::Info))),
      sessionIdProvider(std::make_shared<Providers::SessionIDProvider>()),
      identification(std::move(identification)),
      threading(std::move(threading)),
      localLogger(std::make_shared<Local::LocalLogger>()),
      formatter(std::make_shared<Providers::LocalLogFormatter>(options.EnableHumanReadableOutput)) {
    // RemoteLoggerOptions is a public field that the caller may have cleared, and Build asks it
    // whether remote logging is on.
    if (!options.RemoteLoggerOptions) options.RemoteLoggerOptions = std::make_shared<RemoteLoggerOptions>();
}

PlatformLoggerBuilder& PlatformLoggerBuilder::WithCustomField(const std::string& field, Utilities::MetadataValue value) {
    customFields[field] = std::move(value);
    return *this;
}

PlatformLoggerBuilder& PlatformLoggerBuilder::WithCustomFields(const LogFields& fields) {
    // A number therefore ends up as a JSON string in Metadata, where WithCustomField would keep it
    // a number.
    for (const auto& [key, value] : fields) customFields[key] = value.ToString();
    return *this;
}

PlatformLoggerBuilder& PlatformLoggerBuilder::SetSessionIDProvider(std::shared_ptr<Providers::ISessionIDProvider> provider) {
    sessionIdProvider = std::move(provider);
    return *this;
}

// A null logger turns local output off, since WriteRecord then skips the local part.
PlatformLoggerBuilder& PlatformLoggerBuilder::SetLocalLogger(std::shared_ptr<Local::ILocalLogger> logger) {
    localLogger = std::move(logger);
    return *this;
}

PlatformLoggerBuilder& PlatformLoggerBuilder::SetRemoteLogger(std::shared_ptr<Remote::IRemoteLogger> logger) {
    remoteLogger = std::move(logger);
    return *this;
}

PlatformLoggerBuilder& PlatformLoggerBuilder::SetRemoteLoggerDependencies(
    std::shared_ptr<IPlatformNetworking> networkingService,
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> events,
    std::shared_ptr<Threading::IPlatformThreading> threadingService) {
    networking = std::move(networkingService);
    applicationEvents = std::move(events);
    remoteThreading = std::move(threadingService);
    return *this;
}

std::pair<std::shared_ptr<PlatformLogger>, ExceptionPtr> PlatformLoggerBuilder::Build() {
    const bool remoteEnabled = options.RemoteLoggerOptions && options.RemoteLoggerOptions->IsEnabled();
    // The game token id is required even when SetRemoteLogger supplied the logger; with remote
    // logging off the test is skipped.
    if (remoteEnabled && (!identification || identification->GameTokenId().empty()))
        return {nullptr, MakeException<Entities::NoProjectIdException>()};

    // The same id goes to the built-in remote logger and into Parts. A null provider gives an
    // empty id.
    const std::string sessionId = sessionIdProvider ? sessionIdProvider->GetSessionID() : std::string();

    // Working on a local copy leaves the remoteLogger member unset, so another Build makes a new
    // built-in remote logger from the dependencies set by then.
    std::shared_ptr<Remote::IRemoteLogger> remote = remoteLogger;
    if (remoteEnabled && !remote) {
        if (!networking || !applicationEvents || !remoteThreading) {
            return {nullptr,
                    MakeException<Exception>(
                        "The default Remote Logger could not be initialized because its dependencies were not set. "
                        "You need to either set it using SetRemoteLoggerDependencies or set a RemoteLogger instance "
                        "through SetRemoteLogger.")};
        }
        auto client = std::make_shared<Remote::LoggingServiceClient>(networking, remoteThreading);
        remote = std::make_shared<Remote::RemoteLogger>(client, identification, applicationEvents, sessionId,
                                                        options.RemoteLoggerOptions);
    }

    PlatformLogger::Parts parts;
    parts.LogLevel = options.LogLevel;
    parts.Identification = identification;
    parts.Threading = threading;
    parts.LocalLogger = localLogger;
    parts.RemoteLogger = remote;
    parts.CustomFields = customFields;
    parts.Formatter = formatter;
    parts.SessionId = sessionId;
    return {PlatformLogger::Create(std::move(parts)), nullptr};
}

}  // namespace Orvane::Platform::Logging
