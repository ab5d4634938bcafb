/*
 * Stands in for the game-server client with no network or thread of its own. What the code under
 * test sends or subscribes to is stored, and the test then acts as the server by picking a stored
 * entry and running its callbacks. Nothing is answered or reported unless a test asks for it,
 * apart from a forced disconnect, which tells the handler straight away.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Metagame/IMetagameClient.h"
#include "Runtime/Services/Quelmo/JsonSerializer.h"
#include "tests/support/ScriptedAccountManager.h"

// A game-server client that keeps every request it is handed; the test answers them.
class ScriptedMetagameClient : public Orvane::Platform::Metagame::IMetagameClient {
public:
    using ErrorPtr = std::shared_ptr<Orvane::Platform::Metagame::IMetagameError>;
    // Entries are added in sending order and not removed when answered, so an index stays valid
    // for the whole test.
    struct Sent {
        std::string route;
        Quelmo::QuelmoMessage parameters;
        Quelmo::ResponseDecoder success;
        Orvane::Platform::Metagame::MetagameFailureCallback failure;
    };

    using IMetagameClient::Request;
    using IMetagameClient::Subscribe;

    std::shared_ptr<Orvane::Platform::Metagame::IMetagameClientStatusHandler> StatusHandler() const override {
        return handler;
    }
    void StatusHandler(std::shared_ptr<Orvane::Platform::Metagame::IMetagameClientStatusHandler> value) override {
        handler = std::move(value);
    }
    // Takes requests in any state, connected or not, so a test can see whether the caller held
    // them back.
    void Request(const std::string& route, const Quelmo::QuelmoMessage& parameters, Quelmo::ResponseDecoder success,
                 Orvane::Platform::Metagame::MetagameFailureCallback failure) override {
        sent.push_back({route, parameters, std::move(success), std::move(failure)});
    }
    // Adds an entry even if the route is already there; a push then reaches each of them in order.
    void Subscribe(const std::string& route, bool, Quelmo::ResponseDecoder callback) override {
        subscriptions.push_back({route, std::move(callback)});
    }
    void Unsubscribe(const std::string& route) override {
        std::erase_if(subscriptions, [&](const auto& s) { return s.first == route; });
    }
    bool IsConnected() override { return connected; }
    bool IsDisconnected() override { return !connected; }
    // Leaves connected at false. The attempt stays open until the test calls ReportConnected.
    void Connect() override { ++connects; }
    void Reconnect() override {}
    void Disconnect() override { connected = false; }
    void ForceDisconnect() override {
        ++forcedDisconnects;
        // The flag changes before the handler runs, so a handler that asks IsConnected sees the
        // new state.
        connected = false;
        if (handler) handler->OnDisconnected(*this, std::nullopt);
    }
    // Drops the route callbacks but keeps the status handler, so connection reports still get
    // through.
    void ClearCallbacks() override { subscriptions.clear(); }
    void Destroy() override {}
    std::shared_ptr<Orvane::Platform::Account::IPlayerAccount> Account() const override { return account; }
    void Account(std::shared_ptr<Orvane::Platform::Account::IPlayerAccount> value) override { account = std::move(value); }

    // The server's side.
    void ReportConnected() {
        // Set first because the handler may send waiting requests from inside OnConnected.
        connected = true;
        if (handler) handler->OnConnected(*this);
    }
    // Decoding and delivery are two steps: the stored decoder turns the JSON into a function that
    // hands over the value, and an empty one is skipped. An index that was never sent throws from
    // at().
    void Reply(std::size_t index, const std::string& json) {
        auto deliver = sent.at(index).success(json, serializer);
        if (deliver) deliver();
    }
    void Fail(std::size_t index, ErrorPtr error) { sent.at(index).failure(std::move(error)); }
    // Goes through the live list, so a callback must not subscribe or unsubscribe while it runs.
    void Push(const std::string& route, const std::string& json) {
        for (auto& [r, callback] : subscriptions)
            if (r == route) callback(json, serializer)();
    }

    bool connected = false;
    int connects = 0;
    int forcedDisconnects = 0;
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, Quelmo::ResponseDecoder>> subscriptions;
    std::shared_ptr<Orvane::Platform::Metagame::IMetagameClientStatusHandler> handler;
    std::shared_ptr<Orvane::Platform::Account::IPlayerAccount> account;
    Quelmo::JsonSerializer serializer;
};

