#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/LocalHttpBackend.h"
#include "platform/quelmo/LoopbackGameServer.h"

// The servers the headless game plays against, all inside this process: the account backend on
// 127.0.0.1 (a local HTTP server) and the in-process game server, seeded from the data files of
// one folder (content/devserver/):
//  - accounts.json: the account backend's replies, "create_account" (its account id becomes the
//    one the client asked for) and "authenticate", each {"status": n, "body": {...}};
//  - game_server.json: {"routes": {route: {"type": message name, "reply": {...} | "reply_file":
//    name}}}, each reply a protocol message in proto3 JSON.
// Every reply is read and checked before anything starts, so a bad file stops the game at once.
class DevServers {
public:
    // One game-server route's canned reply.
    struct Route {
        std::string type;    // full message name, "protos.ProtoCoreResponse"
        std::string binary;  // the reply in wire bytes
        std::string json;    // the reply in proto3 JSON, for a JSON client
    };
    struct Seed {
        int32_t createStatus = 200;
        nlohmann::json createBody;  // the account record, its id filled in per request
        int32_t authenticateStatus = 200;
        std::string authenticateBody;
        std::map<std::string, Route> routes;
    };

    // The folder's data, or why it cannot be used (`error` set, nothing started).
    static std::optional<Seed> Load(const std::string& folder, std::string& error);
    // Makes the seed's player one who has reached mission `missionKey` of the story campaign
    // `campIndex`: its start-up data holds a won record of each mission before it (when it has none).
    static void ReachStoryMission(Seed& seed, int32_t campIndex, int32_t missionKey);

    // Starts both servers over the seed; false with `error` set when the account backend cannot
    // bind its port.
    bool Start(Seed seed, std::string& error);
    void Stop();

    // Lets the platform headers go to the started account backend: the authentication host names
    // 127.0.0.1 and the backend's exact origin is trusted, so no other plain-http port of this
    // machine gets them. False when the origin is refused.
    bool TrustAccounts() const;

    // "http://127.0.0.1:<port>" of the account backend.
    std::string AccountsUrl() const { return accounts.BaseUrl(); }
    platform::quelmo::LoopbackGameServer& GameServer() { return gameServer; }
    const platform::quelmo::LoopbackGameServer& GameServer() const { return gameServer; }
    const platform::backend::LocalHttpBackend& Accounts() const { return accounts; }

    // Requests that came on a route the seed does not serve.
    std::vector<std::string> UnservedRoutes() const;

    // The status the account backend answered to each login (account creation or
    // authentication), in order.
    std::vector<int32_t> LoginAnswers() const;
    // The next `count` logins are answered `status` with an empty body instead of the seed's
    // reply: a backend that fails and then recovers.
    void FailLogins(int32_t status, int32_t count);

private:
    // The status to answer the next login with: a scripted failure while one is left, else the
    // seed's `status`; recorded.
    int32_t NextLoginStatus(int32_t status);

    Seed seed;
    mutable std::mutex loginMutex;
    std::vector<int32_t> loginAnswers;
    int32_t failStatus = 0;
    int32_t failsLeft = 0;
    platform::backend::LocalHttpBackend accounts;
    platform::quelmo::LoopbackGameServer gameServer;
};
