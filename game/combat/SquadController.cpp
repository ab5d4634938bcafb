/*
 * Builds a squad from character records, steps its members and tracks who is hidden, in play, dead
 * or gone. The squad list holds the members in creation order and unlockedChars those in play; the
 * frame loop, the collision tests and the nearest-member searches read the latter. CreateSquad has
 * to run first, because unlocking, formation slots and ResumeSquad work on the members it made.
 * FrameUpdate moves members and then removes the queued ones, while LateFrameUpdate tests
 * projectiles and pickups. Progress leaves as a JSON snapshot and comes back through ResumeSquad,
 * which matches members by name hash.
 */
#include "game/combat/SquadController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/CharData.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/ModalManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/TransUpdate.h"
#include "game/mission/UniqueID.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Ability.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ProgressBarInGame.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/WeaponInfoHUD.h"
#include "engine/ui/Text.h"
#include "game/presentation/XPContainer.h"
#include "game/ui/UIProgressBar.h"

// One result buffer shared by all squads. Each overlap query overwrites it, so its entries are
// good only until the next query and must not be kept across calls.
std::array<engine::Collider2D*, SquadController::MaxHits> SquadController::hits{};
// Scratch list that CheckForPickups refills on each call. Its size limits a pickup check to five
// members.
std::array<PlayableChar*, 5> SquadController::validChars{};

namespace {

bool Living(const PlayableChar* member) { return member && !member->IsDead(); }

SquadsManager* Manager() { return SquadsManager::Instance.Get(); }

// Removes each occurrence by address without reading the member, and does nothing when it is
// absent. Callers can therefore use it on lists the member may never have been in.
void Erase(std::vector<PlayableChar*>& list, const PlayableChar* member) {
    list.erase(std::remove(list.begin(), list.end(), member), list.end());
}

bool Contains(const std::vector<PlayableChar*>& list, const PlayableChar* member) {
    return std::find(list.begin(), list.end(), member) != list.end();
}

// A factor for healing from pickups; 1 leaves the amount unchanged for a member without a passives
// manager.
float PickupBonus(const PlayableChar& member) {
    return member.PassiveAbilitiesManager ? member.PassiveAbilitiesManager->IncreasedHealthGainedFromPickupMultiplier
                                          : 1.0f;
}

}  // namespace

SquadController::~SquadController() { ReleaseMembers(); }

// A member can stand in several of these lists at once. The ownership test makes a second visit
// harmless and leaves alone a member that already points to another squad.
void SquadController::ReleaseMembers() {
    // Every list a member can be held in, so none keeps pointing at a squad that is gone.
    for (const auto* list : {&squad, &unlockedChars, &deadChars, &queuedForRemoval})
        for (PlayableChar* member : *list)
            if (member->Squad == this) member->Squad = nullptr;
}

// Clones the character's in-game template and wakes the copy. A record without a template is
// logged and gives null, which CreateSquad skips, so the squad may end up shorter than the list of
// records.
PlayableChar* SquadController::NewMember(const std::shared_ptr<CharData>& record) {
    const PlayableChar* source = record && record->BaseData ? record->BaseData->InGameChar.Get() : nullptr;
    if (!source) {
        engine::Log::Error("No mission character for {0}",
                           record && record->BaseData ? record->BaseData->InternalIdentifier : std::string());
        return nullptr;
    }
    PlayableChar* member = engine::Instantiate(*source);
    // The squad decides who is shown. Woken now, a member copied from a hidden template still
    // hears of its own destruction while it waits hidden, and so leaves the squad's lists.
    member->gameObject()->SetActive(true);
    return member;
}

// The member joins the squad list before Init runs, so code reached from Init that walks the squad
// already finds it there. Init also receives this squad as the member's own.
void SquadController::AddChar(engine::Vector2 position, PlayableChar& member, ControlTypes control, uint32_t id,
                              const std::shared_ptr<CharData>& record) {
    member.AwakeInit();
    squad.push_back(&member);
    member.EnableVisualsAndCollision(true, false, false);
    member.Init(position, control, id, record, this);
}

// The first record that yields a member becomes the leader, even if records before it failed.
// Construction goes in stages: members first, then the leader's passives, then weapons, and last
// the set-up of the current mode, since each stage uses what the earlier ones made.
void SquadController::CreateSquad(const std::vector<std::shared_ptr<CharData>>& inChars, const std::string& inName,
                                  engine::Vector2 start, ControlTypes leaderControl, ControlTypes restControl) {
    Name = inName;
    fTimeUntilSquadShuffle = SquadShuffleDelay;
    ID = UniqueID::GetNextValue();
    Leader = nullptr;
    // This has to come before the lists are cleared, as it finds the old members through them.
    // They are detached from the squad here, not destroyed.
    ReleaseMembers();
    squad.clear();
    unlockedChars.clear();
    deadChars.clear();
    queuedForRemoval.clear();
    const GameManager::GameMode mode = GameManager::Mode;
    SquadsManager* manager = Manager();
    std::vector<PassiveAbility*> followersPassives;
    for (const auto& record : inChars) {
        PlayableChar* member = NewMember(record);
        if (!member) continue;
        if (!Leader) {
            Leader = member;
            member->IsLeader = true;
            // LocalPlayer is set before AddChar, so the leader's own Init can already look itself
            // up through the manager.
            if (manager && (leaderControl == ControlTypes::LocalPlayer || leaderControl == ControlTypes::RunnerPlayer ||
                            leaderControl == ControlTypes::DefenseSquad))
                manager->LocalPlayer = member;
            AddChar(start, *member, leaderControl, UniqueID::GetNextValue(), record);
            member->EnableDisable(true);
            unlockedChars.push_back(member);
            continue;
        }
        member->IsLeader = false;
        AddChar(start, *member, restControl, UniqueID::GetNextValue(), record);
        if (member->PassiveAbilitiesManager) {
            // A follower's passives are tied to the leader, which exists by now because it was
            // created first. The raw pointers gathered below stay owned by the follower's manager.
            member->PassiveAbilitiesManager->Initialize(member, Leader);
            for (const auto& passive : member->PassiveAbilitiesManager->Passives)
                if (passive) followersPassives.push_back(passive.get());
        }
        // Arena squads fight complete from the start, so their followers go straight into
        // unlockedChars. In the other modes unlockedChars holds just the leader at this point.
        if (mode == GameManager::GameMode::Arena) {
            member->EnableDisable(true);
            unlockedChars.push_back(member);
        } else if (mode != GameManager::GameMode::None) {
            // Followers wait hidden until the mission unlocks them.
            member->EnableDisable(false);
        }
    }
    // Runs after the loop because the leader's manager takes the passives of all followers
    // together.
    if (Leader && Leader->PassiveAbilitiesManager) Leader->PassiveAbilitiesManager->Initialize(Leader, followersPassives);
    for (PlayableChar* member : squad) {
        member->AwakeInitWeapons();
        member->InitWeapons();
    }
    if (mode == GameManager::GameMode::Defense) {
        // UnlockCharForDefense hands this number to the next member and counts up, so the first
        // one unlocked gets 1.
        iDefenseSquadIdx = 1;
        if (DefenseHUD* hud = DefenseHUD::Instance.Get()) {
            if (hud->XPHUD) hud->XPHUD->UpdateXPInfo(false);
            if (hud->WeaponHUD) hud->WeaponHUD->Activate(Leader);
        }
    } else if (mode == GameManager::GameMode::Runner) {
        // The leader and followers must be in the list by now, since the number of offsets follows
        // from the squad's size.
        CreateRunnerSquadOffsets(manager ? manager->GapBetweenChars : 0.0f);
        if (RunnerHUD* hud = RunnerHUD::Instance.Get(); hud && hud->WeaponHUD) hud->WeaponHUD->Activate(Leader);
    } else if (mode == GameManager::GameMode::Game) {
        PositionSquad(engine::Random::Range(0.0f, 360.0f));
        if (GameHUD* hud = GameHUD::Instance.Get()) {
            hud->UpdateXPInfo(true);
            hud->ResetKillCountHUD(0);
            hud->ResetCoinCount(0);
        }
    }
    TotalDamageDone = 0.0f;
}

