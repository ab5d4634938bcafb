#include "game/ui/Leaderboard.h"

#include "engine/log/Log.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/App.h"
#include "game/mission/LeaderboardConfig.h"

void Leaderboard::UpdatePlayerRank() {
    const bool show = !PlayerLocks::AreLocked(PlayerLocks::Locks::TutorialCompleted);
    if (MainMenuLeaderboardObject) MainMenuLeaderboardObject->SetActive(show);
    if (!show) return;

    if (leaderboardString.empty() && App::LeaderboardConfig) {
        for (const auto& entry : App::LeaderboardConfig->Leaderboards) {
            if (entry.Type != protos::Player_Total_Collection_Power) continue;
            leaderboardString = entry.Id;
            break;
        }
    }
    protos::ProtoLeaderboardGetRankRequest request;
    request.set_leaderboard_id(leaderboardString);
    // The reply may come after the menu's scene is gone.
    engine::ObjRef<Leaderboard> self(this);
    ServerWrapper::ServerCall<protos::ProtoLeaderboardGetRankResponse>(
        "leaderboards", "getRank", request,
        [self](const protos::ProtoLeaderboardGetRankResponse& reply) {
            if (self) self->UpdatePlayerRankSuccess(reply);
        },
        [self](const ServerWrapper::Error& error) {
            if (self) self->UpdatePlayerRankFail(error);
        });
}

void Leaderboard::UpdatePlayerRankSuccess(const protos::ProtoLeaderboardGetRankResponse& reply) {
    SetRankText(std::to_string(reply.rank()));
}

void Leaderboard::UpdatePlayerRankFail(const ServerWrapper::Error& error) {
    engine::Log::Error("Get Leaderboard Rank Error: {0}", error ? error->Message() : std::string());
    SetRankText(std::string());
}

void Leaderboard::SetRankText(const std::string& text) {
    if (MenuRankText) MenuRankText->SetText(text);
}

void Leaderboard::Initialize() {
    if (TitleText) TitleText->SetKey("Total Collection");
    CurrentLeaderboardType = 1;
}
