#pragma once

#include <cstdint>
#include <string>

// Designer texts and timing of the local notices. The energy texts are kept for the designers
// but the energy notice carries fixed texts of its own.
struct NotificationsConfig {
    int32_t DailyNotificationHour = 20;  // hour of the device's local day, 0 to 23
    std::string DailyNotificationTitle;
    std::string DailyNotificationMessage;
    std::string EnergyTitle;
    std::string EnergyMessage;
    std::string PatrolTitle;
    std::string PatrolMessage;
    std::string StoreTitle;
    std::string StoreMessage;
    std::string StoreCampaign;
};
