/*
 * Runs the backdrop scene: it scrolls three layers, deals walking characters to the squad places
 * and steps pooled zombies, shots and coins. AwakeInit builds the pools and fallback walks, then
 * Init or InitForPlayProfile resets the layers and fills the places, and FrameUpdate drives
 * everything from there. Actors move between the free and in-use lists of their pool, and those
 * finished during a pass are returned after it. Squad selection skips the pools and every combat
 * step, so only the layers and the walks move.
 */
#include "game/ui/BattlefieldManager.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AnimBase.h"
#include "game/ui/BattlefieldChar.h"
#include "game/ui/BattlefieldCoin.h"
#include "game/ui/BattlefieldProjectile.h"
#include "game/ui/BattlefieldZombie.h"
#include "game/ui/DKButton.h"
#include "game/ui/PatrolUI.h"

engine::ObjRef<BattlefieldManager> BattlefieldManager::Instance;

namespace {

// Five shooters fire at the full rate, one at 0.44 of it.
constexpr float kFireModifierPerChar = 0.7f / 5.0f;
// The modifier multiplies the delay between shots, so a smaller squad waits less per member: 5
// members give 5 * 0.14 + 0.3 = 1, 3 give 0.72 and 1 gives 0.44. A delay drawn as 3 seconds is
// then 1.32 for a lone shooter.
constexpr float kFireModifierBase = 0.3f;
constexpr float kSingleShooterModifier = kFireModifierPerChar + kFireModifierBase;

std::shared_ptr<AnimBase> WalkOf(const PlayableChar* character) { return character ? character->Walk : nullptr; }

std::shared_ptr<AnimBase> WalkOf(const CharBaseData* base) {
    return base ? WalkOf(base->InGameChar.Get()) : nullptr;
}

// Linear search of the player's characters by identifier. The result is null for an empty
// identifier, an unknown one or when there is no player manager, and callers treat all three as an
// empty position.
std::shared_ptr<CharData> RosterCharacter(const std::string& internalIdentifier) {
    if (!PlayerManager::Instance || internalIdentifier.empty()) return nullptr;
    for (const auto& character : PlayerManager::Instance->AllChars())
        if (character && character->BaseData && character->BaseData->InternalIdentifier == internalIdentifier)
            return character;
    return nullptr;
}

}  // namespace

// ---- pools

template <class T>
void BattlefieldManager::ActorPool<T>::Reserve(size_t size) {
    // Each list can hold the whole pool, so moving actors between them during play does not
    // allocate.
    free.reserve(size);
    inUse.reserve(size);
    finished.reserve(size);
}

// Hands out the actor freed last, already shown but still in the state of its previous use, so the
// caller must call its Init. Null means all actors are busy, and callers then skip the spawn, shot
// or coin.
template <class T>
T* BattlefieldManager::ActorPool<T>::Take() {
    if (free.empty()) return nullptr;
    T* actor = free.back();
    free.pop_back();
    inUse.push_back(actor);
    actor->SetShown(true);
    return actor;
}

template <class T>
void BattlefieldManager::ActorPool<T>::Return(T* actor) {
    // An actor that is not in use is ignored, so returning one twice cannot put it into the free
    // list twice.
    const auto it = std::find(inUse.begin(), inUse.end(), actor);
    if (it == inUse.end()) return;
    inUse.erase(it);
    actor->SetShown(false);
    free.push_back(actor);
}

// The passes iterate over inUse, and erasing from it there would invalidate their iterators. They
// collect actors in finished instead and call this once the loop is over.
template <class T>
void BattlefieldManager::ActorPool<T>::ReturnFinished() {
    for (T* actor : finished) Return(actor);
    finished.clear();
}

template <class T>
void BattlefieldManager::FillPool(ActorPool<T>& pool, const engine::ObjRef<T>& actorTemplate, size_t size) {
    pool.Reserve(size);
    // Without a template the pool stays empty and Take gives null from then on, which turns that
    // kind of actor off.
    if (!actorTemplate) return;
    for (size_t i = 0; i < size; ++i) {
        T* actor = engine::Instantiate(*actorTemplate, BattlefieldPool.Get());
        if (!actor) return;
        actor->SetShown(false);
        pool.free.push_back(actor);
    }
}

// ---- life cycle

void BattlefieldManager::Awake() {
    // The first manager to awake keeps the slot; a later one leaves it alone, and OnDestroy clears
    // it only for its holder.
    if (!Instance) Instance = this;
}

void BattlefieldManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void BattlefieldManager::RemapReferences(const engine::CloneMap& map) {
    for (auto& spawn : ZombieSpawnPositions) map.Remap(spawn);
    map.Remap(ValidTargetRange);
    map.Remap(BuildingsTransform);
    map.Remap(RoadTransform);
    map.Remap(ParallaxTransform);
    map.Remap(PatrolContainer);
    for (auto& place : PatrolChars) map.Remap(place);
    map.Remap(BattlefieldZombieTemplate);
    map.Remap(BattlefieldProjTemplate);
    map.Remap(BattlefieldCoinTemplate);
    map.Remap(BattlefieldPool);
    map.Remap(ThePatrolUI);
}

// Runs before Init, because dealing a place without a character plays the fallback walk copied
// here. The flag keeps a second call from creating the pools again.
void BattlefieldManager::AwakeInit() {
    if (!IsSquadSelect && !poolsCreated) {
        poolsCreated = true;
        FillPool(zombies, BattlefieldZombieTemplate, ZombiePoolSize);
        FillPool(projectiles, BattlefieldProjTemplate, ProjPoolSize);
        FillPool(coins, BattlefieldCoinTemplate, CoinPoolSize);
        // Nothing has been taken yet, so the free lists still hold every actor of their pool.
        for (BattlefieldZombie* zombie : zombies.free) zombie->PoolCreationInit();
        const engine::Vector3 screenEdge = !ZombieSpawnPositions.empty() && ZombieSpawnPositions.front()
                                               ? ZombieSpawnPositions.front()->position()
                                               : engine::Vector3();
        for (BattlefieldProjectile* shot : projectiles.free) shot->PoolCreationInit(screenEdge);
        for (BattlefieldCoin* coin : coins.free) coin->PoolCreationInit();
    }
    for (auto& member : PatrolChars)
        if (member) member->CopyFallbackWalk();
}

void BattlefieldManager::Init() {
    ResetLayers();
    // Hides all places first: the home squad shows only as many as it has characters, and the rest
    // must not keep a member from an earlier deal.
    for (auto& member : PatrolChars)
        if (member) member->SetActive(false);
    places = {};
    if (IsSquadSelect)
        DealSquadSelectSquad();
    else
        DealHomeSquad();
    if (PatrolContainer) PatrolContainer->SetActive(true);
}

void BattlefieldManager::HidePatrol() {
    if (PatrolContainer) PatrolContainer->SetActive(false);
}

void BattlefieldManager::Stop() {
    for (auto& member : PatrolChars)
        if (member) member->Stop();
}

// ---- the squads

void BattlefieldManager::ShowPlace(size_t place, const std::shared_ptr<AnimBase>& walk) {
    if (place >= PatrolChars.size() || !PatrolChars[place]) return;
    BattlefieldChar& member = *PatrolChars[place];
    member.SetActive(true);
    member.SetCharacter(walk, RandomizeAnimStartFrame);
}

// Packs the saved squad to the front: if only positions 0 and 3 resolve to a character, they walk
// in places 0 and 1 and the modifier is 2 * 0.14 + 0.3 = 0.58. A key for position 0 is what marks
// a squad as saved. If no character is found, the default one walks alone.
void BattlefieldManager::DealHomeSquad() {
    int32_t shown = 0;
    const auto mission = ThePatrolUI ? ThePatrolUI->Mission : nullptr;
    if (mission && engine::Prefs::HasKey(StaticUtils::GetSavedSquadString(mission->MissionRequirements, 0))) {
        for (int32_t position = 0; position < static_cast<int32_t>(SquadSize); ++position) {
            const auto key = StaticUtils::GetSavedSquadString(mission->MissionRequirements, position);
            const auto character = RosterCharacter(engine::Prefs::GetString(key));
            if (!character) continue;
            ShowPlace(static_cast<size_t>(shown), WalkOf(character->BaseData.get()));
            ++shown;
        }
    }
    if (shown > 0) {
        fFireSpeedModifierForNumChars = static_cast<float>(shown) * kFireModifierPerChar + kFireModifierBase;
        return;
    }
    ShowPlace(0, WalkOf(DefaultCharacterIfNoSquad.get()));
    fFireSpeedModifierForNumChars = kSingleShooterModifier;
}

// Unlike the home squad, each character keeps its own position. One that is unknown or not valid
// for the mission leaves its place on the fallback walk, with no character recorded, so all five
// places are filled even without a saved squad.
void BattlefieldManager::DealSquadSelectSquad() {
    const auto& mission = SessionData::CurrentMission;
    static const std::vector<TraitRequirements> kNoRequirements;
    const auto& requirements = mission ? mission->MissionRequirements : kNoRequirements;
    const bool saved = mission && engine::Prefs::HasKey(StaticUtils::GetSavedSquadString(requirements, 0));
    for (size_t position = 0; position < SquadSize; ++position) {
        std::shared_ptr<CharData> character;
        if (saved) {
            const auto key = StaticUtils::GetSavedSquadString(requirements, static_cast<int32_t>(position));
            character = RosterCharacter(engine::Prefs::GetString(key));
            if (character && !character->ValidForMission(requirements)) character = nullptr;
        }
        const CharBaseData* base = character ? character->BaseData.get() : nullptr;
        places[position] = base ? base->InGameChar.Get() : nullptr;
        ShowPlace(position, WalkOf(base));
    }
}

