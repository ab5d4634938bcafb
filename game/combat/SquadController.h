#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/combat/PlayableChar.h"

class CharData;

// A squad of the running mission: up to five members, the leader first.
class SquadController {
public:
    using ControlTypes = PlayableChar::ControlTypes;

    // Creates the members from their records' mission templates at `start`: the leader driven by
    // `leaderControl` and taking part at once, the others by `restControl`, taking part at once
    // only in the arena (elsewhere they wait hidden until the mission unlocks them).
    void CreateSquad(const std::vector<std::shared_ptr<CharData>>& inChars, const std::string& inName,
                     engine::Vector2 start, ControlTypes leaderControl, ControlTypes restControl);

    void FrameUpdate(float inDt);
    void LateFrameUpdate() {}
    // Shuts every member down in squad order.
    void Shutdown();
    // Nobody takes part any more.
    void ClearUnlockedChars() { unlockedChars.clear(); }

    // Members taking part that are alive.
    int32_t GetNumAlive() const;
    // The enemies killed by the members taking part.
    int32_t GetTotalPlayersKills() const;
    // The living member taking part nearest to `position`, other than `charToIgnore`, or null.
    PlayableChar* GetNearestChar(engine::Vector2 position, const PlayableChar* charToIgnore) const;
    // The same among the members no opponent has picked yet.
    PlayableChar* GetNearestUntargetedChar(engine::Vector2 position) const;
    // A living member taking part, other than `charToIgnore`, drawn with the engine's generator.
    PlayableChar* GetRandomChar(const PlayableChar* charToIgnore) const;
    // The member whose collider has that instance id, or null.
    PlayableChar* GetCharFromColliderId(int32_t colliderId) const;

    const std::vector<PlayableChar*>& GetSquad() const { return squad; }
    const std::vector<PlayableChar*>& GetAllUnlockedChars() const { return unlockedChars; }

    // The squad's display name and identity.
    std::string Name;
    uint32_t ID = 0;
    PlayableChar* Leader = nullptr;
    // Every member in creation order, the leader first.
    std::vector<PlayableChar*> squad;
    // The members taking part now.
    std::vector<PlayableChar*> unlockedChars;
    // The members who have not joined yet; a draft pick of their weapon brings them in.
    std::vector<PlayableChar*> lockedChars;
    const std::vector<PlayableChar*>& GetLockedChars() const { return lockedChars; }

    // Damage the local squad has done in the running mission.
    static float TotalDamageDone;

    // Heals every living member by `fraction` of its maximum health, or by `amount`, up to the
    // maximum.
    void GivePercentageHealthPackToAllCharacters(float fraction);
    void GiveHealthToAllCharacters(float amount);

    // The squad's experience and its level in the running mission.
    int32_t CurXP = 0;
    int32_t XPLevel = 0;

private:
    PlayableChar* CreateMember(const std::shared_ptr<CharData>& record, engine::Vector2 start, ControlTypes control);

    float dt = 0.0f;
};
