#pragma once

#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Telemetry/IHistogram.h"
#include "Runtime/Services/Metagame/MetagameClient.h"
#include "Runtime/Services/Metagame/MetagameConnectionOptions.h"
#include "Runtime/Services/Quelmo/IQuelmoBinding.h"

namespace Orvane::Platform::Metagame {

// Builds the one game-server client from the client options: the framework client over the
// binding (TLS always), with snake-case names for plain JSON objects.
class MetagameClientBuilder {
public:
    MetagameClientBuilder(std::shared_ptr<IMetagameClientOptions> clientOptions,
                          std::shared_ptr<Logging::IPlatformLogger> logger,
                          std::shared_ptr<IPlatformDeviceInfo> platformDeviceInfo,
                          std::shared_ptr<IPlatformIdentification> identification,
                          std::shared_ptr<Telemetry::IHistogram> requestDurationHistogram);

    std::shared_ptr<IMetagameClientOptions> ClientOptions;
    std::shared_ptr<Logging::IPlatformLogger> Logger;
    std::shared_ptr<IPlatformDeviceInfo> PlatformDeviceInfo;
    std::shared_ptr<IPlatformIdentification> Identification;
    std::shared_ptr<Quelmo::IQuelmoBinding> QuelmoBinding;
    std::shared_ptr<Telemetry::IHistogram> RequestDurationHistogram;

    // The binding's dispatcher as it was when the builder was made.
    const std::shared_ptr<Quelmo::IQuelmoQueueDispatcher>& Dispatcher() const { return dispatcher; }

    // May throw the binding's QuelmoException when the native client cannot be created.
    std::shared_ptr<MetagameClient> Build() const;

private:
    std::shared_ptr<Quelmo::IQuelmoQueueDispatcher> dispatcher;
};

}  // namespace Orvane::Platform::Metagame
