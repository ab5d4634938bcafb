#include "game/combat/SquadController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/CharData.h"
#include "game/mission/GameManager.h"
#include "game/mission/UniqueID.h"

float SquadController::TotalDamageDone = 0.0f;

namespace {

bool Living(const PlayableChar* member) { return member && !member->IsDead(); }

}  // namespace

PlayableChar* SquadController::CreateMember(const std::shared_ptr<CharData>& record, engine::Vector2 start,
                                            ControlTypes control) {
    const PlayableChar* source = record && record->BaseData ? record->BaseData->InGameChar.Get() : nullptr;
    if (!source) {
        engine::Log::Error("No mission character for {0}",
                           record && record->BaseData ? record->BaseData->InternalIdentifier : std::string());
        return nullptr;
    }
    PlayableChar* member = engine::Instantiate(*source);
    squad.push_back(member);
    member->EnableVisualsAndCollision(true, false, false);
    member->Init(start, control, UniqueID::GetNextValue(), record, this);
    return member;
}

void SquadController::CreateSquad(const std::vector<std::shared_ptr<CharData>>& inChars, const std::string& inName,
                                  engine::Vector2 start, ControlTypes leaderControl, ControlTypes restControl) {
    Name = inName;
    ID = UniqueID::GetNextValue();
    Leader = nullptr;
    squad.clear();
    unlockedChars.clear();
    lockedChars.clear();
    const GameManager::GameMode mode = GameManager::Mode;
    for (const auto& record : inChars) {
        const bool leader = Leader == nullptr;
        PlayableChar* member = CreateMember(record, start, leader ? leaderControl : restControl);
        if (!member) continue;
        member->IsLeader = leader;
        if (leader) {
            Leader = member;
            if (leaderControl == ControlTypes::LocalPlayer || leaderControl == ControlTypes::RunnerPlayer ||
                leaderControl == ControlTypes::DefenseSquad) {
                if (SquadsManager* manager = SquadsManager::Instance.Get()) manager->LocalPlayer = member;
            }
            if (member->gameObject()) member->gameObject()->SetActive(true);
            unlockedChars.push_back(member);
        } else if (mode == GameManager::GameMode::Arena) {
            if (member->gameObject()) member->gameObject()->SetActive(true);
            unlockedChars.push_back(member);
        } else if (mode != GameManager::GameMode::None) {
            // Followers wait hidden until the mission unlocks them.
            if (member->gameObject()) member->gameObject()->SetActive(false);
            member->EnableVisualsAndCollision(false, true, false);
            lockedChars.push_back(member);
        }
    }
    TotalDamageDone = 0.0f;
}

void SquadController::FrameUpdate(float inDt) {
    dt = inDt;
    for (PlayableChar* member : unlockedChars) {
        if (!member->IsActive()) continue;
        bool posUpdated = false;
        bool visualUpdated = false;
        bool shadowUpdated = false;
        member->FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated);
    }
}

void SquadController::Shutdown() {
    for (PlayableChar* member : squad) member->Shutdown();
}

int32_t SquadController::GetNumAlive() const {
    int32_t alive = 0;
    for (const PlayableChar* member : unlockedChars) alive += Living(member);
    return alive;
}

int32_t SquadController::GetTotalPlayersKills() const {
    int32_t kills = 0;
    for (const PlayableChar* member : unlockedChars) kills += member ? member->NumEnemyKills : 0;
    return kills;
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
        if (distance < best) {
            best = distance;
            nearest = member;
        }
    }
    return nearest;
}

}  // namespace

PlayableChar* SquadController::GetNearestChar(engine::Vector2 position, const PlayableChar* charToIgnore) const {
    return Nearest(unlockedChars, position, [&](const PlayableChar* m) { return m != charToIgnore; });
}

PlayableChar* SquadController::GetNearestUntargetedChar(engine::Vector2 position) const {
    return Nearest(unlockedChars, position, [](const PlayableChar* m) { return !m->BeingTargeted; });
}

PlayableChar* SquadController::GetRandomChar(const PlayableChar* charToIgnore) const {
    std::vector<PlayableChar*> candidates;
    for (PlayableChar* member : unlockedChars)
        if (Living(member) && member != charToIgnore) candidates.push_back(member);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

PlayableChar* SquadController::GetCharFromColliderId(int32_t colliderId) const {
    for (PlayableChar* member : squad)
        if (member->ColliderInstanceID == colliderId) return member;
    return nullptr;
}

void SquadController::GivePercentageHealthPackToAllCharacters(float fraction) {
    for (PlayableChar* member : unlockedChars) {
        if (Living(member)) member->CurrentHealth = std::min(member->MaxHealth, member->CurrentHealth + member->MaxHealth * fraction);
    }
}

void SquadController::GiveHealthToAllCharacters(float amount) {
    for (PlayableChar* member : unlockedChars) {
        if (Living(member)) member->CurrentHealth = std::min(member->MaxHealth, member->CurrentHealth + amount);
    }
}
