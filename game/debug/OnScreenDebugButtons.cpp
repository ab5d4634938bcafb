#include <memory>
#include <stdexcept>
#include <string>

#include <google/protobuf/wrappers.pb.h>

#include "Core/Runtime/IAccountRetrievalFacade.h"
#include "Runtime/Services/Metagame/MetagameServerError.h"
#include "engine/scene/SceneManager.h"
#include "game/debug/Loggly.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/AppRaterManager.h"
#include "game/meta/NotificationSystem.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/MenuManager.h"
#include "platform/crash/CrashReporter.h"
#include "protobuf/account_recovery.pb.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/feature_toggles.pb.h"
#include "protobuf/leaderboards.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"

namespace {

// A leaderboard request whose reply is logged as indented JSON after `label` + " Response: ", and
// whose failure is logged after `label` + " Error: ".
template <class TReply>
void LoggedCall(const std::string& module, const std::string& function, const google::protobuf::Message& request,
                const std::string& label) {
    ServerWrapper::ServerCall<TReply>(
        module, function, request,
        [label](const TReply& reply) { engine::Log::Info("{0} Response: {1}", label, protos::ToIndentedJsonText(reply)); },
        [label](const ServerWrapper::Error& error) {
            engine::Log::Error("{0} Error: {1}", label, error ? error->Message() : std::string());
        });
}

// The server's metadata of a failed call, as "{key: value, ...}"; "{}" when it sent none.
std::string ErrorData(const ServerWrapper::Error& error) {
    std::string entries;
    if (const auto* server = dynamic_cast<const Orvane::Platform::Metagame::MetagameServerError*>(error.get()))
        for (const auto& [key, value] : server->Metadata()) {
            if (!entries.empty()) entries += ", ";
            entries += key + ": " + value.ToString();
        }
    return "{" + entries + "}";
}

void CheckLockedItems() {
    if (App::Menu.MenuManager) App::Menu.MenuManager->CheckLockedItems();
}

}  // namespace

void OnScreenDebug::AddLogScreen() {
    NewButton("<color=\"red\">Report Bug</color>", [this] { ReportBug(); }, true);
    NewButton("Debug", "View Logs", [this] { OpenLog(); }, false);
    NewButton("Debug", "Include Error Stacks", [this] { ToggleIncludeStack(); }, false);
    NewButton("Debug", "Force Exception", [this] { ForceException(); }, true);
    NewButton("Debug", "Force Crash", [this] { ForceCrash(); }, true);
    NewButton("Debug", "Test Local Notif (5m)", [this] { TestLocalNotification(); }, true);
    NewButton("Debug", "Resync Game", [] { App::ResetGame(false); }, true);
    NewButton("Debug", "Reboot Game", [] { App::ResetGame(true); }, true);
    NewButton("Debug", "Go to Main Menu", [] { engine::SceneManager::LoadScene("MainMenu"); }, true);
    NewButton("Debug", "Disconnect And Spawn Reconnecting Modal", [] { DisconnectAndSpawnReconnectingModal(); }, true);
    NewButton("Debug", "Disconnect And Attempt Reconnect Directly", [] { App::ResetConnectionAndGame(true); }, true);
    NewButton("Energy", "Buy 60 Energy", [this] { BuyEnergy(); }, true);
    NewButton("Experience", "Grant 5 XP", [this] { Grant5XP(); }, true);
    NewButton("Experience", "Grant 10 XP", [this] { Grant10XP(); }, true);
    NewButton("Experience", "Grant 100 XP", [this] { Grant100XP(); }, true);
    NewButton("Experience", "Grant 1000 XP", [this] { Grant1000XP(); }, true);
    if (App::LeaderboardConfig)
        for (const auto& entry : App::LeaderboardConfig->Leaderboards) {
            const std::string group = "Leaderboard : " + entry.Name;
            const std::string id = entry.Id;
            NewButton(group, "Get Top", [id] { GetTop(id); }, false);
            NewButton(group, "Get Nearby", [id] { GetNearby(id); }, false);
            NewButton(group, "Get Rank", [id] { GetRank(id); }, false);
            NewButton(group, "Increment Score", [id] { IncrementScore(id); }, false);
            NewButton(group, "Delete", [id] { DeleteLeaderboard(id); }, false);
        }
    NewButton("Locks", "Unlock Events", [this] { UnlockEvents(); }, true);
    NewButton("Locks", "Unlock Challenges", [this] { UnlockChallenges(); }, true);
    NewButton("Locks", "Unlock Arena", [this] { UnlockArena(); }, true);
    NewButton("Locks", "Unlock Account Recovery Options", [this] { UnlockAccountRecoveryOptions(); }, true);
    NewButton("Send Purchase Event", [] { Loggly::LogglyPurchase("TestPuchase", 0.79f); }, true);
    NewButton("App Rater", "Show App Rating Popup",
              [] {
                  if (App::Menu.AppRaterManager) App::Menu.AppRaterManager->TriggerNativeAppRaterFlow();
              },
              false);
}

void OnScreenDebug::ForceException() { throw std::runtime_error("Intentional Crash has been triggered"); }

