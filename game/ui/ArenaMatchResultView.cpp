/*
 * Fills one match result row with fixed texts and numbers, and with opponents drawn at random from
 * the player's own roster. Initialize does all of this without a server call, and each designer
 * reference is tested first, so a row with parts left out still works.
 */
#include "game/ui/ArenaMatchResultView.h"

#include <cstdint>
#include <memory>

#include "engine/core/CloneMap.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerManager.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CharThumb.h"
#include "game/ui/ProfileAvatar.h"

namespace {

constexpr std::int32_t kPlaceholderAvatar = 1;
constexpr std::int32_t kPlaceholderLevel = 99;
constexpr std::int32_t kPlaceholderRank = 9999;

}  // namespace

void ArenaMatchResultView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(WhoAttackedText);
    map.Remap(OpponentNameText);
    map.Remap(WinLoseText);
    map.Remap(OpponentRank);
    map.Remap(PostMatchRankText);
    map.Remap(WinLoseImage);
    map.Remap(OpponentAvatar);
    for (auto& thumb : OpponentChars) map.Remap(thumb);
}

void ArenaMatchResultView::Initialize() {
    if (OpponentAvatar) {
        OpponentAvatar->Init(kPlaceholderAvatar);
        OpponentAvatar->ShowLevel(true, kPlaceholderLevel);
    }
    if (OpponentNameText) OpponentNameText->SetText("OpponentName");
    if (OpponentRank) OpponentRank->SetText(engine::Format("{0:#,0}", kPlaceholderRank));
    if (WhoAttackedText) WhoAttackedText->SetText("");
    if (PostMatchRankText) PostMatchRankText->SetText(engine::Format("Post Match\nRank {0:#,0}", kPlaceholderRank));
    if (WinLoseText) WinLoseText->SetText("You Won");
    if (WinLoseImage) WinLoseImage->color = WinColor;
    const auto* roster = PlayerManager::Instance.Get();
    // A missing player manager and an empty roster both give 0, so one test covers them below.
    const auto count = roster ? static_cast<std::int32_t>(roster->AllChars().size()) : 0;
    for (const auto& thumb : OpponentChars) {
        if (!thumb) continue;
        // With nobody to draw from, the thumbnail is hidden; going on would index an empty list.
        if (count == 0) {
            thumb->gameObject()->SetActive(false);
            continue;
        }
        // The index has to stay below count. Each thumbnail draws for itself, so one character can
        // appear twice in a row.
        const auto& character = roster->AllChars()[static_cast<std::size_t>(engine::Random::Range(0, count))];
        thumb->InitForOpponent(character, nullptr, false);
    }
}

void ArenaMatchResultView::DetailButtonClicked() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnArenaDamageModal();
}
