#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/PlatformLogger.h"
#include "Runtime/Core/Logging/PlatformLoggerOptions.h"
#include "Runtime/Core/Logging/Providers/SessionIDProvider.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Logging {

// Makes the SDK's one logger. `Build` reports its failures in the pair and throws nothing.
class PlatformLoggerBuilder {
public:
    // No options: new options at level Info.
    PlatformLoggerBuilder(std::shared_ptr<IPlatformIdentification> identification,
                          std::shared_ptr<Threading::IPlatformThreading> threading,
                          std::optional<PlatformLoggerOptions> options = std::nullopt);

    // Adds or replaces a field holding the value itself.
    PlatformLoggerBuilder& WithCustomField(const std::string& field, Utilities::MetadataValue value);
    // Adds or replaces a field per pair, holding the value's text form.
    PlatformLoggerBuilder& WithCustomFields(const LogFields& fields);
    PlatformLoggerBuilder& SetSessionIDProvider(std::shared_ptr<Providers::ISessionIDProvider> provider);
    PlatformLoggerBuilder& SetLocalLogger(std::shared_ptr<Local::ILocalLogger> logger);
    // A remote logger set here is used even when remote logging is off in the options.
    PlatformLoggerBuilder& SetRemoteLogger(std::shared_ptr<Remote::IRemoteLogger> logger);
    // What the built-in remote logger needs.
    PlatformLoggerBuilder& SetRemoteLoggerDependencies(
        std::shared_ptr<IPlatformNetworking> networking,
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
        std::shared_ptr<Threading::IPlatformThreading> threading);

    // (logger, none), or (none, the error): a `NoProjectIdException` when remote logging is on
    // without a game token id; the dependency error when remote logging is on and neither a
    // remote logger nor all of its dependencies were given.
    std::pair<std::shared_ptr<PlatformLogger>, ExceptionPtr> Build();

private:
    PlatformLoggerOptions options;
    std::shared_ptr<Providers::ISessionIDProvider> sessionIdProvider;
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<Remote::IRemoteLogger> remoteLogger;
    std::shared_ptr<Local::ILocalLogger> localLogger;
    std::shared_ptr<Providers::IFormatter> formatter;
    LogFields customFields;
    // The dependencies' own threading, as given to SetRemoteLoggerDependencies.
    std::shared_ptr<Threading::IPlatformThreading> remoteThreading;
};

}  // namespace Orvane::Platform::Logging
