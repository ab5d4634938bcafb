#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Runtime/Services/Quelmo/QuelmoError.h"

namespace Quelmo {

// Connection states as listeners see them.
enum class QuelmoNetWorkState : int32_t {
    Closed = 0,
    Connecting = 1,
    FailToConnect = 2,
    Connected = 3,
    Disconnected = 4,
    Timeout = 5,
    Error = 6,
    Kicked = 7,
};

// What a client hears from the native library, delivered through the binding's queue dispatcher.
class IQuelmoListener {
public:
    virtual ~IQuelmoListener() = default;
    virtual void OnRequestResponse(uint32_t requestId, const std::string& body) = 0;
    virtual void OnRequestError(uint32_t requestId, const QuelmoError& error) = 0;
    virtual void OnNetworkEvent(QuelmoNetWorkState state, const std::optional<NetworkError>& error) = 0;
    virtual void OnUserDefinedPush(const std::string& route, const std::string& body) = 0;
};

}  // namespace Quelmo
