/*
 * Builds the squads that the current game mode calls for, steps them each frame and answers
 * questions about their members. SetupSquadForMode creates them through AddSquad, and the other
 * methods mostly loop over the shared list or pick a squad by position. The order of that list
 * carries meaning: index 0 is the home squad, index 1 its opponent in the arena, and much of the
 * code relies on it. AwakeInit has to run before the sounds are played, because it computes their
 * hashes.
 */
#include "game/combat/SquadsManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/log/Log.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/SessionData.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"

engine::ObjRef<SquadsManager> SquadsManager::Instance;

void SquadsManager::Awake() {
    if (!Instance) Instance = this;
}

// A second instance stops at the warning, so its hashes stay uncomputed and its effects
// uninitialised. Meeting itself in `Instance` is fine, since Awake may already have stored it.
void SquadsManager::AwakeInit() {
    if (Instance && Instance.Get() != this) {
        engine::Log::Warning("PlayableCharManager has already been initialized.");
        return;
    }
    Instance = this;
    PlayerHitHash = Hash32::Compute(PlayerHitSFX);
    CharUnlockedHash = Hash32::Compute(UnlockSFX);
    LandingSFXHash = Hash32::Compute(LandingSFX);
    if (GameManager::Mode == GameManager::GameMode::Game) {
        if (CharUnlockedEffect) CharUnlockedEffect->Init();
        if (CharLandingEffect) CharLandingEffect->Init();
    }
}

void SquadsManager::Shutdown() {
    for (const auto& squad : squads)
        if (squad) squad->Shutdown();
}

// The squads stay in the list with their members; they are only hidden and no longer take part.
void SquadsManager::ResetObj() {
    SecondWeaponSelected = false;
    SecondPassiveSelected = false;
    for (const auto& squad : squads)
        if (squad) squad->ClearUnlockedChars();
}

// Drops the empty slots but keeps the order, which decides the leader: slots {null, A, B} give {A,
// B}, so A leads.
std::vector<std::shared_ptr<CharData>> SquadsManager::MissionMembers() {
    std::vector<std::shared_ptr<CharData>> members;
    for (const auto& record : SessionData::MissionCharData)
        if (record) members.push_back(record);
    return members;
}

// The returned reference stays valid when further squads are added, because the list holds shared
// pointers and growing it does not move the squad itself.
SquadController& SquadsManager::AddSquad(const std::vector<std::shared_ptr<CharData>>& members, const std::string& name,
                                         engine::Vector2 start, PlayableChar::ControlTypes leader,
                                         PlayableChar::ControlTypes rest, bool local) {
    auto squad = std::make_shared<SquadController>();
    // The squad is registered before its members are created, so whatever runs during CreateSquad
    // can already find it through the manager.
    if (local) LocalSquad = squad.get();
    squads.push_back(squad);
    squad->CreateSquad(members, name, start, leader, rest);
    return *squad;
}

namespace {

// A missing transform gives (0, 0); z is dropped.
engine::Vector2 PositionOf(const engine::Transform* transform) {
    if (!transform) return {};
    const engine::Vector3 position = transform->position();
    return {position.x, position.y};
}

}  // namespace

PlayableChar* SquadsManager::SetupSquadForMode() {
    using Control = PlayableChar::ControlTypes;
    switch (GameManager::Mode) {
        case GameManager::GameMode::Game:
            AddSquad(MissionMembers(), LocalSquadName, {}, Control::LocalPlayer, Control::SquadAI, true);
            // Resuming restores into existing members, so it has to come after AddSquad.
            if (SessionData::IsResumingGame) ResumeSquadForNormalPlay();
            break;
        case GameManager::GameMode::Arena: {
            const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
            // The home team must be added first: its index 0 makes it the home squad in the
            // lookups below, and the local player is taken from the front of the list. Abilities
            // are drawn after AddSquad returns because they need the created members.
            AddSquad(ArenaSceneManager::HomeTeam, ArenaSceneManager::HomeTeamName,
                     PositionOf(arena ? arena->LocalTeamStartPos.Get() : nullptr), Control::ArenaAI, Control::ArenaAI, true)
                .MaxOutRandomAbilities();
            AddSquad(ArenaSceneManager::AwayTeam, ArenaSceneManager::AwayTeamName,
                     PositionOf(arena ? arena->AwayTeamStartPos.Get() : nullptr), Control::ArenaAI, Control::ArenaAI,
                     false)
                .MaxOutRandomAbilities();
            LocalPlayer = squads.front()->Leader;
            break;
        }
        case GameManager::GameMode::Runner:
            AddSquad(MissionMembers(), LocalSquadName, {}, Control::RunnerPlayer, Control::RunnerSquad, true);
            break;
        case GameManager::GameMode::Defense: {
            const MapDefense* map = DefenseSceneManager::TheMap.Get();
            const engine::Transform* first = map && !map->CharPositions.empty() ? map->CharPositions.front() : nullptr;
            AddSquad(MissionMembers(), LocalSquadName, PositionOf(first), Control::DefenseSquad, Control::DefenseSquad,
                     true);
            break;
        }
        default: break;
    }
    if (!squads.empty()) RefreshMemberLists();
    return LocalPlayer.Get();
}

