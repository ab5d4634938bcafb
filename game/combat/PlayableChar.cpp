/*
 * Runs one squad member through the game modes: it picks the controller that moves it, steps its
 * weapons, and handles damage, death, revival, unlocking and loading from a save. Two fields hold
 * the control state: SetControlType changes both the type and the controller, while
 * SwitchController changes the controller alone, so a follower that dies in the main game keeps
 * its SquadAI type while DeadAI drives it. AwakeInitWeapons copies the mode's weapon list into
 * Weapons, which the later weapon methods walk, so it has to run before them. In a frame the
 * controller moves the member, the map limits pull it back, and then the weapons step.
 */
#include "game/combat/PlayableChar.h"

#include <cmath>
#include <map>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Ability.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/DeadAI.h"
#include "game/combat/DeadArenaAI.h"
#include "game/combat/DeadRunnerAI.h"
#include "game/combat/DefenseSquadAI.h"
#include "game/combat/DroppingInControl.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/RunnerPlayerControl.h"
#include "game/combat/RunnerSquadAI.h"
#include "game/combat/SquadAI.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WaitingOnObject.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/mission/SceneManagerBase.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/ObjectiveText.h"
#include "game/presentation/ProgressBarInGame.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/WeaponInfoHUD.h"

using Mode = GameManager::GameMode;

namespace {

// The renderers are optional parts of a member, so a missing one is skipped here and the callers
// need no checks of their own.
void Show(engine::SpriteRenderer* renderer, bool show) {
    if (renderer) renderer->SetEnabled(show);
}

// Shows or hides the first-level renderer of each unlocked weapon.
void ShowUnlockedWeapons(const std::vector<std::shared_ptr<WeaponAbility>>& weapons, bool show) {
    for (const auto& weapon : weapons) {
        // The front of the tree is read below, so an ability without levels has to be passed over
        // first. Locked weapons are left as they are in both directions, which keeps a later show
        // from revealing them.
        if (!weapon || weapon->IsLocked || weapon->UpgradeTree.empty() || !weapon->UpgradeTree.front()) continue;
        Show(weapon->UpgradeTree.front()->TheRenderer, show);
    }
}

// A member need not have a controller for each mode, so a missing one is accepted here and in
// Shut.
void Reset(ControlBase* control) {
    if (control) control->ResetObj();
}

void Shut(ControlBase* control) {
    if (control) control->Shutdown();
}

// Gives null when there is no game manager or no camera, and callers test for that before they use
// it.
GameplayCam* Camera() {
    const GameManager* gm = GameManager::Instance.Get();
    return gm ? gm->GameCam.Get() : nullptr;
}

void TellWeaponPanelDead(PlayableChar* member) {
    RunnerHUD* hud = RunnerHUD::Instance.Get();
    if (hud && hud->WeaponHUD) hud->WeaponHUD->WeaponParentDead(member);
}

void LoseMission() {
    if (GameManager* gm = GameManager::Instance.Get()) gm->MissionLost(false);
}

}  // namespace

// After a clone these pointers still aim at the template's own parts; the map turns them to the
// matching parts of the copy. A new pointer to a child part needs a line here, or the copy would
// drive the template's part.
void PlayableChar::RemapReferences(const engine::CloneMap& map) {
    Character::RemapReferences(map);
    map.Remap(RunnerWeaponTreeTrans);
    map.Remap(DefenseWeaponTreeTrans);
    map.Remap(LocalPlayer);
    map.Remap(SquadAI);
    map.Remap(DeadAI);
    map.Remap(DroppingIn);
    map.Remap(ArenaAI);
    map.Remap(DeadArenaAI);
    map.Remap(RunnerControl);
    map.Remap(RunnerSquad);
    map.Remap(WaitingOnObject);
    map.Remap(DeadRunner);
    map.Remap(DefenseSquad);
    map.Remap(LandingEffectSpriteRenderer);
    map.Remap(ReviveRenderer);
    map.Remap(OffscreenIndicatorContainer);
    map.Remap(OffscreenIndicatorTransform);
    map.Remap(OffscreenIndicatorCollider);
    map.Remap(OffscreenIndicatorHeartRenderer);
    map.Remap(Shadow);
    map.Remap(GhostSpeechBubbleTransform);
    map.Remap(GhostSpeechBubbleBg);
    map.Remap(GhostSpeechBubbleHeart);
    map.Remap(SquadHealthBarPosition);
    map.Remap(WeaponTreeTrans);
    map.Remap(controller);
    // Each member owns its weapons: a copy shares no level or lock state with its template.
    std::map<const WeaponAbility*, std::shared_ptr<WeaponAbility>> copies;
    // One ability can stand in more than one list, as Weapons is filled from the others. The table
    // is keyed by the old ability, so the second list that meets it gets the copy already made and
    // both go on sharing one level and lock state.
    auto own = [&](std::vector<std::shared_ptr<WeaponAbility>>& list) {
        for (auto& weapon : list) {
            if (!weapon) continue;
            auto& copy = copies[weapon.get()];
            if (!copy) {
                copy = std::make_shared<WeaponAbility>(*weapon);
                // Copying the ability copies only the pointers to its levels, so until they are
                // remapped the new ability still points at the template's levels.
                for (WeaponBase*& level : copy->UpgradeTree) map.Remap(level);
                map.Remap(copy->CurActiveWeaponLevel);
                // The owner is moved to this member only if one was already set; an ability that
                // had no owner yet keeps none.
                if (copy->parentChar) copy->parentChar = this;
            }
            weapon = copy;
        }
    };
    own(AttachedWeapons);
    own(RunnerWeapons);
    own(OptionalDefenseWeapons);
    own(Weapons);
}

