/*
 * Runs the campaign energy timer out of static state. A start-up record or a request's reply goes
 * through ApplyEnergy, which sets the next refresh time, rebuilds the notice and clears the
 * in-flight flag. Update polls that time and sends the request once it is reached. A refresh time
 * of -1 means no grant is awaited, so Update stays idle until a record sets a new one.
 */
#include "game/meta/EnergyManager.h"

#include "engine/loop/Clock.h"
#include "game/meta/NotificationSystem.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "protobuf/core.pb.h"
#include "protobuf/energy.pb.h"

int64_t EnergyManager::lastCheck = 0;
int64_t EnergyManager::campaignEnergyRefresh = -1;
bool EnergyManager::callOut = false;
EnergyManager* EnergyManager::instance = nullptr;

void EnergyManager::ResetForTests() {
    lastCheck = 0;
    campaignEnergyRefresh = -1;
    callOut = false;
    NotificationSystem::EnergyNotification.reset();
}

void EnergyManager::Awake() { instance = this; }

void EnergyManager::OnDestroy() {
    // Another manager may have registered since, and its registration must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
}

int64_t EnergyManager::CampaignDurationTillNext() { return campaignEnergyRefresh - engine::Clock::UtcNowSeconds(); }

void EnergyManager::Update() {
    if (!ServerWrapper::ServerReady || !App::StartupFinished()) return;
    if (callOut || campaignEnergyRefresh < 0) return;
    const int64_t now = engine::Clock::UtcNowSeconds();
    // Limits the due test to once per clock second, whatever the frame rate.
    if (lastCheck >= now) return;
    lastCheck = now;
    if (now < campaignEnergyRefresh) return;
    // Set before the call, so later frames cannot send a second request while this one is pending.
    callOut = true;
    // A failed request frees the timer again, so the next due second asks once more instead of
    // the timer stalling until the next start-up reply.
    ServerWrapper::ServerCall<protos::ProtoCoreResponse>(
        "core", "processEnergy", nullptr,
        [](const protos::ProtoCoreResponse& reply) { EnergyCallback(reply); },
        [](const Orvane::Platform::ExceptionPtr&) { callOut = false; });
}

void EnergyManager::StartupCallback(const protos::ProtoEnergy& energyProto) { ApplyEnergy(energyProto, false); }

void EnergyManager::EnergyCallback(const protos::ProtoCoreResponse& responseBody) {
    if (!responseBody.has_proto_energy()) {
        // Without a record the previous refresh time stands; only the request is over.
        callOut = false;
        return;
    }
    ApplyEnergy(responseBody.proto_energy(), true);
}

void EnergyManager::ApplyEnergy(const protos::ProtoEnergy& energy, bool addEnergy) {
    // The grant goes in first because the cap test and the notice below read the wallet's balance.
    if (addEnergy) Wallet::UpdateDiffFromServer(protos::ENERGY_CURRENCY, energy.campaign_energy_grant());
    const auto& config = App::EnergyConfig;
    if (Wallet::Currency(protos::ENERGY_CURRENCY) < config.CampaignEnergyCap) {
        // A last collection at 1000 with a duration of 300 makes the next grant due at 1300.
        campaignEnergyRefresh =
            static_cast<int64_t>(energy.last_campaign_energy_collection()) + config.CampaignEnergyGrantDuration;
    } else {
        campaignEnergyRefresh = -1;
    }
    SetupNotification(-1);
    callOut = false;
}

void EnergyManager::SetupNotification(int64_t currentEnergy) {
    if (currentEnergy == -1) currentEnergy = Wallet::Currency(protos::ENERGY_CURRENCY);
    const auto& config = App::EnergyConfig;
    int64_t missing = 0;
    // Counts whole grants, rounding each quotient down: cap 100, grant 10 and energy 35 give 10 -
    // 3 = 7, so the notice carries seven durations. A zero grant skips the division and clears the
    // notice.
    if (config.CampaignEnergyGrant != 0) {
        missing = static_cast<int64_t>(config.CampaignEnergyCap) / config.CampaignEnergyGrant -
                  currentEnergy / config.CampaignEnergyGrant;
    }
    if (missing >= 1) {
        NotificationSystem::EnergyNotification = NotificationSystem::CachedNotification{
            "Energy Is Full", "Your energy is completely full, come back to start generating energy again.", "Energy",
            static_cast<double>(missing) * config.CampaignEnergyGrantDuration};
    } else {
        NotificationSystem::EnergyNotification.reset();
    }
}
