#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

struct CharBaseData;
class CharData;
class CharThumb;
namespace engine {
class Image;
class Transform;
}  // namespace engine

// The five squad slots of the arena's defence and attack screens, filled by tapping the screen's
// row of character thumbnails, with the slot pictures that show them. Also the roster look-ups
// every arena screen shares.
class ArenaSquadSlots {
public:
    static constexpr std::size_t SquadSize = 5;

    std::array<engine::ObjRef<CharThumb>, SquadSize> selectedCharThumbs{};
    std::int32_t iSelectedCharacterCount = 0;

    // Takes a slotted thumbnail out of its slot, or puts it into the first empty one; false (and
    // nothing changed) when it is in no slot and every slot is full.
    bool Select(CharThumb* thumb, const std::vector<engine::ObjRef<engine::Image>>& images);
    // Five empty slots with their pictures hidden.
    void Clear(const std::vector<engine::ObjRef<engine::Image>>& images);
    bool Holds(const CharThumb* thumb) const;
    // The summed display power of the slotted characters.
    std::int64_t Power() const;
    // The character ids in slot order, 0 for an empty slot.
    std::array<std::int32_t, SquadSize> Ids() const;

    // One thumbnail per roster character under `container`, in the arena order, alternate ones
    // flipped and red dots cleared, each handing its taps to `onTap`.
    static std::vector<engine::ObjRef<CharThumb>> BuildThumbs(
        const CharThumb* thumbTemplate, engine::Transform* container,
        const std::function<void(CharThumb*, bool)>& onTap);
    static void DestroyThumbs(std::vector<engine::ObjRef<CharThumb>>& thumbs);

    // The roster in the arena order; empty without a roster.
    static std::vector<std::shared_ptr<CharData>> SortedRoster();
    // The player's character of that id; null for 0 or an id the roster lacks.
    static std::shared_ptr<CharData> RosterCharacter(std::int32_t id);
    // The designer's definition of that id; null for 0 or an unknown id.
    static std::shared_ptr<const CharBaseData> BaseData(std::int32_t id);
    static std::int32_t Id(const CharData& character);
    // Shows the picture in slot `index` with `character`'s portrait, or hides it without one.
    static void ShowImage(const std::vector<engine::ObjRef<engine::Image>>& images, std::size_t index,
                          const CharBaseData* character);
};
