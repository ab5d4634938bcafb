/*
 * Drives a lightning weapon through a cycle of cooldown, attack, reflection and pause between
 * attacks. DoAttack fixes targetPos and plays the bolt, whose trigger frame calls OnGroundStrike
 * to deal the damage and start the impact and reflection animations. FrameUpdate then watches
 * those animations to move the state on, while LateFrameUpdate places and stretches the sprites
 * around targetPos. PoolCreationInit has to run before Init, since it makes the animation copies
 * and caches the transforms and damage circle used later.
 */
#include "game/combat/LightningStrike.h"

#include <span>

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameplayCam.h"

namespace {

// Share of the view's half size a strike without a target may land in.
constexpr float RandomStrikeSpread = 0.75f;

// A missing animation counts as ended, so a strike without impact or reflection art does not wait
// for it.
bool Ended(const std::shared_ptr<AnimBase>& anim) { return !anim || !anim->IsPlaying; }

void StopIfPlaying(const std::shared_ptr<AnimBase>& anim) {
    if (anim && anim->IsPlaying) anim->Stop(true);
}

void Show(engine::SpriteRenderer* renderer, bool on) {
    if (renderer) renderer->SetEnabled(on);
}

}  // namespace

void LightningStrike::PoolCreationInit(Character* owner) {
    SetupOwner(owner);
    // The copy's callback captures this weapon, which is why the animation has to be stopped
    // before the weapon goes away.
    BoltAnim = AnimBase::OwnCopy(BoltAnim, [this](int) { OnGroundStrike(); });
    ImpactFgAnim = AnimBase::OwnCopy(ImpactFgAnim);
    ReflectionAnim = AnimBase::OwnCopy(ReflectionAnim);
    RenderersOff();
    boltTransform = TheRenderer ? TheRenderer->transform() : nullptr;
    mainTransform = transform();
    impactFgTransform = ImpactFgRenderer ? ImpactFgRenderer->transform() : nullptr;
    fImpactFgBaseScale = impactFgTransform ? impactFgTransform->localScale.x : 1.0f;
    // Growth per second: the default values give (1.25 - 0.4) / 0.5 = 1.7. A zero time gives no
    // growth instead of a division by zero.
    fImpactFgStep = ImpactFgScaleTime > 0.0f ? (ImpactFgEndScale - ImpactFgStartScale) / ImpactFgScaleTime : 0.0f;
    if (DamageArea) {
        damageAreaOffs = DamageArea->offset();
        damageAreaRadius = DamageArea->radius();
        // Offset and radius are already copied, so a separate area object can be switched off. If
        // the circle sits on the weapon's own object, that would switch off the weapon itself,
        // hence the second test.
        if (DamageArea->gameObject() && DamageArea->gameObject() != gameObject()) DamageArea->gameObject()->SetActive(false);
    }
    impactProps = engine::MaterialPropertyBlock();
    reflectionProps = engine::MaterialPropertyBlock();
}

void LightningStrike::RenderersOff() {
    Show(TheRenderer, false);
    Show(ImpactFgRenderer, false);
    Show(ReflectionRenderer, false);
}

void LightningStrike::Init() {
    WeaponBase::Init();
    curState = State::Cooldown;
    fCooldownDelay = CooldownBetweenStrikes;
    if (GameManager::Mode == GameManager::GameMode::Arena) {
        SetArenaTeam(ImpactFgRenderer, impactProps);
        SetArenaTeam(ReflectionRenderer, reflectionProps);
        // Spreads the first arena strike over half to one and a half cooldowns, so weapons
        // initialised together do not strike in step. A cooldown of 2 gives a wait between 1 and 3
        // seconds.
        fCooldownDelay = engine::Random::Range(0.5f, 1.5f) * CooldownBetweenStrikes;
    }
    RenderersOff();
    boltScale = engine::Vector3::one;
    const GameManager* game = GameManager::Instance.Get();
    TheCam = game ? game->GameCam : engine::ObjRef<GameplayCam>();
}

