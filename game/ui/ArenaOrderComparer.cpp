/*
 * Orders characters for the arena: missing ones last, locked ones after unlocked, then higher
 * power first, then by name.
 */
#include "game/ui/ArenaOrderComparer.h"

#include <cstdint>
#include <string>

#include "engine/text/Utf.h"
#include "game/mission/CharData.h"

int ArenaOrderComparer::Compare(const CharData* x, const CharData* y) {
    if (!x && !y) return 0;
    if (!x) return 1;
    if (!y) return -1;
    const bool xLocked = x->ServerData.locked();
    // Lock state outranks power: an unlocked character of power 10 comes before a locked one of
    // 900.
    if (xLocked != y->ServerData.locked()) return xLocked ? 1 : -1;
    const std::int32_t powerX = x->GetTotalDisplayPower();
    const std::int32_t powerY = y->GetTotalDisplayPower();
    if (powerX != powerY) return powerX > powerY ? -1 : 1;
    // Stands in for the name when base data is missing.
    static const std::string none;
    return engine::CompareOrdinalUtf16(x->BaseData ? x->BaseData->DisplayName : none,
                                       y->BaseData ? y->BaseData->DisplayName : none);
}
