#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"

namespace Orvane::Platform::DeepLink {

// The deep-link settings of the build: the universal-link domains the game answers to.
class DeepLinkConfig {
public:
    static DeepLinkConfig& Instance();
    static void ResetForTests();

    // Valid when at least one domain is configured; otherwise logs why and gives false.
    bool IsConfigValid() const;

    std::vector<std::string> Domains;
};

// Client of the deep-link backend.
class DeepLinkApi {
public:
    explicit DeepLinkApi(std::shared_ptr<IPlatformNetworking> networking) : networking(std::move(networking)) {}

private:
    std::shared_ptr<IPlatformNetworking> networking;
};

// The deep-link service, as the facade hands it out.
class IDeepLinkService {
public:
    virtual ~IDeepLinkService() = default;
    virtual void Dispose() = 0;
};

// The deep-link service. Holds the logger, the link API and identification; `Dispose` marks it
// disposed.
class DeepLinkService : public IDeepLinkService {
public:
    DeepLinkService(std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<DeepLinkApi> api,
                    std::shared_ptr<IPlatformIdentification> identification)
        : logger(std::move(logger)), api(std::move(api)), identification(std::move(identification)) {}

    void Dispose() override { disposed = true; }
    bool IsDisposed() const { return disposed; }

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<DeepLinkApi> api;
    std::shared_ptr<IPlatformIdentification> identification;
    bool disposed = false;
};

}  // namespace Orvane::Platform::DeepLink
