#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "Runtime/Services/Notifications/Notification.h"

namespace Orvane::Platform::Notifications {

// One scheduled local notification as the cache remembers it.
struct ScheduledNotification {
    DateTime fireDate{};
    std::optional<std::string> channelId;
    std::optional<std::string> campaignId;
    friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

using ScheduledNotificationMap = nlohmann::ordered_map<std::string, ScheduledNotification>;

class INotificationCache {
public:
    virtual ~INotificationCache() = default;
    virtual const ScheduledNotificationMap& ScheduledNotifications() const = 0;
    // Replaces any earlier record of the id, keeping its place.
    virtual void Add(const std::string& id, DateTime fireDate, std::optional<std::string> channelId,
                     std::optional<std::string> campaignId) = 0;
    virtual void Remove(const std::string& id) = 0;
    // Ids whose fire date is at or before now, in map order.
    virtual std::vector<std::string> GetExpiredNotifications() const = 0;
    virtual void ClearExpiredNotifications() = 0;
    virtual void Save() = 0;
    // Empties the map and deletes the file.
    virtual void Clear() = 0;
};

// Which local notifications the application scheduled, kept across runs in one JSON file of the
// persistent data folder. The file is outside input: anything but the expected object of
// well-formed records is discarded as a whole and the cache starts empty.
class NotificationCache : public INotificationCache {
public:
    static constexpr const char* FileName = "ScheduledNotifications.json";

    explicit NotificationCache(const std::string& fileName = FileName);

    const ScheduledNotificationMap& ScheduledNotifications() const override { return map; }
    void Add(const std::string& id, DateTime fireDate, std::optional<std::string> channelId,
             std::optional<std::string> campaignId) override;
    void Remove(const std::string& id) override;
    std::vector<std::string> GetExpiredNotifications() const override;
    void ClearExpiredNotifications() override;
    void Save() override;
    void Clear() override;

    const std::string& FilePath() const { return filePath; }

    // The file's text of a map, and the map of a file's text (none when it is not valid).
    static std::string Serialize(const ScheduledNotificationMap& map);
    static std::optional<ScheduledNotificationMap> Deserialize(const std::string& text);

private:
    std::string filePath;
    ScheduledNotificationMap map;
};

}  // namespace Orvane::Platform::Notifications
