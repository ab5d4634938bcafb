/*
 * Runs the pools behind one-shot effects and behind trails made of shrinking sprites. Awake fills
 * the pools; playing an effect moves it from the free list of its name hash to the shared in-use
 * list, and the effect calls ReturnToPool itself once it has finished. A trail record is a timer
 * that drops sprites at the followed object's position. A sprite copies its lifetime, colour and
 * scale from the record, so it lives on after the record is released.
 */
#include "game/presentation/VFXManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Shader.h"

engine::ObjRef<VFXManager> VFXManager::Instance;

namespace {

constexpr size_t kInUseCapacity = 512;
// The trail lists hold every record or sprite at once, so a frame never grows them.
constexpr size_t kTrailListCapacity = VFXManager::TrailDataPoolSize;
constexpr size_t kTrailObjListCapacity = VFXManager::TrailObjPoolSize;

int ColorId() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

int AlphaId() {
    static const int id = engine::Shader::PropertyToID("_Alpha");
    return id;
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void VFXManager::Awake() {
    // A second manager leaves before it builds pools. Instance stays with the first, and Update
    // compares against it, so the second one also steps nothing.
    if (Instance) {
        engine::Log::Warning("VFXManager has already been initialized!");
        return;
    }
    Instance = this;
    inUsePool.reserve(kInUseCapacity);
    CreateEffectPools();
    CreateTrailPools();
}

void VFXManager::CreateEffectPools() {
    for (const VFXBaseInfo& info : VFXTemplates) {
        if (!info.Template) continue;
        std::vector<VFXBase*> pool;
        pool.reserve(static_cast<size_t>(std::max(0, info.PoolSize)));
        Hash32 hash;
        for (int i = 0; i < info.PoolSize; ++i) {
            VFXBase* effect = engine::Instantiate(*info.Template);
            effect->PoolCreationInit();
            effect->SetActive(false);
            // The key comes from a finished copy, because PoolCreationInit computes the hash.
            // Template names must differ: a later template with the same hash replaces the earlier
            // list. A pool size of zero or less adds no entry.
            hash = effect->NameHash;
            pool.push_back(effect);
        }
        if (pool.empty()) continue;
        freePools[hash.GetHashAsUint()] = std::move(pool);
        hashToNameTable[hash.GetHashAsUint()] = info.Template->Name;
    }
}

void VFXManager::CreateTrailPools() {
    // Both trail lists and the callers of AttachTrail hold pointers into this vector, so it must
    // not be resized after this point.
    trailRecords.resize(TrailDataPoolSize);
    inUseTrailDataPool.reserve(kTrailListCapacity);
    freeTrailDataPool.reserve(kTrailListCapacity);
    for (TrailData& record : trailRecords) freeTrailDataPool.push_back(&record);

    inUseTrailObjPool.reserve(kTrailObjListCapacity);
    freeTrailObjPool.reserve(kTrailObjListCapacity);
    objsToRemove.reserve(kTrailObjListCapacity);
    if (!TrailObjTemplate) return;
    for (int i = 0; i < TrailObjPoolSize; ++i) {
        TrailObj* sprite = engine::Instantiate(*TrailObjTemplate);
        sprite->TheTransform = sprite->transform();
        if (sprite->TheRenderer) {
            sprite->TheRenderer->GetPropertyBlock(sprite->MatPropBlock);
            sprite->TheRenderer->SetEnabled(false);
        }
        freeTrailObjPool.push_back(sprite);
    }
}

// An unknown hash and a used-up list end the same way, with an error and null. The logged name
// falls back to the caller's when the hash has no pool.
VFXBase* VFXManager::TakeFree(const VFXData& data) {
    const uint32_t key = data.Hash.GetHashAsUint();
    auto pool = freePools.find(key);
    if (pool == freePools.end() || pool->second.empty()) {
        auto name = hashToNameTable.find(key);
        engine::Log::Error("No VFX in free pool for type {0} - increase its pool size",
                           name != hashToNameTable.end() ? name->second : data.Name);
        return nullptr;
    }
    VFXBase* effect = pool->second.back();
    pool->second.pop_back();
    // Listed as in use before it plays: an effect without animation and particles finishes inside
    // Play and comes straight back through ReturnToPool, which has to find it here.
    inUsePool.push_back(effect);
    effect->SetActive(true);
    return effect;
}

bool VFXManager::Play(float x, float y, const VFXData& data, std::function<void()> onFinished) {
    VFXBase* effect = TakeFree(data);
    if (effect)
        effect->Play(engine::Vector3(x + data.Offset.x, y + data.Offset.y, 0.0f), data.Scale, std::move(onFinished));
    return effect != nullptr;
}

bool VFXManager::Play(float x, float y, const engine::Quaternion& rotation, const VFXData& data,
                      std::function<void()> onFinished) {
    VFXBase* effect = TakeFree(data);
    if (effect)
        effect->Play(engine::Vector3(x + data.Offset.x, y + data.Offset.y, 0.0f), rotation, data.Scale,
                     std::move(onFinished));
    return effect != nullptr;
}

// SetActive(false) also clears the playing flags, so a finish report that arrives later is
// ignored. The effect is filed under its own hash, whatever data asked for it.
void VFXManager::ReturnToPool(VFXBase* effect) {
    EraseOne(inUsePool, effect);
    effect->SetActive(false);
    freePools[effect->NameHash.GetHashAsUint()].push_back(effect);
}

void VFXManager::ResetObj() {
    // ReturnToPool erases from this same list, so the loop takes the last element anew instead of
    // iterating. The callback is cleared first, so the owner hears nothing of the reset.
    while (!inUsePool.empty()) {
        VFXBase* effect = inUsePool.back();
        effect->onFinishedCallback = nullptr;
        effect->bHasCallback = false;
        ReturnToPool(effect);
    }
}

VFXManager::TrailData* VFXManager::AttachTrail(engine::Transform* followed, const engine::Color& colour,
                                               float spriteLifetime, float spawnInterval, float spawnScale) {
    if (freeTrailDataPool.empty()) return nullptr;
    TrailData* trail = freeTrailDataPool.back();
    freeTrailDataPool.pop_back();
    trail->AttachedObj = followed;
    trail->TrailColor = colour;
    trail->LifeTime = spriteLifetime;
    trail->SpawnFrequency = spawnInterval;
    trail->SpawnScale = engine::Vector3(spawnScale, spawnScale, spawnScale);
    // Shrinks the sprite to zero just as its lifetime ends: scale 2 over 0.5 seconds gives 4 per
    // second. A lifetime of zero gives no shrinking, and the sprite is removed by its time
    // instead.
    trail->ScaleStep = spriteLifetime > 0.0f ? spawnScale / spriteLifetime : 0.0f;
    // Zero makes the first sprite drop in the next trail step instead of one interval later.
    trail->fTimeUntilNextSpawn = 0.0f;
    inUseTrailDataPool.push_back(trail);
    return trail;
}

void VFXManager::RemoveTrail(TrailData* trail) {
    if (!trail) return;
    auto it = std::find(inUseTrailDataPool.begin(), inUseTrailDataPool.end(), trail);
    // A record that is not in use is ignored, so removing a trail twice does not list it twice as
    // free. After removal the record can serve another trail, so the caller must forget its
    // pointer.
    if (it == inUseTrailDataPool.end()) return;
    inUseTrailDataPool.erase(it);
    trail->AttachedObj = nullptr;
    freeTrailDataPool.push_back(trail);
}

void VFXManager::Update() {
    if (Instance != this) return;
    TrailUpdate(engine::Time::deltaTime);
}

void VFXManager::TrailUpdate(float frameDt) {
    dt = frameDt;
    for (TrailData* trail : inUseTrailDataPool) {
        trail->fTimeUntilNextSpawn -= dt;
        if (trail->fTimeUntilNextSpawn > 0.0f) continue;
        DropTrailSprite(*trail);
        // The overshoot is not carried over, so a trail drops at most one sprite per step: an
        // interval of 0.01 seconds at 0.03 seconds a frame gives one sprite, not three. The timer
        // restarts even when nothing could be dropped.
        trail->fTimeUntilNextSpawn = trail->SpawnFrequency;
    }
    StepTrailSprites(dt);
}

void VFXManager::DropTrailSprite(TrailData& trail) {
    // A followed object that is gone drops nothing more.
    if (freeTrailObjPool.empty() || !trail.AttachedObj) return;
    TrailObj* sprite = freeTrailObjPool.back();
    freeTrailObjPool.pop_back();
    if (sprite->TheRenderer) sprite->TheRenderer->SetEnabled(true);
    inUseTrailObjPool.push_back(sprite);
    // The colour goes into the sprite's own property block here; the renderer gets it when
    // StepTrailSprites applies the block later in the same step.
    sprite->MatPropBlock.SetColor(ColorId(), trail.TrailColor);
    sprite->TheTransform->localScale = trail.SpawnScale;
    sprite->TheTransform->SetPosition(trail.AttachedObj->position());
    sprite->TimeLeft = trail.LifeTime;
    sprite->fScaleStep = trail.ScaleStep;
    sprite->Alpha = 1.0f;
    sprite->Scale = trail.SpawnScale.x;
}

void VFXManager::StepTrailSprites(float frameDt) {
    // Expired sprites are collected while the in-use list is walked and taken out afterwards. The
    // condition of the final erase must match the two removal tests in this loop, or a sprite
    // would end up in both lists or in neither.
    objsToRemove.clear();
    for (TrailObj* sprite : inUseTrailObjPool) {
        sprite->TimeLeft -= frameDt;
        if (sprite->TimeLeft <= 0.0f) {
            objsToRemove.push_back(sprite);
            continue;
        }
        sprite->Scale -= frameDt * sprite->fScaleStep;
        if (sprite->Scale <= 0.0f) {
            sprite->Scale = 0.0f;
            objsToRemove.push_back(sprite);
            continue;
        }
        scaleVec = engine::Vector3(sprite->Scale, sprite->Scale, 1.0f);
        sprite->TheTransform->localScale = scaleVec;
        sprite->Alpha -= sprite->fScaleStep * frameDt;
        sprite->MatPropBlock.SetFloat(AlphaId(), sprite->Alpha);
        if (sprite->TheRenderer) sprite->TheRenderer->SetPropertyBlock(sprite->MatPropBlock);
    }
    if (objsToRemove.empty()) return;
    for (TrailObj* sprite : objsToRemove) {
        if (sprite->TheRenderer) sprite->TheRenderer->SetEnabled(false);
        freeTrailObjPool.push_back(sprite);
    }
    // One pass over the in-use list, keeping its order: listed sprites ran out of time or scale.
    std::erase_if(inUseTrailObjPool, [](const TrailObj* s) { return s->TimeLeft <= 0.0f || s->Scale <= 0.0f; });
    objsToRemove.clear();
}
