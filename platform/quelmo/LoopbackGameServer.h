#pragma once

// An in-process game server behind the client library. Clients reach it with qc_client_connect
// on its host and port; handlers run on the library thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "platform/quelmo/QuelmoNative.h"

namespace platform::quelmo {

using Metadata = std::map<std::string, std::string>;

// Thrown by a handler to fail its request with a server error (code -12 and a payload).
class RouteError : public std::runtime_error {
public:
    RouteError(std::string code, std::string msg, Metadata metadata = {})
        : std::runtime_error(code + ": " + msg), code(std::move(code)), msg(std::move(msg)),
          metadata(std::move(metadata)) {}
    std::string code;
    std::string msg;
    Metadata metadata;
};

struct CapturedRequest {
    qc_client_t* client = nullptr;
    std::string route;
    std::string body;
    uint32_t requestId = 0;
    int32_t timeout = 0;
    std::string serializer;
};

struct CapturedHandshake {
    qc_client_t* client = nullptr;
    std::string json;
};

// The -12 payload: binary protos.Error, or {"code":…,"msg":…[,"metadata":{…}]} for "json".
std::string EncodeServerError(const std::string& serializer, const std::string& code, const std::string& msg,
                              const Metadata& metadata);

class LoopbackGameServer {
public:
    // Raw handler: request body in, reply body out; may throw RouteError.
    using RawHandler = std::function<std::string(const std::string& body, const std::string& serializer)>;

    // Port 0 takes a free port of the in-process address space (see Port()).
    explicit LoopbackGameServer(std::string host = "127.0.0.1", int32_t port = 0);
    // Connected clients lose their connection (event 6).
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    const std::string& Host() const { return host; }
    int32_t Port() const { return port; }

    void OnRaw(const std::string& route, RawHandler handler);
    void OnRaw(const std::string& route, std::function<std::string(const std::string& body)> handler);
    // Typed handler over protobuf messages in the client's format: binary, or proto3 JSON for a
    // "json" client (which needs full messages, not lite ones).
    template <class Req, class Resp>
    void On(const std::string& route, std::function<Resp(const Req&)> handler);
    // Every request on the route fails with this server error.
    void Fail(const std::string& route, std::string code, std::string msg, Metadata metadata = {});
    // Every request on the route fails with a library result code other than -12 (no payload).
    void FailWithCode(const std::string& route, int32_t rc);
    void Remove(const std::string& route);

    // Reply timing per route. Delayed replies go after the delay (on the library's clock) or at
    // DeliverNow; held ones only at DeliverNow; never-answered ones stay pending until the
    // connection ends.
    void Delay(const std::string& route, std::chrono::milliseconds delay);
    void Hold(const std::string& route);
    void NeverAnswer(const std::string& route);
    void AnswerAtOnce(const std::string& route);
    // While set, connects stay connecting (handshake captured) until DeliverNow accepts them or
    // the client's connect timeout (seconds, if > 0) fails them with event 3.
    void HoldConnects(bool hold);
    // Sends every delayed and held reply and accepts every held connect now; returns how many.
    size_t DeliverNow();

    // While set, qc_binding_binary_request returns QC_RC_SEND_REFUSED for this server's clients.
    void RefuseSends(bool refuse);
    // Every connect from now on fails with this event (2 or 3) and texts; AcceptConnects undoes it.
    void RejectConnects(int32_t event, std::string first, std::string second);
    void AcceptConnects();

    // To every connected client.
    void Push(const std::string& route, const std::string& bytes);
    void Push(const std::string& route, const google::protobuf::Message& message);
    void Kick();                                              // event 5
    void Drop(const std::string& first, const std::string& second);        // event 6 with texts
    void RaiseError(const std::string& first, const std::string& second);  // event 7 with texts

    std::vector<CapturedHandshake> Handshakes() const;
    nlohmann::json LastHandshake() const;  // null before any connect
    std::vector<CapturedRequest> Requests() const;
    std::vector<CapturedRequest> Requests(const std::string& route) const;
    void ClearCaptures();
    // Whether requests are captured (on by default). Off, the request log stays as it is, so a
    // long run of requests does not grow it; WaitForRequests then waits for nothing new.
    void CaptureRequests(bool capture);
    size_t ConnectedClients() const;
    // Bounded waits on the library thread's progress.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
    bool WaitForConnections(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    struct State;

private:
    std::string host;
    int32_t port;
    std::shared_ptr<State> state;
};

template <class Req, class Resp>
void LoopbackGameServer::On(const std::string& route, std::function<Resp(const Req&)> handler) {
    static_assert(std::is_base_of_v<google::protobuf::MessageLite, Req>, "Req must be a protobuf message");
    static_assert(std::is_base_of_v<google::protobuf::MessageLite, Resp>, "Resp must be a protobuf message");
    OnRaw(route, RawHandler([route, handler = std::move(handler)](const std::string& body,
                                                                  const std::string& serializer) {
        Req request;
        bool decoded = false;
        if (serializer == "json") {
            if constexpr (std::is_base_of_v<google::protobuf::Message, Req>) {
                google::protobuf::util::JsonParseOptions options;
                options.ignore_unknown_fields = true;
                decoded = google::protobuf::util::JsonStringToMessage(body, &request, options).ok();
            }
        } else {
            decoded = request.ParseFromString(body);
        }
        if (!decoded)
            throw RouteError("LOOPBACK-BAD-REQUEST", "cannot decode the request on route " + route);
        Resp response = handler(request);
        std::string out;
        if (serializer == "json") {
            if constexpr (std::is_base_of_v<google::protobuf::Message, Resp>) {
                google::protobuf::util::JsonPrintOptions options;
                options.always_print_primitive_fields = true;
                (void)google::protobuf::util::MessageToJsonString(response, &out, options);
            } else {
                throw RouteError("LOOPBACK-BAD-RESPONSE", "a lite message has no JSON form");
            }
        } else {
            out = response.SerializeAsString();
        }
        return out;
    }));
}

}  // namespace platform::quelmo
