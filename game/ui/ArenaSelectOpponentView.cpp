/*
 * Fills one opponent row and starts the attack on that opponent. Initialize keeps its own copy of
 * the server's record, and AttackOpponent later hands that copy to the battle screen and takes the
 * request's id and rank from it. How the selection stands is kept in two SessionData flags shared
 * by all rows, which is why SelectFailed and OpponentLock are static and work without a row.
 */
#include "game/ui/ArenaSelectOpponentView.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/ui/ArenaSquadSlots.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ProfileAvatar.h"

namespace {

// Neither the wait before an attack nor its price is served yet; the row shows these fixed values
// and never spends the price.
constexpr const char* kReadyInPlaceholder = "Ready in: 99m 99s";
// Used for the label and for the test that opens the button: 998 gold leaves it shut, 999 opens
// it.
constexpr std::int32_t kAttackCostPlaceholder = 999;

void SetText(const engine::ObjRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void ArenaSelectOpponentView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(OpponentNameText);
    map.Remap(ReadyInText);
    map.Remap(OpponentRank);
    map.Remap(OpponentPower);
    map.Remap(AttackButtonText);
    map.Remap(ReadyInContainer);
    map.Remap(OpponentAvatar);
    map.Remap(AttackButton);
    // Taken by reference, since remapping a copy would leave the clone's slots pointing at the
    // original's thumbnails.
    for (auto& thumb : OpponentChars) map.Remap(thumb);
}

void ArenaSelectOpponentView::Initialize(const protos::ProtoArenaOpponent& inOpponent) {
    // Copied before anything is read, so player below refers to the row's own record and stays
    // valid when the caller's list is replaced.
    opponent = inOpponent;
    const auto& player = opponent.player();
    if (OpponentAvatar) {
        OpponentAvatar->Init(player.avatar());
        OpponentAvatar->ShowLevel(true, player.level());
    }
    engine::Log::Info("Level {0}", player.level());
    SetText(OpponentNameText, player.name());
    SetText(OpponentRank, engine::Format("{0:#,0}", opponent.rank()));
    SetText(ReadyInText, kReadyInPlaceholder);
    if (ReadyInContainer) ReadyInContainer->SetActive(true);
    SetText(AttackButtonText, engine::Format("Attack\n{0}{1}", Consts::InlineGoldIcon, kAttackCostPlaceholder));
    if (AttackButton) AttackButton->Interactable = Wallet::CanSpend(protos::GOLD_CURRENCY, kAttackCostPlaceholder);

    std::int64_t power = 0;
    for (std::size_t s = 0; s < OpponentChars.size(); ++s) {
        CharThumb* thumb = OpponentChars[s].Get();
        if (!thumb) continue;
        // The slots and the record's characters may differ in number, so the index is checked
        // before the record is read. With three characters, slots 3 and 4 get no record and are
        // hidden; characters beyond the last slot are not counted.
        const bool present = s < static_cast<std::size_t>(opponent.characters_size());
        const protos::ProtoCharacter* record = present ? &opponent.characters(static_cast<int>(s)) : nullptr;
        const auto base = record ? ArenaSquadSlots::BaseData(record->type()) : nullptr;
        thumb->gameObject()->SetActive(base != nullptr);
        if (!base) continue;
        auto character = std::make_shared<CharData>(base, *record);
        // Read before the next line moves the pointer into the thumbnail and leaves it empty here.
        power += character->GetTotalDisplayPower();
        thumb->InitForOpponent(std::move(character), nullptr, false);
    }
    SetText(OpponentPower, engine::Format("{0:#,0}", power));
}

void ArenaSelectOpponentView::AttackOpponent() {
    // The battle screen opens at once instead of waiting for the server, so a refused selection
    // has to close it again in SelectFailed.
    if (MenuManager::Instance) MenuManager::Instance->OpenArenaBattleContainer(opponent);
    protos::ProtoSelectArenaOpponentRequest request;
    request.set_select(true);
    request.set_opponent_id(opponent.player().id());
    request.set_opponent_rank(opponent.rank());
    ServerWrapper::ServerCall<protos::ProtoSelectArenaOpponentResponse>(
        "arena", "selectOpponent", request, {}, [](const ServerWrapper::Error&) { SelectFailed(); }, true);
    SessionData::OpponentSelected = true;
}

// Runs when the reply arrives, by which time the row may be destroyed, so it touches shared state
// alone. The menu is closed only while OpponentSelected is still set; otherwise a late failure
// could close some other menu.
void ArenaSelectOpponentView::SelectFailed() {
    SessionData::OpponentLocked = false;
    if (SessionData::OpponentSelected && MenuManager::Instance) MenuManager::Instance->CloseMenu();
}

void ArenaSelectOpponentView::OpponentLock() { SessionData::OpponentLocked = true; }
