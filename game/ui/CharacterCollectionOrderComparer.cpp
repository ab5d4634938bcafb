/*
 * Ranks two characters by lock state first, then by power or shard progress, and by display name
 * when those tie.
 */
#include "game/ui/CharacterCollectionOrderComparer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/text/Utf.h"
#include "game/mission/CharData.h"

namespace {

// Shard progress values closer than this count as equal, so the names decide.
constexpr float kProgressTolerance = 0.01f;

float Progress(const CharData& c) {
    std::int64_t current = 0;
    std::int64_t goal = 0;
    return c.GetShardProgress(current, goal);
}

int ByName(const CharData& x, const CharData& y) {
    static const std::string none;
    const std::string& a = x.BaseData ? x.BaseData->DisplayName : none;
    const std::string& b = y.BaseData ? y.BaseData->DisplayName : none;
    return engine::CompareOrdinalUtf16(a, b);
}

int HigherFirst(float x, float y) { return x > y ? -1 : (x < y ? 1 : 0); }

}  // namespace

int CharacterCollectionOrderComparer::Compare(const CharData* x, const CharData* y) {
    if (!x) return 1;
    if (!y) return -1;
    const bool xLocked = x->ServerData.locked();
    const bool yLocked = y->ServerData.locked();
    // A locked character at progress 1.0 goes ahead of any unlocked one, and at 0.8 behind all of
    // them. The next line is the mirror case, so swapping x and y flips the sign.
    if (xLocked && !yLocked) return Progress(*x) >= 1.0f ? -1 : 1;
    if (!xLocked && yLocked) return Progress(*y) >= 1.0f ? 1 : -1;
    if (xLocked) {
        const float px = Progress(*x);
        const float py = Progress(*y);
        // Progress 0.52 goes before 0.50, while 0.505 and 0.500 are within the tolerance and fall
        // through to the names.
        if (std::fabs(px - py) >= kProgressTolerance) return HigherFirst(px, py);
        return ByName(*x, *y);
    }
    const std::int32_t powerX = x->GetTotalDisplayPower();
    const std::int32_t powerY = y->GetTotalDisplayPower();
    if (powerX != powerY) return powerX > powerY ? -1 : 1;
    return ByName(*x, *y);
}
