/*
 * Runs the arena's main screen from two sources: the rank comes from a server reply, the defence
 * squad from the shared arena record. Initialize sends the request and can show the squad at once,
 * while ArenaOpenCallback fills in the rank, opens the battle button and shows the squad again.
 * LoadSquad chooses between empty slots, the stored defence and a newly made default squad. The
 * click handlers only pass the player on to other menus.
 */
#include "game/ui/ArenaMainContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/ui/ArenaDefenseContainer.h"
#include "game/ui/ArenaSquadSlots.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "protobuf/arena.pb.h"
#include "protobuf/common.pb.h"

namespace {

// The payout timer is not served yet; the screen shows this fixed time.
constexpr const char* kPayoutPlaceholder = "99h 99m";
// The number of unseen match results is not served yet either.
constexpr const char* kMatchResultsPlaceholder = "9";

// "RRGGBBAA", each channel rounded from [0, 1] to a byte.
std::string HexRGBA(const engine::Color& c) {
    // Clamping first keeps each channel within two hex digits: 0.5 becomes 127.5, rounds to 128
    // and prints as 80, while 1.7 counts as 1 and prints as FF.
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

template <class T>
void SetShown(const engine::ObjRef<T>& item, bool shown) {
    if (item) item->gameObject()->SetActive(shown);
}

void SetText(const engine::ObjRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Runs the action only while there is a menu manager; otherwise a click does nothing.
template <class Open>
void WithMenu(Open open) {
    if (MenuManager::Instance) open(*MenuManager::Instance);
}

}  // namespace

void ArenaMainContainer::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(PayoutInText);
    map.Remap(PlayerRankText);
    map.Remap(WarningLabelText);
    map.Remap(MatchResultsRedBadgeText);
    map.Remap(BattleButton);
    for (auto& image : CharacterImages) map.Remap(image);
}

void ArenaMainContainer::Initialize() {
    // The reply may come when the screen is gone, so the handler tests this reference before using
    // it.
    const engine::ObjRef<ArenaMainContainer> self(this);
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "arena", "getArenaData", nullptr,
        [self](const protos::ProtoGeneric& reply) {
            if (self) self->ArenaOpenCallback(reply);
        },
        ServerWrapper::GenericRestartFailure);
    SetShown(PayoutInText, false);
    SetShown(PlayerRankText, false);
    if (BattleButton) BattleButton->Interactable = false;
    // Shows the known defence without waiting for the reply, which will load it once more.
    if (App::ArenaData) LoadSquad();
}

void ArenaMainContainer::ReOpen() {
    MenuBase::ReOpen();
    // The defence screen may have replaced the stored squad in the meantime. The rank is not asked
    // for again here.
    LoadSquad();
}

void ArenaMainContainer::ArenaOpenCallback(const protos::ProtoGeneric& reply) {
    const std::int32_t rank = reply.int32_val();
    SetText(PayoutInText, "<color=#" + HexRGBA(PayoutTextColor) + ">Payout In: </color><color=white>" +
                              kPayoutPlaceholder + "</color>");
    SetText(PlayerRankText, engine::Format("{0:#,0}", rank));
    SetShown(PayoutInText, true);
    SetShown(PlayerRankText, true);
    SetText(WarningLabelText, "");
    // Rank 1 has nobody above it to challenge; a rank of 0 or less keeps the button off as well.
    if (BattleButton) BattleButton->Interactable = rank > 1;
    SetText(MatchResultsRedBadgeText, kMatchResultsPlaceholder);
    SetShown(MatchResultsRedBadgeText, true);
    LoadSquad();
}

// Without the start-up's arena record there is no defence to show, nor one to replace.
void ArenaMainContainer::LoadSquad() {
    if (!App::ArenaData) {
        for (std::size_t s = 0; s < ArenaSquadSlots::SquadSize; ++s)
            ArenaSquadSlots::ShowImage(CharacterImages, s, nullptr);
        return;
    }
    // Empty means no entries at all. A defence stored as five zeros is not empty and shows as five
    // empty slots.
    if (App::ArenaData->defense().empty()) {
        MakeDefaultSquad();
        return;
    }
    const auto& defense = App::ArenaData->defense();
    for (std::size_t s = 0; s < ArenaSquadSlots::SquadSize; ++s) {
        std::shared_ptr<CharData> character;
        // A stored defence may have fewer entries than there are slots; the remaining ones stay
        // without a character.
        if (s < static_cast<std::size_t>(defense.size()))
            character = ArenaSquadSlots::RosterCharacter(defense[static_cast<int>(s)]);
        // A locked character is shown as an empty slot, but its id stays in the stored defence.
        const bool shown = character && !character->ServerData.locked();
        ArenaSquadSlots::ShowImage(CharacterImages, s, shown ? character->BaseData.get() : nullptr);
    }
}

void ArenaMainContainer::MakeDefaultSquad() {
    const auto sorted = ArenaSquadSlots::SortedRoster();
    protos::ProtoUpdateArenaDefenseRequest request;
    // Each slot adds an entry, filled or not: with three unlocked characters the request holds
    // their ids followed by 0, 0. Positions therefore match the slots on screen.
    for (std::size_t s = 0; s < ArenaSquadSlots::SquadSize; ++s) {
        const CharData* character = s < sorted.size() ? sorted[s].get() : nullptr;
        const bool filled = character && !character->ServerData.locked();
        ArenaSquadSlots::ShowImage(CharacterImages, s, filled ? character->BaseData.get() : nullptr);
        request.add_squad(filled ? ArenaSquadSlots::Id(*character) : 0);
    }
    // SendDefense also puts these five entries into the arena record at once. The next LoadSquad
    // then finds a defence that is not empty and shows it, instead of making and sending a default
    // squad again.
    ArenaDefenseContainer::SendDefense(request);
}

void ArenaMainContainer::LeaderboardClicked() {
    WithMenu([](MenuManager& menu) { menu.OpenLeaderboardMenu(); });
}
void ArenaMainContainer::RewardsClicked() {
    WithMenu([](MenuManager& menu) { menu.OpenArenaRewardsContainer(); });
}
void ArenaMainContainer::StoreClicked() {
    WithMenu([](MenuManager& menu) { menu.OpenStoreMenu(); });
}
void ArenaMainContainer::SetDefenseClicked() {
    WithMenu([](MenuManager& menu) { menu.OpenArenaDefenseContainer(); });
}
void ArenaMainContainer::MatchResultsClicked() {
    WithMenu([](MenuManager& menu) { menu.OpenArenaMatchResultsContainer(); });
}
void ArenaMainContainer::BattleClicked() {
    WithMenu([](MenuManager& menu) { menu.OpenArenaSelectOpponentContainer(); });
}
