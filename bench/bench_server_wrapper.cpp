// Cost of the game's server gateway per call: the route build, and a whole call from ServerCall
// to the success callback with the reply parsed, against an in-process connection.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/async/MainThread.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "game/mission/Hash32.h"
#include "protobuf/common.pb.h"
#include "tests/support/FakeMetagameConnection.h"

namespace {

void BM_MakeURL(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ServerWrapper::MakeURL("gear_inventory", "updateGearMaterial"));
}
BENCHMARK(BM_MakeURL);

void BM_ServerCallRoundTrip(benchmark::State& state) {
    engine::MainThread::ResetForTests();
    auto server = std::make_shared<FakeMetagameConnection>();
    App::SetGameServerConnection(server);
    ServerWrapper::ServerReady = true;
    protos::ProtoGeneric request;
    request.set_int32_val(96);
    protos::ProtoGeneric reply;
    reply.set_bool_val(true);
    int delivered = 0;
    for (auto _ : state) {
        ServerWrapper::ServerCall<protos::ProtoGeneric>("playerUnlocks", "setPlayerUnlocks", request,
                                                        [&](const protos::ProtoGeneric& r) { delivered += r.bool_val(); });
        server->Reply(server->Latest(), reply);
        if (server->sent.size() > 1024) server->sent.clear();
    }
    benchmark::DoNotOptimize(delivered);
    ServerWrapper::ResetForTests();
    App::ResetForTests();
}
BENCHMARK(BM_ServerCallRoundTrip);

void BM_Hash32Compute(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Hash32::Compute("CharacterLevelUpgradeMaterial"));
}
BENCHMARK(BM_Hash32Compute);

}  // namespace