// Wakes only the controllers that the current mode uses, so GameManager::Mode must be set before
// this runs. Shutdown goes through the same sets, and relies on the mode being unchanged by then.
void PlayableChar::AwakeInit() {
    PoolCreationInit();
    switch (GameManager::Mode) {
        case Mode::Game: {
            // The casts bring the different controller types to one base pointer, which the braced
            // list needs to have a single element type.
            for (ControlBase* control : {static_cast<ControlBase*>(LocalPlayer), static_cast<ControlBase*>(SquadAI),
                                         static_cast<ControlBase*>(DroppingIn), static_cast<ControlBase*>(DeadAI)})
                if (control) control->AwakeInit(this);
            GhostAnim = AnimBase::OwnCopy(GhostAnim);
            const SquadsManager* squads = SquadsManager::Instance.Get();
            if (squads) charUnlockedAnim = AnimBase::OwnCopy(squads->CharUnlockedEffect);
            break;
        }
        case Mode::Arena:
            for (ControlBase* control : {static_cast<ControlBase*>(ArenaAI), static_cast<ControlBase*>(DeadArenaAI)})
                if (control) control->AwakeInit(this);
            break;
        case Mode::Runner:
            for (ControlBase* control : {static_cast<ControlBase*>(RunnerControl), static_cast<ControlBase*>(RunnerSquad),
                                         static_cast<ControlBase*>(WaitingOnObject), static_cast<ControlBase*>(DeadRunner)})
                if (control) control->AwakeInit(this);
            break;
        case Mode::Defense:
            if (DefenseSquad) DefenseSquad->AwakeInit(this);
            break;
        default: break;
    }
    // A member starts out alive, so the signs of a ghost (revive marker, off-screen indicator and
    // speech bubble) are hidden whatever the template shows.
    Show(ReviveRenderer, false);
    if (OffscreenIndicatorContainer) OffscreenIndicatorContainer->SetActive(false);
    ShowGhostBubble(false);
}

// Sets the member up for a mission from its record. Without a record, or with one that has no base
// data, the template's health, attack and pickup radius stay in force.
void PlayableChar::Init(engine::Vector2 position, ControlTypes control, uint32_t id, std::shared_ptr<::CharData> record,
                        SquadController* squad) {
    BaseInit(position, id);
    Squad = squad;
    BeingTargeted = false;
    SetControlType(control);
    TheCharData = std::move(record);
    if (TheCharData && TheCharData->BaseData) {
        CharBaseData = TheCharData->BaseData;
        BaseAttack = TheCharData->GetAttackPower();
        TotalAttack = BaseAttack;
        // A record without health keeps the template's.
        const float health = TheCharData->GetHealth();
        if (health > 0.0f) BaseHealth = health;
        // The base radius is kept beside the current one so that UpdatePickupRadiusMultiplier can
        // work from the unmultiplied value.
        fBasePickupRadius = PickupRadius = TheCharData->GetPickupRadius();
    }
    // Has to follow both the control type and the record: InitHealth picks the health bar's look
    // by the type and takes the maximum from BaseHealth.
    InitHealth(-1.0f);
    NumEnemyKills = 0;
    if (GameManager::Mode == Mode::Defense && TheRenderer) {
        if (const DefenseSceneManager* defense = DefenseSceneManager::Instance.Get())
            TheRenderer->sortingOrder = defense->PlayableCharsSort;
    }
}

void PlayableChar::DeactivateAll(const std::vector<std::shared_ptr<WeaponAbility>>& list) {
    for (const auto& weapon : list)
        if (weapon) weapon->ObjectActive = false;
}

// Chooses which of the three weapon lists this mode plays with and marks the abilities of the
// lists it passes over as inactive. Weapons takes shared pointers, so a level gained through it is
// also seen through the list it came from.
void PlayableChar::AwakeInitWeapons() {
    switch (GameManager::Mode) {
        case Mode::Runner:
            DeactivateAll(AttachedWeapons);
            DeactivateAll(OptionalDefenseWeapons);
            if (RunnerWeapons.empty()) {
                engine::Log::Error("Character {0} has no Runner Mode weapons!", InternalIdentifier);
                // Leaving here skips the pool set-up at the end, and Weapons keeps whatever it
                // held before.
                return;
            }
            Weapons = RunnerWeapons;
            WeaponTreeTrans = RunnerWeaponTreeTrans;
            break;
        case Mode::Defense:
            DeactivateAll(AttachedWeapons);
            if (RunnerWeapons.empty()) {
                engine::Log::Error("Character {0} has no Runner Mode or Defense Mode weapons", InternalIdentifier);
                return;
            }
            // Weapons made for defense win over the runner ones. Without them the runner weapons
            // are used together with the runner tree transform, so list and transform change as a
            // pair.
            if (!OptionalDefenseWeapons.empty()) {
                Weapons = OptionalDefenseWeapons;
                WeaponTreeTrans = DefenseWeaponTreeTrans;
                DeactivateAll(RunnerWeapons);
            } else {
                Weapons = RunnerWeapons;
                WeaponTreeTrans = RunnerWeaponTreeTrans;
            }
            break;
        default:
            Weapons = AttachedWeapons;
            DeactivateAll(RunnerWeapons);
            DeactivateAll(OptionalDefenseWeapons);
            break;
    }
    // Runs once the list is final, so that only the weapons of this mode build their pools.
    for (const auto& weapon : Weapons)
        if (weapon) weapon->PoolCreationInit(this);
}

