/*
 * Runs one native client through a binding and matches its answers to the callers' callbacks. A
 * request takes a number, stores its callbacks in the event manager under it and then sends the
 * encoded bytes; the binding later calls back with the same number. Pushes travel the same way but
 * are matched by route. Decoders work in two stages: they first turn bytes into a deferred
 * delivery, where errors are caught, and the delivery then runs outside that try block.
 */
#include "Runtime/Services/Quelmo/QuelmoClient.h"

#include <exception>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "Runtime/Services/Quelmo/QuelmoBinding.h"
#include "engine/log/Log.h"

namespace Quelmo {

namespace {

std::string HandleText(QuelmoClientHandle handle) {
    return std::to_string(reinterpret_cast<uintptr_t>(handle));
}

}  // namespace

std::shared_ptr<QuelmoClient> QuelmoClient::Create(bool enableReconnect, std::optional<std::string> certificateName,
                                                   int32_t connectionTimeout,
                                                   std::shared_ptr<IQuelmoQueueDispatcher> queueDispatcher,
                                                   std::shared_ptr<IQuelmoBinding> binding) {
    // The constructor is private, so make_shared cannot reach it and plain new is used.
    std::shared_ptr<QuelmoClient> client(new QuelmoClient(binding ? std::move(binding) : std::make_shared<QuelmoBinding>()));
    // The binding's dispatcher is process-wide: the client made last decides for all clients.
    client->binding->QueueDispatcher(queueDispatcher ? std::move(queueDispatcher) : MainQueueDispatcher::Instance());
    // Init must wait until the shared_ptr owns the object, because it calls shared_from_this,
    // which would throw bad_weak_ptr inside the constructor.
    client->Init(enableReconnect, certificateName, connectionTimeout);
    return client;
}

QuelmoClient::QuelmoClient(std::shared_ptr<IQuelmoBinding> binding) : binding(std::move(binding)) {}

QuelmoClient::~QuelmoClient() { Dispose(); }

void QuelmoClient::Init(bool enableReconnect, const std::optional<std::string>& certificateName, int32_t connectionTimeout) {
    serializerFactory = std::make_shared<SerializerFactory>();
    eventManager = std::make_unique<EventManager>();
    // TLS always: the handshake carries the account id and security token.
    handle = binding->CreateClient(true, false, enableReconnect, connectionTimeout, shared_from_this());
    if (certificateName && !certificateName->empty()) binding->SetCertificateName(*certificateName);
}

engine::Subscription QuelmoClient::AddNetWorkStateChanged(NetWorkStateHandler handler) {
    return netWorkStateChanged.Subscribe(std::move(handler));
}

QuelmoClientState QuelmoClient::State() { return binding->State(handle); }

void QuelmoClient::Connect(const std::string& host, int32_t port, const std::map<std::string, std::string>& handshakeOpts) {
    // Starting from an explicit object makes an empty map come out as "{}"; a default-constructed
    // JSON value would give "null".
    nlohmann::ordered_json options = nlohmann::ordered_json::object();
    for (const auto& [key, value] : handshakeOpts) options[key] = value;
    binding->Connect(handle, host, port, options.dump());
}

std::shared_ptr<IQuelmoSerializer> QuelmoClient::SerializerFor(bool protobuf) {
    // The format is asked of the native client on each call, so protobuf traffic needs a live
    // handle. Plain objects do not depend on it.
    if (protobuf) return serializerFactory->CreateProtobufSerializer(binding->ClientSerializer(handle));
    return serializerFactory->CreateJsonSerializer();
}

void QuelmoClient::Request(const std::string& route, const QuelmoMessage& msg, ResponseDecoder success,
                           RequestErrorCallback error, int32_t timeout) {
    const bool protobuf = std::holds_alternative<std::shared_ptr<const google::protobuf::Message>>(msg);
    std::shared_ptr<IQuelmoSerializer> serializer = SerializerFor(protobuf);
    // The increment comes first, so a new client's first request has id 1 and the second id 2.
    const uint32_t id = ++lastRequestId;

    EventManager::SuccessCallback onResponse;
    if (success) {
        // The lambda keeps the serializer that encodes this request, so the reply is decoded with
        // the same one even if the factory is replaced meanwhile. The error callback is copied,
        // since it is also registered below.
        onResponse = [serializer, success = std::move(success), error, route, id](const std::string& bytes) {
            DecodedReply deliver;
            try {
                deliver = success(bytes, *serializer);
            } catch (const std::exception& e) {
                // A reply that does not decode still ends the request, through its error path.
                engine::Log::Error("QuelmoClient could not decode the response to request {0} on route '{1}': {2}", id,
                                   route, e.what());
                if (error) error(QuelmoError("QLM-LIB-INT", "Failed to decode response"));
                return;
            }
            // Delivery is outside the try block, so an exception from the caller's own handler is
            // not reported as a decoding failure.
            if (deliver) deliver();
        };
    }
    // Registration must come before sending: when the library refuses a request, the static
    // binding calls OnRequestError before its Request returns, and the callback has to be found
    // then.
    eventManager->AddCallback(id, std::move(onResponse), error);

    std::optional<std::string> bytes;
    try {
        bytes = serializer->Encode(msg);
        binding->Request(handle, route, bytes, id, timeout);
    } catch (...) {
        // Nothing was sent: the callbacks would otherwise wait until the client is disposed.
        eventManager->RemoveCallback(id);
        throw;
    }
}

void QuelmoClient::OnRoute(const std::string& route, bool protobufPush, ResponseDecoder callback) {
    if (!callback) return;
    // The serializer is chosen once, at subscription, and then serves each push on this route.
    std::shared_ptr<IQuelmoSerializer> serializer = SerializerFor(protobufPush);
    eventManager->AddOnRoute(route, [serializer, callback = std::move(callback), route](const std::string& bytes) {
        DecodedReply deliver;
        try {
            deliver = callback(bytes, *serializer);
        } catch (const std::exception& e) {
            // A push has no request to fail, so a bad one is logged and dropped while the
            // subscription stays in place.
            engine::Log::Error("QuelmoClient could not decode a push on route '{0}': {1}", route, e.what());
            return;
        }
        if (deliver) deliver();
    });
}

void QuelmoClient::OffRoute(const std::string& route) { eventManager->RemoveRoute(route); }

void QuelmoClient::Disconnect() { binding->Disconnect(handle); }

void QuelmoClient::Dispose() {
    engine::Log::Info("QuelmoClient Disposed {0}", HandleText(handle));
    if (disposed) return;
    // Set before anything is torn down, so a nested call, or the destructor after an explicit
    // Dispose, stops at the check above.
    disposed = true;
    if (eventManager) eventManager->Dispose();
    lastRequestId = 0;
    if (handle) {
        const QuelmoClientHandle closing = handle;
        // The member is cleared before the native calls, so code that runs during closing sees a
        // null handle and not one that is about to be destroyed.
        handle = nullptr;
        // The destructor also comes through here, and an exception leaving a destructor would end
        // the process.
        try {
            binding->Disconnect(closing);
            binding->Dispose(closing);
        } catch (const std::exception& e) {
            engine::Log::Error("QuelmoClient could not close native client {0}: {1}", HandleText(closing), e.what());
        }
    }
}

void QuelmoClient::OnRequestResponse(uint32_t requestId, const std::string& body) {
    if (eventManager) eventManager->InvokeResponse(requestId, body);
}

void QuelmoClient::OnRequestError(uint32_t requestId, const QuelmoError& error) {
    if (eventManager) eventManager->InvokeError(requestId, error);
}

// Only the subscribers are told. Open requests are not ended here; they finish through
// OnRequestResponse or OnRequestError.
void QuelmoClient::OnNetworkEvent(QuelmoNetWorkState state, const std::optional<NetworkError>& error) {
    netWorkStateChanged.Raise(state, error);
}

void QuelmoClient::OnUserDefinedPush(const std::string& route, const std::string& body) {
    if (eventManager) eventManager->InvokePush(route, body);
}

}  // namespace Quelmo
