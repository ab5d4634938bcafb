/*
 * Keeps an arena squad as five slots of thumbnail references, and answers roster questions for the
 * arena screens. Select is the one way in and out of a slot, and with Clear it keeps the slots,
 * the count and the slot pictures in step. Power and Ids are worked out from the slots at each
 * call, so nothing has to be updated after a tap. The static helpers hold no state and read the
 * roster from PlayerManager, giving empty or null results when there is none.
 */
#include "game/ui/ArenaSquadSlots.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/mission/CharData.h"
#include "game/ui/ArenaOrderComparer.h"
#include "game/ui/CharThumb.h"

// One pass looks for the thumbnail and remembers the first gap. No slot is filled before the pass
// ends, because the thumbnail may sit behind a gap: with A, empty, B, a tap on B must empty the
// third slot, not put B into the second as well.
bool ArenaSquadSlots::Select(CharThumb* thumb, const std::vector<engine::ObjRef<engine::Image>>& images) {
    if (!thumb) return false;
    // SquadSize is one past the last index and stands for "no empty slot found".
    std::size_t firstEmpty = SquadSize;
    for (std::size_t s = 0; s < SquadSize; ++s) {
        if (selectedCharThumbs[s].Get() == thumb) {
            // The other slots do not move up; the gap stays and is the next to be filled if no
            // earlier slot is empty.
            selectedCharThumbs[s] = nullptr;
            ShowImage(images, s, nullptr);
            --iSelectedCharacterCount;
            return true;
        }
        if (!selectedCharThumbs[s] && firstEmpty == SquadSize) firstEmpty = s;
    }
    if (firstEmpty == SquadSize) return false;
    selectedCharThumbs[firstEmpty] = thumb;
    // A thumbnail without character data still takes the slot, with its picture hidden.
    ShowImage(images, firstEmpty, thumb->CharData ? thumb->CharData->BaseData.get() : nullptr);
    ++iSelectedCharacterCount;
    return true;
}

void ArenaSquadSlots::Clear(const std::vector<engine::ObjRef<engine::Image>>& images) {
    selectedCharThumbs = {};
    iSelectedCharacterCount = 0;
    for (std::size_t s = 0; s < SquadSize; ++s) ShowImage(images, s, nullptr);
}

// Null is turned down first, as it would otherwise match any empty slot.
bool ArenaSquadSlots::Holds(const CharThumb* thumb) const {
    return thumb && std::any_of(selectedCharThumbs.begin(), selectedCharThumbs.end(),
                                [thumb](const engine::ObjRef<CharThumb>& t) { return t.Get() == thumb; });
}

std::int64_t ArenaSquadSlots::Power() const {
    std::int64_t power = 0;
    for (const auto& thumb : selectedCharThumbs)
        if (thumb && thumb->CharData) power += thumb->CharData->GetTotalDisplayPower();
    return power;
}

std::array<std::int32_t, ArenaSquadSlots::SquadSize> ArenaSquadSlots::Ids() const {
    // Starts as all zeros and keeps positions, so 7, empty, 9 gives 7, 0, 9, 0, 0.
    std::array<std::int32_t, SquadSize> ids{};
    for (std::size_t s = 0; s < SquadSize; ++s)
        if (selectedCharThumbs[s] && selectedCharThumbs[s]->CharData) ids[s] = Id(*selectedCharThumbs[s]->CharData);
    return ids;
}

std::vector<engine::ObjRef<CharThumb>> ArenaSquadSlots::BuildThumbs(
    const CharThumb* thumbTemplate, engine::Transform* container, const std::function<void(CharThumb*, bool)>& onTap) {
    std::vector<engine::ObjRef<CharThumb>> thumbs;
    if (!thumbTemplate) return thumbs;
    for (const auto& character : SortedRoster()) {
        if (!character) continue;
        CharThumb* thumb = engine::Instantiate(*thumbTemplate, container);
        if (!thumb) continue;
        // Taken from the thumbnails built so far, before this one is added. Skipped characters
        // therefore do not disturb the alternation: the first is plain, the second flipped.
        const bool flipped = thumbs.size() % 2 == 1;
        thumbs.emplace_back(thumb);
        thumb->InitTapToSelectNoHold(character, onTap, flipped);
        if (thumb->RedBadge) thumb->RedBadge->SetRedBadge(false);
    }
    return thumbs;
}

void ArenaSquadSlots::DestroyThumbs(std::vector<engine::ObjRef<CharThumb>>& thumbs) {
    for (const auto& thumb : thumbs)
        if (thumb) engine::Destroy(thumb->gameObject());
    thumbs.clear();
}

std::vector<std::shared_ptr<CharData>> ArenaSquadSlots::SortedRoster() {
    std::vector<std::shared_ptr<CharData>> sorted;
    if (PlayerManager::Instance) sorted = PlayerManager::Instance->AllChars();
    // The stable sort keeps equals in roster order, so thumbnails do not change places between
    // openings. Missing characters end up last.
    std::stable_sort(sorted.begin(), sorted.end(), ArenaOrderComparer{});
    return sorted;
}

std::shared_ptr<CharData> ArenaSquadSlots::RosterCharacter(std::int32_t id) {
    // 0 is refused because Id also returns 0 for a character without base data, which would
    // otherwise be found as a match.
    if (id == 0 || !PlayerManager::Instance) return nullptr;
    for (const auto& character : PlayerManager::Instance->AllChars())
        if (character && Id(*character) == id) return character;
    return nullptr;
}

std::shared_ptr<const CharBaseData> ArenaSquadSlots::BaseData(std::int32_t id) {
    if (id == 0 || !PlayerManager::Instance) return nullptr;
    for (const auto& base : PlayerManager::Instance->Characters.List)
        if (base && static_cast<std::int32_t>(base->ID) == id) return base;
    // A roster built without the designer list still knows its own characters.
    if (auto character = RosterCharacter(id)) return character->BaseData;
    return nullptr;
}

std::int32_t ArenaSquadSlots::Id(const CharData& character) {
    return character.BaseData ? static_cast<std::int32_t>(character.BaseData->ID) : 0;
}

void ArenaSquadSlots::ShowImage(const std::vector<engine::ObjRef<engine::Image>>& images, std::size_t index,
                                const CharBaseData* character) {
    // A screen with fewer pictures than slots is allowed; slots without one are passed over.
    if (index >= images.size() || !images[index]) return;
    engine::Image* image = images[index].Get();
    // Hiding leaves the old sprite in place, as the object is switched off.
    if (character) image->sprite = character->MainImage;
    image->gameObject()->SetActive(character != nullptr);
}