void PlayableChar::InitWeapons() {
    // IsLeader is read at the moment of the call, so the leader must be chosen before the weapons
    // are initialised.
    for (const auto& weapon : Weapons)
        if (weapon) weapon->Init(!IsLeader);
}

void PlayableChar::OnDestroy() {
    // A squad that went first has already let go of its members (`Squad` is then null).
    if (!Squad) return;
    // The squad is told while the link still stands; clearing it afterwards makes a second call
    // return at the check above.
    Squad->CharDestroyed(*this);
    Squad = nullptr;
}

void PlayableChar::Shutdown() {
    switch (GameManager::Mode) {
        case Mode::Game:
            Shut(LocalPlayer);
            Shut(SquadAI);
            Shut(DroppingIn);
            Shut(DeadAI);
            break;
        case Mode::Arena:
            Shut(ArenaAI);
            Shut(DeadArenaAI);
            break;
        case Mode::Runner:
            Shut(RunnerControl);
            Shut(RunnerSquad);
            Shut(WaitingOnObject);
            Shut(DeadRunner);
            break;
        case Mode::Defense: Shut(DefenseSquad); break;
        default: break;
    }
}

// Sets type and controller together and resets the new controller, so values meant for that
// controller, such as a height speed or a target position, must be set after this call. If the
// member lacks the part, the controller becomes null and the member is not moved.
void PlayableChar::SetControlType(ControlTypes type) {
    ControlType = type;
    switch (type) {
        case ControlTypes::LocalPlayer: controller = LocalPlayer; break;
        case ControlTypes::SquadAI: controller = SquadAI; break;
        case ControlTypes::DroppingIn: controller = DroppingIn; break;
        case ControlTypes::ArenaAI: controller = ArenaAI; break;
        case ControlTypes::DeadArenaAI: controller = DeadArenaAI; break;
        case ControlTypes::RunnerPlayer: controller = RunnerControl; break;
        case ControlTypes::RunnerSquad: controller = RunnerSquad; break;
        case ControlTypes::WaitingOnObject: controller = WaitingOnObject; break;
        case ControlTypes::DeadRunner: controller = DeadRunner; break;
        case ControlTypes::DefenseSquad: controller = DefenseSquad; break;
        // These two types have no controller of their own: the earlier one stays assigned and is
        // the one reset below.
        case ControlTypes::None:
        case ControlTypes::Network: break;
    }
    Reset(controller);
}

// Changes who drives the member without touching ControlType. Code that tests the type still sees
// the living role, which is how Revive knows that a ghost should go back to SquadAI. Pass reset as
// false to keep the state the next controller already has.
void PlayableChar::SwitchController(ControlBase* next, bool reset) {
    controller = next;
    if (reset) Reset(controller);
}

// The active controller gets the offset in any case, while the stored SquadOffset changes only for
// types that follow a leader. A ghost is recognised by its controller, since its type still reads
// SquadAI.
void PlayableChar::SetOffset(engine::Vector2 offset) {
    if (controller) controller->SetOffset(offset);
    // A ghost keeps its slot until it is revived.
    const bool ghost = controller && controller == static_cast<ControlBase*>(DeadAI);
    if (!ghost && (ControlType == ControlTypes::SquadAI || ControlType == ControlTypes::RunnerSquad ||
                   ControlType == ControlTypes::ArenaAI))
        SquadOffset = offset;
}

// The order matters: the controller moves the member, the limits then correct the position, and
// the weapons step last, so they work from the corrected place and not from one outside the map.
bool PlayableChar::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    BaseUpdate(inDt);
    if (controller) controller->FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated);
    KeepInsideMap();
    ProcessWeapons();
    return false;
}

// Pulls the member back inside the playable box. Without a map, or while its boundaries are
// switched off, the position is left alone.
void PlayableChar::KeepInsideMap() {
    const MapManager* maps = MapManager::Instance.Get();
    const MapBase* map = maps ? maps->CurMap.Get() : nullptr;
    if (!map || !map->BoundariesActive) return;
    engine::Vector2 topLeft = map->TopLeftBoundary;
    engine::Vector2 bottomRight = map->BottomRightBoundary;
    const GameplayCam* cam = Camera();
    // With the camera locked vertically, the box shrinks to what is in view and does not grow past
    // the map. With a map top of 10, a camera at y 6 and a visible top of 3, the upper limit is
    // min(10, 6 + 3 - 0.2) = 8.8.
    if (cam && cam->CamLockedVert && cam->CamTransform) {
        const float camY = cam->CamTransform->position().y;
        topLeft.y = std::min(topLeft.y, camY + cam->FrustumTopUnderObjText - 0.2f);
        bottomRight.y = std::max(bottomRight.y, camY - cam->LocalFrustumTop + 0.2f);
    }
    const engine::Vector3 at(Pos.x, Pos.y, 0.0f);
    engine::Vector3 corrected;
    const bool arena = ControlType == ControlTypes::ArenaAI;
    // A true result means that the position had to be corrected, despite the helper's name; the
    // corrected position is used only in that case. Arena members go through the overload that
    // takes no movement direction.
    const bool outside = arena ? StaticUtils::CheckInsideAABox(at, ColliderRadius, topLeft, bottomRight, corrected)
                               : StaticUtils::CheckInsideAABox(at, ColliderRadius, DirVec, topLeft, bottomRight, corrected);
    if (!outside) return;
    const engine::Vector2 correction(corrected.x - Pos.x, corrected.y - Pos.y);
    // Computer-driven members are also turned towards the inside, so they don't keep heading for
    // the edge. The types not named here only have their position corrected and keep their
    // direction.
    if (arena || ControlType == ControlTypes::SquadAI) {
        DirVec = correction.normalized();
        BaseSpeed = correction.sqrMagnitude();
    }
    Pos = {corrected.x, corrected.y};
}

