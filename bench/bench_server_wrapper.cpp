// Cost of the game's server gateway per call: the route build, and a whole call from ServerCall
// to the success callback with the reply parsed, against an in-process connection.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "Runtime/Services/Quelmo/ProtobufSerializer.h"
#include "engine/async/MainThread.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "game/mission/Hash32.h"
#include "protobuf/common.pb.h"

namespace {

using Orvane::Platform::Metagame::IMetagameConnection;

// A connection that answers every request at once, inline, with the same reply bytes.
class InstantConnection : public IMetagameConnection {
public:
    // The bytes are kept for the whole run and decoded afresh by each Request, so the cost of
    // parsing the reply falls on every call.
    explicit InstantConnection(std::string replyBytes) : reply(std::move(replyBytes)) {}

    using IMetagameConnection::QueueRequest;
    using IMetagameConnection::Request;
    using IMetagameConnection::Subscribe;

    // Connected from construction on, so the benchmark sends its first request without calling
    // Connect.
    bool IsConnected() override { return true; }
    // One event object stands in for connecting, reconnecting and being kicked. Nothing in this
    // class raises it, so handlers added to it are not called from here.
    engine::Event<>& OnConnected() override { return noEvent; }
    engine::Event<>& OnReconnected() override { return noEvent; }
    engine::Event<>& OnKicked() override { return noEvent; }
    engine::Event<Orvane::Platform::Metagame::MetagameConnectionErrorPtr>& OnDisconnected() override {
        return noError;
    }
    engine::Event<Orvane::Platform::Metagame::MetagameConnectionErrorPtr>& OnFailedToConnect() override {
        return noError;
    }
    engine::Task<Orvane::Platform::Result<void>> Connect(engine::CancellationToken) override {
        return engine::FromResult(Orvane::Platform::Result<void>::Success());
    }
    void Disconnect(bool) override {}
    // The decoder turns the bytes into a callable that hands over the parsed reply; an empty one
    // means there is nothing to deliver and is skipped. Both steps run before Request returns. The
    // route, the message and the failure callback are ignored, so no call fails through this
    // connection.
    void Request(const std::string&, const Quelmo::QuelmoMessage&, Quelmo::ResponseDecoder success,
                 std::function<void(const Orvane::Platform::ExceptionPtr&)>) override {
        if (auto deliver = success(reply, serializer)) deliver();
    }
    // Throws, so a gateway call that took the queued path would stop the run instead of being
    // timed as a request that does nothing.
    Orvane::Platform::Metagame::QueuedRequestMetadata QueueRequest(
        const std::string&, std::function<Quelmo::QuelmoMessage()>, Orvane::Platform::Metagame::QueuedRequestOptions,
        Quelmo::ResponseDecoder, std::function<void(const Orvane::Platform::ExceptionPtr&)>,
        std::function<void()>) override {
        throw std::logic_error("the gateway sends no queued requests");
    }
    void CancelQueuedRequest(std::int32_t) override {}
    std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnectionQueueServerErrorHandler> QueueServerErrorHandler()
        const override {
        return nullptr;
    }
    void QueueServerErrorHandler(
        std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnectionQueueServerErrorHandler>) override {}
    void Subscribe(const std::string&, bool, Quelmo::ResponseDecoder) override {}
    void ClearRouteSubscriptions(const std::string&) override {}
    void ClearAllSubscriptions() override {}
    void Dispose() override {}

private:
    std::string reply;
    // Has to be the binary format, because the reply bytes come from SerializeAsString.
    Quelmo::ProtobufSerializer serializer{Quelmo::ProtobufSerializer::SerializationFormat::Protobuf};
    engine::Event<> noEvent;
    engine::Event<Orvane::Platform::Metagame::MetagameConnectionErrorPtr> noError;
};

void BM_MakeURL(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ServerWrapper::MakeURL("gear_inventory", "updateGearMaterial"));
}
BENCHMARK(BM_MakeURL);

void BM_ServerCallRoundTrip(benchmark::State& state) {
    engine::MainThread::ResetForTests();
    protos::ProtoGeneric reply;
    reply.set_bool_val(true);
    // The reply is serialised once, ahead of the timed loop: an iteration pays for parsing it but
    // not for building it.
    App::SetGameServerConnection(std::make_shared<InstantConnection>(reply.SerializeAsString()));
    ServerWrapper::ServerReady = true;
    protos::ProtoGeneric request;
    request.set_int32_val(96);
    int delivered = 0;
    for (auto _ : state) {
        // Each reply carries true and so adds one to delivered. The capture by reference holds
        // because the connection answers inline, while this function's locals are still alive.
        ServerWrapper::ServerCall<protos::ProtoGeneric>("playerUnlocks", "setPlayerUnlocks", request,
                                                        [&](const protos::ProtoGeneric& r) { delivered += r.bool_val(); });
    }
    benchmark::DoNotOptimize(delivered);
    // The connection and the ready flag are statics that outlive this function, so both owners are
    // reset before another benchmark runs.
    ServerWrapper::ResetForTests();
    App::ResetForTests();
}
BENCHMARK(BM_ServerCallRoundTrip);

void BM_Hash32Compute(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Hash32::Compute("CharacterLevelUpgradeMaterial"));
}
BENCHMARK(BM_Hash32Compute);

}  // namespace
