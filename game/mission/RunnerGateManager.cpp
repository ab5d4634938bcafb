/*
 * Keeps a fixed set of gates that move between a free and an in-use list instead of being created
 * for each spawn. Init has to run first to fill the free list; Spawn then takes a gate and sets it
 * up, and FrameUpdate steps the gates in use and takes back those that report they are done.
 */
#include "game/mission/RunnerGateManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/mission/RunnerGate.h"

void RunnerGateManager::Init() {
    if (Instance) {
        engine::Log::Warning("RunnerGateManager already initialized!");
        return;
    }
    Instance = this;
    freePool.reserve(PoolSize);
    inUsePool.reserve(PoolSize);
    objsToReturnToPool.reserve(PoolSize);
    if (GatePrefab) {
        for (int i = 0; i < PoolSize; ++i) {
            RunnerGate* gate = engine::Instantiate(*GatePrefab, transform());
            if (!gate) continue;
            gate->PoolCreationInit();
            freePool.push_back(gate);
        }
    }
    if (!HitPositiveGateSFX.empty()) HitPositiveGateSFXHash = Hash32::Compute(HitPositiveGateSFX);
    if (!HitNegativeGateSFX.empty()) HitNegativeGateSFXHash = Hash32::Compute(HitNegativeGateSFX);
}

RunnerGate* RunnerGateManager::Spawn(float inPosY, const GateSetupData& data) {
    RunnerGate* gate = GetFromPool();
    if (gate) gate->Init(inPosY, data);
    return gate;
}

RunnerGate* RunnerGateManager::GetFromPool() {
    if (freePool.empty()) {
        engine::Log::Error("No gate objects free - increase the pool size");
        return nullptr;
    }
    RunnerGate* gate = freePool.back();
    freePool.pop_back();
    inUsePool.push_back(gate);
    return gate;
}

void RunnerGateManager::ReturnToPool(RunnerGate* gate) {
    auto it = std::find(inUsePool.begin(), inUsePool.end(), gate);
    // A gate that is not in use is ignored, so returning one twice cannot put it in the free list
    // twice.
    if (it == inUsePool.end()) return;
    inUsePool.erase(it);
    freePool.push_back(gate);
}

void RunnerGateManager::FrameUpdate(float dt) {
    for (RunnerGate* gate : inUsePool) {
        // Finished gates are only collected here, because ReturnToPool erases from inUsePool and
        // would invalidate this loop's iterators.
        if (gate->FrameUpdate(dt)) objsToReturnToPool.push_back(gate);
    }
    for (RunnerGate* gate : objsToReturnToPool) ReturnToPool(gate);
    objsToReturnToPool.clear();
}