void BattlefieldManager::SetCharacter(std::int32_t squadIndex, PlayableChar* character) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (squadIndex < 0 || static_cast<std::size_t>(squadIndex) >= places.size()) return;
    const auto place = static_cast<size_t>(squadIndex);
    places[place] = character;
    ShowPlace(place, WalkOf(character));
}

void BattlefieldManager::InitForPlayProfile(const std::array<std::shared_ptr<CharData>, 5>& squad) {
    profileSquad = squad;
    ResetLayers();
    for (size_t i = 0; i < PatrolChars.size() && i < squad.size(); ++i) {
        if (!PatrolChars[i]) continue;
        BattlefieldChar& member = *PatrolChars[i];
        member.SetActive(squad[i] != nullptr);
        if (!squad[i]) continue;
        // Set before the first step so the scale ends at the profile's size.
        member.fTargetScale = kProfileScale;
        member.SetCharacter(WalkOf(squad[i]->BaseData.get()), RandomizeAnimStartFrame);
    }
    if (PatrolContainer) PatrolContainer->SetActive(true);
}

// ---- every frame

void BattlefieldManager::Update() { FrameUpdate(engine::Time::deltaTime); }

// The order matters: shots move before hits are tested, and UpdateZombies raises
// bCanFireAtZombies, cleared at the start of the frame, before UpdateSquad reads it. A shot fired
// in this frame first moves in the next one.
void BattlefieldManager::FrameUpdate(float inDt) {
    dt = inDt;
    if (IsSquadSelect) {
        ScrollLayers();
        UpdateSquad(false);
        return;
    }
    bCanFireAtZombies = false;
    ScrollLayers();
    UpdateProjectiles();
    UpdateHits();
    UpdateZombies();
    UpdateSquad(true);
    UpdateCoins();
}

void BattlefieldManager::ResetLayers() {
    fBuildingPos = 0.0f;
    fRoadPos = 0.0f;
    fParallaxPos = 0.0f;
    // A factor of 0 makes the scroll step write the reset position without moving it, whatever dt
    // still holds.
    ScrollLayer(BuildingsTransform, fBuildingPos, 0.0f, BuildingWrapPos);
    ScrollLayer(RoadTransform, fRoadPos, 0.0f, RoadWrapPos);
    ScrollLayer(ParallaxTransform, fParallaxPos, 0.0f, ParallaxWrapPos);
}

void BattlefieldManager::ScrollLayers() {
    ScrollLayer(BuildingsTransform, fBuildingPos, 1.0f, BuildingWrapPos);
    if (RoadTransform) ScrollLayer(RoadTransform, fRoadPos, RoadParallaxModifier, RoadWrapPos);
    ScrollLayer(ParallaxTransform, fParallaxPos, ParallaxModifier, ParallaxWrapPos);
}

void BattlefieldManager::ScrollLayer(const engine::ObjRef<engine::RectTransform>& layer, float& position,
                                     float factor, float wrap) const {
    position -= MovementSpeedPerSec * factor * dt;
    // Adding the wrap length instead of resetting to 0 keeps the overshoot, so the loop does not
    // jerk: with a wrap of 1024, -1024.5 becomes -0.5. One step wraps at most once.
    if (position < -wrap) position += wrap;
    if (!layer) return;
    engine::Vector2 anchored = layer->anchoredPosition();
    anchored.x = position;
    layer->SetAnchoredPosition(anchored);
}

void BattlefieldManager::UpdateProjectiles() {
    for (BattlefieldProjectile* shot : projectiles.inUse)
        if (shot->FrameUpdate(dt)) projectiles.finished.push_back(shot);
    projectiles.ReturnFinished();
}