// Steps the members in play and queues transform jobs just for what each one reports as changed.
// Removal of queued members waits until the stepping loop is done, so it cannot disturb the
// indices in use.
void SquadController::FrameUpdate(float inDt) {
    dt = inDt;
    // By index: a member's step may move it out of the list (a runner's death has played).
    for (size_t i = 0; i < unlockedChars.size(); ++i) {
        PlayableChar* member = unlockedChars[i];
        if (!member->IsActive()) continue;
        bool posUpdated = false;
        bool visualUpdated = false;
        bool shadowUpdated = false;
        member->FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated);
        if (posUpdated) TransUpdate::AddJob(member->Pos, member->Height, member->TheTransform);
        if (shadowUpdated && member->ShadowRenderer)
            TransUpdate::AddJob(member->Pos, 0.0f, member->ShadowRenderer->transform());
        if (visualUpdated && member->VisualsContainerTransform)
            TransUpdate::AddVisualJob(member->Scale, member->Rot, member->VisualsContainerTransform);
        // When a step takes its member out, the next one slides into the same slot and must not be
        // skipped. With A, B, C and B leaving at index 1, slot 1 now holds C, so i drops to 0 and
        // the loop raises it to 1 again. At index 0 the unsigned value wraps round and the
        // increment brings it back to 0.
        if (i >= unlockedChars.size() || unlockedChars[i] != member) --i;
    }
    if (GameManager::Mode == GameManager::GameMode::Game) {
        // The timer keeps falling below zero while the leader walks, so the formation turns on the
        // first frame the leader is nearly still after the delay has run out. The reset happens
        // only then.
        fTimeUntilSquadShuffle -= dt;
        if (fTimeUntilSquadShuffle <= 0.0f && Leader && Leader->CurSpeed <= 0.01f) {
            PositionSquad(engine::Random::Range(0.0f, 90.0f));
            fTimeUntilSquadShuffle = SquadShuffleDelay;
        }
    }
    for (PlayableChar* member : queuedForRemoval) RemoveDeadChar(member);
    queuedForRemoval.clear();
}

// Projectile and pickup tests run in Game and Runner mode alone. They come before the members'
// late step, which therefore sees this frame's damage and healing.
void SquadController::LateFrameUpdate() {
    if (GameManager::Mode == GameManager::GameMode::Game || GameManager::Mode == GameManager::GameMode::Runner)
    {
        CheckForEnemyProjectileHits();
        CheckForPickups();
    }
    for (PlayableChar* member : unlockedChars)
        if (member->IsActive()) member->LateFrameUpdate();
}

// Looks for enemy rounds overlapping each living member's collider circle. A collider that belongs
// to no known round, or a round whose collision is off, is passed over.
void SquadController::CheckForEnemyProjectileHits() {
    const OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    if (!ordnance) return;
    for (PlayableChar* member : unlockedChars) {
        if (!member->IsActive() || !Living(member) || !member->ColliderTransform) continue;
        const engine::Vector3 at = member->ColliderTransform->position() + member->ColliderBounds.center;
        const int count = engine::Physics2D::OverlapCircle({at.x, at.y}, member->ColliderRadius, hits,
                                                           Consts::EnemyProjectileLayerMask);
        const CurrentPassiveData* dodge =
            member->PassiveAbilitiesManager ? &member->PassiveAbilitiesManager->ChanceToDodgeProjectilesData : nullptr;
        // The dodge is rolled again for each live round, and a success ends this member's loop.
        // With a Value of 0.25, two rounds both hit with a chance of 0.75 × 0.75 = 0.56; a success
        // on the second leaves the damage of the first in place.
        for (int i = 0; i < count; ++i) {
            OrdnanceBase* round = ordnance->GetOrdnanceFromColliderID(hits[size_t(i)]->GetInstanceID());
            if (!round || !round->CollisionEnabled) continue;
            // A successful dodge spares the member every projectile of this frame; they stay in play.
            if (dodge && dodge->IsUnlocked && engine::Random::value() < dodge->Value) break;
            // A round fired by a weapon is credited to the weapon's parent, and one without a
            // weapon to its Owner.
            const Character* attacker = round->ParentWeapon ? round->ParentWeapon->Parent : round->Owner;
            // The passive's value multiplies the damage directly: 0.8 lets 80 percent through, and
            // 1 changes nothing.
            const float factor =
                member->PassiveAbilitiesManager ? member->PassiveAbilitiesManager->ReducedDamageOnProjectilesPercentage : 1.0f;
            // The shooter's own health-conditional passives raise the hit, as they do its other hits.
            member->TakeDamage(round->DamagePercent * factor, attacker);
            round->OnImpact(false);
        }
    }
}

namespace {

// Needs a member with a ColliderTransform; the pickup check filters out members without one before
// it calls this.
engine::Vector2 ColliderCentre(const PlayableChar& member) {
    const engine::Vector3 at = member.ColliderTransform->position() + member.ColliderBounds.center;
    return {at.x, at.y};
}

// The map limits the squad must stay within, when they apply.
const MapBase* BoundedMap() {
    // Null stands both for no current map and for a map whose boundaries are off, and callers
    // treat either as unlimited.
    const MapManager* maps = MapManager::Instance.Get();
    const MapBase* map = maps ? maps->CurMap.Get() : nullptr;
    return map && map->BoundariesActive ? map : nullptr;
}

// The y axis points up, so the top left corner holds the larger y. With corners (-5, 5) and (5,
// -5), the point (4, 0) is inside and (5, 0), on the edge, is not.
bool StrictlyInside(const MapBase& map, engine::Vector2 p) {
    return p.x > map.TopLeftBoundary.x && p.x < map.BottomRightBoundary.x && p.y < map.TopLeftBoundary.y &&
           p.y > map.BottomRightBoundary.y;
}

}  // namespace

