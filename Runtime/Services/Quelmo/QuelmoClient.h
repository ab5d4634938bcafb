#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Services/Quelmo/EventManager.h"
#include "Runtime/Services/Quelmo/IQuelmoBinding.h"
#include "Runtime/Services/Quelmo/IQuelmoClient.h"
#include "Runtime/Services/Quelmo/IQuelmoListener.h"
#include "Runtime/Services/Quelmo/SerializerFactory.h"

namespace Quelmo {

// One native game-server client: connecting with handshake options, numbered requests with
// their callbacks, push subscriptions by route and the network-state event. Used on the main
// thread; the binding's dispatcher brings the library's callbacks there.
class QuelmoClient : public IQuelmoClient,
                     public IQuelmoListener,
                     public std::enable_shared_from_this<QuelmoClient> {
public:
    // The binding holds the client weakly as its listener, so a client lives in a shared_ptr.
    // With no dispatcher the process-wide MainQueueDispatcher serves; with no binding a new
    // QuelmoBinding. Creating the native client may throw QuelmoException.
    static std::shared_ptr<QuelmoClient> Create(bool enableReconnect, std::optional<std::string> certificateName,
                                                int32_t connectionTimeout,
                                                std::shared_ptr<IQuelmoQueueDispatcher> queueDispatcher = nullptr,
                                                std::shared_ptr<IQuelmoBinding> binding = nullptr);
    ~QuelmoClient() override;
    QuelmoClient(const QuelmoClient&) = delete;
    QuelmoClient& operator=(const QuelmoClient&) = delete;

    using IQuelmoClient::OnRoute;
    using IQuelmoClient::Request;

    engine::Subscription AddNetWorkStateChanged(NetWorkStateHandler handler) override;
    QuelmoClientState State() override;
    void Connect(const std::string& host, int32_t port, const std::map<std::string, std::string>& handshakeOpts) override;
    void Request(const std::string& route, const QuelmoMessage& msg, ResponseDecoder success,
                 RequestErrorCallback error, int32_t timeout) override;
    void OnRoute(const std::string& route, bool protobufPush, ResponseDecoder callback) override;
    void OffRoute(const std::string& route) override;
    void Disconnect() override;
    void Dispose() override;

    void OnRequestResponse(uint32_t requestId, const std::string& body) override;
    void OnRequestError(uint32_t requestId, const QuelmoError& error) override;
    void OnNetworkEvent(QuelmoNetWorkState state, const std::optional<NetworkError>& error) override;
    void OnUserDefinedPush(const std::string& route, const std::string& body) override;

    std::shared_ptr<ISerializerFactory> GetSerializerFactory() const { return serializerFactory; }
    void SetSerializerFactory(std::shared_ptr<ISerializerFactory> factory) { serializerFactory = std::move(factory); }

    QuelmoClientHandle Handle() const { return handle; }
    uint32_t LastRequestId() const { return lastRequestId; }

private:
    QuelmoClient(std::shared_ptr<IQuelmoBinding> binding);
    void Init(bool enableReconnect, const std::optional<std::string>& certificateName, int32_t connectionTimeout);
    std::shared_ptr<IQuelmoSerializer> SerializerFor(bool protobuf);

    engine::Event<QuelmoNetWorkState, std::optional<NetworkError>> netWorkStateChanged;
    std::shared_ptr<ISerializerFactory> serializerFactory;
    QuelmoClientHandle handle = nullptr;
    std::unique_ptr<EventManager> eventManager;
    bool disposed = false;
    uint32_t lastRequestId = 0;
    std::shared_ptr<IQuelmoBinding> binding;
};

}  // namespace Quelmo
