/*
 * Converts the identification record to JSON text and back. Writing builds one object from the
 * player, both installs and the session numbers; reading checks the type of each member it uses
 * and throws SerializationException on a mismatch. Reading works on copies at two levels, the
 * whole record and each install, and assigns a copy back only once its members have passed. A
 * member that is absent keeps the value the record already had.
 */
#include "Runtime/Core/Identification/IdentificationRecord.h"

#include <nlohmann/json.hpp>

#include "Runtime/Core/Identification/StoredPlayer.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "engine/core/Narrow.h"

namespace Orvane::Platform {

namespace {

using Json = nlohmann::ordered_json;

Json PlayerToJson(const std::shared_ptr<IPlatformPlayer>& player) {
    // No player is written as JSON null, which PlayerFromJson turns back into a null pointer.
    if (!player) return nullptr;
    Json j;
    j[std::string(IdentificationRecordJson::TypeKey)] = IdentificationRecordJson::PlayerTypeTag;
    j["name"] = player->Name();
    j["accountId"] = player->AccountId();
    j["privateId"] = player->PrivatePlayerId();
    j["publicId"] = player->PublicPlayerId();
    j["authenticationToken"] = "";  // never written here: the player's own file keeps it protected
    // A missing ban reason is stored as empty text and PlayerFromJson reads empty text as none, so
    // the two must stay in step. A reason that is present but empty comes back as none.
    j["banReason"] = player->BanReason().value_or("");
    return j;
}

Json InstallToJson(const InstallInfo& info) {
    Json j;
    j["player"] = PlayerToJson(info.player);
    j["platformVersion"] = info.platformVersion;
    j["gameVersion"] = info.gameVersion;
    j["gameBuildNumber"] = info.gameBuildNumber;
    j["gameInstallId"] = info.gameInstallId;
    j["gameInstallTimestamp"] = info.gameInstallTimestamp;
    return j;
}

[[noreturn]] void Fail(const std::string& what) { throw SerializationException(what); }

// Null means the key is absent; a key holding JSON null gives a valid pointer to a null value. The
// pointer refers into `object`, so it must not outlive it.
const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A text member: absent keeps `into`, null is empty, anything but a string is refused.
void ReadText(const Json& object, const char* key, std::string& into) {
    const Json* value = Member(object, key);
    if (value == nullptr) return;
    if (value->is_null()) {
        into.clear();
        return;
    }
    if (!value->is_string()) Fail(std::string("'") + key + "' is not a string");
    into = value->get<std::string>();
}

void ReadInteger(const Json& object, const char* key, std::int64_t& into) {
    const Json* value = Member(object, key);
    if (value == nullptr) return;
    // Unlike ReadText, this refuses JSON null, and it also refuses fractions: 3 passes, but 3.0 is
    // held as floating point and fails.
    if (!value->is_number_integer()) Fail(std::string("'") + key + "' is not an integer");
    // The parser also accepts unsigned 64-bit numbers, so 9223372036854775808, one above the int64
    // maximum, passes the integer test and must be caught here.
    const auto read = engine::JsonIntegerChecked<std::int64_t>(*value);
    if (!read) Fail(std::string("'") + key + "' is out of range");
    into = *read;
}

// The file names the type of each player it holds. Only the one record type this SDK writes is
// accepted: a type taken from the file could make reading build any other object.
std::shared_ptr<IPlatformPlayer> PlayerFromJson(const Json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) Fail("a player is not a JSON object");
    // data() is usable as a C string only because TypeKey views a whole string literal, which ends
    // in a zero byte.
    const Json* tag = Member(j, IdentificationRecordJson::TypeKey.data());
    if (tag == nullptr || !tag->is_string()) Fail("a player has no type tag");
    if (tag->get<std::string>() != IdentificationRecordJson::PlayerTypeTag) {
        Fail("a player of type '" + tag->get<std::string>() + "' is not accepted");
    }
    // These start empty, so a text member the player leaves out reads as empty. The previous
    // player's values are not carried over, unlike the members of an install.
    std::string name, accountId, privateId, publicId, banReason;
    ReadText(j, "name", name);
    ReadText(j, "accountId", accountId);
    ReadText(j, "privateId", privateId);
    ReadText(j, "publicId", publicId);
    ReadText(j, "banReason", banReason);
    return std::make_shared<StoredPlayer>(std::move(name), std::move(accountId), std::move(privateId),
                                          std::move(publicId),
                                          banReason.empty() ? std::nullopt : std::optional<std::string>(banReason));
}

void ReadInstall(const Json& object, const char* key, InstallInfo& into) {
    const Json* value = Member(object, key);
    if (value == nullptr) return;
    // JSON null is refused here, though it is accepted for a player; an install can only be left
    // out.
    if (!value->is_object()) Fail(std::string("'") + key + "' is not a JSON object");
    // Starting from the current values lets a partial install keep the rest: text holding only
    // "gameVersion" changes that one member.
    InstallInfo read = into;
    if (const Json* player = Member(*value, "player")) read.player = PlayerFromJson(*player);
    ReadText(*value, "platformVersion", read.platformVersion);
    ReadText(*value, "gameVersion", read.gameVersion);
    ReadText(*value, "gameBuildNumber", read.gameBuildNumber);
    ReadText(*value, "gameInstallId", read.gameInstallId);
    ReadInteger(*value, "gameInstallTimestamp", read.gameInstallTimestamp);
    into = std::move(read);
}

}  // namespace

std::string IdentificationRecordJson::Write(const IdentificationRecord& record) {
    Json j;
    j["player"] = PlayerToJson(record.player);
    j["currentInstall"] = InstallToJson(record.currentInstall);
    j["firstInstall"] = InstallToJson(record.firstInstall);
    j["sessionCount"] = record.sessionCount;
    j["lastSessionStartTimestamp"] = record.lastSessionStartTimestamp;
    // dump() throws on strings that are not valid UTF-8, and nothing here catches it.
    return j.dump();
}

void IdentificationRecordJson::Read(std::string_view text, IdentificationRecord& record) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        // Parser errors are rethrown as SerializationException, so malformed text and a wrong
        // member type reach the caller as the same type.
        Fail(e.what());
    }
    if (!j.is_object()) Fail("the stored identification is not a JSON object");
    // Checks can still fail after several members are read, so the work goes into a copy. For
    // example, a sessionCount of -1 is refused after the player and installs were parsed, and
    // `record` still holds its old values.
    IdentificationRecord read = record;
    if (const Json* player = Member(j, "player")) read.player = PlayerFromJson(*player);
    ReadInstall(j, "currentInstall", read.currentInstall);
    ReadInstall(j, "firstInstall", read.firstInstall);
    ReadInteger(j, "sessionCount", read.sessionCount);
    ReadInteger(j, "lastSessionStartTimestamp", read.lastSessionStartTimestamp);
    if (read.sessionCount < 0) Fail("'sessionCount' is negative");
    record = std::move(read);
}

}  // namespace Orvane::Platform
