#include "game/ui/SquadSelectOrderComparer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/Utf.h"
#include "game/meta/SessionData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"

namespace {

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
    if (xValid != ValidForCurrentMission(*y)) return xValid ? -1 : 1;
    const bool xLocked = x->ServerData.locked();
    if (xLocked != y->ServerData.locked()) return xLocked ? 1 : -1;
    const std::int32_t powerX = x->GetTotalDisplayPower();
    const std::int32_t powerY = y->GetTotalDisplayPower();
    if (powerX != powerY) return powerX > powerY ? -1 : 1;
    static const std::string none;
    return engine::CompareOrdinalUtf16(x->BaseData ? x->BaseData->DisplayName : none,
                                       y->BaseData ? y->BaseData->DisplayName : none);
}