void PlayableChar::ProcessWeapons() {
    // A member still dropping in does not step its weapons. Afterwards only the current level of a
    // weapon is stepped, and a weapon without one is skipped.
    if (ControlType == ControlTypes::DroppingIn) return;
    for (const auto& weapon : Weapons)
        if (WeaponBase* level = weapon ? weapon->CurrentLevel() : nullptr) level->FrameUpdate(dt);
}

void PlayableChar::LateFrameUpdate() {
    ObjBase::LateFrameUpdate();
    // The base step runs for the dead too, but their weapons are left out. In the main game a
    // ghost uses this step for its off-screen indicator, once the frame's movement is done.
    if (IsDead()) {
        if (GameManager::Mode == Mode::Game) CheckForOffscreenIndicator();
        return;
    }
    for (const auto& weapon : Weapons)
        if (WeaponBase* level = weapon ? weapon->CurrentLevel() : nullptr) level->LateFrameUpdate();
}

// Shows an indicator at the edge of the view while the ghost's speech bubble is out of sight, and
// the bubble itself once it is back. At most one of the two is switched on here.
void PlayableChar::CheckForOffscreenIndicator() {
    const GameplayCam* cam = Camera();
    if (!cam || !cam->CamTransform || !GhostSpeechBubbleTransform || !OffscreenIndicatorCollider ||
        !OffscreenIndicatorContainer)
        return;
    const engine::Vector3 camPos = cam->CamTransform->position();
    const engine::Vector3 bubble = GhostSpeechBubbleTransform->position();
    // From here on positions are relative to the camera, so they can be compared directly with the
    // camera's local limits.
    const engine::Vector2 p(bubble.x - camPos.x, bubble.y - camPos.y);
    const engine::Vector2 size = OffscreenIndicatorCollider->size();
    const engine::Vector2 offset = OffscreenIndicatorCollider->offset();
    const GameHUD* hud = GameHUD::Instance.Get();
    const bool docked = hud && hud->MissionObjectiveText && hud->MissionObjectiveText->MessageBannerDocked;
    // A docked objective banner covers part of the screen, so the upper limit then comes from
    // below the banner and not from below the HUD.
    const float top = docked ? cam->FrustumTopUnderObjText : cam->FrustumTopUnderHUD;
    // The limits leave room for the indicator's own size. With a right edge of 5, a collider 0.5
    // wide and an offset of 0.1, limitX is 5 - 0.6 - 0.01 = 4.39. The lower limit uses the top
    // value negated, as the view reaches equally far both ways from the camera.
    const float limitX = cam->LocalFrustumRight - (size.x + offset.x) - 0.01f;
    const float limitBottom = offset.y + (size.y - cam->LocalFrustumTop) + 0.1f;
    const float limitTop = offset.y + (top - size.y);
    const bool shown = OffscreenIndicatorContainer->activeSelf();
    if (p.y < limitBottom || p.y > limitTop || std::fabs(p.x) > limitX) {
        if (!shown) OffscreenIndicatorContainer->SetActive(true);
        // A negative x scale means that the member faces right. Heart and container follow this
        // one test and so turn together; the container's x scale is overwritten with 1 or -1.
        const bool facingRight = Scale.x < 0.0f;
        if (OffscreenIndicatorHeartRenderer) OffscreenIndicatorHeartRenderer->flipX = facingRight;
        engine::Vector3& scale = OffscreenIndicatorContainer->transform()->localScale;
        scale.x = facingRight ? -1.0f : 1.0f;
        ShowGhostBubble(false);
        if (OffscreenIndicatorTransform) {
            // The indicator is put on the limits just tested, then moved back to world coordinates
            // by adding the camera position again.
            const engine::Vector2 clipped = StaticUtils::ClipToFrustum(p, limitX, limitTop, limitBottom);
            OffscreenIndicatorTransform->SetPosition({camPos.x + clipped.x, camPos.y + clipped.y, 0.0f});
        }
    } else if (shown) {
        OffscreenIndicatorContainer->SetActive(false);
        ShowGhostBubble(true);
    }
}

// The hit is the given share of the attacker's total attack, passed through the attacker's
// conditional bonus: a share of 0.5 of an attack of 20 hands 10 to that step. Members dropping in
// take no damage, and neither does a call without an attacker.
float PlayableChar::TakeDamage(float pct, const Character* attacker) {
    if (ControlType == ControlTypes::DroppingIn || !attacker) return 0.0f;
    return InternalTakeDamage(attacker->ApplyHealthConditionalDamage(attacker->TotalAttack * pct));
}

// For hits with no attacker at hand: the attack value comes from the caller and no conditional
// bonus is applied.
float PlayableChar::TakeDamage(float pct, float totalAttack) {
    if (ControlType == ControlTypes::DroppingIn) return 0.0f;
    return InternalTakeDamage(pct * totalAttack);
}

