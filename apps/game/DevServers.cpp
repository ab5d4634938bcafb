/*
 * Plays the account backend and the game server from a folder of canned replies. `Load` reads and
 * validates that folder into a seed, `ReachStoryMission` can then advance the seed's campaign, and
 * `Start` copies the seed into request handlers, so changes to a seed have to come before it.
 * Login requests pass through a mutex-guarded failure plan that also records each status answered.
 * Game routes are served from replies stored in both binary and JSON form, with the clock filled
 * in per request.
 */
#include "apps/game/DevServers.h"

#include <memory>
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/loop/Clock.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/common.pb.h"
#include "protobuf/core.pb.h"

namespace {

using platform::backend::CapturedRequest;
using platform::backend::RouteScript;

std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error) {
    std::string reason;
    const auto text = engine::ReadFile(path, reason);
    if (!text) {
        error = "cannot read " + path + ": " + reason;
        return std::nullopt;
    }
    // Parsing runs with exceptions off, so bad text yields a discarded value instead of a throw.
    // Valid JSON that is not an object, such as `[1]`, is refused by the same test.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    return json;
}

// One canned reply: {"status": n, "body": {...}}.
bool ReadReply(const nlohmann::json& file, const char* key, const std::string& path, int32_t& status,
               nlohmann::json& body, std::string& error) {
    const auto reply = file.find(key);
    // A missing status reads as null and so fails the integer test, as does a fractional 200.5.
    // The body only has to be present; its shape is left to the caller.
    if (reply == file.end() || !reply->is_object() || !reply->contains("body") ||
        !reply->value("status", nlohmann::json()).is_number_integer()) {
        error = path + " has no \"" + key + "\" reply with a status and a body";
        return false;
    }
    // The reply goes out in an HTTP status line: only a final status code makes one.
    const auto code = (*reply)["status"].get<int64_t>();
    // Checked while still 64 bits wide: 4294967496 would otherwise shrink to 200 in the 32-bit
    // status and pass.
    if (code < 200 || code > 599) {
        error = path + " has a \"" + key + "\" status outside 200-599: " + std::to_string(code);
        return false;
    }
    status = static_cast<int32_t>(code);
    body = (*reply)["body"];
    return true;
}

// A reply file is named by its plain name: the seed never reads beside or above its folder.
bool IsFileOfTheFolder(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::unique_ptr<google::protobuf::Message> NewMessage(const std::string& type) {
    // A schema file is in the generated pool only when the program links its code: a program that
    // uses nothing of it but the seed's names (the seed's own tests) still finds the replies the
    // shipped seed names.
    static const bool linked = protos::ProtoGeneric::descriptor() && protos::ProtoMissionIdentifier::descriptor() &&
                               protos::ProtoCampaignCompleteMissionResponse::descriptor();
    (void)linked;
    // Looks the type up by its full name, package included. An unknown name gives null, which the
    // caller reports as an error of the route.
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(type);
    if (!descriptor) return nullptr;
    // The prototype belongs to the factory; `New` makes a separate message, which the returned
    // pointer owns.
    const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
    return prototype ? std::unique_ptr<google::protobuf::Message>(prototype->New()) : nullptr;
}

// The route's reply message from its inline JSON or its file, checked against its type.
std::optional<DevServers::Route> ReadRoute(const std::string& folder, const std::string& route,
                                           const nlohmann::json& entry, std::string& error) {
    const std::string where = "route " + route + " of " + engine::PathCombine(folder, "game_server.json");
    if (!entry.is_object() || !entry.value("type", nlohmann::json()).is_string()) {
        error = where + " names no message type";
        return std::nullopt;
    }
    DevServers::Route out;
    out.type = entry["type"].get<std::string>();
    auto message = NewMessage(out.type);
    if (!message) {
        error = where + " names the unknown message type " + out.type;
        return std::nullopt;
    }
    std::string text;
    // When an entry has both, the file wins and the inline reply is not looked at.
    if (entry.contains("reply_file")) {
        if (!entry["reply_file"].is_string() || !IsFileOfTheFolder(entry["reply_file"].get<std::string>())) {
            error = where + " has a reply_file that is not the name of a file in its folder";
            return std::nullopt;
        }
        const std::string path = engine::PathCombine(folder, entry["reply_file"].get<std::string>());
        auto json = ReadJson(path, error);
        if (!json) return std::nullopt;
        // Dumped back to text so that file and inline replies go through the same conversion
        // below.
        text = json->dump();
    } else if (entry.contains("reply") && entry["reply"].is_object()) {
        text = entry["reply"].dump();
    } else {
        error = where + " has neither a reply object nor a reply_file";
        return std::nullopt;
    }
    // With default options the conversion also rejects fields the type doesn't have, so a
    // misspelled name in the seed fails the load instead of being silently dropped.
    const auto parsed = google::protobuf::util::JsonStringToMessage(text, message.get());
    if (!parsed.ok()) {
        error = where + " is not a valid " + out.type + ": " + std::string(parsed.message());
        return std::nullopt;
    }
    // Both encodings are made once here, because a request may ask for either serializer.
    out.binary = message->SerializeAsString();
    google::protobuf::util::JsonPrintOptions options;
    // Without this the printer leaves out fields at their default, so a count of 0 would be absent
    // from the JSON while other values appear.
    options.always_print_primitive_fields = true;
    (void)google::protobuf::util::MessageToJsonString(*message, &out.json, options);
    return out;
}

// A server states its own clock in every energy record it sends; a record that has never been
// collected counts as collected now.
std::string Stamped(const DevServers::Route& route, const std::string& serializer) {
    // Replies of other types go out exactly as stored. Only the name "json" selects the text form;
    // any other serializer gets the binary one.
    if (route.type != protos::ProtoCoreResponse::descriptor()->full_name()) return serializer == "json" ? route.json : route.binary;
    protos::ProtoCoreResponse reply;
    // Works on a fresh copy parsed from the stored bytes, so the route keeps its original values
    // and each request gets the current time.
    reply.ParseFromString(route.binary);
    if (reply.has_proto_energy()) {
        const auto now = static_cast<uint64_t>(engine::Clock::UtcNowSeconds());
        auto* energy = reply.mutable_proto_energy();
        energy->set_server_time(now);
        // At time 1000 a stored 0 goes out as 1000, while a stored 700 stays 700.
        if (energy->last_campaign_energy_collection() == 0)
            energy->set_last_campaign_energy_collection(static_cast<uint32_t>(now));
    }
    if (serializer != "json") return reply.SerializeAsString();
    std::string json;
    google::protobuf::util::JsonPrintOptions options;
    options.always_print_primitive_fields = true;
    (void)google::protobuf::util::MessageToJsonString(reply, &json, options);
    return json;
}

}  // namespace

