/*
 * Stores leaderboard rows under a hashed request key, in a map that is mirrored to one JSON
 * document. Construction creates the counters, loads the document, drops old entries and saves the
 * remainder; after that each added entry rewrites the whole document. Reading is all or nothing:
 * one malformed key or entry discards everything that was stored. Key text, hash and type name
 * together decide whether an entry stored by an earlier run is found again, so a change to one of
 * them orphans stored entries.
 */
#include "Runtime/Services/Leaderboards/TallixCache.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Persistency/JsonHelpers.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/text/Utf.h"

namespace Orvane::Platform::Leaderboards {

namespace {

using Json = nlohmann::ordered_json;

std::string WriteTimeText(std::int64_t unixMilliseconds) {
    return Logging::FormatClientTimestamp(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(unixMilliseconds)));
}

// The decimal text of a signed 32-bit key, nothing else.
std::int32_t ParseKey(const std::string& text) {
    std::int32_t key = 0;
    // from_chars takes no leading space or plus sign, and the end check refuses trailing
    // characters: "-12" is read, "12x" and the too large "2147483648" throw.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("the key '" + text + "' is no 32-bit number");
    }
    return key;
}

// A missing member throws through at(), just as a bad WriteTime does. Entities may be null, which
// leaves the entry with no rows.
TallixCacheData EntryFromJson(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("an entry is no object");
    TallixCacheData entry;
    const auto written = engine::ParseRoundTrip(j.at("WriteTime").get<std::string>());
    if (!written) throw std::invalid_argument("an entry has no valid WriteTime");
    entry.WriteTime = *written;
    const Json& rows = j.at("Entities");
    if (!rows.is_null()) entry.Entities = rows.get<std::vector<Entity<Object>>>();
    return entry;
}

std::map<std::int32_t, TallixCacheData> MapFromJson(const Json& document) {
    if (!document.is_object()) throw std::invalid_argument("the cache is no object");
    std::map<std::int32_t, TallixCacheData> entries;
    // The map is filled locally and returned only when complete, so an exception part-way leaves
    // the caller's cache untouched.
    for (const auto& [name, value] : document.items()) entries[ParseKey(name)] = EntryFromJson(value);
    return entries;
}

}  // namespace

TallixCache::TallixCache(std::shared_ptr<Persistency::IFilePersistency> file,
                         std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry)
    : _file(std::move(file)), _telemetry(std::move(telemetry)) {
    auto& metrics = _telemetry->Metrics();
    _validCacheHitsCounter = metrics.CreateCounter("orvane.platform.sdk.leaderboards.cache_hits_valid",
                                                   "Leaderboards SDK valid cache hits", "");
    _expiredCacheHitsCounter = metrics.CreateCounter("orvane.platform.sdk.leaderboards.cache_hits_expired",
                                                     "Leaderboards SDK expired cache hits", "");
    Load();
}

void TallixCache::Load() {
    auto document = _file->ReadDocument();
    if (!document.IsSuccessful()) {
        // A successful read without a value falls through both branches: the cache stays empty and
        // nothing is logged.
        engine::Log::Warning("[Leaderboards] Discarded the unreadable leaderboard cache: {0}",
                             document.Exception() ? document.Exception()->Message() : std::string());
    } else if (document.Value()) {
        try {
            cache = MapFromJson(*document.Value());
        } catch (const std::exception& e) {
            engine::Log::Warning("[Leaderboards] Discarded the unreadable leaderboard cache: {0}",
                                 Persistency::Json::UnreadableReason(e));
        }
    }
    // The limit is 43,200,000 ms before now. The comparison below is strict, so an entry of
    // exactly that age is kept.
    const std::int64_t oldest = engine::Clock::UtcNowMilliseconds() - ExpiryMilliseconds;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.WriteTime < oldest) {
            _expiredCacheHitsCounter->Add(1);
            // erase returns the following iterator; advancing the erased one would be undefined.
            it = cache.erase(it);
        } else {
            _validCacheHitsCounter->Add(1);
            ++it;
        }
    }
    // Writes even when nothing expired, so an unreadable document is replaced by a valid one.
    Save();
}

void TallixCache::Save() {
    Json document = Json::object();
    for (const auto& [key, entry] : cache) {
        Json value = Json::object();
        value["WriteTime"] = WriteTimeText(entry.WriteTime);
        value["Entities"] = entry.Entities;
        document[std::to_string(key)] = std::move(value);
    }
    // The whole map is written each time, so the cost of one added entry grows with the size of
    // the cache.
    const auto written = _file->WriteDocument(document);
    if (!written.IsSuccessful()) {
        engine::Log::Warning("[Leaderboards] Could not write the leaderboard cache: {0}",
                             written.Exception() ? written.Exception()->Message() : std::string());
    }
}

void TallixCache::AddCacheEntry(std::int32_t key, std::vector<Entity<Object>> entities) {
    cache[key] = TallixCacheData{engine::Clock::UtcNowMilliseconds(), std::move(entities)};
    Save();
}

// The pointer refers into the map: it stays valid while other keys are added, but storing the same
// key again changes the entry behind it.
const TallixCacheData* TallixCache::FindCacheEntry(std::int32_t key) const {
    const auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
}

std::string TallixCache::KeyText(std::string_view method, const std::string& leaderboardId,
                                 std::string_view typeName, std::vector<std::string> extra,
                                 std::vector<std::string> ids) {
    // Ordinal order: fixed across runs and devices, which stored keys need.
    const auto ordinal = [](const std::string& a, const std::string& b) {
        return engine::CompareOrdinalUtf16(a, b) < 0;
    };
    // For method "TopNMembers", board "weekly", type "Object" and extra {"10"} the text is
    // "TopNMembers_weekly_Object_10". Ids are sorted, so asking for {b, a} finds what was stored
    // for {a, b}.
    std::string text = std::string(method) + "_" + leaderboardId + "_" + std::string(typeName);
    for (auto* part : {&extra, &ids}) {
        std::sort(part->begin(), part->end(), ordinal);
        for (const auto& value : *part) text += "_" + value;
    }
    return text;
}

std::int32_t TallixCache::Hash(std::string_view text) {
    const std::u16string units = engine::Utf8ToUtf16(text);
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    // Even positions feed h1 and odd ones h2, and a zero unit ends the text. For "a", h1 becomes
    // (5381 * 33) ^ 97 = 177604 while h2 stays 5381. Unsigned arithmetic makes the overflow wrap
    // in a defined way.
    for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::string TallixCache::WithoutNamespace(const std::string& qualified) {
    size_t start = 0;
    int depth = 0;
    // Only separators outside brackets count, so "game::Box<game::Item>" gives "Box<game::Item>".
    // Writing the bound as i + 1 keeps an empty name from underflowing.
    for (size_t i = 0; i + 1 < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && qualified[i + 1] == ':') start = i + 2;
    }
    return qualified.substr(start);
}

}  // namespace Orvane::Platform::Leaderboards
