#include "game/combat/SquadsManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/log/Log.h"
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

void SquadsManager::ResetObj() {
    SecondWeaponSelected = false;
    SecondPassiveSelected = false;
    for (const auto& squad : squads)
        if (squad) squad->ClearUnlockedChars();
}

std::vector<std::shared_ptr<CharData>> SquadsManager::MissionMembers() {
    std::vector<std::shared_ptr<CharData>> members;
    for (const auto& record : SessionData::MissionCharData)
        if (record) members.push_back(record);
    return members;
}

SquadController& SquadsManager::AddSquad(const std::vector<std::shared_ptr<CharData>>& members, const std::string& name,
                                         engine::Vector2 start, PlayableChar::ControlTypes leader,
                                         PlayableChar::ControlTypes rest) {
    auto squad = std::make_shared<SquadController>();
    squads.push_back(squad);
    squad->CreateSquad(members, name, start, leader, rest);
    return *squad;
}

namespace {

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
            LocalSquad = &AddSquad(MissionMembers(), LocalSquadName, {}, Control::LocalPlayer, Control::SquadAI);
            break;
        case GameManager::GameMode::Arena: {
            const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
            LocalSquad = &AddSquad(ArenaSceneManager::HomeTeam, ArenaSceneManager::HomeTeamName,
                                   PositionOf(arena ? arena->LocalTeamStartPos.Get() : nullptr), Control::ArenaAI,
                                   Control::ArenaAI);
            AddSquad(ArenaSceneManager::AwayTeam, ArenaSceneManager::AwayTeamName,
                     PositionOf(arena ? arena->AwayTeamStartPos.Get() : nullptr), Control::ArenaAI, Control::ArenaAI);
            LocalPlayer = squads.front()->Leader;
            break;
        }
        case GameManager::GameMode::Runner:
            LocalSquad = &AddSquad(MissionMembers(), LocalSquadName, {}, Control::RunnerPlayer, Control::RunnerSquad);
            break;
        case GameManager::GameMode::Defense: {
            const MapDefense* map = DefenseSceneManager::TheMap.Get();
            const engine::Transform* first = map && !map->CharPositions.empty() ? map->CharPositions.front() : nullptr;
            LocalSquad =
                &AddSquad(MissionMembers(), LocalSquadName, PositionOf(first), Control::DefenseSquad, Control::DefenseSquad);
            break;
        }
        default: break;
    }
    if (!squads.empty()) RefreshMemberLists();
    return LocalPlayer.Get();
}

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
    if (fPlayerHitFeedbackCooldown >= 0.0f || squads.empty()) return;
    const PlayableChar* leader = squads.front()->Leader;
    if (!leader || leader->CurrentHealth <= 0.0f) return;
    if (SFXManager::Instance) SFXManager::Instance->Play(PlayerHitHash);
    fPlayerHitFeedbackCooldown = CooldownBetweenPlayerHitFeedback;
}

void SquadsManager::ToggleAutoplay() {
    if (!AutoPlayToggleDisabled) AutoPlayMode = !AutoPlayMode;
    auto& count = SessionData::IntDict[AutoPlayMode ? "AutoPlayOn" : "AutoPlayOff"];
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

bool SquadsManager::IsSquadDead(int32_t index) const {
    const SquadController* squad = GetSquadAtIndex(index);
    return squad && squad->GetNumAlive() < 1;
}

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

SquadController* SquadsManager::OtherSquad(const PlayableChar* member) const {
    if (squads.size() < 2 || !member) return nullptr;
    const bool inAway = member->Squad && member->Squad->ID == squads[1]->ID;
    return squads[inAway ? 0 : 1].get();
}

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
    std::vector<AbilityData> out;
    for (int pass = 0; pass < 2; ++pass) {
        const bool alive = pass == 0;
        if (!alive && !includeInactive) break;
        for (const auto& member : LocalSquadWeapons) {
            if (member.alive != alive) continue;
            AbilityData data = member.ability;
            if (!withDamage) data.DamageDone = 0.0f;
            out.push_back(std::move(data));
        }
    }
    return out;
}

namespace {

std::vector<std::string> MemberIdentifiers(const SquadController& squad) {
    std::vector<std::string> names;
    for (const PlayableChar* member : squad.GetSquad())
        names.push_back(member->TheCharData && member->TheCharData->BaseData
                            ? member->TheCharData->BaseData->InternalIdentifier
                            : member->InternalIdentifier);
    return names;
}

}  // namespace

std::string SquadsManager::GetSquadsSaveData() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& squad : squads) {
        nlohmann::ordered_json entry;
        entry["members"] = MemberIdentifiers(*squad);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json all;
    all["squads"] = std::move(list);
    return all.dump();
}

std::string SquadsManager::GetLocalSquadCharNames() const {
    if (squads.empty()) return "0";
    const std::vector<std::string> members = MemberIdentifiers(*squads.front());
    std::string text = std::to_string(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) text += ':';
        text += members[i];
    }
    return text;
}

namespace {

bool LivingCentre(const std::vector<engine::ObjRef<PlayableChar>>& squad, engine::Vector2& centre) {
    engine::Vector2 sum;
    int alive = 0;
    for (const auto& member : squad) {
        if (!member || member->IsDead()) continue;
        sum = sum + member->Pos;
        ++alive;
    }
    if (alive == 0) return false;
    centre = sum / static_cast<float>(alive);
    return true;
}

float LargestDistance(const std::vector<engine::ObjRef<PlayableChar>>& squad, engine::Vector2 from, float largest) {
    for (const auto& member : squad)
        if (member && !member->IsDead()) largest = std::max(largest, engine::Vector2::Distance(member->Pos, from));
    return largest;
}

}  // namespace

engine::Vector2 SquadsManager::GetSquadsMidpoint(float& largestDistance) const {
    largestDistance = 0.0f;
    engine::Vector2 mid;
    bool any = false;
    for (const auto& squad : SquadChars) {
        engine::Vector2 centre;
        if (!LivingCentre(squad, centre)) continue;
        mid = any ? (mid + centre) * 0.5f : centre;
        any = true;
    }
    for (const auto& squad : SquadChars) largestDistance = LargestDistance(squad, mid, largestDistance);
    return mid;
}