// Rebuilds the lists from scratch so that SquadChars[i] matches squads[i]. They are filled by
// copying, so a later change to a squad's members shows here only after another call.
void SquadsManager::RefreshMemberLists() {
    SquadChars.clear();
    for (const auto& squad : squads) {
        auto& chars = SquadChars.emplace_back();
        for (PlayableChar* member : squad->GetSquad()) chars.emplace_back(member);
    }
}

void SquadsManager::FrameUpdate(float inDt) {
    dt = inDt;
    const GameManager* gm = GameManager::Instance.Get();
    // During the tutorial pan nothing advances: the squads stand still, the hit cooldown is held
    // and a pending unlock sound waits for the first frame after it.
    if (gm && gm->GameCam && gm->GameCam->InTutorialPan) return;
    if (PlayCharUnlockSFX) {
        if (SFXManager::Instance) SFXManager::Instance->Play(CharUnlockedHash);
        PlayCharUnlockSFX = false;
    }
    fPlayerHitFeedbackCooldown -= dt;
    for (const auto& squad : squads) squad->FrameUpdate(dt);
}

void SquadsManager::LateFrameUpdate() {
    for (const auto& squad : squads) squad->LateFrameUpdate();
}

void SquadsManager::PlayHitFeedback() {
    // The cooldown must have dropped below zero; exactly 0 still blocks. FrameUpdate counts it
    // down, so hits in quick succession share one sound.
    if (fPlayerHitFeedbackCooldown >= 0.0f || squads.empty()) return;
    const PlayableChar* leader = squads.front()->Leader;
    if (!leader || leader->CurrentHealth <= 0.0f) return;
    if (SFXManager::Instance) SFXManager::Instance->Play(PlayerHitHash);
    fPlayerHitFeedbackCooldown = CooldownBetweenPlayerHitFeedback;
}

void SquadsManager::ToggleAutoplay() {
    if (!AutoPlayToggleDisabled) AutoPlayMode = !AutoPlayMode;
    auto& count = SessionData::IntDict[AutoPlayMode ? "AutoPlayOn" : "AutoPlayOff"];
    // Stops at INT32_MAX, since overflowing a signed integer is undefined.
    if (count < INT32_MAX) ++count;
}

SquadController* SquadsManager::GetSquadAtIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(squads.size())) return nullptr;
    return squads[static_cast<size_t>(index)].get();
}

std::string SquadsManager::GetSquadName(int32_t index) const {
    const SquadController* squad = GetSquadAtIndex(index);
    return squad ? squad->Name : std::string();
}

// An index without a squad counts as not dead, so false does not prove that the squad exists.
bool SquadsManager::IsSquadDead(int32_t index) const {
    const SquadController* squad = GetSquadAtIndex(index);
    return squad && squad->GetNumAlive() < 1;
}

// Squads are compared by ID. Before any squad exists the answer is true for every argument, null
// included.
bool SquadsManager::IsPartOfLocalSquad(const PlayableChar* member) const {
    if (squads.empty()) return true;
    return member && member->Squad && member->Squad->ID == squads.front()->ID;
}

PlayableChar* SquadsManager::GetNearestChar(engine::Vector2 position, const PlayableChar* charToIgnore) const {
    return squads.empty() ? nullptr : squads.front()->GetNearestChar(position, charToIgnore);
}

PlayableChar* SquadsManager::GetCharFromColliderID(int32_t colliderId) const {
    for (const auto& squad : squads)
        if (PlayableChar* member = squad->GetCharFromColliderId(colliderId)) return member;
    return nullptr;
}

// A member without a squad is treated as a home member and gets squad 1. Null comes back unless
// there are two squads, so modes with a single squad have no opponent here.
SquadController* SquadsManager::OtherSquad(const PlayableChar* member) const {
    if (squads.size() < 2 || !member) return nullptr;
    const bool inAway = member->Squad && member->Squad->ID == squads[1]->ID;
    return squads[inAway ? 0 : 1].get();
}