void LightningStrike::StartAttack() {
    DoAttack();
    fImpactFgScale = ImpactFgStartScale;
    fImpactFgScaleTime = ImpactFgScaleTime;
    bImpactTriggered = false;
    PlaySFX();
}

void LightningStrike::FrameUpdate(float inDt) {
    dt = inDt;
    // A paused weapon or a dead member's weapon keeps its state and timers unchanged until this
    // test lets it through again.
    if (WeaponPaused || OwnerIsDeadMember()) return;
    switch (curState) {
        case State::Cooldown:
            fCooldownDelay -= dt;
            if (fCooldownDelay <= 0.0f) {
                // While the arena gate is closed the state stays Cooldown with the delay used up,
                // so the test repeats each frame. Refilling iAttacksLeft meanwhile does no harm,
                // as it is only counted down after an attack.
                if (!ArenaGateClosed()) StartAttack();
                iAttacksLeft = NumAttacksPerStrike;
            }
            break;
        case State::DoingAttacks:
            if (fImpactFgScaleTime > 0.0f) {
                fImpactFgScaleTime -= dt;
                fImpactFgScale += fImpactFgStep * dt;
            }
            // Until the bolt's trigger frame the impact animation has not been started and would
            // read as ended, so the checks below have to wait for the trigger.
            if (!bImpactTriggered) break;
            if (Ended(BoltAnim)) Show(TheRenderer, false);
            if (Ended(BoltAnim) && Ended(ImpactFgAnim)) {
                Show(TheRenderer, false);
                Show(ImpactFgRenderer, false);
                curState = State::WaitingForReflection;
            }
            break;
        // The reflection started together with the impact, so this state waits only for whatever
        // part of it outlasts the bolt and impact.
        case State::WaitingForReflection:
            if (!Ended(ReflectionAnim)) break;
            Show(ReflectionRenderer, false);
            // With NumAttacksPerStrike at 3, the first two passes leave 2 and then 1 and go to
            // AttackCooldown; the third finds 1 and ends the strike. A count of 1 goes straight to
            // the long cooldown.
            if (iAttacksLeft-- <= 1) {
                curState = State::Cooldown;
                fCooldownDelay = CooldownBetweenStrikes * CooldownPercentage();
            } else {
                curState = State::AttackCooldown;
                fCooldownDelay = DelayBetweenAttacks * IntervalPercentage();
            }
            break;
        case State::AttackCooldown:
            fCooldownDelay -= dt;
            if (fCooldownDelay <= 0.0f && !ArenaGateClosed()) StartAttack();
            break;
    }
}

void LightningStrike::DoAttack() {
    const Character* target = nullptr;
    if (GameManager::Mode == GameManager::GameMode::Game) {
        if (EnemyManager* enemies = EnemyManager::Instance.Get()) target = enemies->GetRandomVisibleEnemy();
    } else if (SquadsManager* squads = SquadsManager::Instance.Get()) {
        target = squads->GetRandomEnemySquadChar(ParentChar);
    }
    if (target) {
        // Only the position is kept, not the character. The strike lands here even if the target
        // moves away or dies before the trigger frame.
        targetPos = target->Pos;
    } else {
        const GameplayCam* cam = TheCam.Get();
        engine::Vector2 centre;
        float halfWidth = 0.0f, halfHeight = 0.0f;
        if (cam && cam->CamTransform) {
            const engine::Vector3 p = cam->CamTransform->position();
            centre = {p.x, p.y};
            halfWidth = cam->LocalFrustumRight;
            halfHeight = cam->LocalFrustumTop;
        }
        // With a half width of 4, x falls within 3 units of the centre. Without a camera both
        // extents are 0, so there is no random offset.
        const float x = engine::Random::Range(-RandomStrikeSpread, RandomStrikeSpread) * halfWidth;
        const float y = engine::Random::Range(-RandomStrikeSpread, RandomStrikeSpread) * halfHeight;
        targetPos = centre + engine::Vector2(x, y);
    }
    curState = State::DoingAttacks;
    Show(TheRenderer, true);
    if (BoltAnim) {
        BoltAnim->Play(TheRenderer, true);
    } else {
        OnGroundStrike();  // no bolt to wait for
    }
}

