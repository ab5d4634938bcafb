/*
 * Orders two characters by the first test that tells them apart.
 */
#include "game/ui/NeededByComparer.h"

#include <cstdint>
#include <string>

#include "engine/text/Utf.h"
#include "game/mission/CharData.h"

int NeededByComparer::Compare(const CharData* x, const CharData* y) {
    // Two missing characters are equal, so the order stays a strict one for sorting.
    if (!x || !y) return (!x) - (!y);
    const bool xLocked = x->ServerData.locked();
    const bool yLocked = y->ServerData.locked();
    // An unlocked character with power 100 still comes before a locked one with 900.
    if (xLocked != yLocked) return xLocked ? 1 : -1;
    const std::int32_t xPower = x->GetTotalDisplayPower();
    const std::int32_t yPower = y->GetTotalDisplayPower();
    // Comparing instead of subtracting cannot overflow; 900 against 700 gives -1.
    if (xPower != yPower) return xPower > yPower ? -1 : 1;
    static const std::string none;
    return engine::CompareOrdinalUtf16(x->BaseData ? x->BaseData->DisplayName : none,
                                       y->BaseData ? y->BaseData->DisplayName : none);
}
