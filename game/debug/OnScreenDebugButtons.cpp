#include <stdexcept>

#include "game/debug/Loggly.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/NotificationSystem.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/RewardData.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/wallet.pb.h"

void OnScreenDebug::AddLogScreen() {
    NewButton("<color=\"red\">Report Bug</color>", [this] { ReportBug(); }, true);
    NewButton("Debug", "View Logs", [this] { OpenLog(); }, false);
    NewButton("Debug", "Include Error Stacks", [this] { ToggleIncludeStack(); }, false);
    NewButton("Debug", "Force Exception", [this] { ForceException(); }, true);
    NewButton("Debug", "Test Local Notif (5m)", [this] { TestLocalNotification(); }, true);
    NewButton("Debug", "Resync Game", [] { App::ResetGame(false); }, true);
    NewButton("Debug", "Reboot Game", [] { App::ResetGame(true); }, true);
    NewButton("Debug", "Disconnect And Attempt Reconnect Directly", [] { App::ResetConnectionAndGame(true); }, true);
    NewButton("Energy", "Buy 60 Energy", [this] { BuyEnergy(); }, true);
    NewButton("Experience", "Grant 5 XP", [this] { Grant5XP(); }, true);
    NewButton("Experience", "Grant 10 XP", [this] { Grant10XP(); }, true);
    NewButton("Experience", "Grant 100 XP", [this] { Grant100XP(); }, true);
    NewButton("Experience", "Grant 1000 XP", [this] { Grant1000XP(); }, true);
    NewButton("Locks", "Unlock Events", [this] { UnlockEvents(); }, true);
    NewButton("Locks", "Unlock Challenges", [this] { UnlockChallenges(); }, true);
    NewButton("Locks", "Unlock Arena", [this] { UnlockArena(); }, true);
    NewButton("Send Purchase Event", [] { Loggly::LogglyPurchase("TestPuchase", 0.79f); }, true);
}

void OnScreenDebug::ForceException() { throw std::runtime_error("Intentional Crash has been triggered"); }

void OnScreenDebug::TestLocalNotification() {
    NotificationSystem::scheduleDebugNotification = true;
    engine::Log::Info("Scheduling Test Message in {0} Minutes", 5);
    engine::Log::Info("Changing Energy Message to {0} Minutes", 6);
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

void OnScreenDebug::UnlockEvents() { PlayerLocks::Unlock(PlayerLocks::Locks::Events); }
void OnScreenDebug::UnlockChallenges() { PlayerLocks::Unlock(PlayerLocks::Locks::Challenges); }
void OnScreenDebug::UnlockArena() { PlayerLocks::Unlock(PlayerLocks::Locks::Arena); }
