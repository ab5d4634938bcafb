/*
 * Plays a squad member's walk on its sprite and, after a character is dealt, shrinks its scale to
 * a target. SetCharacter picks the walk and restarts the scale, SetActive switches the sprites,
 * and FrameUpdate advances walk and scale by the caller's time step. CopyFallbackWalk belongs
 * before the first SetCharacter, which uses the fallback walk without copying it.
 */
#include "game/ui/BattlefieldChar.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/AnimBase.h"

namespace {

void Show(const engine::ObjRef<engine::SpriteRenderer>& renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

}  // namespace

void BattlefieldChar::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ProjectileSpawn);
    map.Remap(TheRenderer);
    map.Remap(ShadowRenderer);
}

void BattlefieldChar::PoolCreationInit() {}

void BattlefieldChar::Init(const engine::Vector3& /*position*/) {
    fScale = 1.0f;
    bAnimating = false;
}

void BattlefieldChar::CopyFallbackWalk() { GenericCharWalkAnim = AnimBase::OwnCopy(GenericCharWalkAnim); }

void BattlefieldChar::SetCharacter(const std::shared_ptr<AnimBase>& walk, bool randomizeFrame) {
    if (WalkAnim && WalkAnim != GenericCharWalkAnim) WalkAnim->Stop(false);
    // A character's walk is the asset of its mission template: the place plays its own copy.
    WalkAnim = walk ? AnimBase::OwnCopy(walk) : GenericCharWalkAnim;
    fScale = kDealtScale;
    bAnimating = true;
    if (!WalkAnim) return;
    WalkAnim->Init();
    WalkAnim->Play(TheRenderer.Get(), false);
    if (randomizeFrame) WalkAnim->RandomizeFrame();
}

void BattlefieldChar::SetActive(bool active) {
    bActive = active;
    Show(TheRenderer, active);
    Show(ShadowRenderer, active);
    // At zero the member is ready to shoot as soon as a target is in range.
    TimeUntilFire = 0.0f;
}

void BattlefieldChar::Stop() {
    if (WalkAnim) WalkAnim->Stop(false);
}

bool BattlefieldChar::FrameUpdate(float inDt) {
    dt = inDt;
    bool frameUpdated = false;
    if (WalkAnim) WalkAnim->LateFrameUpdate(dt, frameUpdated);
    if (bAnimating) {
        // From the dealt 1.25 to a target of 1 at 2 units per second takes 0.125 seconds. A target
        // above 1.25, such as 1.5, is taken at once on the first step.
        fScale -= ScaleAnimSpeed * dt;
        if (fScale <= fTargetScale) {
            fScale = fTargetScale;
            bAnimating = false;
        }
    }
    // The squad faces right: its sprites are drawn facing left.
    transform()->localScale = engine::Vector3(-fScale, fScale, fScale);
    return false;
}
