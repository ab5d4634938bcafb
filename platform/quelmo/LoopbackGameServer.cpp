#include "platform/quelmo/LoopbackGameServer.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>

#include "platform/quelmo/QuelmoCore.h"
#include "quelmo/error.pb.h"

namespace platform::quelmo {

namespace {

enum class ReplyMode { AtOnce, Delayed, Held, Never };

struct RouteTiming {
    ReplyMode mode = ReplyMode::AtOnce;
    std::chrono::milliseconds delay{0};
};

struct RouteAnswer {
    LoopbackGameServer::RawHandler handler;
    std::optional<RouteError> failure;
    std::optional<int32_t> failCode;
};

struct Deferred {
    uint64_t client = 0;
    uint64_t seq = 0;
    Outcome outcome;
};

std::atomic<int32_t> nextFreePort{40000};

}  // namespace

std::string EncodeServerError(const std::string& serializer, const std::string& code, const std::string& msg,
                              const Metadata& metadata) {
    if (serializer == "json") {
        nlohmann::ordered_json json;
        json["code"] = code;
        json["msg"] = msg;
        if (!metadata.empty())
            json["metadata"] = metadata;
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    protos::Error error;
    error.set_code(code);
    error.set_msg(msg);
    for (const auto& [key, value] : metadata)
        (*error.mutable_metadata())[key] = value;
    return error.SerializeAsString();
}

struct LoopbackGameServer::State : ServerEndpoint, std::enable_shared_from_this<LoopbackGameServer::State> {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, RouteAnswer> answers;
    std::map<std::string, RouteTiming> timings;
    std::set<uint64_t> connected;
    std::vector<CapturedHandshake> handshakes;
    std::vector<CapturedRequest> requests;
    std::map<uint64_t, Deferred> deferred;
    uint64_t nextToken = 1;
    std::optional<ConnectRejection> rejection;
    bool holdConnects = false;
    bool captureRequests = true;
    std::set<uint64_t> heldConnects;
    std::atomic<bool> refuse{false};

    ConnectAnswer Connect(uint64_t client, const std::string& handshake) override {
        std::lock_guard lock(mutex);
        handshakes.push_back({ToHandle(client), handshake});
        changed.notify_all();
        if (rejection)
            return ConnectAnswer{ConnectAnswer::Reject, *rejection};
        if (holdConnects) {
            heldConnects.insert(client);
            return ConnectAnswer{ConnectAnswer::Hold, {}};
        }
        connected.insert(client);
        return ConnectAnswer{};
    }

    void HeldConnectAccepted(uint64_t client) override {
        std::lock_guard lock(mutex);
        connected.insert(client);
        changed.notify_all();
    }

    void Request(uint64_t client, uint64_t seq, IncomingRequest request) override {
        RouteAnswer answer;
        RouteTiming timing;
        {
            std::lock_guard lock(mutex);
            if (captureRequests)
                requests.push_back({ToHandle(client), request.route, request.body, request.requestId, request.timeout,
                                    request.serializer});
            changed.notify_all();
            auto found = answers.find(request.route);
            if (found != answers.end())
                answer = found->second;
            auto time = timings.find(request.route);
            if (time != timings.end())
                timing = time->second;
        }
        Outcome outcome = Answer(answer, request);
        switch (timing.mode) {
            case ReplyMode::AtOnce:
                Core::Get().Complete(client, seq, std::move(outcome));
                break;
            case ReplyMode::Delayed: {
                uint64_t token = Defer(client, seq, std::move(outcome));
                std::weak_ptr<State> weak = shared_from_this();
                Core::Get().PostAfter(timing.delay, [weak, token] {
                    if (auto self = weak.lock())
                        self->Release(token);
                });
                break;
            }
            case ReplyMode::Held:
                Defer(client, seq, std::move(outcome));
                break;
            case ReplyMode::Never:
                break;
        }
    }

    static Outcome Answer(const RouteAnswer& answer, const IncomingRequest& request) {
        if (answer.failCode)
            return Outcome{*answer.failCode, {}};
        if (answer.failure) {
            return Outcome{QC_RC_SERVER_ERROR, EncodeServerError(request.serializer, answer.failure->code,
                                                                 answer.failure->msg, answer.failure->metadata)};
        }
        if (!answer.handler)
            return Outcome{QC_RC_INVALID_ROUTE, {}};
        try {
            return Outcome{QC_RC_OK, answer.handler(request.body, request.serializer)};
        } catch (const RouteError& e) {
            return Outcome{QC_RC_SERVER_ERROR, EncodeServerError(request.serializer, e.code, e.msg, e.metadata)};
        } catch (const std::exception& e) {
            return Outcome{QC_RC_SERVER_ERROR,
                           EncodeServerError(request.serializer, "LOOPBACK-HANDLER-FAILED", e.what(), {})};
        }
    }

    // A client gone while its reply was being made (ClientGone has run) is owed nothing, so the
    // reply is not kept; its token then releases nothing.
    uint64_t Defer(uint64_t client, uint64_t seq, Outcome outcome) {
        std::lock_guard lock(mutex);
        uint64_t token = nextToken++;
        if (!connected.contains(client))
            return token;
        deferred.emplace(token, Deferred{client, seq, std::move(outcome)});
        return token;
    }

    void Release(uint64_t token) {
        std::optional<Deferred> reply;
        {
            std::lock_guard lock(mutex);
            auto found = deferred.find(token);
            if (found == deferred.end())
                return;
            reply = std::move(found->second);
            deferred.erase(found);
        }
        Core::Get().Complete(reply->client, reply->seq, std::move(reply->outcome));
    }

    void ClientGone(uint64_t client) override {
        std::lock_guard lock(mutex);
        connected.erase(client);
        heldConnects.erase(client);
        std::erase_if(deferred, [client](const auto& entry) { return entry.second.client == client; });
        changed.notify_all();
    }

    bool RefusesSends() const override { return refuse; }

    std::vector<uint64_t> Connected() const {
        std::lock_guard lock(mutex);
        return {connected.begin(), connected.end()};
    }
};

LoopbackGameServer::LoopbackGameServer(std::string host, int32_t port)
    : host(std::move(host)), port(port), state(std::make_shared<State>()) {
    if (this->port != 0) {
        if (!Core::Get().RegisterServer(this->host + ":" + std::to_string(this->port), state))
            throw std::runtime_error("address in use: " + this->host + ":" + std::to_string(this->port));
        return;
    }
    do {
        this->port = nextFreePort++;
    } while (!Core::Get().RegisterServer(this->host + ":" + std::to_string(this->port), state));
}

LoopbackGameServer::~LoopbackGameServer() {
    Core::Get().UnregisterServer(host + ":" + std::to_string(port));
    for (uint64_t client : state->Connected())
        Core::Get().EndConnection(client, QC_EV_CONNECTION_LOST, std::string("connection lost"),
                                  std::string("server stopped"));
}

void LoopbackGameServer::OnRaw(const std::string& route, RawHandler handler) {
    std::lock_guard lock(state->mutex);
    state->answers[route] = RouteAnswer{std::move(handler), std::nullopt, std::nullopt};
}

void LoopbackGameServer::OnRaw(const std::string& route, std::function<std::string(const std::string&)> handler) {
    OnRaw(route, RawHandler([handler = std::move(handler)](const std::string& body, const std::string&) {
        return handler(body);
    }));
}

void LoopbackGameServer::Fail(const std::string& route, std::string code, std::string msg, Metadata metadata) {
    std::lock_guard lock(state->mutex);
    state->answers[route] = RouteAnswer{{}, RouteError(std::move(code), std::move(msg), std::move(metadata)), {}};
}

void LoopbackGameServer::FailWithCode(const std::string& route, int32_t rc) {
    std::lock_guard lock(state->mutex);
    state->answers[route] = RouteAnswer{{}, std::nullopt, rc};
}

void LoopbackGameServer::Remove(const std::string& route) {
    std::lock_guard lock(state->mutex);
    state->answers.erase(route);
    state->timings.erase(route);
}

void LoopbackGameServer::Delay(const std::string& route, std::chrono::milliseconds delay) {
    std::lock_guard lock(state->mutex);
    state->timings[route] = RouteTiming{ReplyMode::Delayed, delay};
}

void LoopbackGameServer::Hold(const std::string& route) {
    std::lock_guard lock(state->mutex);
    state->timings[route] = RouteTiming{ReplyMode::Held, {}};
}

void LoopbackGameServer::NeverAnswer(const std::string& route) {
    std::lock_guard lock(state->mutex);
    state->timings[route] = RouteTiming{ReplyMode::Never, {}};
}

void LoopbackGameServer::AnswerAtOnce(const std::string& route) {
    std::lock_guard lock(state->mutex);
    state->timings.erase(route);
}

size_t LoopbackGameServer::DeliverNow() {
    std::map<uint64_t, Deferred> replies;
    std::set<uint64_t> connects;
    {
        std::lock_guard lock(state->mutex);
        replies.swap(state->deferred);
        connects.swap(state->heldConnects);
    }
    for (uint64_t client : connects)
        Core::Get().AcceptHeldConnect(client);
    for (auto& [token, reply] : replies)
        Core::Get().Complete(reply.client, reply.seq, std::move(reply.outcome));
    return replies.size() + connects.size();
}

void LoopbackGameServer::HoldConnects(bool hold) {
    std::lock_guard lock(state->mutex);
    state->holdConnects = hold;
}

void LoopbackGameServer::RefuseSends(bool refuse) { state->refuse = refuse; }

void LoopbackGameServer::RejectConnects(int32_t event, std::string first, std::string second) {
    std::lock_guard lock(state->mutex);
    state->rejection = ConnectRejection{event, std::move(first), std::move(second)};
}

void LoopbackGameServer::AcceptConnects() {
    std::lock_guard lock(state->mutex);
    state->rejection.reset();
}

void LoopbackGameServer::Push(const std::string& route, const std::string& bytes) {
    for (uint64_t client : state->Connected())
        Core::Get().Push(client, route, bytes);
}

void LoopbackGameServer::Push(const std::string& route, const google::protobuf::Message& message) {
    for (uint64_t client : state->Connected()) {
        std::string bytes;
        if (Core::Get().ClientSerializer(client) == "json") {
            google::protobuf::util::JsonPrintOptions options;
            options.always_print_primitive_fields = true;
            (void)google::protobuf::util::MessageToJsonString(message, &bytes, options);
        } else {
            bytes = message.SerializeAsString();
        }
        Core::Get().Push(client, route, std::move(bytes));
    }
}

void LoopbackGameServer::Kick() {
    for (uint64_t client : state->Connected())
        Core::Get().EndConnection(client, QC_EV_KICKED, std::nullopt, std::nullopt);
}

void LoopbackGameServer::Drop(const std::string& first, const std::string& second) {
    for (uint64_t client : state->Connected())
        Core::Get().EndConnection(client, QC_EV_CONNECTION_LOST, first, second);
}

void LoopbackGameServer::RaiseError(const std::string& first, const std::string& second) {
    for (uint64_t client : state->Connected())
        Core::Get().RaiseEvent(client, QC_EV_PROTOCOL_ERROR, first, second);
}

std::vector<CapturedHandshake> LoopbackGameServer::Handshakes() const {
    std::lock_guard lock(state->mutex);
    return state->handshakes;
}

nlohmann::json LoopbackGameServer::LastHandshake() const {
    std::lock_guard lock(state->mutex);
    if (state->handshakes.empty())
        return nullptr;
    return nlohmann::json::parse(state->handshakes.back().json, nullptr, false);
}

std::vector<CapturedRequest> LoopbackGameServer::Requests() const {
    std::lock_guard lock(state->mutex);
    return state->requests;
}

std::vector<CapturedRequest> LoopbackGameServer::Requests(const std::string& route) const {
    std::lock_guard lock(state->mutex);
    std::vector<CapturedRequest> out;
    for (const auto& request : state->requests) {
        if (request.route == route)
            out.push_back(request);
    }
    return out;
}

void LoopbackGameServer::ClearCaptures() {
    std::lock_guard lock(state->mutex);
    state->requests.clear();
    state->handshakes.clear();
}

void LoopbackGameServer::CaptureRequests(bool capture) {
    std::lock_guard lock(state->mutex);
    state->captureRequests = capture;
}

size_t LoopbackGameServer::ConnectedClients() const {
    std::lock_guard lock(state->mutex);
    return state->connected.size();
}

bool LoopbackGameServer::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, limit, [&] { return state->requests.size() >= count; });
}

bool LoopbackGameServer::WaitForConnections(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, limit, [&] { return state->connected.size() >= count; });
}

}  // namespace platform::quelmo
