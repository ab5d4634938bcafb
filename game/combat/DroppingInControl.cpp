/*
 * Drives a squad member's fall and landing by its scale. ResetObj enlarges the member and puts it
 * at the leader, FrameUpdate shrinks it while raising its alpha, and the first update that finds
 * the scale at 1 or below calls Land. Land hands the member over to the squad AI and puts back the
 * look that the fall had changed. AwakeInit has to come first, since it sets the owner and the
 * speed of the fall.
 */
#include "game/combat/DroppingInControl.h"

#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Ability.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"

namespace {

constexpr float LandingShakeSeconds = 0.25f;

}  // namespace

void DroppingInControl::AwakeInit(PlayableChar* inOwner) {
    ControlBase::AwakeInit(inOwner);
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads && squads->CharLandingEffect) {
        // Each member plays its own instance of the squad's shared effect.
        charLandedAnim = squads->CharLandingEffect->Instantiate();
        charLandedAnim->InstantiateInit();
    }
    fDropTime = 1.0f;
    // The drop time runs from 1 to 0, so a fall of 0.5 seconds uses a step of 2 per second. A
    // duration of 0 or less falls back to 1 instead of dividing by it.
    fDropTimestep = FallingDuration > 0.0f ? 1.0f / FallingDuration : 1.0f;
}

void DroppingInControl::ResetObj() {
    if (!owner) return;
    // Drawn in the falling layer until Land puts the default layer back.
    if (owner->TheRenderer) owner->TheRenderer->sortingOrder = Consts::FallingSpriteLayer;
    owner->Scale = {FallMaxScale, FallMaxScale, FallMaxScale};
    if (owner->Squad && owner->Squad->Leader) owner->Pos = owner->Squad->Leader->Pos;
}

void DroppingInControl::FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (!owner) return;
    posUpdated = true;
    visualsUpdated = true;
    // The scale, not the time, ends the fall. With the default values and updates of 0.25 seconds,
    // the first gives scale 5.5 and alpha 0.5, the second scale 1 and alpha 1, and the third
    // lands. A curve that reaches 0 early lands the member early.
    if (owner->Scale.x > 1.0f) {
        fDropTime -= fDropTimestep * dt;
        const float t = engine::Mathf::Clamp01(fDropTime);
        const float s = 1.0f + (FallMaxScale - 1.0f) * FallCurve.Evaluate(t);
        owner->Scale = {s, s, s};
        owner->MatPropBlock.SetFloat(ShaderProps::Alpha, FallCurve.Evaluate(1.0f - t));
        owner->MatPropBlockUpdated = true;
        return;
    }
    Land();
}

void DroppingInControl::Land() {
    PlayLandingEffect();
    owner->SetControlType(PlayableChar::ControlTypes::SquadAI);
    const GameManager* gm = GameManager::Instance.Get();
    if (GameplayCam* cam = gm ? gm->GameCam.Get() : nullptr) cam->ShakeScreen(LandingShakeSeconds);
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads && SFXManager::Instance) SFXManager::Instance->Play(squads->LandingSFXHash);
    // Every living enemy on the ground in the circle is hit and pushed away.
    OrdnanceManager::CheckForDamageFromAOE(owner->Pos, LandingDamageRadius, std::span<engine::Collider2D*>(fallingHits),
                                           LandingDamagePercent, owner, true, false, DropInKnockback);
    for (const auto& weapon : owner->Weapons) {
        // Only unlocked weapons with a first entry in their upgrade tree are told of the change of
        // state.
        if (!weapon || weapon->IsLocked || weapon->UpgradeTree.empty() || !weapon->UpgradeTree.front()) continue;
        weapon->UpgradeTree.front()->OwnerChangedState(true);
    }
    // Set outright, because a fade curve need not end at 1, and a largest scale of 1 or less lands
    // without any fade.
    owner->MatPropBlock.SetFloat(ShaderProps::Alpha, 1.0f);
    owner->MatPropBlockUpdated = true;
    if (owner->Shadow) owner->Shadow->SetEnabled(true);
    ShowHealthBar(true);
    owner->Scale = engine::Vector3::one;
    if (owner->TheRenderer) owner->TheRenderer->sortingOrder = Consts::DefaultSpriteLayer;
}

void DroppingInControl::PlayLandingEffect() {
    engine::SpriteRenderer* effect = owner ? owner->LandingEffectSpriteRenderer : nullptr;
    // The renderer's enabled flag doubles as the sign that the effect is playing, so a second call
    // does not restart it. LandingComplete clears the flag.
    if (!effect || effect->enabled()) return;
    effect->SetEnabled(true);
    if (!charLandedAnim) return;
    // The effect may outlive this member's object; it ends quietly then.
    engine::ObjRef<DroppingInControl> self(this);
    charLandedAnim->Play(effect, [self] {
        if (DroppingInControl* control = self.Get()) control->LandingComplete();
    });
}

void DroppingInControl::LandingComplete() {
    if (owner && owner->LandingEffectSpriteRenderer) owner->LandingEffectSpriteRenderer->SetEnabled(false);
}
