#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Orvane::Platform::Metagame {

struct QueuedRequestOptions {
    bool ShouldHandleError = false;
};

// What the queue error handler learns of a failed queued request. Written only inside the SDK.
class QueuedRequestMetadata {
public:
    QueuedRequestMetadata() = default;
    QueuedRequestMetadata(std::int32_t identifier, std::string route, QueuedRequestOptions options)
        : identifier(identifier), route(std::move(route)), options(options) {}

    std::int32_t Identifier() const { return identifier; }
    const std::string& Route() const { return route; }
    const QueuedRequestOptions& Options() const { return options; }

private:
    std::int32_t identifier = 0;
    std::string route;
    QueuedRequestOptions options;
};

}  // namespace Orvane::Platform::Metagame
