#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/Hash32.h"
#include "game/presentation/LightSetupData.h"
#include "game/presentation/ParticleBase.h"

class AnimBase;

// One pooled one-shot effect: a frame animation on its renderer and/or a particle system, played
// at a point. It stays in use until both have finished, then goes back to its pool and runs the
// finished callback once.
class VFXBase : public engine::Cloneable<VFXBase> {
public:
    virtual ~VFXBase() = default;

    // Designer values.
    std::string Name;
    std::shared_ptr<AnimBase> Animation;  // optional; a private copy after PoolCreationInit
    engine::ObjRef<ParticleBase> Particles;  // optional
    bool UseLightingVFX = false;
    LightSetupData LightVFX;
    engine::ObjRef<engine::SpriteRenderer> TheRenderer;

    Hash32 NameHash;
    engine::Transform* TheTransform = nullptr;
    bool bHasAnim = false;
    bool bHasParticles = false;
    bool bAnimPlaying = false;
    bool bParticlesPlaying = false;
    std::function<void()> onFinishedCallback;
    bool bHasCallback = false;
    engine::Vector3 scale = engine::Vector3::one;

    virtual void PoolCreationInit();
    virtual void Play(const engine::Vector3& position, float playScale, std::function<void()> onFinished);
    virtual void Play(const engine::Vector3& position, const engine::Quaternion& rotation, float playScale,
                      std::function<void()> onFinished);
    virtual void SetActive(bool active);

    // The finished steps of the animation and of the particles.
    void AnimFinished();
    void ParticlesFinished();

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(Particles);
        map.Remap(TheRenderer);
    }

private:
    // Back to the pool, then the finished callback.
    void Finish();

    std::function<void()> onAnimFinished;
};
