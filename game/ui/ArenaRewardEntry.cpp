/*
 * Paints the row's images in the colour set that belongs to a rank, and re-points the row's
 * references at the clone's own parts when it is copied.
 */
#include "game/ui/ArenaRewardEntry.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ArenaRewardEntry::RemapReferences(const engine::CloneMap& map) {
    map.Remap(RankRangeText);
    map.Remap(Background);
    map.Remap(GreyOverlay);
    map.Remap(Border);
}

void ArenaRewardEntry::SetColors(std::int32_t rank) {
    // Ranks match exactly, so 4, 0 and negative ranks take the generic set.
    const GroupInfo& colors = rank == 1   ? FirstGroupInfo
                              : rank == 2 ? SecondGroupInfo
                              : rank == 3 ? ThirdGroupInfo
                                          : GenericGroupInfo;
    if (Background) Background->color = colors.Background;
    if (GreyOverlay) GreyOverlay->color = colors.GreyOverlay;
    if (Border) Border->color = colors.Border;
}
