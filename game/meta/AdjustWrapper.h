#pragma once

#include <optional>
#include <string>
#include <string_view>

// Sends the new-player milestone events to both attribution services.
class AdjustWrapper {
public:
    static constexpr const char* AdjustEventOne = "qzt8mk";
    static constexpr const char* AdjustEventTwo = "r3xe7b";
    static constexpr const char* AdjustEventThree = "w2pm6j";

    static constexpr const char* SingularEventOne = "UnlockedCollectionEvent";
    static constexpr const char* SingularEventTwo = "StartMissionTwo";
    static constexpr const char* SingularEventThree = "StartHeroOne";

    // The second service's event name of a milestone token, or none.
    static std::optional<std::string> GetSingularEvent(std::string_view token);
    // The mapped name to the second service, then the token to the first.
    static void FireAdjustEvent(std::string_view token);
};
