/*
 * Orders characters for squad selection: those that meet the current mission's requirements come
 * first, and ArenaOrderComparer decides within each group.
 */
#include "game/ui/SquadSelectOrderComparer.h"

#include <vector>

#include "game/meta/SessionData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/ui/ArenaOrderComparer.h"

namespace {

// Without a current mission the character is tested against an empty requirement list.
bool ValidForCurrentMission(const CharData& c) {
    static const std::vector<TraitRequirements> none;
    const auto& mission = SessionData::CurrentMission;
    return c.ValidForMission(mission ? mission->MissionRequirements : none);
}

}  // namespace

int SquadSelectOrderComparer::Compare(const CharData* x, const CharData* y) {
    if (!x) return 1;
    if (!y) return -1;
    const bool xValid = ValidForCurrentMission(*x);
    // A negative result places x before y.
    if (xValid != ValidForCurrentMission(*y)) return xValid ? -1 : 1;
    // Then as the arena screens sort: unlocked first, the strongest, names between equals.
    return ArenaOrderComparer::Compare(x, y);
}