// Works in two stages: one wide query around the squad's centre finds candidate pickups, then each
// is measured against the members one by one. It also refreshes RadiusOfWholeSquad and, in
// autoplay, the ClosestPickup to head for. ClosestPickup is cleared first, so it stays null when
// nobody is able to collect.
void SquadController::CheckForPickups() {
    ClosestPickup = nullptr;
    size_t count = 0;
    engine::Vector2 centre;
    for (PlayableChar* member : unlockedChars) {
        if (count == validChars.size()) break;
        if (!member->IsActive() || !Living(member) || !member->ColliderTransform) continue;
        validChars[count++] = member;
        centre += ColliderCentre(*member);
    }
    if (count == 0) return;
    centre *= 1.0f / static_cast<float>(count);
    RadiusOfWholeSquad = 0.0f;
    float search = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float distance = (ColliderCentre(*validChars[i]) - centre).magnitude();
        RadiusOfWholeSquad = std::max(RadiusOfWholeSquad, distance);
        // The search circle has to cover the reach of each member, not just the members
        // themselves. With two members 2 units from the centre and pickup radii of 1 and 3, the
        // squad radius is 2 and the search radius max(3, 5) = 5.
        search = std::max(search, distance + validChars[i]->PickupRadius);
    }
    const SquadsManager* manager = Manager();
    const bool autoplay = manager && manager->AutoPlayMode;
    const PickupManager* pickups = PickupManager::Instance.Get();
    const MapBase* bounded = BoundedMap();
    float best = 100000.0f;
    // Autoplay searches five times as far to find something to walk to. Collecting is unaffected,
    // because touching is measured separately below.
    const int found = engine::Physics2D::OverlapCircle(centre, autoplay ? 5.0f * search : search, hits,
                                                       Consts::PickupsLayerMask);
    for (int h = 0; h < found; ++h) {
        const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(hits[size_t(h)]);
        if (!circle) continue;
        const engine::Vector3 at3 = circle->transform()->position();
        const engine::Vector2 at{at3.x, at3.y};
        PickupBase* pickup = pickups ? pickups->GetPickupFromColliderID(circle->GetInstanceID()) : nullptr;
        PlayableChar* toucher = nullptr;
        for (size_t i = 0; i < count && !toucher; ++i) {
            PlayableChar* m = validChars[i];
            // Height must be exactly 0, so a member off the ground collects nothing. Life is
            // tested again because validChars was filled before the pickups handled earlier in
            // this loop took effect.
            if (m->Height == 0.0f && Living(m) &&
                (ColliderCentre(*m) - at).magnitude() < circle->radius() + m->PickupRadius)
                toucher = m;
        }
        // A pickup within reach of a member never becomes the autoplay target, even when its own
        // collision is off.
        if (toucher) {
            if (pickup && pickup->CollisionEnabled) {
                pickup->CollectedByPlayer(toucher);
                // The pickup autoplay was heading for is gone: the leader looks for a new target.
                if (autoplay && pickup == ClosestPickup && Leader) Leader->FindNewAutoPlayTarget();
            }
            continue;
        }
        if (MissionManager::IsRunnerMode || !autoplay) continue;
        // Autoplay ignores pickups on or beyond an active boundary, where the leader could not
        // follow them.
        if (bounded && !StrictlyInside(*bounded, at)) continue;
        // This distance is squared and taken from the squad's centre, not from the leader. The
        // starting best of 100000 thus stands for about 316 units.
        const float distance = (at - centre).sqrMagnitude();
        if (distance < best && pickup && pickup->CollisionEnabled && !pickup->InFlight) {
            ClosestPickup = pickup;
            best = distance;
        }
    }
}

// Hides the members and empties the list of those in play. They remain in squad, so they can still
// be unlocked or shut down later.
void SquadController::ClearUnlockedChars() {
    for (PlayableChar* member : unlockedChars) member->EnableVisualsAndCollision(false, false, false);
    unlockedChars.clear();
}

// Spreads the slots evenly on a circle, starting at index 1 because index 0 belongs to the member
// created first. Hidden members get slots too, so unlocking one does not change the spacing of the
// rest. A squad of fewer than two has no slots to set.
void SquadController::PositionSquad(float startAngle) {
    const size_t n = squad.size();
    if (n < 2) return;
    const SquadsManager* manager = Manager();
    const float radius = manager ? manager->SquadRadius : 0.0f;
    const float step = 360.0f / static_cast<float>(n - 1);
    for (size_t k = 1; k < n; ++k) {
        // Angles count counterclockwise from straight up. With four members the step is 120
        // degrees; from a start of 0, the first follower gets (-0.87, -0.5) times the radius, and
        // the third, at 360 degrees, stands right above the leader.
        const float theta = (startAngle + static_cast<float>(k) * step) * engine::Mathf::Deg2Rad;
        squad[k]->SetOffset({-radius * engine::Mathf::Sin(theta), radius * std::cos(theta)});
    }
}

// Places runner followers alternately on the two sides of the leader: a gap of 0.5 gives x offsets
// of 0.5, -0.5, 1 and -1. The small random y keeps them slightly lower than the leader and out of
// an exact line. Handing out starts again from the first offset.
void SquadController::CreateRunnerSquadOffsets(float gap) {
    static constexpr std::array<float, 4> sides{1.0f, -1.0f, 2.0f, -2.0f};
    const size_t followers = squad.empty() ? 0 : std::min(squad.size() - 1, runnerSquadOffs.size());
    for (size_t k = 0; k < followers; ++k)
        runnerSquadOffs[k] = {gap * sides[k], engine::Random::Range(-0.03f, -0.015f)};
    iRunnerSquadOffsIdx = 0;
}

