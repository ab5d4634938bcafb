#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Services/Quelmo/IQuelmoListener.h"
#include "Runtime/Services/Quelmo/IQuelmoQueueDispatcher.h"
#include "Runtime/Services/Quelmo/ProtobufSerializer.h"
#include "platform/quelmo/QuelmoNative.h"

namespace Quelmo {

// A native client handle; null means no client.
using QuelmoClientHandle = qc_client_t*;

// A client's connection state as the native library keeps it.
enum class QuelmoClientState : int32_t {
    Inited = 0,
    Connecting = 1,
    Connected = 2,
    Disconnecting = 3,
    Unknown = 4,
};

// The game-server library as the framework's clients use it. Failures are thrown
// (QuelmoBindingException and its kinds); results of requests reach the listener.
class IQuelmoBinding {
public:
    virtual ~IQuelmoBinding() = default;

    virtual std::shared_ptr<IQuelmoQueueDispatcher> QueueDispatcher() const = 0;
    // Replaces the dispatcher for every client.
    virtual void QueueDispatcher(std::shared_ptr<IQuelmoQueueDispatcher> dispatcher) = 0;
    // The binding keeps only a weak reference to the listener.
    virtual QuelmoClientHandle CreateClient(bool enableTls, bool enablePolling, bool enableReconnect,
                                            int32_t connTimeout, std::shared_ptr<IQuelmoListener> listener) = 0;
    virtual void Connect(QuelmoClientHandle handle, const std::string& host, int32_t port,
                         const std::optional<std::string>& handshakeOpts) = 0;
    virtual void Disconnect(QuelmoClientHandle handle) = 0;
    virtual void SetCertificateName(const std::string& name) = 0;
    virtual void Request(QuelmoClientHandle handle, const std::string& route, const std::optional<std::string>& msg,
                         uint32_t requestId, int32_t timeout) = 0;
    virtual QuelmoClientState State(QuelmoClientHandle handle) = 0;
    virtual void Dispose(QuelmoClientHandle handle) = 0;
    virtual ProtobufSerializer::SerializationFormat ClientSerializer(QuelmoClientHandle handle) = 0;
};

}  // namespace Quelmo
