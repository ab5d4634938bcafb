/*
 * Turns the steps of a notification's life, and the state of permission and channels, into sets of
 * text attributes and passes them to the analytics service. The events about a single notification
 * share the unique_id attribute, which lets its scheduling, delivery, opening and cancelling be
 * matched up. All of them leave through SendEvent, which adds the common prefix and drops the
 * event when there is no analytics service. The only outside state read is the stored "don't ask
 * again" flag and the current time.
 */
#include "Runtime/Services/Notifications/NotificationAnalytics.h"

#include "Runtime/Services/Notifications/NotificationDates.h"
#include "engine/io/Prefs.h"

namespace Orvane::Platform::Notifications {

namespace {

using Analytics::AnalyticsParameters;

// Attributes are text, so flags go out as these two capitalised words; changing the spelling
// changes the reported data.
const char* BoolText(bool value) { return value ? "True" : "False"; }

// An absent channel or campaign leaves its attribute out.
void PutOptional(AnalyticsParameters& attributes, const char* key, const std::optional<std::string>& value) {
    if (value) attributes[key] = *value;
}

// Common attributes of the scheduled, delivered and opened events. With id "7", channel "news" and
// no campaign it yields unique_id and channel only, with no empty campaign_id.
AnalyticsParameters Identity(const std::string& id, const std::optional<std::string>& channelId,
                             const std::optional<std::string>& campaignId) {
    AnalyticsParameters attributes;
    attributes["unique_id"] = id;
    PutOptional(attributes, "channel", channelId);
    PutOptional(attributes, "campaign_id", campaignId);
    return attributes;
}

}  // namespace

void NotificationAnalytics::ChannelStatus(const std::vector<NotificationChannel>& channels) {
    AnalyticsParameters attributes;
    // The channel's id is itself the attribute key, so the set of keys varies with the configured
    // channels, and an empty list still sends an event.
    for (const auto& channel : channels) attributes[channel.Id] = BoolText(channel.Enabled());
    SendEvent("ChannelStatus", attributes);
}

void NotificationAnalytics::PermissionStatus(AuthorizationStatus status) {
    // Read from the preferences, not passed in, so whoever changes the flag has to store it before
    // calling this. A missing entry counts as 0, meaning false.
    const bool dontAskAgain = engine::Prefs::GetInt(DontAskAgainKey, 0) != 0;
    AnalyticsParameters attributes;
    switch (status) {
        case AuthorizationStatus::Authorized:
            attributes["status"] = "authorized";
            // Once permission is granted the stored flag no longer matters, so a leftover 1 is
            // still reported as "False".
            attributes["dont_ask_again"] = BoolText(false);
            break;
        case AuthorizationStatus::Denied:
            attributes["status"] = "denied";
            attributes["dont_ask_again"] = BoolText(dontAskAgain);
            break;
        // Covers any status other than the two above, including one added to the enum later.
        default:
            attributes["status"] = "unknown";
            attributes["dont_ask_again"] = BoolText(dontAskAgain);
            break;
    }
    SendEvent("PermissionStatus", attributes);
}

void NotificationAnalytics::NotificationScheduled(const std::string& id, const std::optional<std::string>& channelId,
                                                  const std::optional<std::string>& campaignId, DateTime fireDate) {
    AnalyticsParameters attributes = Identity(id, channelId, campaignId);
    // The scheduled date is formatted by the same function in all three events that carry it, so
    // the texts can be compared.
    attributes["scheduled_date"] = FormatUtcAnalytics(fireDate);
    SendEvent("NotificationScheduled", attributes);
}

void NotificationAnalytics::NotificationDelivered(const std::string& id, const std::optional<std::string>& channelId,
                                                  const std::optional<std::string>& campaignId, DateTime fireDate,
                                                  bool background) {
    AnalyticsParameters attributes = Identity(id, channelId, campaignId);
    attributes["background"] = BoolText(background);
    attributes["scheduled_date"] = FormatUtcAnalytics(fireDate);
    SendEvent("NotificationDelivered", attributes);
}

void NotificationAnalytics::NotificationOpened(const std::string& id, const std::optional<std::string>& channelId,
                                               const std::optional<std::string>& campaignId, DateTime fireDate,
                                               bool background) {
    AnalyticsParameters attributes = Identity(id, channelId, campaignId);
    attributes["background"] = BoolText(background);
    attributes["scheduled_date"] = FormatUtcAnalytics(fireDate);
    // The moment of this call, taken from the local clock and formatted as local time, unlike
    // scheduled_date, which uses the UTC formatter.
    attributes["opened_date"] = FormatLocalAnalytics(LocalNow());
    SendEvent("NotificationOpened", attributes);
}

void NotificationAnalytics::NotificationCanceled(const std::string& id) {
    AnalyticsParameters attributes;
    // Only the id is sent; channel and campaign have to be looked up through the scheduled event
    // with the same unique_id.
    attributes["unique_id"] = id;
    SendEvent("NotificationCanceled", attributes);
}

void NotificationAnalytics::SendEvent(const std::string& eventId, const AnalyticsParameters& attributes) {
    // With a null service the call does nothing and the caller is not told. "ChannelStatus" goes
    // out as "notifications:ChannelStatus".
    if (analytics) analytics->SendEvent("notifications:" + eventId, attributes, false);
}

}  // namespace Orvane::Platform::Notifications
