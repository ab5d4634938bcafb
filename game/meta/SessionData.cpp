/*
 * Reads the flag and counter dictionaries without adding keys, and puts the static session fields
 * back to their starting values for tests.
 */
#include "game/meta/SessionData.h"

bool SessionData::Flag(const std::string& key) {
    // Uses find because operator[] would insert the key, and a key must stay absent until its
    // first write.
    const auto it = BoolDict.find(key);
    return it != BoolDict.end() && it->second;
}

std::int32_t SessionData::Int(const std::string& key) {
    const auto it = IntDict.find(key);
    return it == IntDict.end() ? 0 : it->second;
}

// A field added to the class needs a line here too, or its value carries over into the next test.
void SessionData::ResetForTests() {
    IntDict.clear();
    BoolDict.clear();
    CurrentMission.reset();
    IsTutorialMission = false;
    CurrentMissionTierRewards.clear();
    ServerPlayerData.reset();
    MissionAdditionalRewards.clear();
    MissionCharData = {};
    UnlockedCharData.clear();
    DailyLoginData.reset();
    AllTasksData.reset();
    DailyChaseTasksClaimed.clear();
    WeeklyChaseTasksClaimed.clear();
    CampaignData.reset();
    IsResumingGame = false;
    JSONPlayerIdentifier.clear();
    MetagamePlayerId.clear();
    ProtoArenaOpponents.reset();
    ArenaExpires = -1;
    OpponentLocked = false;
    OpponentSelected = false;
}