// Promotes the first living RunnerSquad member in unlock order. If there is none, it returns false
// before touching anything, so the caller can treat the squad as beaten or keep the old leader.
bool SquadController::SwapLeader() {
    if (unlockedChars.size() < 2) return false;
    std::vector<PlayableChar*> candidates;
    for (PlayableChar* member : unlockedChars)
        if (Living(member) && member->ControlType == ControlTypes::RunnerSquad && member != Leader)
            candidates.push_back(member);
    if (candidates.empty()) return false;
    if (Leader) Leader->IsLeader = false;
    Leader = candidates.front();
    SquadsManager* manager = Manager();
    if (manager) manager->LocalPlayer = Leader;
    // The flag is true when the new leader was the sole candidate, which means no follower is left
    // behind it.
    Leader->BecomeSquadLeader(candidates.size() == 1);
    if (const GameManager* game = GameManager::Instance.Get(); game && game->GameCam) game->GameCam->SetTarget(Leader, true);
    // The new offsets must exist before the loop below deals them out. The index stays where the
    // loop stops, so a later FullyUnlockChar continues with the next free offset.
    CreateRunnerSquadOffsets(manager ? manager->GapBetweenChars : 0.0f);
    for (PlayableChar* member : unlockedChars) {
        if (!Living(member) || member->ControlType != ControlTypes::RunnerSquad) continue;
        if (iRunnerSquadOffsIdx >= static_cast<int32_t>(runnerSquadOffs.size())) break;
        member->SetOffset(runnerSquadOffs[static_cast<size_t>(iRunnerSquadOffsIdx++)]);
    }
    return true;
}

// Pushes one member out of overlap and leaves the others where they are. Pushes follow list order,
// each starting from the position the previous one left.
void SquadController::CheckAgainstSquad(PlayableChar& member, float radius) {
    const float minDistance = 2.0f * radius;
    for (const PlayableChar* other : unlockedChars) {
        if (other->ColliderInstanceID == member.ColliderInstanceID) continue;
        const engine::Vector2 away = member.Pos - other->Pos;
        const float distance = away.magnitude();
        // Two members on the same spot have no direction to push along, and the test also avoids a
        // division by zero.
        if (distance >= minDistance || distance <= 0.0f) continue;
        // The offset is stretched to exactly two radii. With a radius of 0.5 and a member 0.4 to
        // the right of another, the factor is 1 / 0.4 = 2.5 and the member ends 1 unit away.
        member.Pos = other->Pos + away * (minDistance / distance);
    }
}

// Brings a hidden member into play by the instance ID of its object. An unknown ID or a member
// that is already active is logged and changes nothing, which also keeps the member from being
// listed twice.
void SquadController::UnlockChar(int32_t instanceId) {
    auto it = std::find_if(squad.begin(), squad.end(),
                           [&](const PlayableChar* m) { return m->GetInstanceID() == instanceId; });
    if (it == squad.end()) {
        engine::Log::Warning("Squad character with Instance ID {0} not found in list", instanceId);
        return;
    }
    PlayableChar* member = *it;
    if (member->IsActive()) {
        engine::Log::Warning("Squad character {0} has already been unlocked.", member->InternalIdentifier);
        return;
    }
    unlockedChars.push_back(member);
    SquadsManager* manager = Manager();
    if (GameManager::Mode == GameManager::GameMode::Game) {
        // The slots are dealt before Unlock runs, so the member already has its offset when it
        // wakes into play.
        PositionSquad(engine::Random::Range(0.0f, 90.0f));
        const PlayableChar* local = manager ? manager->LocalPlayer.Get() : nullptr;
        if (local && local->PassiveAbilitiesManager) local->PassiveAbilitiesManager->UnlockNewSquadCharacter(member);
    }
    member->Unlock();
    if (manager) manager->PlayCharUnlockSFX = true;
}

// Finds the member by name hash and frees it at a given position. Unlike UnlockChar it accepts a
// member that is already active. Null means that nobody in the squad has this name.
PlayableChar* SquadController::FreeSquadCharacter(Hash32 hash, engine::Vector2 position) {
    for (PlayableChar* member : squad) {
        if (!(member->NameHash == hash)) continue;
        // A member freed twice is listed once.
        if (!Contains(unlockedChars, member)) unlockedChars.push_back(member);
        PositionSquad(engine::Random::Range(0.0f, 90.0f));
        member->Free(position);
        return member;
    }
    engine::Log::Warning("FreeSquadCharacter(): Squad character not found in list");
    return nullptr;
}

// First half of a two-step unlock: the member counts as in play from here, but gets no formation
// offset until FullyUnlockChar. RelockChar undoes this step by taking the member out of the list
// again.
void SquadController::PartiallyUnlockChar(PlayableChar& member, engine::Vector2 position, float height) {
    if (member.IsActive()) {
        engine::Log::Warning("Squad character {0} has already been unlocked.", member.InternalIdentifier);
        return;
    }
    unlockedChars.push_back(&member);
    member.PartiallyUnlock(position, height);
}

void SquadController::FullyUnlockChar(PlayableChar& member) {
    member.FullyUnlock();
    // Once the offsets have run out, the member keeps the one it has. The index still advances,
    // which is why the range is tested on each call.
    if (iRunnerSquadOffsIdx >= 0 && iRunnerSquadOffsIdx < static_cast<int32_t>(runnerSquadOffs.size()))
        member.SetOffset(runnerSquadOffs[static_cast<size_t>(iRunnerSquadOffsIdx)]);
    ++iRunnerSquadOffsIdx;
}

void SquadController::RelockChar(PlayableChar& member) {
    Erase(unlockedChars, &member);
    member.Relock();
}

// Each call uses up one index, even for a member that was already listed.
void SquadController::UnlockCharForDefense(PlayableChar& member) {
    if (!Contains(unlockedChars, &member)) unlockedChars.push_back(&member);
    member.UnlockForDefense(iDefenseSquadIdx);
    ++iDefenseSquadIdx;
}

// Drops the member from each list so that none keeps its address. For a follower, the leader's
// passives manager is told to forget it as well; for the leader, no successor is chosen here and
// Leader stays null.
void SquadController::CharDestroyed(PlayableChar& member) {
    // By address first: a member of another squad is not looked at.
    if (!Contains(squad, &member)) return;
    Erase(squad, &member);
    Erase(unlockedChars, &member);
    Erase(deadChars, &member);
    Erase(queuedForRemoval, &member);
    if (Leader != &member) {
        if (Leader && Leader->PassiveAbilitiesManager) Leader->PassiveAbilitiesManager->RemoveSquadCharacter(member);
        return;
    }
    // The squad's passive hub goes with the leader: the followers' managers stop pointing at it.
    Leader = nullptr;
    for (PlayableChar* other : squad)
        if (other->PassiveAbilitiesManager && other->PassiveAbilitiesManager->MainChar == &member)
            other->PassiveAbilitiesManager->MainChar = nullptr;
}

// Takes the member out of play but keeps it in squad. From deadChars its weapon records can still
// be collected for the damage summary.
void SquadController::CharIsDead(PlayableChar* member) {
    Erase(unlockedChars, member);
    deadChars.push_back(member);
}

// Clears away what the member leaves behind: its weapons hear that the owner is gone, its
// projectiles are removed and then the member is switched off. The order matters, since the
// weapons and rounds are dealt with while their owner is still enabled.
void SquadController::RemoveDeadChar(PlayableChar* member) {
    for (const auto& weapon : member->Weapons)
        if (weapon) weapon->OwnerChangedState(false);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get()) ordnance->RemoveProjectilesOwnedBy(*member);
    member->EnableDisable(false);
    Erase(unlockedChars, member);
}

