/*
 * Gives the controllers of a squad member shared steps for dying, falling to the ground and
 * staying within the map's walls. Apart from the map lookup, the helpers work on the owner stored
 * by AwakeInit. The fall also reads dt, which a derived FrameUpdate has to set first.
 */
#include "game/combat/ControlBase.h"

#include "engine/core/CloneMap.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/MapBase.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AnimBase.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/ProgressBarInGame.h"
#include "game/presentation/VFXManager.h"

void ControlBase::RemapReferences(const engine::CloneMap& map) { map.Remap(owner); }

void ControlBase::PlayDeath() {
    if (!owner) return;
    for (const auto& weapon : owner->Weapons)
        if (weapon) weapon->OwnerChangedState(false);
    if (owner->Dead)
        owner->PlayAnim(owner->Dead.get(), true, {});
    else
        owner->StopAnim();
    if (owner->KilledVFX.Valid)
        if (VFXManager* vfx = VFXManager::Instance.Get()) vfx->Play(owner->Pos.x, owner->Pos.y, owner->KilledVFX);
}

bool ControlBase::DeathPlaying() const { return owner && owner->Dead && owner->Dead->IsPlaying; }

void ControlBase::ShowHealthBar(bool show) {
    if (owner && owner->HasHealthBar && owner->HealthBar) owner->HealthBar->ShowHide(show);
}

// The height moves with the old velocity before gravity changes it: from height 0.5 at rest with
// dt 0.1, the first call leaves 0.5 and a velocity of -0.3, the second gives 0.47. The caller
// keeps heightVel between frames, and landing does not reset it.
bool ControlBase::FallUnderGravity(float& heightVel, bool& shadowUpdated) {
    constexpr float Gravity = 3.0f;
    if (!owner || owner->Height <= 0.0f) return false;
    owner->Height += heightVel * dt;
    heightVel -= Gravity * dt;
    if (owner->Height < 0.0f) owner->Height = 0.0f;
    shadowUpdated = true;
    return true;
}

const MapBase* ControlBase::WalledMap() {
    const MapManager* maps = MapManager::Instance.Get();
    const MapBase* map = maps ? maps->CurMap.Get() : nullptr;
    // A map with inactive boundaries is reported as null, so callers need one test for both cases.
    return map && map->BoundariesActive ? map : nullptr;
}

engine::Vector2 ControlBase::InsideMap(const MapBase& map, engine::Vector2 p) const {
    engine::Vector3 inside;
    StaticUtils::CheckInsideAABox({p.x, p.y, 0.0f}, owner->ColliderRadius, owner->DirVec, map.TopLeftBoundary,
                                  map.BottomRightBoundary, inside);
    return {inside.x, inside.y};
}
