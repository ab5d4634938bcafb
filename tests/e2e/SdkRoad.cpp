/*
 * Stands in for the outside world of a whole-road test: an HTTP account backend and a game server,
 * both on this machine. ServeAccounts starts the backend before it hands the backend's address to
 * the SDK, and the handlers it installs build their replies with AccountReply. ServeStartupData
 * only adds a route to a server the caller owns. ResetState clears process-wide state, so it
 * belongs both before a test's set-up and after its shutdown. Settle then moves library work and
 * engine frames along in step.
 */
#include "tests/e2e/SdkRoad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"
#include "engine/loop/Engine.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "protobuf/core.pb.h"
#include "tests/support/PlatformSdkState.h"

namespace sdk_road {

// The id is pasted in unescaped, so it must hold no quote or backslash; an empty id still gives
// valid JSON.
std::string AccountReply(const std::string& id) {
    return R"({"account":{"tenantId":"survivor:production","id":")" + id +
           R"(","securityToken":"road-token","bannedUntil":"0001-01-01T00:00:00","banReason":null,)"
           R"("lastLogin":"2026-12-01T10:00:00.0000000Z","createdAt":"0001-01-01T00:00:00",)"
           R"("updatedAt":"0001-01-01T00:00:00","accountData":{}}})";
}

void ServeAccounts(platform::backend::LocalHttpBackend& accounts) {
    using platform::backend::CapturedRequest;
    using platform::backend::RouteScript;
    // A failed ASSERT leaves only this function, so the caller has to check HasFatalFailure before
    // going on.
    ASSERT_NE(accounts.Start(), 0);
    accounts.SetHandler("POST", "/accounts", [](const CapturedRequest& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        // Echoes the id the client sent, so the account keeps the identity the client chose; an
        // object without "id" gets an empty one.
        return RouteScript::Reply(200, AccountReply(body.value("id", std::string())));
    });
    accounts.SetRoute("POST", "/accounts:authenticate", RouteScript::Reply(200, "{}"));
    Orvane::Platform::Networking::PlatformServiceHosts hosts;
    hosts.AuthenticationHost = "127.0.0.1";
    Orvane::Platform::Networking::PlatformServices::Configure(hosts);
    ASSERT_TRUE(Orvane::Platform::Networking::PlatformServices::TrustOrigin(accounts.BaseUrl()));
}

void ServeStartupData(platform::quelmo::LoopbackGameServer& server) {
    server.On<protos::ProtoCoreMetadata, protos::ProtoCoreResponse>(
        "metagame.core.getStartupData", [](const protos::ProtoCoreMetadata& metadata) {
            protos::ProtoCoreResponse reply;
            // Version 3.0 gives 300. Minor versions must stay below 100 to be told apart: 3.100
            // and 4.0 would both give 400.
            reply.set_player_unlocks(metadata.client_major_version() * 100 + metadata.client_minor_version());
            return reply;
        });
}

void ResetState() {
    ResetPlatformSdkState();
    platform::quelmo::QuelmoLibrary::ResetForTests();
    ::Quelmo::StaticQuelmoBinding::ResetForTests();
    ::Quelmo::MainQueueDispatcher::ResetForTests();
    // Comes after the library's reset, so that the reset cannot undo the choice.
    platform::quelmo::QuelmoLibrary::SetDefaultSerializer("protobuf");
}

void Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Waiting first means the frame that follows sees whatever the library thread has
        // produced.
        platform::quelmo::QuelmoLibrary::WaitIdle();
        engine::Engine::Tick(0.016f);
    }
}

}  // namespace sdk_road
