#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "game/presentation/TrailObj.h"
#include "game/presentation/VFXBase.h"
#include "game/presentation/VFXData.h"

// The mission's one-shot effects and projectile trails. Every effect object and trail sprite is
// made when the manager is created and reused: effects by name from one free list per effect,
// trails from fixed record and sprite pools. Its own per-frame step runs also while the game is
// paused and advances only the trails; the effects advance through their animations and
// particle systems.
class VFXManager : public engine::Cloneable<VFXManager> {
public:
    static constexpr int TrailDataPoolSize = 100;
    static constexpr int TrailObjPoolSize = 2000;

    struct TrailData {
        engine::ObjRef<engine::Transform> AttachedObj;
        engine::Color TrailColor;
        float LifeTime = 0.0f;        // of each dropped sprite, seconds
        float SpawnFrequency = 0.0f;  // seconds between drops
        engine::Vector3 SpawnScale = engine::Vector3::one;
        float ScaleStep = 0.0f;  // per second
        float fTimeUntilNextSpawn = 0.0f;
    };

    struct VFXBaseInfo {
        engine::ObjRef<VFXBase> Template;
        int PoolSize = 200;
    };

    static engine::ObjRef<VFXManager> Instance;

    // Designer values.
    engine::ObjRef<engine::Transform> VFXObjectsContainer;
    engine::ObjRef<engine::Transform> TrailsContainer;
    std::vector<VFXBaseInfo> VFXTemplates;
    engine::ObjRef<TrailObj> TrailObjTemplate;

    float dt = 0.0f;
    std::vector<VFXBase*> inUsePool;
    std::unordered_map<uint32_t, std::vector<VFXBase*>> freePools;
    std::unordered_map<uint32_t, std::string> hashToNameTable;
    std::vector<TrailData*> inUseTrailDataPool;
    std::vector<TrailData*> freeTrailDataPool;
    std::vector<TrailObj*> inUseTrailObjPool;
    std::vector<TrailObj*> freeTrailObjPool;
    std::vector<TrailObj*> objsToRemove;
    engine::Vector3 scaleVec = engine::Vector3::one;

    // Plays the effect at (x, y) plus the data's offset, with its scale; nothing when its pool is
    // empty. `onFinished` (may be empty) runs once the effect has finished. False when the effect
    // did not start: then no callback ever comes.
    bool Play(float x, float y, const VFXData& data, std::function<void()> onFinished = {});
    bool Play(float x, float y, const engine::Quaternion& rotation, const VFXData& data,
              std::function<void()> onFinished = {});

    // A trail following `followed`; null when every trail record is in use.
    TrailData* AttachTrail(engine::Transform* followed, const engine::Color& colour, float spriteLifetime,
                           float spawnInterval, float spawnScale);
    // No more drops; the sprites already dropped live out their lifetime.
    void RemoveTrail(TrailData* trail);

    // Takes every effect in use back without running its finished callback.
    virtual void ResetObj();
    void ReturnToPool(VFXBase* effect);

    // The trail step of one frame.
    void TrailUpdate(float frameDt);

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
    void Update() override;

private:
    VFXBase* TakeFree(const VFXData& data);
    void CreateEffectPools();
    void CreateTrailPools();
    void DropTrailSprite(TrailData& trail);
    void StepTrailSprites(float frameDt);

    std::vector<TrailData> trailRecords;  // the storage behind the trail lists
};