void OnScreenDebug::ForceCrash() { platform::crash::CrashReporter::Get().ForceCrash(); }

void OnScreenDebug::TestLocalNotification() {
    NotificationSystem::scheduleDebugNotification = true;
    engine::Log::Info("Scheduling Test Message in {0} Minutes", 5);
    engine::Log::Info("Changing Energy Message to {0} Minutes", 6);
}

void OnScreenDebug::DisconnectAndSpawnReconnectingModal() {
    if (const auto connection = App::GameServerConnection()) connection->Disconnect(false);
    if (ModalManager::Instance) ModalManager::Instance->SpawnReconnectingModal();
}

void OnScreenDebug::BuyEnergy() { Wallet::Earn(protos::ENERGY_CURRENCY, 60, true, "Debug Cheat"); }

void OnScreenDebug::GrantXP(int32_t amount) {
    RewardData reward;
    reward.RewardType = RewardData::RewardTypes::Player;
    reward.PlayerReward = protos::EXPERIENCE;
    reward.Qty = amount;
    protos::ProtoCampaignMissionSignature signature;
    reward.Grant(signature, 1, true, "Reward Grant", 0);
}

void OnScreenDebug::GetTop(const std::string& id) {
    protos::ProtoLeaderboardGetTopRequest request;
    request.set_leaderboard_id(id);
    request.set_page_size(10);
    LoggedCall<protos::ProtoLeaderboardGetTopResponse>("leaderboards", "getTop", request, "Get Leaderboard Top");
}

void OnScreenDebug::GetNearby(const std::string& id) {
    protos::ProtoLeaderboardGetNearbyRequest request;
    request.set_leaderboard_id(id);
    request.set_page_size(10);
    LoggedCall<protos::ProtoLeaderboardGetNearbyResponse>("leaderboards", "getNearby", request,
                                                          "Get Leaderboard Nearby");
}

void OnScreenDebug::GetRank(const std::string& id) {
    protos::ProtoLeaderboardGetRankRequest request;
    request.set_leaderboard_id(id);
    LoggedCall<protos::ProtoLeaderboardGetRankResponse>("leaderboards", "getRank", request, "Get Leaderboard Rank");
}

void OnScreenDebug::IncrementScore(const std::string& id) {
    protos::ProtoLeaderboardDebugIncScoreRequest request;
    request.set_leaderboard_id(id);
    request.set_increment_amount(5);
    LoggedCall<protos::ProtoLeaderboardDebugIncScoreResponse>("leaderboardsCheats", "incrementScore", request,
                                                              "Leaderboard Inc Score");
}

void OnScreenDebug::DeleteLeaderboard(const std::string& id) {
    protos::ProtoLeaderboardDebugDeleteRequest request;
    request.set_leaderboard_id(id);
    ServerWrapper::ServerCall<protos::ProtoLeaderboardDebugDeleteResponse>("leaderboardsCheats", "deleteLeaderboard",
                                                                           request);
}

void OnScreenDebug::UnlockEvents() {
    PlayerLocks::Unlock(PlayerLocks::Locks::Events);
    CheckLockedItems();
}

void OnScreenDebug::UnlockChallenges() {
    PlayerLocks::Unlock(PlayerLocks::Locks::Challenges);
    CheckLockedItems();
}

void OnScreenDebug::UnlockArena() {
    PlayerLocks::Unlock(PlayerLocks::Locks::Arena);
    CheckLockedItems();
}

void OnScreenDebug::UnlockAccountRecoveryOptions() {
    auto toggles = App::FeatureToggles ? std::make_shared<protos::ProtoFeatureToggles>(*App::FeatureToggles)
                                       : std::make_shared<protos::ProtoFeatureToggles>();
    auto* recovery = toggles->mutable_account_recovery_feature_toggles();
    recovery->set_apple_id_enabled(true);
    recovery->set_android_enabled(true);
    recovery->set_ios_enabled(true);
    recovery->set_google_play_games_enabled(true);
    recovery->set_facebook_enabled(true);
    App::FeatureToggles = std::move(toggles);
}

void OnScreenDebug::RecoverAccountWithId() {
    const auto it = inputFields.find(RecoveryIdInput);
    if (it == inputFields.end()) return;
    google::protobuf::StringValue request;
    request.set_value(it->second);
    ServerWrapper::ServerCall<protos::ProtoGetAccountIDByShortIDResponse>(
        "accountRecoveryCheats", "getAccountIdByShortId", request,
        [](const protos::ProtoGetAccountIDByShortIDResponse& reply) {
            // A blank id names no account: recovering it would replace the device's login with
            // an empty record.
            if (reply.accountid().empty()) {
                engine::Log::Error("Error on account recovery cheat: {0} - {1}", "No account has that id", "{}");
                return;
            }
            if (!App::Instance || !App::Instance->AccountRetrievalFacade) return;
            PlayerLoginData record;
            record.Id = reply.accountid();
            App::Instance->AccountRetrievalFacade->RecoverAccount(AccountProviderType::Null, record);
        },
        [](const ServerWrapper::Error& error) {
            engine::Log::Error("Error on account recovery cheat: {0} - {1}", error ? error->Message() : std::string(),
                               ErrorData(error));
        });
}
