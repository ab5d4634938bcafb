/*
 * Shows the arena's opponents from a list held in SessionData, which outlives the screen.
 * Initialize draws that list while it is fresh and otherwise asks the server, whose reply GotData
 * stores before DisplayData draws it. A paid refresh runs from the button through the confirm
 * modal to ConfirmRefresh, which marks the held list expired and goes back into Initialize. The
 * price index is static, so reopening the screen does not bring the first price back.
 */
#include "game/ui/ArenaSelectOpponentContainer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/ArenaConfig.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/ArenaMainContainer.h"
#include "game/ui/ArenaSelectOpponentView.h"
#include "game/ui/ArenaSquadSlots.h"
#include "game/ui/CharacterCollectionOrderComparer.h"
#include "game/ui/DKButton.h"
#include "protobuf/arena.pb.h"

namespace {

// The preference key of a zero-based squad slot: five slots give the shared prefix followed by 0
// to 4.
std::string SquadKey(std::size_t slot) { return ArenaMainContainer::ArenaSquadString + std::to_string(slot); }

std::string GemCost(std::int32_t cost) { return engine::Format("{0} {1}", Consts::InlineGemIcon, cost); }

// The opponent records this screen can show: a row needs the opponent's player record, whose id
// the attack sends.
bool Showable(const protos::ProtoArenaOpponent& opponent) { return opponent.has_player(); }

void StoreList(const protos::ProtoGetArenaMatchesResponse& reply) {
    SessionData::ProtoArenaOpponents = std::make_shared<protos::ProtoGetArenaMatchesResponse>(reply);
    // The sum is made in 64 bits and capped before it goes into the 32-bit expiry, since a plain
    // narrowing could turn a late time into a negative one that counts as stale. A list stored at
    // second 1000 expires at 1900.
    const std::int64_t expires = StaticUtils::UTCNow() + ArenaSelectOpponentContainer::ListLifetimeSeconds;
    SessionData::ArenaExpires =
        static_cast<std::int32_t>(std::min<std::int64_t>(expires, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ArenaSelectOpponentContainer::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(OpponentViewContainer);
    map.Remap(PowerText);
    map.Remap(RefreshCostText);
    map.Remap(RefreshButton);
    map.Remap(SelectOpponentTemplate);
}

// The refresh is shut before the list shows, so a held list shown at once opens it again.
void ArenaSelectOpponentContainer::Initialize() {
    DestroyViews();
    if (RefreshButton) RefreshButton->Interactable = false;
    if (RefreshCostText) RefreshCostText->SetText("");
    // An expiry of -1 means no usable list, which is also how ConfirmRefresh forces a new request.
    // A list whose expiry equals the current second still counts as fresh.
    const bool stale = SessionData::ArenaExpires == -1 || SessionData::ArenaExpires < StaticUtils::UTCNow();
    if (stale || !SessionData::ProtoArenaOpponents) {
        // The reply may come after the screen is destroyed, so the callback holds a checked
        // reference instead of a bare this.
        const engine::ObjRef<ArenaSelectOpponentContainer> self(this);
        ServerWrapper::ServerCall<protos::ProtoGetArenaMatchesResponse>(
            "arena", "getMatches", protos::ProtoGetArenaMatchesRequest(),
            [self](const protos::ProtoGetArenaMatchesResponse& reply) {
                // The list is kept for the next opening even when the screen is gone.
                if (self)
                    self->GotData(reply);
                else
                    StoreList(reply);
            },
            ServerWrapper::GenericRestartFailure);
    } else {
        DisplayData();
    }
}

void ArenaSelectOpponentContainer::GotData(const protos::ProtoGetArenaMatchesResponse& reply) {
    // Stored first, because DisplayData reads the list from SessionData and is not handed the
    // reply.
    StoreList(reply);
    DisplayData();
}

void ArenaSelectOpponentContainer::DisplayData() {
    // Rows are dropped here as well as in Initialize, because GotData and a failed purchase also
    // lead here and would otherwise add a second set below the first.
    DestroyViews();
    if (SessionData::ProtoArenaOpponents && SelectOpponentTemplate) {
        for (const auto& opponent : SessionData::ProtoArenaOpponents->opponents()) {
            if (!Showable(opponent)) continue;
            auto* view = engine::Instantiate(*SelectOpponentTemplate, OpponentViewContainer.Get());
            if (!view) continue;
            // Switched on explicitly, so a row shows even when its template is kept inactive.
            view->gameObject()->SetActive(true);
            view->Initialize(opponent);
            opponentViews.emplace_back(view);
        }
    }
    if (PowerText) PowerText->SetText(engine::Format("{0:#,0}", GetSquadPower()));
    const std::int32_t cost = RefreshCost();
    if (RefreshButton) RefreshButton->Interactable = Wallet::CanSpend(protos::GEM_CURRENCY, cost);
    if (RefreshCostText) RefreshCostText->SetText(cost < 1 ? "Free" : GemCost(cost));
}

// The price in the question is for display; ConfirmRefresh works out the price again when the
// player agrees.
void ArenaSelectOpponentContainer::RefreshButtonClicked() {
    if (!ModalManager::Instance) return;
    const std::int32_t cost = RefreshCost();
    const engine::ObjRef<ArenaSelectOpponentContainer> self(this);
    ModalManager::Instance->SpawnGenericConfirmModal(
        "Confirm", "Would you like to to refresh the opponents?",
        cost < 1 ? std::string("Free") : engine::Format("Buy\n{0} {1}", Consts::InlineGemIcon, cost), "Cancel",
        [self] {
            if (self) self->ConfirmRefresh();
        },
        {}, false);
}

// Gems spent elsewhere while the question was open leave the list as it was, unpaid.
void ArenaSelectOpponentContainer::ConfirmRefresh() {
    const std::int32_t cost = RefreshCost();
    // Closed before the payment is tried, so the question goes away whether or not the gems are
    // there.
    if (ModalManager::Instance) ModalManager::Instance->CloseLastModal(false);
    if (!Wallet::Spend(protos::GEM_CURRENCY, cost, false, "Buying Arena Opponent Refresh")) {
        engine::Log::Warning("The opponent refresh was not bought: {0} gems are not there", cost);
        DisplayData();
        return;
    }
    // Must come before Initialize, which would otherwise find the held list still fresh and show
    // the same opponents again.
    SessionData::ArenaExpires = -1;
    // The conditional yields a temporary vector, a copy when there is a config, and the reference
    // keeps it alive to the end of the function.
    const auto& costs = App::ArenaConfig ? App::ArenaConfig->OpponentRefreshCost : std::vector<std::int32_t>{};
    // The index stops at the last price: with three prices it goes 0, 1, 2 and stays at 2. The
    // size is made signed before 1 is taken off, so an empty list gives -1 and the index stays put
    // instead of being compared with a huge unsigned number.
    if (tempRefreshIndex < static_cast<std::int32_t>(costs.size()) - 1) ++tempRefreshIndex;
    Initialize();
}

// Without a config or prices the refresh costs 0, which the screen shows as free. The clamp keeps
// the lookup inside the list even if the index, a public static, is out of range: index 5 with
// three prices reads the last one.
std::int32_t ArenaSelectOpponentContainer::RefreshCost() {
    if (!App::ArenaConfig || App::ArenaConfig->OpponentRefreshCost.empty()) return 0;
    const auto& costs = App::ArenaConfig->OpponentRefreshCost;
    const auto index = static_cast<std::size_t>(std::clamp<std::int32_t>(tempRefreshIndex, 0,
                                                                          static_cast<std::int32_t>(costs.size()) - 1));
    return costs[index];
}

std::int64_t ArenaSelectOpponentContainer::GetSquadPower() {
    std::int64_t power = 0;
    // The key of slot 0 alone decides whether a squad counts as stored. Once it exists the result
    // comes from the stored slots, even if that makes the sum 0.
    if (engine::Prefs::HasKey(SquadKey(0))) {
        for (std::size_t s = 0; s < ArenaSquadSlots::SquadSize; ++s) {
            if (!engine::Prefs::HasKey(SquadKey(s))) continue;
            // A stored 0 or the id of a character the roster lacks gives null here and adds
            // nothing.
            if (auto character = ArenaSquadSlots::RosterCharacter(engine::Prefs::GetInt(SquadKey(s))))
                power += character->GetTotalDisplayPower();
        }
        return power;
    }
    std::vector<std::shared_ptr<CharData>> sorted;
    if (PlayerManager::Instance) sorted = PlayerManager::Instance->AllChars();
    std::stable_sort(sorted.begin(), sorted.end(), CharacterCollectionOrderComparer{});
    // Without a stored squad, up to five characters from the front of the collection order count.
    // The walk stops at the first missing or locked one instead of skipping it, so powers of 300
    // and 200 followed by a locked character give 500.
    for (std::size_t i = 0; i < sorted.size() && i < ArenaSquadSlots::SquadSize; ++i) {
        if (!sorted[i] || sorted[i]->ServerData.locked()) break;
        power += sorted[i]->GetTotalDisplayPower();
    }
    return power;
}

// A row may already be gone together with its parent, so each reference is tested before its
// object is destroyed.
void ArenaSelectOpponentContainer::DestroyViews() {
    for (const auto& view : opponentViews)
        if (view) engine::Destroy(view->gameObject());
    opponentViews.clear();
}
