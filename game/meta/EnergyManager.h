#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace protos {
class ProtoEnergy;
class ProtoCoreResponse;
}  // namespace protos

// Keeps the time of the next campaign energy grant, asks the server to process it when it is due
// and adds what the server granted to the wallet; keeps the energy-full notice up to date.
class EnergyManager : public engine::Cloneable<EnergyManager> {
public:
    // Seconds until the next grant: negative when due, and far negative when none is due.
    static int64_t CampaignDurationTillNext();

    // Applies an energy record without adding energy.
    static void StartupCallback(const protos::ProtoEnergy& energyProto);
    // Success callback of the processing request: applies the reply's record and adds the grant.
    static void EnergyCallback(const protos::ProtoCoreResponse& responseBody);

    // Recomputes the energy-full notice; -1 reads the wallet's energy.
    static void SetupNotification(int64_t currentEnergy = -1);
    static void CheckForNotification() { SetupNotification(-1); }

    static int64_t LastCheck() { return lastCheck; }
    static int64_t CampaignEnergyRefresh() { return campaignEnergyRefresh; }
    static bool CallOut() { return callOut; }
    static EnergyManager* Instance() { return instance; }

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void ApplyEnergy(const protos::ProtoEnergy& energy, bool addEnergy);

    static int64_t lastCheck;
    static int64_t campaignEnergyRefresh;
    static bool callOut;
    static EnergyManager* instance;
};
