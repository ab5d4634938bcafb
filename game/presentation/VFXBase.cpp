#include "game/presentation/VFXBase.h"

#include "game/mission/GameManager.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/VFXManager.h"

void VFXBase::Awake() {
    onAnimFinished = [this] { AnimFinished(); };
}

// The animation manager may outlive the effect; a stopped animation never calls back into it.
void VFXBase::OnDestroy() {
    if (bHasAnim && bAnimPlaying) Animation->Stop(true);
}

void VFXBase::PoolCreationInit() {
    NameHash = Hash32::Compute(Name);
    TheTransform = transform();
    if (Animation) {
        // The frame state lives in the asset, so every pooled effect steps its own copy.
        Animation = Animation->Instantiate();
        Animation->InstantiateInit();
        bHasAnim = true;
    }
    if (Particles && Particles->Parent) {
        // The particles play where the effect plays: a system outside the effect is copied under it.
        engine::ParticleSystem* system = Particles->Parent.Get();
        if (!system->transform()->IsChildOf(TheTransform)) {
            engine::ParticleSystem* copy = engine::Instantiate(*system, TheTransform);
            copy->transform()->localPosition = engine::Vector3::zero;
            Particles->Parent = copy;
            system = copy;
        }
        system->main.playOnAwake = false;
        system->main.stopAction = engine::ParticleSystemStopAction::Callback;
        system->stoppedCallback = [this] { ParticlesFinished(); };
        bHasParticles = true;
    }
}

void VFXBase::Play(const engine::Vector3& position, float playScale, std::function<void()> onFinished) {
    TheTransform->SetPosition(engine::Vector3(position.x, position.y, 0.0f));
    scale = engine::Vector3(playScale, playScale, playScale);
    TheTransform->localScale = scale;
    const GameManager::GameMode mode = GameManager::Mode;
    if (UseLightingVFX && LightingManager::Instance &&
        (mode == GameManager::GameMode::Runner || mode == GameManager::GameMode::Defense))
        LightingManager::Instance->AddLight(position.x, position.y, LightVFX, playScale);
    if (bHasAnim) {
        bAnimPlaying = true;
        Animation->Play(TheRenderer.Get(), onAnimFinished);  // stepped by the animation manager
    }
    if (bHasParticles && Particles->Parent) {
        bParticlesPlaying = true;
        Particles->Parent->Play();
    }
    onFinishedCallback = std::move(onFinished);
    bHasCallback = static_cast<bool>(onFinishedCallback);
    // Nothing left to wait for: the effect is done at once.
    if (!bAnimPlaying && !bParticlesPlaying) Finish();
}

void VFXBase::Play(const engine::Vector3& position, const engine::Quaternion& rotation, float playScale,
                   std::function<void()> onFinished) {
    TheTransform->localRotation = rotation;
    Play(position, playScale, std::move(onFinished));
}

void VFXBase::SetActive(bool active) {
    if (TheRenderer) TheRenderer->SetEnabled(active);
    if (active) return;
    if (bHasParticles && Particles->Parent) {
        Particles->Parent->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        Particles->Parent->Clear();
    }
    if (bHasAnim && bAnimPlaying) Animation->Stop(true);
    bAnimPlaying = false;
    bParticlesPlaying = false;
}

void VFXBase::AnimFinished() {
    // A stop report of an effect already taken back is stale.
    if (!bAnimPlaying) return;
    bAnimPlaying = false;
    if (bParticlesPlaying) return;
    TheTransform->localRotation = engine::Quaternion::identity;
    Finish();
}

void VFXBase::ParticlesFinished() {
    if (!bParticlesPlaying) return;
    bParticlesPlaying = false;
    if (bAnimPlaying) return;
    Finish();
}

void VFXBase::Finish() {
    std::function<void()> callback = std::move(onFinishedCallback);
    const bool hadCallback = bHasCallback;
    onFinishedCallback = nullptr;
    bHasCallback = false;
    if (VFXManager::Instance) VFXManager::Instance->ReturnToPool(this);
    if (hadCallback && callback) callback();
}
