/*
 * Runs an arena battle between two squads: builds the teams, steps the fight and flies a knock-out
 * icon to the scoring side's avatar. Init must come first, since it fills the icon pool and fixes
 * the points the icons fly to. After that FrameUpdate looks for a dead squad and moves squads,
 * rounds and map, while LateFrameUpdate resolves round hits and steps the icons. Both work with
 * the inherited `dt` rather than the `step` argument. Icons circulate between a free and an in-use
 * list.
 */
#include "game/mission/ArenaSceneManager.h"

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CharData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/InGameInfoManager.h"
#include "game/presentation/KOIcon.h"

engine::ObjRef<ArenaSceneManager> ArenaSceneManager::Instance;

namespace {

constexpr size_t kHomeTeamSize = 5;
// How far above a fallen character its knock-out icon starts.
constexpr float kKOIconRise = 0.1f;

// Null members count as dead, so a squad without members is dead too; an index past the list is
// not, which keeps a battle from ending over a squad that was never set up.
bool SquadDead(const SquadsManager& squads, size_t index) {
    if (index >= squads.SquadChars.size()) return false;
    for (const auto& member : squads.SquadChars[index])
        if (member && !member->IsDead()) return false;
    return true;
}

// An avatar's position as the HUD camera shows it, back on the HUD canvas.
engine::Vector3 OnHUDCanvas(const engine::ObjRef<engine::Transform>& avatar) {
    if (!avatar) return {};
    const GameManager* gm = GameManager::Instance.Get();
    const engine::Camera* hud = gm ? gm->HUDCamera.Get() : nullptr;
    if (!hud) return avatar->position();
    return hud->ScreenToWorldPoint(hud->WorldToScreenPoint(avatar->position()));
}

}  // namespace

void ArenaSceneManager::Awake() {
    if (Instance) {
        engine::Log::Warning("ArenaSceneManager already initialized");
        return;
    }
    Instance = this;
}

void ArenaSceneManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(LocalTeamStartPos);
    map.Remap(AwayTeamStartPos);
    map.Remap(Map);
    map.Remap(KOIconPrefab);
    map.Remap(KOContainer);
}

void ArenaSceneManager::Init() {
    Instance = this;
    GameManager::Mode = GameManager::GameMode::Arena;
    if (MapManager* maps = MapManager::Instance.Get(); maps && Map) maps->LoadTilemap(*Map);
    ResetScene();
    BattleEnded = false;
    bResultsSpawned = false;
    CreateKOIcons();
    ArenaHUD* hud = ArenaHUD::Instance.Get();
    if (!hud) return;
    homeTeamPos = OnHUDCanvas(hud->HomeAvatarTrans);
    awayTeamPos = OnHUDCanvas(hud->AwayAvatarTrans);
    hud->StartIntro();
}

void ArenaSceneManager::CreateKOIcons() {
    if (!KOIconPrefab) return;
    freePool.reserve(NumKOIcons);
    inUsePool.reserve(NumKOIcons);
    ReturnToPoolQueue.reserve(NumKOIcons);
    for (int i = 0; i < NumKOIcons; ++i) {
        KOIcon* icon = engine::Instantiate(*KOIconPrefab, KOContainer);
        if (!icon) return;
        icon->PoolCreationInit();
        freePool.push_back(icon);
    }
}

void ArenaSceneManager::ResetScene() {
    SquadsManager* squads = SquadsManager::Instance.Get();
    // The squads are reset first, then the team lists are filled, and only then are the squads set
    // up. The camera starts on the leader this returns, or on null without a squads manager.
    if (squads) squads->ResetObj();
    FindTeamCharacters();
    PlayableChar* leader = squads ? squads->SetupSquadForMode() : nullptr;
    if (GameManager* gm = GameManager::Instance.Get()) gm->InitCam(leader);
}