// All or nothing: the first problem ends the load with its message in `error`, and no partly
// filled seed is returned.
std::optional<DevServers::Seed> DevServers::Load(const std::string& folder, std::string& error) {
    Seed seed;
    const std::string accountsPath = engine::PathCombine(folder, "accounts.json");
    const auto accountsFile = ReadJson(accountsPath, error);
    if (!accountsFile) return std::nullopt;
    nlohmann::json authenticateBody;
    if (!ReadReply(*accountsFile, "create_account", accountsPath, seed.createStatus, seed.createBody, error) ||
        !ReadReply(*accountsFile, "authenticate", accountsPath, seed.authenticateStatus, authenticateBody, error))
        return std::nullopt;
    // `Start` writes the requested id into this account object, so its presence is settled here,
    // before any request is served.
    if (!seed.createBody.is_object() || !seed.createBody.value("account", nlohmann::json()).is_object()) {
        error = accountsPath + " has a create_account body without an account object";
        return std::nullopt;
    }
    // Kept as text because it is sent unchanged, whereas the create body stays JSON to be edited
    // for each request.
    seed.authenticateBody = authenticateBody.dump();

    const std::string serverPath = engine::PathCombine(folder, "game_server.json");
    const auto serverFile = ReadJson(serverPath, error);
    if (!serverFile) return std::nullopt;
    const auto routes = serverFile->find("routes");
    // An empty list is refused like a missing one.
    if (routes == serverFile->end() || !routes->is_object() || routes->empty()) {
        error = serverPath + " lists no routes";
        return std::nullopt;
    }
    for (const auto& [route, entry] : routes->items()) {
        auto read = ReadRoute(folder, route, entry, error);
        // One bad entry rejects the whole folder, even if all the other routes are good.
        if (!read) return std::nullopt;
        seed.routes.emplace(route, std::move(*read));
    }
    return seed;
}

bool DevServers::Start(Seed loaded, std::string& error) {
    // Kept as a member because `UnservedRoutes` later compares the requests with its routes.
    seed = std::move(loaded);
    const nlohmann::json account = seed.createBody;
    const int32_t createStatus = seed.createStatus;
    // The handler has its own copies of the reply and the status and needs `this` for the failure
    // plan, so this object must outlive the serving of requests. Handlers are set before the
    // backend starts, so the first request already finds them.
    accounts.SetHandler("POST", "/accounts", [this, account, createStatus](const CapturedRequest& request) {
        const int32_t status = NextLoginStatus(createStatus);
        // A status other than the seed's can only come from the failure plan and goes out with an
        // empty body. A planned status equal to the seed's is answered like a success.
        if (status != createStatus) return RouteScript::Reply(status, "");
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        nlohmann::json reply = account;
        // Echoes the id the client asked for. If the body is not JSON or has no string id, the
        // seed's own id stays in the reply.
        if (body.is_object() && body.value("id", nlohmann::json()).is_string()) reply["account"]["id"] = body["id"];
        return RouteScript::Reply(createStatus, reply.dump());
    });
    const int32_t authenticateStatus = seed.authenticateStatus;
    const std::string authenticateBody = seed.authenticateBody;
    accounts.SetHandler("POST", "/accounts:authenticate", [this, authenticateStatus, authenticateBody](const CapturedRequest&) {
        const int32_t status = NextLoginStatus(authenticateStatus);
        return RouteScript::Reply(status, status == authenticateStatus ? authenticateBody : std::string());
    });
    // A zero port means that binding failed; the game routes are then not registered.
    if (accounts.Start() == 0) {
        error = "the account backend could not bind a port on 127.0.0.1";
        return false;
    }
    for (const auto& [route, reply] : seed.routes) {
        // Each handler carries its own copy of the route, so it does not depend on the seed's map.
        // Stamping happens inside it, at the time of the request.
        gameServer.OnRaw(route, platform::quelmo::LoopbackGameServer::RawHandler(
                                    [reply](const std::string&, const std::string& serializer) {
                                        return Stamped(reply, serializer);
                                    }));
    }
    return true;
}