// Spreads the attackers over the targets: the nearest opponent nobody has picked is chosen and
// marked. Once all are marked, the nearest living one is shared. With two living opponents, both
// unmarked, three calls in a row give two different targets, then the one nearest to the third
// caller.
PlayableChar* SquadsManager::GetClosestEnemySquadChar(PlayableChar* member) {
    SquadController* other = OtherSquad(member);
    if (!other) return nullptr;
    if (PlayableChar* target = other->GetNearestUntargetedChar(member->Pos)) {
        target->BeingTargeted = true;
        return target;
    }
    return other->GetNearestChar(member->Pos, nullptr);
}

PlayableChar* SquadsManager::GetRandomEnemySquadChar(PlayableChar* member) {
    SquadController* other = OtherSquad(member);
    return other ? other->GetRandomChar(nullptr) : nullptr;
}

std::vector<AbilityData> SquadsManager::GetAllUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const {
    return LocalSquad ? LocalSquad->GetAllUnlockedWeaponAbilityData(withDamage, includeInactive)
                      : std::vector<AbilityData>{};
}

// CheckAgainstSquad keeps twice the given radius, so squad mates end up 0.2 apart and opponents
// 0.6. With one squad the second lookup gives null and is skipped.
void SquadsManager::CheckSquadCollisions(PlayableChar& member) {
    if (squads.empty()) return;
    const bool inHome = member.Squad && member.Squad->ID == squads.front()->ID;
    if (SquadController* own = GetSquadAtIndex(inHome ? 0 : 1)) own->CheckAgainstSquad(member, 0.1f);
    if (SquadController* other = GetSquadAtIndex(inHome ? 1 : 0)) other->CheckAgainstSquad(member, 0.3f);
}

std::string SquadsManager::GetSquadsSaveData() const {
    AllSquadsSnapshot all;
    for (const auto& squad : squads)
        if (squad) all.squads.push_back(squad->GetSquadSaveData());
    nlohmann::ordered_json text;
    text["squads"] = all.squads;
    return text.dump();
}

// Unreadable or empty data is logged and leaves the squad as it was created. Parsing goes into a
// local snapshot first, so a failure halfway never reaches the members. Only the first saved squad
// is restored, matching the front of the list that GetSquadsSaveData writes first.
void SquadsManager::ResumeSquadForNormalPlay() {
    if (squads.empty() || !squads.front()) return;
    AllSquadsSnapshot all;
    try {
        const auto text = nlohmann::ordered_json::parse(LoadSaveProgress::GetSquadsResumeData());
        // A missing key, or text that is not an object, gives end(); it then ends in the "holds no
        // squad" error below.
        if (const auto it = text.find("squads"); it != text.end()) it->get_to(all.squads);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("SquadsManager::ResumeSquadForNormalPlay(): The squads' resume data can't be read: {0}", e.what());
        return;
    }
    if (all.squads.empty()) {
        engine::Log::Error("SquadsManager::ResumeSquadForNormalPlay(): The squads' resume data holds no squad");
        return;
    }
    squads.front()->ResumeSquad(all.squads.front());
}

std::string SquadsManager::GetLocalSquadCharNames() const {
    // "0" is the member count that starts the squad's own format, here with no names after it.
    return squads.empty() ? "0" : squads.front()->GetCharNames();
}

engine::Vector2 SquadsManager::GetSquadsMidpoint(float& largestDistance) const {
    largestDistance = 0.0f;
    if (squads.empty()) return {};
    const SquadController& home = *squads.front();
    const SquadController* away = squads.size() > 1 ? squads[1].get() : nullptr;
    // With the home squad dead, its midpoint would be (0, 0) and drag the result towards the
    // origin, so the other squad alone decides.
    if (home.GetNumAlive() < 1 && away) {
        const engine::Vector2 mid = away->GetMidpoint();
        largestDistance = away->GetMaxRadiusFromMidpoint(mid);
        return mid;
    }
    engine::Vector2 mid = home.GetMidpoint();
    if (!away || away->GetNumAlive() < 1) {
        largestDistance = home.GetMaxRadiusFromMidpoint(mid);
        return mid;
    }
    // Averages the squads' midpoints, not their members, so a squad of one weighs as much as a
    // squad of five: midpoints (0, 0) and (10, 4) give (5, 2).
    for (size_t i = 1; i < squads.size(); ++i) mid = (mid + squads[i]->GetMidpoint()) * 0.5f;
    // Measured only now, because the distances must refer to the final midpoint. Dead members
    // still taking part count too.
    for (const auto& squad : squads) largestDistance = std::max(largestDistance, squad->GetMaxRadiusFromMidpoint(mid));
    return mid;
}
