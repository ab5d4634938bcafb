#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/mission/AllCampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/RewardData.h"
#include "protobuf/arena.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/tasks.pb.h"

// The session blackboard: how the menus, the mission code and the player-state holders hand each
// other the current session's state. Plain fields, read and written directly, main thread only.
// A key of the dictionaries is absent until its first write.
class SessionData {
public:
    // Keys are looked up as they are written, with no text made for the lookup: the mission's
    // counters are written every frame they change, and a key of their length would otherwise
    // be copied to the heap at every write. Only a new key is stored.
    template <class Value>
    struct Dictionary : std::map<std::string, Value, std::less<>> {
        Value& operator[](std::string_view key) {
            auto it = this->find(key);
            if (it == this->end()) it = this->emplace(std::string(key), Value{}).first;
            return it->second;
        }
    };

    static inline Dictionary<std::int32_t> IntDict;
    static inline std::map<std::string, bool> BoolDict;

    // The mission chosen for the next play.
    static inline std::shared_ptr<CampMissionData> CurrentMission;
    // Always false in this game; cleared by its readers' set-ups.
    static inline bool IsTutorialMission = false;
    // The pre-rolled tier rewards of the current mission.
    static inline std::vector<bool> CurrentMissionTierRewards;
    // The server's player record; null until the first start-up reply.
    static inline std::shared_ptr<protos::ProtoPlayer> ServerPlayerData;
    // Extra rewards to show after the mission; emptied by every game reset.
    static inline std::vector<std::shared_ptr<RewardData::AdditionalRewardData>> MissionAdditionalRewards;
    // The squad of the next or running mission; empty slots allowed.
    static inline std::array<std::shared_ptr<CharData>, 5> MissionCharData{};
    // Characters unlocked since the unlock modal last ran.
    static inline std::vector<std::shared_ptr<CharData>> UnlockedCharData;
    static inline std::shared_ptr<protos::ProtoDailyLogin> DailyLoginData;
    static inline std::shared_ptr<protos::ProtoAllTasks> AllTasksData;
    // Claimed flags of the daily and weekly chase chests.
    static inline std::vector<bool> DailyChaseTasksClaimed;
    static inline std::vector<bool> WeeklyChaseTasksClaimed;
    // The campaign of the selected mission.
    static inline std::shared_ptr<AllCampData::CampaignStorageData> CampaignData;
    // The next mission start continues a saved mission.
    static inline bool IsResumingGame = false;
    // The player's account id.
    static inline std::string JSONPlayerIdentifier;
    // The player id: the account id at each login, then the player record's id.
    static inline std::string MetagamePlayerId;
    // The last arena match list; null until one arrives.
    static inline std::shared_ptr<protos::ProtoGetArenaMatchesResponse> ProtoArenaOpponents;
    // When the arena match list expires.
    static inline std::int32_t ArenaExpires = -1;
    // The server holds the attacked arena opponent for this player; and an attack screen is open
    // for a selected opponent.
    static inline bool OpponentLocked = false;
    static inline bool OpponentSelected = false;

    // True when the key is present and set; absent keys count as false.
    static bool Flag(const std::string& key);
    // The value of a present key; absent keys count as 0.
    static std::int32_t Int(const std::string& key);

    // Back to the state at process start.
    static void ResetForTests();
};
