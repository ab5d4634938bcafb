/*
 * Keeps the scheduled notifications in an insertion-ordered map and mirrors them to a JSON file.
 * The constructor loads the file; afterwards Add, Remove and ClearExpiredNotifications touch only
 * the map, and the caller has to call Save to make changes last, while Clear acts on both. Disk
 * failures are logged and not reported to the caller. Serialize and Deserialize must agree on the
 * three field names and on the date format.
 */
#include "Runtime/Services/Notifications/NotificationCache.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Notifications/NotificationDates.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::Notifications {

namespace {

using Json = nlohmann::ordered_json;

Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// The system's ids are 32-bit integers; an id that is not one could never be queried or cancelled.
bool IsSystemId(const std::string& id) {
    // The whole text must be one int: "-5" passes, while "12a", "+5", " 5" and "2147483648" (out
    // of range) do not.
    int value = 0;
    const char* end = id.data() + id.size();
    const auto [ptr, ec] = std::from_chars(id.data(), end, value);
    return !id.empty() && ec == std::errc() && ptr == end;
}

bool ReadOptionalText(const Json& record, const char* key, std::optional<std::string>& out) {
    const auto it = record.find(key);
    // Absent and null both succeed and leave out untouched, so the caller must pass it in empty.
    // Only a value of another type fails.
    if (it == record.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

NotificationCache::NotificationCache(const std::string& fileName)
    : filePath(engine::PathCombine(engine::Folders::PersistentDataPath(), fileName)) {
    const auto text = engine::ReadFile(filePath);
    // A file that cannot be read, as on a first run, leaves the cache empty without a warning.
    if (!text) return;
    if (auto read = Deserialize(*text)) {
        map = std::move(*read);
    } else {
        engine::Log::Warning("[NotificationCenter] Discarded the unreadable notification cache {0}.", filePath);
    }
}

void NotificationCache::Add(const std::string& id, DateTime fireDate, std::optional<std::string> channelId,
                            std::optional<std::string> campaignId) {
    map[id] = ScheduledNotification{fireDate, std::move(channelId), std::move(campaignId)};
}

void NotificationCache::Remove(const std::string& id) { map.erase(id); }

std::vector<std::string> NotificationCache::GetExpiredNotifications() const {
    const DateTime now = LocalNow();
    std::vector<std::string> ids;
    for (const auto& [id, record] : map) {
        // A date equal to now counts as expired. Fire dates have to be on the same clock as
        // LocalNow for this to hold.
        if (record.fireDate <= now) ids.push_back(id);
    }
    return ids;
}

void NotificationCache::ClearExpiredNotifications() {
    // Loops over a copied list of ids because erasing from the ordered map shifts its elements and
    // would invalidate an iterator into it.
    for (const auto& id : GetExpiredNotifications()) map.erase(id);
}

void NotificationCache::Save() {
    // Writes the whole map each time, so a later successful Save also makes up for one that
    // failed.
    if (!engine::AtomicWrite(filePath, Serialize(map))) {
        engine::Log::Warning("[NotificationCenter] Failed to save data due to IO error: {0}",
                             "Could not write the file " + filePath + ".");
    }
}

void NotificationCache::Clear() {
    map.clear();
    if (!engine::DeleteFile(filePath)) {
        engine::Log::Warning("[NotificationCenter] Failed to save data due to IO error: {0}",
                             "Could not delete the file " + filePath + ".");
    }
}

std::string NotificationCache::Serialize(const ScheduledNotificationMap& map) {
    Json root = Json::object();
    // One record looks like "12":{"fireDate":...,"channelId":"news","campaignId":null}; absent
    // texts are written as null, which ReadOptionalText reads back as absent.
    for (const auto& [id, record] : map) {
        Json entry = Json::object();
        entry["fireDate"] = FormatLocalIso(record.fireDate);
        entry["channelId"] = OptionalText(record.channelId);
        entry["campaignId"] = OptionalText(record.campaignId);
        root[id] = std::move(entry);
    }
    return root.dump();
}

std::optional<ScheduledNotificationMap> NotificationCache::Deserialize(const std::string& text) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    ScheduledNotificationMap map;
    // The JSON text null is a valid empty cache, whereas empty text does not parse and is refused
    // above.
    if (root.is_null()) return map;
    if (!root.is_object()) return std::nullopt;
    for (const auto& [id, record] : root.items()) {
        // One bad record rejects the whole file: the map is local and returned only at the end, so
        // a partial one is never seen.
        if (!IsSystemId(id) || !record.is_object()) return std::nullopt;
        const auto fireText = record.find("fireDate");
        if (fireText == record.end() || !fireText->is_string()) return std::nullopt;
        const auto fireDate = ParseIso(fireText->get<std::string>());
        if (!fireDate) return std::nullopt;
        ScheduledNotification entry{*fireDate, std::nullopt, std::nullopt};
        if (!ReadOptionalText(record, "channelId", entry.channelId) ||
            !ReadOptionalText(record, "campaignId", entry.campaignId)) {
            return std::nullopt;
        }
        map[id] = std::move(entry);
    }
    return map;
}

}  // namespace Orvane::Platform::Notifications