bool DevServers::TrustAccounts() const {
    using Orvane::Platform::Networking::PlatformServices;
    // Starts from the hosts in force and changes one, so the others keep their values when the set
    // is configured again.
    auto hosts = PlatformServices::CurrentHosts();
    hosts.AuthenticationHost = "127.0.0.1";
    PlatformServices::Configure(std::move(hosts));
    return PlatformServices::TrustOrigin(AccountsUrl());
}

void DevServers::Stop() { accounts.Stop(); }

// Both login endpoints draw on the same plan and the same record. After `FailLogins(503, 2)` with
// a normal status of 200, three logins get 503, 503 and 200, whichever endpoint each one uses.
int32_t DevServers::NextLoginStatus(int32_t status) {
    std::lock_guard lock(loginMutex);
    if (failsLeft > 0) {
        --failsLeft;
        status = failStatus;
    }
    // Recorded under the same lock that picks the status, so the list keeps the order in which
    // answers were decided.
    loginAnswers.push_back(status);
    return status;
}

std::vector<int32_t> DevServers::LoginAnswers() const {
    // The list is copied under the lock, so the caller's copy is not affected by logins that come
    // later.
    std::lock_guard lock(loginMutex);
    return loginAnswers;
}

// Replaces a plan still running instead of adding to it; a count of 0 ends it. Both values change
// under one lock, so a login never pairs the new status with the old count.
void DevServers::FailLogins(int32_t status, int32_t count) {
    std::lock_guard lock(loginMutex);
    failStatus = status;
    failsLeft = count;
}

// Holds one entry per request, so a route asked for twice is listed twice.
std::vector<std::string> DevServers::UnservedRoutes() const {
    std::vector<std::string> unserved;
    for (const auto& request : gameServer.Requests())
        if (!seed.routes.contains(request.route)) unserved.push_back(request.route);
    return unserved;
}

// Marks the missions before `missionKey` as won and leaves that one alone. With a key of 3 and
// mission 1 already recorded, it adds 0 and 2.
void DevServers::ReachStoryMission(Seed& seed, int32_t campIndex, int32_t missionKey) {
    // The day the seed's records were won.
    constexpr int64_t kWonAt = 1764579600;
    auto found = seed.routes.find("metagame.core.getStartupData");
    if (found == seed.routes.end()) return;
    Route& route = found->second;
    protos::ProtoCoreResponse reply;
    // A missing route or unreadable bytes leave the seed untouched.
    if (!reply.ParseFromString(route.binary)) return;
    auto* campaigns = reply.mutable_player_campaigns();
    for (int32_t key = 0; key < missionKey; ++key) {
        bool recorded = false;
        for (const auto& record : campaigns->story_campaigns()) {
            const auto& id = record.mission_identifier();
            // All three parts must match, so the same mission number in another camp does not
            // count. Existing records are kept as they are, which makes a repeated call add
            // nothing.
            recorded = recorded || (id.type() == protos::Story && id.campaign() == campIndex && id.mission() == key);
        }
        if (recorded) continue;
        auto* record = campaigns->add_story_campaigns();
        record->mutable_mission_identifier()->set_type(protos::Story);
        record->mutable_mission_identifier()->set_campaign(campIndex);
        record->mutable_mission_identifier()->set_mission(key);
        record->set_completed_at(kWonAt);
        record->set_attempts(1);
        record->set_total_attempts(1);
        record->set_star_count(1);
    }
    // Both encodings are rewritten from the same message, so that they keep describing the same
    // progress.
    route.binary = reply.SerializeAsString();
    google::protobuf::util::JsonPrintOptions options;
    options.always_print_primitive_fields = true;
    // The old text is dropped first, so that only the new JSON remains.
    route.json.clear();
    (void)google::protobuf::util::MessageToJsonString(reply, &route.json, options);
}