// Applies one hit, handles death and returns the damage dealt. That is the full hit, even where it
// exceeds the health left: a hit of 12 on a health of 5 returns 12.
float PlayableChar::InternalTakeDamage(float d) {
    ::PassiveAbilitiesManager* passives = PassiveAbilitiesManager;
    // A dead member stops here, so further hits cannot run the death handling a second time.
    // Active invincibility also blocks the hit before feedback or health are touched.
    if (IsDead() || (passives && passives->ChanceOfInvincibilityWhenDamagedData.IsActive)) return 0.0f;
    GameManager* gm = GameManager::Instance.Get();
    SceneManagerBase* scene = gm ? gm->SceneManager.Get() : nullptr;
    const float multiplier = scene ? scene->GetGlobalEnemyDamageMultiplier() : 1.0f;
    // With a multiplier of 1.5, a raw hit of 10 and a defense of 0.2, the damage is 1.5 * 10 * 0.8
    // = 12.
    const float damage = multiplier * d * (1.0f - TotalDefense);
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->PlayHitFeedback();
    CurrentHealth -= damage;
    if (CurrentHealth <= 0.0f && gm && gm->Invulnverable && ControlType == ControlTypes::LocalPlayer) {
        // The value must stay above zero, or the protected player would count as dead at the next
        // check.
        CurrentHealth = 0.1f;
        PlayHitEffect();
    } else if (CurrentHealth <= 0.0f) {
        CurrentHealth = 0.0f;
        // What death means depends on the role. Main game and arena members swap only the
        // controller and keep their type, while runner members change to the DeadRunner type.
        // Types without a case just stay at zero health.
        switch (ControlType) {
            case ControlTypes::LocalPlayer:
                SwitchController(DeadAI, true);
                if (::OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->RemoveAllPlayerProjectiles();
                LoseMission();
                break;
            case ControlTypes::SquadAI: SwitchController(DeadAI, true); break;
            case ControlTypes::ArenaAI: {
                SwitchController(DeadArenaAI, true);
                // Without a squads manager the member is taken to be on the local side, the same
                // choice that InitHealth makes for the bar's material.
                const SquadsManager* squads = SquadsManager::Instance.Get();
                if (ArenaSceneManager* arena = ArenaSceneManager::Instance.Get())
                    arena->ShowKOIcon({Pos.x, Pos.y, 0.0f}, !squads || squads->IsPartOfLocalSquad(this));
                break;
            }
            case ControlTypes::RunnerPlayer:
                SetControlType(ControlTypes::DeadRunner);
                TellWeaponPanelDead(this);
                // The fallen runner has already changed type when a new leader is sought. The
                // mission is lost only when there is no squad or nobody can take over.
                if (!Squad || !Squad->SwapLeader()) LoseMission();
                break;
            case ControlTypes::RunnerSquad:
                SetControlType(ControlTypes::DeadRunner);
                TellWeaponPanelDead(this);
                break;
            default: break;
        }
    } else {
        PlayHitEffect();
    }
    // Comes after the health was limited, so the bar is given 0 or the protected 0.1 and not a
    // negative number.
    if (HasHealthBar) HealthBar->SetVal(CurrentHealth);
    // The roll follows the hit, so invincibility won here protects from later hits and doesn't
    // undo this one.
    if (passives) {
        CurrentPassiveData& invincibility = passives->ChanceOfInvincibilityWhenDamagedData;
        if (invincibility.IsUnlocked && !invincibility.IsActive && engine::Random::value() < invincibility.Chance)
            passives->EnableInvincibilityAfterTakingDamage();
    }
    return damage;
}

// Recomputes the maximum and sets the current health. A base of 100 with 20 from the passives
// gives a maximum of 120.
void PlayableChar::InitHealth(float start) {
    // The passives add their increase once; a health reset after that must keep it.
    MaxHealth = BaseHealth + (PassiveAbilitiesManager ? PassiveAbilitiesManager->increasedMaxHealthValue : 0.0f);
    // Exactly -1 asks for full health. Other values are taken as they are, so a save can bring
    // back a member with 0, who then stays dead.
    CurrentHealth = start == -1.0f ? MaxHealth : start;
    if (!HasHealthBar) return;
    switch (ControlType) {
        case ControlTypes::LocalPlayer:
        case ControlTypes::RunnerPlayer:
        case ControlTypes::RunnerSquad:
            HealthBar->Init(CurrentHealth, MaxHealth);
            HealthBar->SetMaterial(HealthBarPlayerMat);
            break;
        case ControlTypes::SquadAI:
        case ControlTypes::DroppingIn:
            HealthBar->Init(CurrentHealth, MaxHealth);
            HealthBar->SetMaterial(HealthBarSquadMat);
            // Both stored bar positions get the same height as the bar itself, so the bar does not
            // jump when the member turns round.
            if (SquadHealthBarPosition) {
                const float height = SquadHealthBarPosition->localPosition.y;
                healthBarPos.y = height;
                healthBarPosFlipped.y = height;
                HealthBarTransform->localPosition.y = height;
            }
            break;
        // The other team's bar gets its own copy of the HUD material, so a change made through the
        // bar cannot alter the one the arena manager holds.
        case ControlTypes::ArenaAI: {
            HealthBar->Init(CurrentHealth, MaxHealth);
            const SquadsManager* squads = SquadsManager::Instance.Get();
            const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
            if (!squads || squads->IsPartOfLocalSquad(this))
                HealthBar->SetMaterial(HealthBarPlayerMat);
            else if (arena && arena->AwayTeamHUDMat)
                HealthBar->SetMaterial(std::make_shared<engine::Material>(*arena->AwayTeamHUDMat));
            break;
        }
        case ControlTypes::DefenseSquad: HealthBar->ShowHide(false); break;
        default: break;
    }
}

// Healing a dead follower revives it first and then adds the amount on top: a base of 100, a
// revive share of 0.5 and a healing of 20 end at 70.
void PlayableChar::GiveHealth(float amount) {
    if (IsDead() && !IsLeader) Revive();
    // A dead leader has lost the mission; healing does not bring it back.
    if (IsDead() || CurrentHealth >= MaxHealth) return;
    // The gain is cut off at the maximum, but the popup shows the amount offered: from 90 of 100,
    // a healing of 20 ends at 100 and shows 20.
    CurrentHealth = std::min(MaxHealth, CurrentHealth + amount);
    if (HasHealthBar) HealthBar->SetVal(CurrentHealth);
    if (InGameInfoManager* info = InGameInfoManager::Instance.Get())
        info->ShowHealthPopup(Pos, amount, HealthInfoOffsX, HealthInfoOffsY);
}

// Brings a ghost back with a share of its base health. The share leaves out extra health from
// passives: with a base of 100, a maximum of 120 and a share of 0.5 it returns with 50 of 120.
void PlayableChar::Revive() {
    // The member DeadAI hides the class of the same name, so the leading :: is needed to reach the
    // class's default share.
    const float share = DeadAI ? DeadAI->ReviveHealthPercent : ::DeadAI::DefaultReviveHealthPercent;
    CurrentHealth = BaseHealth * share;
    Show(ReviveRenderer, false);
    ShowGhostBubble(false);
    // The bar has to be shown again as well as refilled, since it can be hidden while the member
    // is dead.
    if (HasHealthBar) {
        HealthBar->ShowHide(true);
        HealthBar->Init(CurrentHealth, MaxHealth);
    }
    if (GhostAnim) {
        StopAnim();
        PlayAnim(Idle.get(), false, {});
    }
    for (const auto& weapon : Weapons)
        if (weapon) weapon->OwnerChangedState(true);
    // The type was kept through death and now tells which controller to give back. There is no
    // reset, so SquadAI goes on with the state it had.
    if (ControlType == ControlTypes::SquadAI) SwitchController(SquadAI, false);
}

// Raises current and maximum health alike, so 80 of 100 plus 20 becomes 100 of 120. BaseHealth
// itself does not change: a later InitHealth keeps the gain only if the passives carry it in
// increasedMaxHealthValue.
void PlayableChar::AddToBaseHealth(float amount) {
    CurrentHealth += amount;
    MaxHealth += amount;
    if (GameManager::Mode != Mode::Defense && HasHealthBar) HealthBar->Init(CurrentHealth, MaxHealth);
    if (!PassiveAbilitiesManager) return;
    // These bonuses depend on health thresholds, so they are worked out again after both values
    // have changed.
    UpdateIncreasedDamageWhenHealthGreaterThanValue();
    UpdateIncreasedDamageWhenHealthLessThanThanValue();
    UpdateIncreasedCriticalHitChanceWhenHealthGreaterThanValue();
    UpdateIncreasedCriticalHitChanceWhenHealthLessThanValue();
}

void PlayableChar::ShowGhostBubble(bool show) {
    Show(GhostSpeechBubbleBg, show);
    Show(GhostSpeechBubbleHeart, show);
}

void PlayableChar::ShowHealthBar(bool show) {
    if (HasHealthBar) HealthBar->ShowHide(show);
}

void PlayableChar::SetAlpha(float alpha) {
    // Only the property block is written here; the flag marks it as changed, so both lines belong
    // together.
    MatPropBlock.SetFloat(ShaderProps::Alpha, alpha);
    MatPropBlockUpdated = true;
}

// In the main game the member enters by dropping in, and starts out invisible, without shadow,
// health bar or weapons. In other modes it is just switched on with full health and keeps its
// control type.
void PlayableChar::Unlock() {
    if (GameManager::Mode == Mode::Game) {
        SetControlType(ControlTypes::DroppingIn);
        SetAlpha(0.0f);
        Show(Shadow, false);
        // Set ahead of time on the controller that is not active yet, so it is in place when
        // SquadAI takes over.
        if (SquadAI) SquadAI->HeadForTargetPos = true;
        ShowHealthBar(false);
        ShowUnlockedWeapons(Weapons, false);
        if (GameplayCam* cam = Camera(); cam && charUnlockedAnim) cam->PlayFullScreenAnim(charUnlockedAnim.get(), {});
        if (PassiveAbilitiesManager) SetBonusAttack();
    }
    EnableDisable(true);
    InitHealth(-1.0f);
    Show(ReviveRenderer, false);
    ShowGhostBubble(false);
}

// Puts a runner member into the world, visible but still waiting. It has no collisions and no
// health bar until it joins; FullyUnlock gives it health, weapons and the squad role.
void PlayableChar::PartiallyUnlock(engine::Vector2 position, float height) {
    SetControlType(ControlTypes::WaitingOnObject);
    SetAlpha(1.0f);
    Show(Shadow, true);
    ShowHealthBar(false);
    Pos = position;
    Height = height;
    EnableDisable(true);
    CollisionEnabled = false;
    Show(ReviveRenderer, false);
    ShowGhostBubble(false);
}

void PlayableChar::FullyUnlock() {
    ShowUnlockedWeapons(Weapons, true);
    InitHealth(-1.0f);
    SetControlType(ControlTypes::RunnerSquad);
    // Has to come after SetControlType, whose reset of the same controller could overwrite the
    // speed.
    if (RunnerSquad) RunnerSquad->HeightVel = 0.5f;
}

void PlayableChar::Relock() {
    EnableDisable(false);
    ControlType = ControlTypes::None;
    // The controller stays assigned although the type is None, so this resets the one that drove
    // the member last.
    Reset(controller);
    Show(Shadow, false);
}

void PlayableChar::BecomeSquadLeader(bool activateWeaponNow) {
    SetControlType(ControlTypes::RunnerPlayer);
    IsLeader = true;
    // A member whose first weapon already runs needs only the new role. The rest is for a leader
    // that starts without an active weapon.
    if (!activateWeaponNow || Weapons.empty() || !Weapons.front() || Weapons.front()->IsActive()) return;
    Weapons.front()->Upgrade();
    ShowHealthBar(true);
    CollisionEnabled = true;
    RunnerHUD* hud = RunnerHUD::Instance.Get();
    if (hud && hud->WeaponHUD) hud->WeaponHUD->Activate(this);
    // The upward or downward speed moves over from the follower's controller, so a member in
    // mid-air carries on smoothly. It is copied after SetControlType, whose reset could overwrite
    // it.
    if (RunnerControl && RunnerSquad) RunnerControl->HeightVel = RunnerSquad->HeightVel;
}

// Places the member at its unlock position and then sends it to its post; both are looked up in
// the map by the same index. An index outside a list, or an empty entry, skips that step alone.
void PlayableChar::UnlockForDefense(int32_t index) {
    SetControlType(ControlTypes::DefenseSquad);
    SetAlpha(1.0f);
    Show(Shadow, true);
    ShowHealthBar(false);
    const MapDefense* map = DefenseSceneManager::TheMap.Get();
    const auto slot = static_cast<size_t>(index);
    if (map && index >= 0 && slot < map->CharUnlockPositions.size() && map->CharUnlockPositions[slot]) {
        const engine::Vector3 at = map->CharUnlockPositions[slot]->position();
        Pos = {at.x, at.y};
    }
    Height = 0.0f;
    EnableDisable(true);
    CollisionEnabled = false;
    Show(ReviveRenderer, false);
    ShowGhostBubble(false);
    if (DefenseSquad && map && index >= 0 && slot < map->CharPositions.size() && map->CharPositions[slot]) {
        const engine::Vector3 post = map->CharPositions[slot]->position();
        // The target is given last because the reset in SetControlType above could clear it.
        DefenseSquad->SetTargetSquadPos({post.x, post.y});
    }
}

// Adds a freed member to the squad at the given position. One that is already active is left
// untouched, so its health and position are not reset by a second call.
void PlayableChar::Free(engine::Vector2 position) {
    if (IsActive()) {
        engine::Log::Warning("Squad character {0} has already been unlocked.", InternalIdentifier);
        return;
    }
    SetControlType(ControlTypes::SquadAI);
    Pos = position;
    ShowHealthBar(true);
    EnableDisable(true);
    InitHealth(-1.0f);
    if (PassiveAbilitiesManager) SetBonusAttack();
}

void PlayableChar::EnableDisable(bool enable) {
    if (gameObject()) gameObject()->SetActive(enable);
    // The collider can sit on a game object of its own, so switching only the member's object
    // would not be sure to switch it too.
    if (Collider && Collider->gameObject()) Collider->gameObject()->SetActive(enable);
}

void PlayableChar::EnemyKilled(Hash32 type, EnemyBaseClass* enemy) {
    (void)enemy;
    ++NumEnemyKills;
    // The HUD counts kills of the player and the main game's followers only, but the member's own
    // count and the scene hear of kills in any role.
    if (ControlType == ControlTypes::LocalPlayer || ControlType == ControlTypes::SquadAI) {
        if (GameHUD* hud = GameHUD::Instance.Get()) hud->IncrementKillCountHUD();
    }
    const GameManager* gm = GameManager::Instance.Get();
    if (SceneManagerBase* scene = gm ? gm->SceneManager.Get() : nullptr) scene->EnemyKilled(type);
}

void PlayableChar::UpdatePickupRadiusMultiplier() {
    const float factor = PassiveAbilitiesManager ? PassiveAbilitiesManager->IncreasedPickupRadiusMultiplier : 1.0f;
    // Works from the base radius, so repeated calls do not add up: a base of 2 and a factor of 1.5
    // give 3 however often this runs.
    PickupRadius = fBasePickupRadius * factor;
}

void PlayableChar::UpdateAllWeaponProjectileRanges() {
    for (const auto& weapon : Weapons)
        if (weapon) weapon->UpdateAllProjectileRanges();
}

void PlayableChar::FindNewAutoPlayTarget() {
    if (LocalPlayer) LocalPlayer->FindNewAutoPlayTarget();
}

void PlayableChar::EnemyProjectilesFired() {
    if (LocalPlayer) LocalPlayer->EnemyProjectilesFired();
}

void PlayableChar::SetDefenseModeFacingDirection(float direction) {
    // The turn is drawn by the controller's next step, which reports the changed visuals.
    if (DefenseSquad) DefenseSquad->SetFacingDirection(direction);
}

// Turns the weapon tree in the plane so that its local up axis points along the direction; (1, 0)
// turns it a quarter clockwise. The rotation is returned so that a caller can hand it to the other
// overload without working it out again.
engine::Quaternion PlayableChar::SetWeaponTreeRotation(engine::Vector2 direction) {
    const engine::Quaternion rotation =
        engine::Quaternion::LookRotation(engine::Vector3::forward, engine::Vector3(direction.x, direction.y, 0.0f));
    if (WeaponTreeTrans) WeaponTreeTrans->localRotation = rotation;
    return rotation;
}

void PlayableChar::SetWeaponTreeRotation(const engine::Quaternion& rotation) {
    if (WeaponTreeTrans) WeaponTreeTrans->localRotation = rotation;
}

// Together with GetLockedWeapons this splits the weapons that can still be upgraded by their lock
// state, so a weapon is in one list at most. The pointers belong to the member and must not
// outlive its weapons.
std::vector<WeaponAbility*> PlayableChar::GetUpgradeableWeapons() const {
    std::vector<WeaponAbility*> out;
    for (const auto& weapon : Weapons)
        if (weapon && !weapon->IsLocked && weapon->CanUpgrade()) out.push_back(weapon.get());
    return out;
}

std::vector<WeaponAbility*> PlayableChar::GetLockedWeapons() const {
    std::vector<WeaponAbility*> out;
    for (const auto& weapon : Weapons)
        if (weapon && weapon->IsLocked && weapon->CanUpgrade()) out.push_back(weapon.get());
    return out;
}

int32_t PlayableChar::GetNumUnlockedWeapons() const {
    int32_t count = 0;
    for (const auto& weapon : Weapons) count += weapon && !weapon->IsLocked;
    return count;
}

// Gathers what a summary needs about the weapons; a member that is not active gives an empty list.
// Despite the name, inactive weapons are included when the caller asks for them.
std::vector<AbilityData> PlayableChar::GetUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const {
    std::vector<AbilityData> out;
    if (!IsActive()) return out;
    for (const auto& weapon : Weapons) {
        if (!weapon || (!includeInactive && !weapon->IsActive())) continue;
        AbilityData data;
        data.Name = weapon->WeaponName;
        // A level below zero counts as the first one for the lookup, so it cannot become a huge
        // index. The reported Level below stays unclamped.
        const auto level = static_cast<size_t>(std::max(weapon->Level, 0));
        if (level < weapon->UpgradeTree.size() && weapon->UpgradeTree[level])
            data.Sprite = weapon->UpgradeTree[level]->WeaponSprite;
        data.Level = weapon->Level;
        data.Ability = weapon.get();
        if (withDamage) {
            // Damage is counted per level, so a weapon's total is the sum up to its current one:
            // at level 2, with 10, 30 and 5 done, it reports 45.
            for (size_t i = 0; i <= level && i < weapon->UpgradeTree.size(); ++i)
                if (weapon->UpgradeTree[i]) data.DamageDone += weapon->UpgradeTree[i]->DamageDone;
        }
        out.push_back(std::move(data));
    }
    return out;
}

// Puts a member back as saved, in the main game and the arena only. A health of zero or less
// restores it as a ghost.
void PlayableChar::RestoreFromSave(float health, engine::Vector2 position, Hash32 nameHash, int32_t kills,
                                   const SavedAbilities& weapons, const SavedAbilities& passives) {
    (void)nameHash;
    if (GameManager::Mode == Mode::Runner || GameManager::Mode == Mode::Defense) return;
    CurrentHealth = health;
    Pos = position;
    if (TheTransform) TheTransform->SetPosition({position.x, position.y, TheTransform->position().z});
    Scale = engine::Vector3::one;
    if (TheTransform) TheTransform->localScale = engine::Vector3::one;
    NumEnemyKills = kills;
    EnableDisable(true);
    // Also sets the maximum and the bar, which assigning the health alone would not do.
    InitHealth(health);
    if (TheRenderer) TheRenderer->sortingOrder = 100;
    const bool alive = health > 0.0f;
    // The save is read from disk: a level outside the ability's levels becomes the nearest one.
    auto levelIn = [](int32_t level, size_t levels) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. With 3 levels a saved 7 becomes 2 and a saved -1 becomes 0; with no
        // levels the result is 0.
        return std::clamp(level, 0, std::max(0, static_cast<int32_t>(levels) - 1));
    };
    // Saved states are matched to weapons by position, so the order of AttachedWeapons must stay
    // the same between saving and loading. Weapons beyond the end of the saved lists keep their
    // present state.
    for (size_t i = 0; i < AttachedWeapons.size(); ++i) {
        WeaponAbility* weapon = AttachedWeapons[i].get();
        if (!weapon || i >= weapons.bLocked.size() || i >= weapons.iLevel.size()) continue;
        weapon->SetToState(weapons.bLocked[i], levelIn(weapons.iLevel[i], weapon->UpgradeTree.size()), alive);
    }
    if (PassiveAbilitiesManager) {
        auto& own = PassiveAbilitiesManager->Passives;
        for (size_t i = 0; i < own.size(); ++i) {
            if (!own[i] || i >= passives.bLocked.size() || i >= passives.iLevel.size()) continue;
            own[i]->SetToState(passives.bLocked[i], levelIn(passives.iLevel[i], own[i]->Data.size()));
        }
    }
    if (!alive) ShowHealthBar(false);
    // A follower reports to its leader's passives, so the squad and its leader must be set before
    // followers are restored. This comes after its own passives have their saved levels.
    if (!IsLeader && Squad && Squad->Leader && Squad->Leader->PassiveAbilitiesManager)
        Squad->Leader->PassiveAbilitiesManager->UnlockNewSquadCharacter(this);
    if (!alive) {
        // Only the controller changes, so the member keeps its living type and Revive can return
        // it to SquadAI.
        SwitchController(DeadAI, true);
        if (DeadAI) DeadAI->ActivateOffscreenIndicator();
    } else {
        Show(ReviveRenderer, false);
        ShowGhostBubble(false);
        Reset(controller);
    }
}
