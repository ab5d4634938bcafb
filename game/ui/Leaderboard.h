#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/meta/ServerWrapper.h"
#include "game/ui/MenuBase.h"
#include "protobuf/leaderboards.pb.h"

// The leaderboard screen of the main menu. It also keeps the player's rank shown on the home
// screen, asked for again whenever the menu comes home.
class Leaderboard : public engine::Cloneable<Leaderboard, MenuBase> {
public:
    // Designer references on the home screen: the rank label and the block around it.
    engine::ObjRef<engine::Text> MenuRankText;
    engine::ObjRef<engine::Object> MainMenuLeaderboardObject;

    // The leaderboard whose rank the home screen shows: the first total-collection entry of the
    // leaderboard configuration, taken once.
    std::string leaderboardString;

    // Hides the home rank until the tutorial is done; otherwise asks the server for the rank.
    void UpdatePlayerRank();
    void UpdatePlayerRankSuccess(const protos::ProtoLeaderboardGetRankResponse& reply);
    void UpdatePlayerRankFail(const ServerWrapper::Error& error);

    // Sets the screen up before the menu stack pushes it: the total-collection board first.
    void Initialize();
    int32_t CurrentLeaderboardType = 1;

protected:
    // Does not follow the home badge: its dot is refreshed when the screen opens.
    void Awake() override {}
    void RemapReferences(const engine::CloneMap& map) override {
        MenuBase::RemapReferences(map);
        map.Remap(MenuRankText);
        map.Remap(MainMenuLeaderboardObject);
    }

private:
    void SetRankText(const std::string& text);
};
