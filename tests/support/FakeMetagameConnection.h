/*
 * Plays the server for code that talks over a metagame connection. Each Request is appended to
 * `sent` with its callbacks, and the test settles it later by index; the reply and fail methods
 * all go through Take, which marks the entry answered before a callback runs. Pushes take a
 * separate path, matched by route against `subscriptions`. Connect and Disconnect set a flag and
 * record the call but raise no event, so a test that needs one raises it through the event's
 * accessor.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "Runtime/Services/Quelmo/ProtobufSerializer.h"

// A game-server connection that keeps every independent request it is handed; the test answers
// each one with a reply message or fails it with an error message. Answers run inline, on the
// test's (main) thread.
class FakeMetagameConnection : public Orvane::Platform::Metagame::IMetagameConnection {
public:
    // Known by its index in `sent`. The class never erases entries, so an index stays good however
    // many other requests are sent or answered.
    struct Sent {
        std::string route;
        Quelmo::QuelmoMessage parameters;
        // Decoding and delivery are two steps: calling this with bytes and a serializer decodes
        // them and returns a callable, and nothing is delivered until that callable is run.
        Quelmo::ResponseDecoder success;
        std::function<void(const Orvane::Platform::ExceptionPtr&)> failure;
        bool answered = false;

        // The request's message as sent; null when it carried none.
        const google::protobuf::Message* Message() const {
            // Null comes back both when the variant holds another alternative and when it holds an
            // empty shared_ptr. The raw pointer is still owned by `parameters`, so don't keep it
            // longer than that.
            const auto* body = std::get_if<std::shared_ptr<const google::protobuf::Message>>(&parameters);
            return body ? body->get() : nullptr;
        }
        // The request parsed as T (its bytes re-read, so any message type of the same wire form fits).
        template <class T>
        T As() const {
            T value;
            // Without a message the result is a default T, which looks the same as a request whose
            // fields are all unset; check Message() where the difference matters.
            if (const auto* body = Message()) value.ParseFromString(body->SerializeAsString());
            return value;
        }
        std::string Bytes() const {
            const auto* body = Message();
            return body ? body->SerializeAsString() : std::string();
        }
    };

    using IMetagameConnection::QueueRequest;
    using IMetagameConnection::Request;
    using IMetagameConnection::Subscribe;

    bool IsConnected() override { return connected; }
    engine::Event<>& OnConnected() override { return connectedEvent; }
    engine::Event<>& OnReconnected() override { return reconnectedEvent; }
    engine::Event<>& OnKicked() override { return kickedEvent; }
    engine::Event<Orvane::Platform::Metagame::MetagameConnectionErrorPtr>& OnDisconnected() override {
        return disconnectedEvent;
    }
    engine::Event<Orvane::Platform::Metagame::MetagameConnectionErrorPtr>& OnFailedToConnect() override {
        return failedToConnectEvent;
    }

    // The token is ignored and the returned task is already complete, so code awaiting it goes on
    // with a success.
    engine::Task<Orvane::Platform::Result<void>> Connect(engine::CancellationToken) override {
        ++connects;
        connected = true;
        return engine::FromResult(Orvane::Platform::Result<void>::Success());
    }
    void Disconnect(bool isForceful) override {
        disconnects.push_back(isForceful);
        connected = false;
    }

    void Request(const std::string& route, const Quelmo::QuelmoMessage& parameters, Quelmo::ResponseDecoder success,
                 std::function<void(const Orvane::Platform::ExceptionPtr&)> failure) override {
        // `answered` is left out of the braces and keeps its default of false. The request is
        // stored even while `connected` is false.
        sent.push_back({route, parameters, std::move(success), std::move(failure)});
    }
    Orvane::Platform::Metagame::QueuedRequestMetadata QueueRequest(
        const std::string&, std::function<Quelmo::QuelmoMessage()>, Orvane::Platform::Metagame::QueuedRequestOptions,
        Quelmo::ResponseDecoder, std::function<void(const Orvane::Platform::ExceptionPtr&)>,
        std::function<void()>) override {
        // Throws at the call, so code that starts using the queue is noticed at once instead of
        // waiting for an answer that cannot come.
        throw std::logic_error("the game sends no queued requests");
    }
    void CancelQueuedRequest(std::int32_t) override {}
    std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnectionQueueServerErrorHandler> QueueServerErrorHandler()
        const override {
        return queueHandler;
    }
    void QueueServerErrorHandler(
        std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnectionQueueServerErrorHandler> handler) override {
        queueHandler = std::move(handler);
    }
    void Subscribe(const std::string& route, bool, Quelmo::ResponseDecoder callback) override {
        // Nothing is replaced: subscribing twice to one route keeps both callbacks, and a push
        // reaches them in the order they were added.
        subscriptions.push_back({route, std::move(callback)});
    }
    void ClearRouteSubscriptions(const std::string& route) override {
        std::erase_if(subscriptions, [&](const auto& s) { return s.first == route; });
    }
    void ClearAllSubscriptions() override { subscriptions.clear(); }
    void Dispose() override { ++disposals; }

    // The server's side. Each request is answered at most once.
    void Reply(std::size_t index, const google::protobuf::Message& reply) {
        Sent& request = Take(index);
        auto deliver = request.success(reply.SerializeAsString(), serializer);
        // Delivery may send another request, which can grow `sent` and leave `request` dangling,
        // so `request` must not be used from here on.
        if (deliver) deliver();
    }
    // Replies with an empty message of the expected type.
    void ReplyEmpty(std::size_t index) {
        Sent& request = Take(index);
        // An empty string is the wire form of a protobuf message with no field set, so the test
        // need not name the reply type.
        auto deliver = request.success(std::string(), serializer);
        if (deliver) deliver();
    }
    // Replies with the bytes as they came off the wire. As the client library does, a reply that
    // does not decode as the expected type ends the request through its failure callback.
    void ReplyBytes(std::size_t index, const std::string& bytes) {
        Sent& request = Take(index);
        Quelmo::DecodedReply deliver;
        try {
            // Only the decoding is inside the try. An exception thrown while delivering is the
            // receiver's own and goes on to the test instead of being turned into a failed
            // request.
            deliver = request.success(bytes, serializer);
        } catch (const std::exception& e) {
            if (request.failure)
                request.failure(Orvane::Platform::MakeException<Orvane::Platform::Exception>(e.what()));
            return;
        }
        if (deliver) deliver();
    }
    void Fail(std::size_t index, const std::string& message) {
        // Wraps the text in the base Exception type; use the other overload when the code under
        // test tells error types apart.
        Fail(index, Orvane::Platform::MakeException<Orvane::Platform::Exception>(message));
    }
    void Fail(std::size_t index, Orvane::Platform::ExceptionPtr error) {
        Sent& request = Take(index);
        if (request.failure) request.failure(error);
    }
    // Answers the oldest unanswered request (the last one with `Latest`).
    void ReplyNext(const google::protobuf::Message& reply) { Reply(NextIndex(), reply); }
    void FailNext(const std::string& message) { Fail(NextIndex(), message); }
    std::size_t Latest() const {
        if (sent.empty()) throw std::out_of_range("no request was sent");
        // This request may already be answered, and then passing its index to Reply or Fail
        // throws.
        return sent.size() - 1;
    }
    void Push(const std::string& route, const google::protobuf::Message& message) {
        for (auto& [r, callback] : subscriptions)
            if (r == route) callback(message.SerializeAsString(), serializer)();
    }
    // A push of raw bytes; one that does not decode is dropped, as the client library drops it.
    void PushBytes(const std::string& route, const std::string& bytes) {
        for (auto& [r, callback] : subscriptions) {
            if (r != route) continue;
            Quelmo::DecodedReply deliver;
            try {
                deliver = callback(bytes, serializer);
            } catch (const std::exception&) {
                // Skips this subscriber only; bytes that one callback cannot decode may still suit
                // another on the same route.
                continue;
            }
            if (deliver) deliver();
        }
    }

    // The routes sent, in order.
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& s : sent) routes.push_back(s.route);
        return routes;
    }
    std::size_t Pending() const {
        std::size_t n = 0;
        for (const auto& s : sent) n += s.answered ? 0 : 1;
        return n;
    }

    // Starts true, so the code under test sees a live connection without calling Connect.
    bool connected = true;
    int connects = 0;
    int disposals = 0;
    // One entry for each Disconnect, holding its `isForceful` argument.
    std::vector<bool> disconnects;
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, Quelmo::ResponseDecoder>> subscriptions;

private:
    Sent& Take(std::size_t index) {
        // at() throws std::out_of_range for an index that was never sent, so a wrong index in a
        // test shows up here.
        Sent& request = sent.at(index);
        if (request.answered) throw std::logic_error("request " + std::to_string(index) + " was already answered");
        // Set before any callback runs, so a callback that tries to answer the same request again
        // gets the logic_error. It also stays set when decoding throws.
        request.answered = true;
        return request;
    }
    std::size_t NextIndex() const {
        // Scans from the front, so gaps are found: with requests 0 and 2 answered and 1 open, the
        // result is 1.
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (!sent[i].answered) return i;
        throw std::out_of_range("no unanswered request");
    }

    Quelmo::ProtobufSerializer serializer{Quelmo::ProtobufSerializer::SerializationFormat::Protobuf};
    engine::Event<> connectedEvent;
    engine::Event<> reconnectedEvent;
    engine::Event<> kickedEvent;
    engine::Event<Orvane::Platform::Metagame::MetagameConnectionErrorPtr> disconnectedEvent;
    engine::Event<Orvane::Platform::Metagame::MetagameConnectionErrorPtr> failedToConnectEvent;
    std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnectionQueueServerErrorHandler> queueHandler;
};