void LightningStrike::OnGroundStrike() {
    Show(ImpactFgRenderer, true);
    Show(ReflectionRenderer, true);
    if (ImpactFgAnim) ImpactFgAnim->Play(ImpactFgRenderer, true);
    if (ReflectionAnim) ReflectionAnim->Play(ReflectionRenderer, true);
    bImpactTriggered = true;

    // Uses targetPos rather than the weapon's transform, so the damage does not depend on
    // LateFrameUpdate having moved the object yet.
    const engine::Vector2 centre = targetPos + damageAreaOffs;
    float dealt = 0.0f;
    if (GameManager::Mode == GameManager::GameMode::Game) {
        dealt = OrdnanceManager::CheckForDamageFromAOE(centre, damageAreaRadius, std::span(hits), DamagePercentOfOwner,
                                                       Parent, true, false, 0.0f);
    } else if (GameManager::Mode == GameManager::GameMode::Arena) {
        if (const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get())
            OrdnanceManager::CheckForDamageFromAOE(centre, damageAreaRadius, std::span(hits),
                                                   DamagePercentOfOwner * arena->DamageModifierForArena, ParentChar);
    }
    // Only Game mode assigns `dealt`; in the other modes the amount passed is 0.
    CreditDamage(dealt, true);
}

void LightningStrike::LateFrameUpdate() {
    if (curState != State::DoingAttacks) return;
    // Moves x and y only; the existing z is kept.
    if (mainTransform) mainTransform->SetPosition({targetPos.x, targetPos.y, mainTransform->position().z});
    const GameplayCam* cam = TheCam.Get();
    const float camY = cam && cam->CamTransform ? cam->CamTransform->position().y : 0.0f;
    const float top = cam ? cam->LocalFrustumTop : 0.0f;
    // Height from the struck point to the top of the view, worked out again on each call so the
    // bolt still reaches the top when the camera moves.
    const float h = camY - targetPos.y + top;
    // With the camera at y 0, a top of 5 and a target at y 2, h is 3 and the scale is (2.5, 3, 1).
    // Below 1 the length stays at 1 and the width at 2, which is also what the formula gives at h
    // = 1, so the size does not jump.
    boltScale = h < 1.0f ? engine::Vector3(2.0f, 1.0f, 1.0f) : engine::Vector3(2.0f + (h - 1.0f) * 0.25f, h, 1.0f);
    if (boltTransform) boltTransform->localScale = boltScale;
    if (impactFgTransform) {
        const float s = fImpactFgBaseScale * fImpactFgScale;
        impactFgTransform->localScale = engine::Vector3(s, s, s);
    }
}

// Death hides the sprites and stops the animations, so a pending bolt is cut short. Revival does
// not resume the old attack: it begins a full cooldown, without the arena's random spread.
void LightningStrike::OwnerChangedState(bool ownerAlive) {
    OwnerIsAlive = ownerAlive;
    RenderersOff();
    if (ownerAlive) {
        curState = State::Cooldown;
        fCooldownDelay = CooldownBetweenStrikes;
        boltScale = engine::Vector3::one;
    } else {
        StopAnims();
    }
}

void LightningStrike::OnDestroy() { StopAnims(); }

void LightningStrike::StopAnims() {
    StopIfPlaying(BoltAnim);
    StopIfPlaying(ImpactFgAnim);
    StopIfPlaying(ReflectionAnim);
}

void LightningStrike::RemapReferences(const engine::CloneMap& map) {
    WeaponBase::RemapReferences(map);
    // These are the component pointers this class adds; those of the base are handled by the call
    // above.
    map.Remap(ImpactFgRenderer);
    map.Remap(ReflectionRenderer);
    map.Remap(DamageArea);
}