void ArenaSceneManager::FindTeamCharacters() {
    const PlayerManager* player = PlayerManager::Instance.Get();
    for (size_t i = 0; i < TeamsChars.size(); ++i) {
        std::shared_ptr<CharData> found;
        if (player)
            for (const auto& record : player->AllChars())
                if (record && record->BaseData && record->BaseData->InternalIdentifier == TeamsChars[i]) {
                    found = record;
                    break;
                }
        if (!found) {
            engine::Log::Error("Couldn't find arena character {0} (index {1})", TeamsChars[i], static_cast<int32_t>(i));
            // A missing character leaves its team one short without shifting the others, because
            // the side goes by the index in TeamsChars: if only index 2 is unknown, the home team
            // has four members and index 5 still opens the away team.
            continue;
        }
        const bool home = i < kHomeTeamSize;
        // The team gets a new CharData instead of the player's own record, because the arena level
        // is written into it below.
        auto member = std::make_shared<CharData>(found->BaseData, found->ServerData);
        member->HashName = found->HashName;
        member->ServerData.set_level(home ? HomeTeamLevel : AwayTeamLevel);
        (home ? HomeTeam : AwayTeam).push_back(std::move(member));
    }
}

void ArenaSceneManager::FrameUpdate(float step) {
    SceneManagerBase::FrameUpdate(step);
    SquadsManager* squads = SquadsManager::Instance.Get();
    // The BattleEnded test lets this run once per battle, so the results delay is not started
    // afresh while the dead squad stays dead.
    if (!BattleEnded && squads && (SquadDead(*squads, 0) || SquadDead(*squads, 1))) {
        BattleEnded = true;
        bResultsSpawned = false;
        fDelayUntilResults = DelayAfterBattleForResults;
    }
    if (squads) squads->FrameUpdate(dt);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->FrameUpdate(dt);
    if (MapManager* maps = MapManager::Instance.Get()) maps->FrameUpdate();
    if (BattleEnded && !bResultsSpawned) {
        // The countdown starts in the frame that ends the battle and has to go below zero: from
        // the default 5 s with a dt of 0.5, ten frames bring it to 0 and the eleventh finishes it.
        fDelayUntilResults -= dt;
        if (fDelayUntilResults < 0.0f) {
            engine::Log::Info("**************** LAUNCH RESULTS MODAL HERE!!! *************************************");
            bResultsSpawned = true;
        }
    }
}

void ArenaSceneManager::LateFrameUpdate() {
    if (SquadsManager* squads = SquadsManager::Instance.Get()) squads->LateFrameUpdate();
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->LateFrameUpdate();
    if (InGameInfoManager* info = InGameInfoManager::Instance.Get()) info->FrameUpdate(dt);
    ProcessProjectileCollisions();
    StepKOIcons();
}

void ArenaSceneManager::ProcessProjectileCollisions() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    if (!squads || !ordnance) return;
    for (size_t s = 0; s < 2 && s < squads->squads.size(); ++s) {
        const SquadController* squad = squads->squads[s].get();
        if (!squad) continue;
        for (PlayableChar* member : squad->unlockedChars)
            if (member && member->CurrentHealth > 0.0f && member->Collider && member->Collider->enabled())
                CheckMemberHits(*member, *squad, *ordnance);
    }
}

