/*
 * Translates notifications and channels between the platform's own types and the Android package's
 * records. An outgoing notification carries its campaign and source as JSON text in the record's
 * intent data, and the way back parses that text again, so the keys and source names written by
 * ToAndroidNotification must stay ones that ReadIntentData and ParseSource accept. Text that
 * cannot be read costs a notification its campaign and source, but not its id, texts or date. The
 * functions share no state.
 */
#include "Runtime/Services/Notifications/ExtensionMethods.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Notifications/NotificationDates.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::Notifications::Android {

namespace {

namespace pkg = platform::services;
using Json = nlohmann::ordered_json;

// Accepts a source's exact, case-sensitive name or its number from 0 to 2. from_chars has to
// consume the whole text, so "2" converts, while "2x", "3", "remote" and empty text give nullopt.
std::optional<NotificationSource> ParseSource(const std::string& text) {
    if (text == "Unknown") return NotificationSource::Unknown;
    if (text == "Local") return NotificationSource::Local;
    if (text == "Remote") return NotificationSource::Remote;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<NotificationSource>(value);
}

// Fills campaign and source from the intent data; false when the data is not an object of
// strings (null values count as absent) or the source names none.
bool ReadIntentData(const std::string& intentData, NotificationData& data) {
    // With exceptions switched off, malformed text yields a discarded value instead of a throw.
    const Json root = Json::parse(intentData, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    // Every member is checked, not just the two read below: {"campaign_id":"a","x":1} is refused
    // because of x.
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string() && !value.is_null()) return false;
    }
    if (const auto it = root.find("campaign_id"); it != root.end() && it->is_string()) {
        data.CampaignId = it->get<std::string>();
    }
    if (const auto it = root.find("source"); it != root.end() && it->is_string()) {
        const auto source = ParseSource(it->get<std::string>());
        if (!source) return false;
        data.Source = *source;
    }
    return true;
}

}  // namespace

pkg::PackageNotification ExtensionMethods::ToAndroidNotification(const INotification& notification) {
    pkg::PackageNotification record;
    record.title = notification.Title().value_or("");
    record.text = notification.Description().value_or("");
    record.fireTime = ToUnixSeconds(notification.FireTime());
    record.number = 1;
    record.shouldAutoCancel = true;
    const auto& color = notification.Color();
    record.color = pkg::NotificationColor{color.r, color.g, color.b, color.a};
    record.smallIcon = notification.AppIconId().value_or("");
    record.largeIcon = notification.AdditionalIconId().value_or("");
    Json intent = Json::object();
    // The key is written even without a campaign, as null, which ReadIntentData takes as absent.
    intent["campaign_id"] = notification.CampaignId() ? Json(*notification.CampaignId()) : Json(nullptr);
    intent["source"] = "Local";
    // dump throws a type_error when the campaign id is not valid UTF-8.
    record.intentData = intent.dump();
    return record;
}

NotificationData ExtensionMethods::ToNotificationData(const pkg::PackageIntent& intent) {
    NotificationData data;
    data.Id = std::to_string(intent.id);
    data.ChannelId = intent.channel;
    data.Title = intent.notification.title;
    data.Description = intent.notification.text;
    data.FireDate = FromUnixSeconds(intent.notification.fireTime);
    // Empty intent data is skipped without a warning and leaves campaign and source at their
    // defaults.
    if (!intent.notification.intentData.empty() && !ReadIntentData(intent.notification.intentData, data)) {
        engine::Log::Warning("[Notification] Ignored unreadable intent data of notification {0}.", data.Id);
        // ReadIntentData can fail halfway: {"campaign_id":"a","source":"x"} has already stored
        // campaign "a" when the source is refused. Resetting both fields keeps half-read data from
        // the caller.
        data.CampaignId.reset();
        data.Source = NotificationSource::Unknown;
    }
    return data;
}

pkg::PackageChannel ExtensionMethods::ToPackageChannel(const NotificationChannel& channel) {
    pkg::PackageChannel out;
    out.id = channel.Id;
    out.name = channel.Name;
    out.description = channel.Description;
    // The enum casts here and in ToNotificationChannel carry the bare number across, so both enums
    // must give a level the same value.
    out.importance = static_cast<pkg::ChannelImportance>(channel.NotificationImportance);
    out.canBypassDnd = channel.CanBypassDnd;
    out.canShowBadge = channel.CanShowBadge;
    out.enableLights = channel.EnableLights;
    out.enableVibration = channel.EnableVibration;
    out.vibrationPattern = channel.VibrationPattern;
    out.lockScreenVisibility = static_cast<pkg::LockScreenVisibility>(channel.LockScreenVisibility);
    return out;
}

// Mirrors ToPackageChannel field by field; a field added to only one of the two is lost on a round
// trip.
NotificationChannel ExtensionMethods::ToNotificationChannel(const pkg::PackageChannel& channel) {
    NotificationChannel out(channel.id, channel.name, channel.description,
                            static_cast<NotificationImportance>(channel.importance));
    out.CanBypassDnd = channel.canBypassDnd;
    out.CanShowBadge = channel.canShowBadge;
    out.EnableLights = channel.enableLights;
    out.EnableVibration = channel.enableVibration;
    out.VibrationPattern = channel.vibrationPattern;
    out.LockScreenVisibility = static_cast<Notifications::LockScreenVisibility>(channel.lockScreenVisibility);
    return out;
}

}  // namespace Orvane::Platform::Notifications::Android
