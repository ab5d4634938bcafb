#pragma once

#include <cstdint>
#include <string>

// Designer texts and timing of the local notices. The energy texts are kept for the designers
// but the energy notice carries fixed texts of its own.
struct NotificationsConfig {
    int32_t DailyNotificationHour = 8;  // hour of the device's local day of the daily login reminder
    std::string DailyNotificationTitle = "Daily Rewards";
    std::string DailyNotificationMessage = "Your Daily Login rewards are ready to collect!";
    std::string EnergyTitle = "Energy Full";
    std::string EnergyMessage = "Our Energy is full! Let's clear out more zombies!!";
    std::string PatrolTitle = "Claim Now";
    std::string PatrolMessage =
        "Your team was hard at work patrolling the area. Come collect what they found for you.";
    std::string StoreTitle = "New Supplies Are In!";
    std::string StoreMessage = "Check out the fresh stock of Supplies and Survivor Shards are in the Store.";
    std::string StoreCampaign = "Store";  // campaign tag of the store notice
};