// Rounds of the other squad that overlap `member` damage it; a round never hurts its own squad.
void ArenaSceneManager::CheckMemberHits(PlayableChar& member, const SquadController& squad,
                                        const OrdnanceManager& ordnance) {
    if (!member.ColliderTransform) return;
    const engine::Vector3 at = member.ColliderTransform->position() + member.ColliderBounds.center;
    // Rounds of either side are looked for under the same player projectile mask; the squad ID
    // check below tells them apart.
    const int count = engine::Physics2D::OverlapCircle(engine::Vector2(at.x, at.y), member.ColliderRadius, hits,
                                                       Consts::PlayerProjectileLayerMask);
    for (int i = 0; i < count; ++i) {
        OrdnanceBase* round = ordnance.GetOrdnanceFromColliderID(hits[size_t(i)]->GetInstanceID());
        if (!round || !round->ShouldProcessCollisions || !round->CollisionEnabled) continue;
        // A round whose owner is missing, is not a playable character or has no squad is ignored,
        // since its side cannot be told.
        const auto* owner = dynamic_cast<const PlayableChar*>(round->Owner);
        if (!owner || !owner->Squad || owner->Squad->ID == squad.ID) continue;
        float percent = round->DamagePercent;
        // With the default modifier of 0.05, a total attack of 1000 counts as 50.
        const float attack = owner->TotalAttack * DamageModifierForArena;
        if (round->ArmorPiercing) {
            const float multiplier = owner->PassiveAbilitiesManager
                                         ? owner->PassiveAbilitiesManager->IncreasedDamageOnProjectilesWithArmorPierceMultiplier
                                         : 1.0f;
            // A piercing round gets no OnImpact here and can hit again in each frame it overlaps,
            // so its percent is spread over time: 2 at a dt of 0.02 and a multiplier of 1 gives
            // 0.04 per frame, or 2 over a second. `percent` is a local copy, so the scaling does
            // not build up on the round.
            percent *= dt * multiplier;
        }
        const float damage = member.TakeDamage(percent, attack);
        if (WeaponBase* weapon = round->ParentWeapon) {
            weapon->DamageDone += damage;
            if (weapon->ParentChar && weapon->ParentChar->Squad) weapon->ParentChar->Squad->TotalDamageDone += damage;
        }
        if (!round->ArmorPiercing) round->OnImpact(false);
    }
}

void ArenaSceneManager::StepKOIcons() {
    for (KOIcon* icon : inUsePool) {
        if (!icon->LateFrameUpdate(dt)) continue;
        if (ArenaHUD* hud = ArenaHUD::Instance.Get()) hud->KOLanded(icon->IsHomeTeam);
        // Landed icons are only queued here, because erasing from inUsePool inside the loop over
        // it would invalidate the iteration.
        ReturnToPoolQueue.push_back(icon);
    }
    for (KOIcon* icon : ReturnToPoolQueue) {
        std::erase(inUsePool, icon);
        icon->ReturnToPoolInit();
        freePool.push_back(icon);
    }
    ReturnToPoolQueue.clear();
}

void ArenaSceneManager::ShowKOIcon(const engine::Vector3& position, bool wasHomeTeam) {
    engine::Vector3 start(position.x, position.y + kKOIconRise, position.z);
    const GameManager* gm = GameManager::Instance.Get();
    const engine::Camera* game = gm && gm->GameCam ? gm->GameCam->TheCamera.Get() : nullptr;
    const engine::Camera* hud = gm ? gm->HUDCamera.Get() : nullptr;
    // Going through viewport coordinates puts the icon at the spot on the HUD where the game
    // camera shows the fall. With either camera missing, the raised world position is used as it
    // is.
    if (game && hud) start = hud->ViewportToWorldPoint(game->WorldToViewportPoint(start));
    if (freePool.empty()) {
        engine::Log::Warning("KO Icon pool is empty");
        return;
    }
    KOIcon* icon = freePool.back();
    freePool.pop_back();
    inUsePool.push_back(icon);
    // The knock-out counts for the other side: a fallen home character sends the icon to the away
    // avatar, and the flag is inverted to match.
    icon->Init(start, wasHomeTeam ? awayTeamPos : homeTeamPos, !wasHomeTeam);
}

Character* ArenaSceneManager::GetNearestEnemy(PlayableChar* owner) {
    if (!owner || !owner->ArenaAI) return nullptr;
    ArenaAI& control = *owner->ArenaAI;
    // The target is kept in ArenaAI and looked up again only once that reference is empty, so an
    // enemy that comes nearer does not displace it.
    if (!control.ArenaTarget)
        if (SquadsManager* squads = SquadsManager::Instance.Get())
            control.ArenaTarget = squads->GetClosestEnemySquadChar(owner);
    return control.ArenaTarget.Get();
}

void ArenaSceneManager::ResetForTests() {
    Instance = nullptr;
    HomeTeam.clear();
    AwayTeam.clear();
}
