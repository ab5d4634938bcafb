/*
 * Adapts the static binding functions to the virtual IQuelmoBinding interface, so that a client
 * can be given another implementation. Calls pass straight through, and exceptions from the static
 * side reach the caller unchanged.
 */
#pragma once

#include "Runtime/Services/Quelmo/IQuelmoBinding.h"
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"

namespace Quelmo {

// The binding as an object for the framework's clients; every instance shares the one
// process-wide state of StaticQuelmoBinding.
class QuelmoBinding : public IQuelmoBinding {
public:
    std::shared_ptr<IQuelmoQueueDispatcher> QueueDispatcher() const override {
        return StaticQuelmoBinding::QueueDispatcher();
    }
    void QueueDispatcher(std::shared_ptr<IQuelmoQueueDispatcher> dispatcher) override {
        StaticQuelmoBinding::QueueDispatcher(std::move(dispatcher));
    }
    // The listener ends up in a table of weak pointers, so the caller must keep it alive itself.
    QuelmoClientHandle CreateClient(bool enableTls, bool enablePolling, bool enableReconnect, int32_t connTimeout,
                                    std::shared_ptr<IQuelmoListener> listener) override {
        return StaticQuelmoBinding::CreateClient(enableTls, enablePolling, enableReconnect, connTimeout,
                                                 std::move(listener));
    }
    void Connect(QuelmoClientHandle handle, const std::string& host, int32_t port,
                 const std::optional<std::string>& handshakeOpts) override {
        StaticQuelmoBinding::Connect(handle, host, port, handshakeOpts);
    }
    void Disconnect(QuelmoClientHandle handle) override { StaticQuelmoBinding::Disconnect(handle); }
    void SetCertificateName(const std::string& name) override { StaticQuelmoBinding::SetCertificateName(name); }
    // The caller picks requestId and gets it back with the answer. A null handle throws, but a
    // send that the library refuses is reported through the listener instead.
    void Request(QuelmoClientHandle handle, const std::string& route, const std::optional<std::string>& msg,
                 uint32_t requestId, int32_t timeout) override {
        StaticQuelmoBinding::Request(handle, route, msg, requestId, timeout);
    }
    QuelmoClientState State(QuelmoClientHandle handle) override { return StaticQuelmoBinding::State(handle); }
    // Throws QuelmoClientNotFoundException for a handle that is not in the table, which covers
    // null and a second call with the same handle.
    void Dispose(QuelmoClientHandle handle) override { StaticQuelmoBinding::Dispose(handle); }
    ProtobufSerializer::SerializationFormat ClientSerializer(QuelmoClientHandle handle) override {
        return StaticQuelmoBinding::ClientSerializer(handle);
    }
};

}  // namespace Quelmo
