/*
 * Prepares a gate half's carrier hash and looks up relative stat changes.
 */
#include "game/mission/GateSetupData.h"

#include "engine/log/Log.h"

void GateSetupData::GateData::Init() {
    if (!DestructibleObjectID.empty()) {
        DestructibleHash = Hash32::Compute(DestructibleObjectID);
    } else if (NewCharacterWeight > 0.0f) {
        engine::Log::Error("Gate setup data has a weighted chance for a new character, but no destructible object ID");
    }
}

float GateSetupData::GateData::ConvertPctEnumToFloat(PercentageEnums value) {
    // A negative value becomes a huge unsigned one, so one comparison rejects both ends.
    const auto index = static_cast<std::size_t>(value);
    return index < NumPercentages ? PctMapper[index] : 0.0f;
}