// Two ways to kill: a shot, or reaching the squad. A shot kill pays a coin only while the claim
// button is shown, a kill at the squad whether it is shown or not.
void BattlefieldManager::UpdateHits() {
    for (BattlefieldProjectile* shot : projectiles.inUse) {
        if (shot->FadingOut) continue;
        bool hit = false;
        for (BattlefieldZombie* zombie : zombies.inUse) {
            if (zombie->IsDead) continue;
            // For a zombie at x = 2 the shot hits between 1.9 and 2.3, both ends excluded. The
            // loop goes on after a hit, so one shot can kill several overlapping zombies.
            if (shot->PosX <= zombie->PosX - kHitLeft || shot->PosX >= zombie->PosX + kHitRight) continue;
            zombie->Killed();
            hit = true;
            if (ClaimButtonShown()) ThrowCoin(*zombie);
        }
        if (hit) projectiles.finished.push_back(shot);
    }
    projectiles.ReturnFinished();
    const float reach = FirstPlaceX() + kSquadReach;
    for (BattlefieldZombie* zombie : zombies.inUse) {
        if (zombie->IsDead || zombie->PosX >= reach) continue;
        zombie->Killed();
        ThrowCoin(*zombie);
    }
}

void BattlefieldManager::UpdateZombies() {
    fTimeUntilNextZombie -= dt;
    if (fTimeUntilNextZombie <= 0.0f) {
        // The next delay is drawn before a zombie is taken, so with all five in use this spawn is
        // dropped, not postponed. The timer starts at 0, which brings the first zombie on the
        // first frame.
        fTimeUntilNextZombie = engine::Random::Range(TimeRangeBetweenZombieSpawns.x, TimeRangeBetweenZombieSpawns.y);
        if (!ZombieSpawnPositions.empty()) {
            if (BattlefieldZombie* zombie = zombies.Take()) {
                const auto& spawn =
                    ZombieSpawnPositions[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(ZombieSpawnPositions.size())))];
                zombie->Init(spawn ? spawn->position() : engine::Vector3());
            }
        }
    }
    const float targetX = ValidTargetRange ? ValidTargetRange->position().x : 0.0f;
    for (BattlefieldZombie* zombie : zombies.inUse) {
        // A zombie that finishes in this step no longer counts as a target.
        if (zombie->FrameUpdate(dt))
            zombies.finished.push_back(zombie);
        else if (zombie->PosX < targetX)
            bCanFireAtZombies = true;
    }
    zombies.ReturnFinished();
}

void BattlefieldManager::UpdateSquad(bool shooting) {
    for (auto& place : PatrolChars) {
        BattlefieldChar* member = place.Get();
        if (!member || !member->IsActive()) continue;
        member->FrameUpdate(dt);
        if (!shooting) continue;
        member->TimeUntilFire -= dt;
        // Without a target the countdown runs on, so the member fires as soon as one is in range.
        if (member->TimeUntilFire <= 0.0f && bCanFireAtZombies) Fire(*member);
    }
}

void BattlefieldManager::Fire(BattlefieldChar& member) {
    // The countdown restarts even if no shot is free, so the member waits a full delay before
    // trying again.
    member.TimeUntilFire = engine::Random::Range(member.DelayBetwenShotsRange.x, member.DelayBetwenShotsRange.y) *
                           fFireSpeedModifierForNumChars;
    BattlefieldProjectile* shot = projectiles.Take();
    if (!shot) return;
    const engine::Vector3 from = member.ProjectileSpawn ? member.ProjectileSpawn->position() : member.transform()->position();
    // One above the shooter's own order, or 1 when it has no sprite.
    const int32_t order = member.TheRenderer ? member.TheRenderer->sortingOrder + 1 : 1;
    shot->Init(from, order);
}

void BattlefieldManager::UpdateCoins() {
    // A landing coin reports to the panel itself inside its step; here it only goes back to the
    // pool.
    for (BattlefieldCoin* coin : coins.inUse)
        if (coin->FrameUpdate(dt)) coins.finished.push_back(coin);
    coins.ReturnFinished();
}

void BattlefieldManager::ThrowCoin(const BattlefieldZombie& zombie) {
    // Checked before taking a coin, so none leaves the pool without a target to fly to.
    if (!ThePatrolUI || !ThePatrolUI->CoinTarget) return;
    BattlefieldCoin* coin = coins.Take();
    if (!coin) return;
    const engine::Vector3 start = zombie.CoinStartPos ? zombie.CoinStartPos->position() : zombie.transform()->position();
    coin->Init(start, ThePatrolUI->CoinTarget->position(), ThePatrolUI.Get());
}

bool BattlefieldManager::ClaimButtonShown() const {
    return ThePatrolUI && ThePatrolUI->ClaimButton && ThePatrolUI->ClaimButton->gameObject()->activeSelf();
}

float BattlefieldManager::FirstPlaceX() const {
    // Without a first place the squad's reach is measured from x = 0.
    if (PatrolChars.empty() || !PatrolChars.front()) return 0.0f;
    return PatrolChars.front()->transform()->position().x;
}