// Equips an arena squad at random. Each member gets one of its two weapons at the top level, one
// member gets its second weapon too, and the leader's passives receive up to six top-level picks.
void SquadController::MaxOutRandomAbilities() {
    const size_t unlocked = unlockedChars.size();
    std::vector<size_t> firstWeapon(std::min(unlocked, squad.size()), 0);
    for (size_t i = 0; i < firstWeapon.size(); ++i) {
        auto& weapons = squad[i]->Weapons;
        // Every arena member is designed with two weapons; one with fewer is left as it is.
        if (weapons.size() < 2 || !weapons[0] || !weapons[1]) continue;
        // Both weapons are first put into the same starting state, so whatever they held before
        // does not mix with the draw.
        weapons[0]->SetToState(true, 0, true);
        weapons[1]->SetToState(true, 0, true);
        firstWeapon[i] = engine::Random::Range(0, 100) > 49 ? 1 : 0;
        WeaponAbility& chosen = *weapons[firstWeapon[i]];
        // Levels count from 0, so an upgrade tree with five entries ends at level 4.
        chosen.SetToState(false, static_cast<int32_t>(chosen.UpgradeTree.size()) - 1, true);
    }
    if (!firstWeapon.empty()) {
        const int32_t last = static_cast<int32_t>(firstWeapon.size()) - 1;
        const size_t j = static_cast<size_t>(last > 0 ? engine::Random::Range(0, last) : 0);
        auto& weapons = squad[j]->Weapons;
        // Members skipped by the first loop still have an entry of 0, so the weapons are checked
        // once more here.
        if (weapons.size() >= 2 && weapons[0] && weapons[1]) {
            // 1 minus the index flips between the two weapons: 0 becomes 1 and 1 becomes 0.
            WeaponAbility& other = *weapons[1 - firstWeapon[j]];
            other.SetToState(false, static_cast<int32_t>(other.UpgradeTree.size()) - 1, true);
        }
    }
    if (!Leader || !Leader->PassiveAbilitiesManager) return;
    std::vector<PassiveAbility*> passives = Leader->PassiveAbilitiesManager->GetAvailablePassives();
    // Shuffling a list of indices and taking its front gives distinct picks, so no entry is drawn
    // twice. With fewer than six passives all of them are raised.
    std::vector<size_t> order(passives.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    StaticUtils::RandomizeList(std::span<size_t>(order));
    for (size_t k = 0; k < std::min<size_t>(6, order.size()); ++k) {
        PassiveAbility& passive = *passives[order[k]];
        passive.SetToState(false, static_cast<int32_t>(passive.Data.size()) - 1);
    }
}

// Arms the second member in play, usually the first follower after the leader, with its first
// weapon at level 0. The weapon is unlocked even if it has no upgrade entry to activate.
void SquadController::UnlockTutorialSquadCharWeapon() {
    if (unlockedChars.size() < 2) return;
    PlayableChar* member = unlockedChars[1];
    if (member->Weapons.empty() || !member->Weapons.front()) return;
    WeaponAbility& weapon = *member->Weapons.front();
    if (!weapon.UpgradeTree.empty() && weapon.UpgradeTree.front()) {
        weapon.UpgradeTree.front()->SetActive(true);
        weapon.CurActiveWeaponLevel = weapon.UpgradeTree.front();
    }
    weapon.IsLocked = false;
    weapon.Level = 0;
}

// Reaches members in play only; a member unlocked during a pause is not paused by an earlier call.
void SquadController::PauseSquadWeapons(bool paused) {
    for (PlayableChar* member : unlockedChars)
        for (const auto& weapon : member->Weapons)
            if (weapon) weapon->SetPause(paused);
}

void SquadController::ClearLocalSquadBossHits() {
    for (PlayableChar* member : unlockedChars) member->HitByBossAttack = false;
}

int32_t SquadController::GetNumUnlockedWeapons() const {
    int32_t count = 0;
    for (const PlayableChar* member : unlockedChars) count += member->GetNumUnlockedWeapons();
    return count;
}

// Collects the records of members in play and, when inactive ones are wanted, those of the dead
// after them. The same flag is passed on to each member for its own weapons.
std::vector<AbilityData> SquadController::GetAllUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const {
    std::vector<AbilityData> records;
    const auto append = [&](const std::vector<PlayableChar*>& members) {
        for (const PlayableChar* member : members) {
            std::vector<AbilityData> own = member->GetUnlockedWeaponAbilityData(withDamage, includeInactive);
            // Each member's list is a temporary, so its records can be moved instead of copied.
            records.insert(records.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
        }
    };
    append(unlockedChars);
    if (includeInactive) append(deadChars);
    return records;
}

// The count and the first name stand together and a colon separates the following names: two
// members a and b give 2a:b. The identifier from the character data is preferred over the member's
// own.
std::string SquadController::GetCharNames() const {
    std::string text = std::to_string(squad.size());
    for (size_t i = 0; i < squad.size(); ++i) {
        const PlayableChar* member = squad[i];
        if (i > 0) text += ':';
        text += member->TheCharData && member->TheCharData->BaseData ? member->TheCharData->BaseData->InternalIdentifier
                                                                     : member->InternalIdentifier;
    }
    return text;
}

namespace {

// Applies f to active, living members in list order. Since it iterates the list directly, f must
// not add or remove members.
template <class F>
void ForLiving(const std::vector<PlayableChar*>& members, F&& f) {
    for (PlayableChar* member : members)
        if (member->IsActive() && Living(member)) f(*member);
}

}  // namespace

void SquadController::GiveHealthToAllCharacters(float amount) {
    ForLiving(unlockedChars, [&](PlayableChar& m) { m.GiveHealth(amount); });
}

// Health packs are scaled by each member's own pickup bonus, whereas GiveHealthToAllCharacters
// hands out the plain amount.
void SquadController::GiveHealthPackToAllCharacters(float amount) {
    ForLiving(unlockedChars, [&](PlayableChar& m) { m.GiveHealth(amount * PickupBonus(m)); });
}

void SquadController::GivePercentageHealthPackToAllCharacters(float percent) {
    ForLiving(unlockedChars, [&](PlayableChar& m) { m.GiveHealth(m.BaseHealth * percent * PickupBonus(m)); });
}

// A gain is measured against the maximum and a loss against what is left. With 40 of 100 health,
// 0.5 gives 90 and -0.5 gives 20. A loss can't kill: a result of 0 or less becomes 1.
void SquadController::AdjustHealthForRunner(float percent) {
    ForLiving(unlockedChars, [&](PlayableChar& m) {
        m.CurrentHealth += (percent > 0.0f ? m.MaxHealth : m.CurrentHealth) * percent;
        if (m.CurrentHealth > m.MaxHealth) m.CurrentHealth = m.MaxHealth;
        if (m.CurrentHealth <= 0.0f) m.CurrentHealth = 1.0f;
        if (m.HasHealthBar && m.HealthBar) {
            m.HealthBar->Init(m.CurrentHealth, m.MaxHealth);
            // The flag tells the bar whether the change was a loss.
            m.HealthBar->Pulse(percent < 0.0f);
        }
    });
}

// The change is relative to the present chance: 0.2 raised by 0.5 becomes 0.3, not 0.7. It covers
// the whole squad, so members still hidden have it when they are unlocked.
void SquadController::AdjustCritBaseForSquad(float percent) {
    for (PlayableChar* member : squad)
        member->CritHitChance = std::clamp(member->CritHitChance + member->CritHitChance * percent, 0.0f, 1.0f);
}

// Repeated calls compound: 100 raised twice by 0.1 becomes 121.
void SquadController::AdjustTotalAttackForSquad(float percent) {
    for (PlayableChar* member : squad) member->TotalAttack += member->TotalAttack * percent;
}

// Adds experience and returns how many levels it gained, or 0 once the mission has ended. Several
// levels can come from one call, and the player is offered the upgrades for all of them together.
int32_t SquadController::UpdateXP(int32_t amount) {
    if (GameManager::Instance && GameManager::Instance->MissionEnded) return 0;
    const float multiplier =
        Leader && Leader->PassiveAbilitiesManager ? Leader->PassiveAbilitiesManager->IncreasedXPMultiplierGlobal : 1.0f;
    // The cast drops the fraction, so 5 points at a multiplier of 1.25 add 6. The points are kept
    // even when no level table is available below.
    CurXP += static_cast<int32_t>(multiplier * static_cast<float>(amount));
    const SquadsManager* manager = Manager();
    const XPData* table = manager ? manager->XPLevelData : nullptr;
    if (!table || table->XPRequiredForNextLevel.empty()) return 0;
    const auto& required = table->XPRequiredForNextLevel;
    const int32_t last = static_cast<int32_t>(required.size()) - 1;
    int32_t levels = 0;
    // ResumeSquad takes the saved level over as it stands, so it is brought into the table's range
    // before it is used as an index.
    XPLevel = std::clamp(XPLevel, 0, last);
    // A requirement of 0 or less would never stop counting.
    while (required[static_cast<size_t>(XPLevel)] > 0 && CurXP >= required[static_cast<size_t>(XPLevel)]) {
        // What exceeds the requirement carries over. With requirements 10, 20 and 30 and 35 points
        // at level 0, the loop takes 10 and then 20, leaving level 2, 5 points and 2 levels
        // gained.
        CurXP -= required[static_cast<size_t>(XPLevel)];
        // At the end of the table the level stays put, but its last requirement can be met again
        // and still counts as a level gained.
        XPLevel = std::min(XPLevel + 1, last);
        ++levels;
    }
    if (levels > 0) {
        // An upgrade window that already exists is given the new levels, so a second one is not
        // stacked on top of it.
        if (AbilityUpgradeModal* draft = AbilityUpgradeModal::Instance.Get())
            draft->UpdateModal(levels);
        else if (ModalManager* modals = ModalManager::Instance.Get())
            modals->SpawnUpgradeModal(levels);
    }
    if (GameManager::Mode == GameManager::GameMode::Defense) {
        if (DefenseHUD* hud = DefenseHUD::Instance.Get(); hud && hud->XPHUD) hud->XPHUD->UpdateXPInfo(levels > 0);
    } else if (GameManager::Mode == GameManager::GameMode::Game) {
        if (GameHUD* hud = GameHUD::Instance.Get()) hud->UpdateXPInfo(levels > 0);
    }
    return levels;
}

// Goes by the active state across the whole squad rather than by absence from unlockedChars.
std::vector<PlayableChar*> SquadController::GetLockedChars() const {
    std::vector<PlayableChar*> locked;
    for (PlayableChar* member : squad)
        if (!member->IsActive()) locked.push_back(member);
    return locked;
}

// Counts members in play; one that CharIsDead has moved out takes its kills out of this total.
int32_t SquadController::GetTotalPlayersKills() const {
    int32_t kills = 0;
    for (const PlayableChar* member : unlockedChars) kills += member->NumEnemyKills;
    return kills;
}

PlayableChar* SquadController::GetCharFromUniqueID(const ::UniqueID& id) const {
    for (PlayableChar* member : unlockedChars)
        if (member->UniqueID == id) return member;
    return nullptr;
}

// Averages the living members in play. With none alive it returns the zero vector, which a caller
// can't tell from a squad standing at the origin.
engine::Vector2 SquadController::GetMidpoint() const {
    engine::Vector2 sum;
    int32_t count = 0;
    for (const PlayableChar* member : unlockedChars) {
        if (!Living(member)) continue;
        sum = sum + member->Pos;
        ++count;
    }
    return count ? sum * (1.0f / static_cast<float>(count)) : engine::Vector2{};
}

// Gives the smallest circle around the point that holds the members in play. Unlike GetMidpoint it
// counts the dead ones still listed, and it returns 0 for an empty list.
float SquadController::GetMaxRadiusFromMidpoint(engine::Vector2 point) const {
    float radius = 0.0f;
    for (const PlayableChar* member : unlockedChars) radius = std::max(radius, (member->Pos - point).magnitude());
    return radius;
}

void SquadController::Shutdown() {
    for (PlayableChar* member : squad) member->Shutdown();
}

int32_t SquadController::GetNumAlive() const {
    int32_t alive = 0;
    for (const PlayableChar* member : unlockedChars) alive += Living(member);
    return alive;
}

namespace {

// The living member of `members` nearest to `position` that `usable` accepts.
template <class Pred>
PlayableChar* Nearest(const std::vector<PlayableChar*>& members, engine::Vector2 position, Pred usable) {
    PlayableChar* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (PlayableChar* member : members) {
        if (!Living(member) || !usable(member)) continue;
        const float distance = (member->Pos - position).sqrMagnitude();
        // Squared distances order the same as real ones and save the square root. The strict
        // comparison lets the member unlocked earlier win a tie.
        if (distance < best) {
            best = distance;
            nearest = member;
        }
    }
    return nearest;
}

}  // namespace

// Passing null as the member to ignore leaves nobody out.
PlayableChar* SquadController::GetNearestChar(engine::Vector2 position, const PlayableChar* charToIgnore) const {
    return Nearest(unlockedChars, position, [&](const PlayableChar* m) { return m != charToIgnore; });
}

PlayableChar* SquadController::GetNearestUntargetedChar(engine::Vector2 position) const {
    return Nearest(unlockedChars, position, [](const PlayableChar* m) { return !m->BeingTargeted; });
}

// The candidates are gathered before the draw, so each living one has the same chance and no draw
// has to be repeated.
PlayableChar* SquadController::GetRandomChar(const PlayableChar* charToIgnore) const {
    std::vector<PlayableChar*> candidates;
    for (PlayableChar* member : unlockedChars)
        if (Living(member) && member != charToIgnore) candidates.push_back(member);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

// Searches members in play only, so the collider of a hidden member gives null.
PlayableChar* SquadController::GetCharFromColliderId(int32_t colliderId) const {
    for (PlayableChar* member : unlockedChars)
        if (member->ColliderInstanceID == colliderId) return member;
    return nullptr;
}

// The resume save.

#include <nlohmann/json.hpp>

#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/RewardData.h"
#include "game/presentation/GameHUD.h"
#include "game/ui/CurrencyToSpriteMapper.h"

namespace {

using Snapshot = SquadController::SquadSnapshot;

// A missing key leaves the field at its default, so a save without that key still loads. A key of
// the wrong type makes the JSON library throw.
template <class T>
void ReadKey(const nlohmann::ordered_json& j, const char* key, T& field) {
    const auto it = j.find(key);
    if (it != j.end()) it->get_to(field);
}

// Writes one object per squad member, each with two parallel lists in which position k describes
// ability k.
void WriteAbilities(nlohmann::ordered_json& out, const std::vector<Snapshot::AbilityState>& list) {
    out = nlohmann::ordered_json::array();
    for (const auto& state : list) {
        nlohmann::ordered_json entry;
        entry["bLocked"] = state.bLocked;
        entry["iLevel"] = state.iLevel;
        out.push_back(std::move(entry));
    }
}

// The old list is dropped only when the key is present. A value that is not an array makes get_ref
// throw.
void ReadAbilities(const nlohmann::ordered_json& j, const char* key, std::vector<Snapshot::AbilityState>& list) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    list.clear();
    for (const auto& entry : it->get_ref<const nlohmann::ordered_json::array_t&>()) {
        Snapshot::AbilityState state;
        ReadKey(entry, "bLocked", state.bLocked);
        ReadKey(entry, "iLevel", state.iLevel);
        list.push_back(std::move(state));
    }
}

// A null ability is stored as locked at level 0 instead of being left out, so the positions still
// match the member's list. An ability at level 2 followed by a null gives levels 2 and 0.
template <class T>
Snapshot::AbilityState StateOf(const std::vector<std::shared_ptr<T>>& abilities) {
    Snapshot::AbilityState state;
    for (const auto& ability : abilities) {
        state.bLocked.push_back(!ability || ability->IsLocked);
        state.iLevel.push_back(ability ? ability->Level : 0);
    }
    return state;
}

// Every per-member list has one entry per saved member, and no more members than the squad has.
bool SnapshotFits(const Snapshot& snapshot, size_t squadSize) {
    // ResumeSquad reads all of these lists with one index, so a single shorter list would be read
    // past its end.
    const size_t n = snapshot.iKillCounts.size();
    return n <= squadSize && snapshot.Hashes.size() == n && snapshot.Unlocked.size() == n &&
           snapshot.fHealths.size() == n && snapshot.Positions.size() == n && snapshot.Weapons.size() == n &&
           snapshot.Passives.size() == n;
}

}  // namespace

// The key names form the save format shared with from_json. Renaming one on one side alone would
// not fail; the field would quietly load as its default.
void to_json(nlohmann::ordered_json& j, const Snapshot& snapshot) {
    j = nlohmann::ordered_json::object();
    j["iXPLevel"] = snapshot.iXPLevel;
    j["iXPVal"] = snapshot.iXPVal;
    j["Hashes"] = snapshot.Hashes;
    j["Unlocked"] = snapshot.Unlocked;
    j["iKillCounts"] = snapshot.iKillCounts;
    j["fHealths"] = snapshot.fHealths;
    // An ordered_json object keeps its entries in a vector, so this reference holds only until the
    // next key is added to j. The array is filled completely before iGold is written for that
    // reason.
    auto& positions = j["Positions"] = nlohmann::ordered_json::array();
    // The nested braces make the library build an object with x and y, since each inner pair
    // starts with a string.
    for (const engine::Vector2& p : snapshot.Positions) positions.push_back({{"x", p.x}, {"y", p.y}});
    j["iGold"] = snapshot.iGold;
    WriteAbilities(j["Weapons"], snapshot.Weapons);
    WriteAbilities(j["Passives"], snapshot.Passives);
    auto& rewards = j["storedRewards"] = nlohmann::ordered_json::array();
    for (const auto& reward : snapshot.storedRewards) {
        nlohmann::ordered_json entry;
        entry["iQty"] = reward.iQty;
        entry["iType"] = reward.iType;
        entry["spriteName"] = reward.spriteName;
        entry["iCurrencyType"] = reward.iCurrencyType;
        entry["iMatType"] = reward.iMatType;
        entry["iCharId"] = reward.iCharId;
        rewards.push_back(std::move(entry));
    }
}

// Lists that are present replace what the snapshot held. Their lengths are not compared here;
// SnapshotFits does that when the squad resumes.
void from_json(const nlohmann::ordered_json& j, Snapshot& snapshot) {
    ReadKey(j, "iXPLevel", snapshot.iXPLevel);
    ReadKey(j, "iXPVal", snapshot.iXPVal);
    ReadKey(j, "Hashes", snapshot.Hashes);
    ReadKey(j, "Unlocked", snapshot.Unlocked);
    ReadKey(j, "iKillCounts", snapshot.iKillCounts);
    ReadKey(j, "fHealths", snapshot.fHealths);
    if (const auto it = j.find("Positions"); it != j.end()) {
        snapshot.Positions.clear();
        for (const auto& p : it->get_ref<const nlohmann::ordered_json::array_t&>()) {
            engine::Vector2 position;
            ReadKey(p, "x", position.x);
            ReadKey(p, "y", position.y);
            snapshot.Positions.push_back(position);
        }
    }
    ReadKey(j, "iGold", snapshot.iGold);
    ReadAbilities(j, "Weapons", snapshot.Weapons);
    ReadAbilities(j, "Passives", snapshot.Passives);
    if (const auto it = j.find("storedRewards"); it != j.end()) {
        snapshot.storedRewards.clear();
        for (const auto& entry : it->get_ref<const nlohmann::ordered_json::array_t&>()) {
            Snapshot::StoredRewards reward;
            ReadKey(entry, "iQty", reward.iQty);
            ReadKey(entry, "iType", reward.iType);
            ReadKey(entry, "spriteName", reward.spriteName);
            ReadKey(entry, "iCurrencyType", reward.iCurrencyType);
            ReadKey(entry, "iMatType", reward.iMatType);
            ReadKey(entry, "iCharId", reward.iCharId);
            snapshot.storedRewards.push_back(std::move(reward));
        }
    }
}

// Each list gets one entry per member in a single pass over squad, hidden members included, so
// index i means the same member in all of them.
SquadController::SquadSnapshot SquadController::GetSquadSaveData() const {
    SquadSnapshot snapshot;
    const auto gold = SessionData::IntDict.find("CoinPickupInMission");
    snapshot.iGold = gold == SessionData::IntDict.end() ? 0 : gold->second;
    snapshot.iXPLevel = XPLevel;
    snapshot.iXPVal = CurXP;
    for (const PlayableChar* member : squad) {
        snapshot.Hashes.push_back(member->NameHash.GetHashAsUint());
        snapshot.iKillCounts.push_back(member->NumEnemyKills);
        snapshot.fHealths.push_back(member->CurrentHealth);
        snapshot.Positions.push_back(member->Pos);
        // Taken from list membership, so a member that has died and left unlockedChars is saved as
        // not unlocked.
        snapshot.Unlocked.push_back(Contains(unlockedChars, member));
        snapshot.Weapons.push_back(StateOf(member->Weapons));
        // The empty state keeps this list as long as the others when a member has no passives
        // manager.
        snapshot.Passives.push_back(member->PassiveAbilitiesManager ? StateOf(member->PassiveAbilitiesManager->Passives)
                                                                    : SquadSnapshot::AbilityState{});
    }
    for (const auto& reward : SessionData::MissionAdditionalRewards) {
        if (!reward) continue;
        SquadSnapshot::StoredRewards stored;
        stored.iQty = reward->qty;
        stored.iType = static_cast<int32_t>(reward->type);
        stored.iCurrencyType = static_cast<int32_t>(reward->currencyType);
        stored.iMatType = static_cast<int32_t>(reward->matType);
        stored.iCharId = static_cast<int32_t>(reward->charId);
        // A sprite is a pointer into loaded assets and can't be saved, so its name goes into the
        // file and UnpackRewardData looks the sprite up again.
        stored.spriteName = reward->sprite ? reward->sprite->name : std::string();
        snapshot.storedRewards.push_back(std::move(stored));
    }
    return snapshot;
}

// Puts saved progress onto a squad that CreateSquad has already built. Members are matched by name
// hash, so their order in the save need not match the current one. The list lengths are checked
// before anything is changed.
void SquadController::ResumeSquad(const SquadSnapshot& snapshot) {
    if (!SnapshotFits(snapshot, squad.size())) {
        engine::Log::Error("SquadController::ResumeSquad(): The resume data's member lists don't match, the squad isn't restored");
        return;
    }
    GameHUD* hud = GameHUD::Instance.Get();
    if (hud)
        hud->ResetCoinCount(snapshot.iGold);
    else
        SessionData::IntDict["CoinPickupInMission"] = snapshot.iGold;
    XPLevel = snapshot.iXPLevel;
    CurXP = snapshot.iXPVal;
    if (hud) hud->UpdateXPInfo(true);
    int32_t kills = 0;
    for (size_t i = 0; i < snapshot.iKillCounts.size(); ++i) {
        const auto it = std::find_if(squad.begin(), squad.end(), [&](const PlayableChar* m) {
            return m->NameHash.GetHashAsUint() == snapshot.Hashes[i];
        });
        if (it == squad.end()) {
            engine::Log::Error(
                "SquadController::ResumeSquad(): Trying to restore squad, but one character from the resume data "
                "doesn't exist in the squad list");
            return;
        }
        // A member that was not in play stays as CreateSquad left it, and its kills do not enter
        // the total.
        if (!snapshot.Unlocked[i]) continue;
        PlayableChar* member = *it;
        // Entry 0 is the leader, which CreateSquad has already listed; the others join unless they
        // are in play already.
        if (i > 0 && !Contains(unlockedChars, member)) unlockedChars.push_back(member);
        member->RestoreFromSave(snapshot.fHealths[i], snapshot.Positions[i], member->NameHash, snapshot.iKillCounts[i],
                                snapshot.Weapons[i], snapshot.Passives[i]);
        kills += snapshot.iKillCounts[i];
    }
    UnpackRewardData(snapshot.storedRewards);
    // Deals new formation slots once the members are back. It sets offsets only and does not
    // overwrite the positions just restored.
    PositionSquad(engine::Random::Range(0.0f, 90.0f));
    if (hud) hud->ResetKillCountHUD(kills);
}

// Rebuilds each saved reward with a sprite from the roster and appends it to the session's list.
// An entry that can't be resolved is dropped on its own and the rest go on.
void SquadController::UnpackRewardData(const std::vector<SquadSnapshot::StoredRewards>& rewards) {
    using Types = RewardData::RewardTypes;
    const PlayerManager* roster = PlayerManager::Instance.Get();
    for (const auto& stored : rewards) {
        if (stored.spriteName.empty()) continue;
        auto reward = std::make_shared<RewardData::AdditionalRewardData>();
        reward->qty = stored.iQty;
        reward->type = static_cast<Types>(stored.iType);
        if (reward->type == Types::Currency) {
            const auto currency = static_cast<protos::ProtoCurrencyType>(stored.iCurrencyType);
            reward->sprite = roster && roster->CurrencyToSpriteMap ? roster->CurrencyToSpriteMap->GetSpriteFromCurrency(currency)
                                                                   : nullptr;
            if (!reward->sprite) {
                engine::Log::Error("Couldn't restore currency reward with currency type {0}", stored.iCurrencyType);
                continue;
            }
            reward->currencyType = currency;
        } else if (reward->type == Types::Character) {
            // A character reward is found by the name of its shard sprite, whereas currency and
            // material are found by their saved type number.
            const auto base = roster ? roster->GetCharBaseDataFromShardSpriteName(stored.spriteName) : nullptr;
            if (!base) {
                engine::Log::Error("Couldn't restore character shard reward with sprite name {0}", stored.spriteName);
                continue;
            }
            reward->sprite = base->InGameShardIcon;
            reward->charId = static_cast<protos::ProtoCharacterId>(stored.iCharId);
        } else if (reward->type == Types::Material) {
            const auto material =
                roster ? roster->Materials.FindMatFromType(static_cast<GameMaterial::MatType>(stored.iMatType)) : nullptr;
            if (!material) {
                engine::Log::Error("Couldn't restore game material reward with sprite name {0}", stored.spriteName);
                continue;
            }
            reward->sprite = material->Image;
            // The reward gets its own copy of the border colour, so it does not depend on the
            // material entry staying in memory.
            reward->borderCol = std::make_shared<const BorderColor>(material->BorderColor);
            reward->matType = material->Type;
        } else {
            continue;
        }
        SessionData::MissionAdditionalRewards.push_back(std::move(reward));
    }
}
