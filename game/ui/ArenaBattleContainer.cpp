/*
 * Sets up the screen before an arena fight and keeps the player's attack squad in the local
 * preferences. Initialize builds the thumbnails, shows both sides and then has LoadSquad select
 * the stored characters through their thumbnails. Each selection reaches SelectCharacter by the
 * callback given to the thumbnails, which updates the slots, the battle button and the power text
 * together. SaveSquad writes the slots back under the keys LoadSquad reads, and Close drops the
 * thumbnails and releases an opponent held on the server.
 */
#include "game/ui/ArenaBattleContainer.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/ui/ArenaMainContainer.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "game/ui/ProfileAvatar.h"

namespace {

// The opponent's power is not served yet: each shown character adds a random stand-in below this.
constexpr std::int32_t kPlaceholderPowerLimit = 9999;

std::string SquadKey(std::size_t slot) { return ArenaMainContainer::ArenaSquadString + std::to_string(slot); }

void SetText(const engine::ObjRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void ArenaBattleContainer::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    for (auto& image : PlayerCharacterImages) map.Remap(image);
    for (auto& image : OpponentCharacterImages) map.Remap(image);
    map.Remap(BattleButton);
    map.Remap(CharThumbContainer);
    map.Remap(PlayerAvatar);
    map.Remap(OpponentAvatar);
    map.Remap(PlayerNameText);
    map.Remap(PlayerPowerText);
    map.Remap(OpponentNameText);
    map.Remap(OpponentPowerText);
    map.Remap(WarningText);
    map.Remap(ThumbTemplate);
}

void ArenaBattleContainer::Initialize(const protos::ProtoArenaOpponent& inOpponent) {
    opponent = inOpponent;
    ArenaSquadSlots::DestroyThumbs(charThumbs);
    // The callback goes through a reference it tests on each call instead of using this directly,
    // so a call without a screen behind it does nothing.
    const engine::ObjRef<ArenaBattleContainer> self(this);
    charThumbs = ArenaSquadSlots::BuildThumbs(ThumbTemplate.Get(), CharThumbContainer.Get(),
                                              [self](CharThumb* thumb, bool fromLoad) {
                                                  if (self) self->SelectCharacter(thumb, fromLoad);
                                              });
    ShowOpponent();
    // Must come before LoadSquad, which checks what the slots already hold and expects to start
    // from none.
    slots.Clear(PlayerCharacterImages);
    ShowPlayer();
    LoadSquad();
}

// An opponent with fewer characters than slots, or with ids this game does not know, shows those
// slots empty.
void ArenaBattleContainer::ShowOpponent() {
    std::int64_t power = 0;
    for (std::size_t s = 0; s < OpponentCharacterImages.size(); ++s) {
        const bool present = s < static_cast<std::size_t>(opponent.characters_size());
        const std::int32_t id = present ? opponent.characters(static_cast<int>(s)).type() : 0;
        const auto base = ArenaSquadSlots::BaseData(id);
        ArenaSquadSlots::ShowImage(OpponentCharacterImages, s, base.get());
        // The sum is drawn anew on each call, so the same opponent can show another power the next
        // time. Slots without base data add nothing.
        if (base) power += engine::Random::Range(0, kPlaceholderPowerLimit);
    }
    SetText(OpponentPowerText, engine::Format("{0:#,0}", power));
    SetText(OpponentNameText, opponent.has_player() ? opponent.player().name() : std::string());
    if (OpponentAvatar) {
        // Reading player() is valid even when the opponent has none: protobuf then returns its
        // default instance.
        OpponentAvatar->Init(opponent.player().avatar());
        OpponentAvatar->ShowLevel(true, opponent.player().level());
    }
}

void ArenaBattleContainer::ShowPlayer() {
    const auto& player = SessionData::ServerPlayerData;
    SetText(PlayerNameText, player ? player->name() : std::string());
    if (PlayerAvatar) {
        PlayerAvatar->Init(player ? player->avatar() : 0);
        PlayerAvatar->ShowLevel(true, player ? player->level() : 0);
    }
}

void ArenaBattleContainer::LoadSquad() {
    // The first key alone tells whether a squad is stored, because SaveSquad numbers the filled
    // slots from 0 without gaps.
    if (!engine::Prefs::HasKey(SquadKey(0))) {
        for (std::size_t i = 0; i < charThumbs.size() && i < ArenaSquadSlots::SquadSize; ++i)
            if (charThumbs[i]) charThumbs[i]->SelectCharacter(true);
        return;
    }
    for (std::size_t s = 0; s < ArenaSquadSlots::SquadSize; ++s) {
        // A missing key counts as 0, the id of an empty slot, which the search below never
        // matches.
        const std::int32_t id = engine::Prefs::HasKey(SquadKey(s)) ? engine::Prefs::GetInt(SquadKey(s)) : 0;
        CharThumb* found = nullptr;
        for (const auto& thumb : charThumbs)
            if (thumb && thumb->CharData && id != 0 && ArenaSquadSlots::Id(*thumb->CharData) == id) found = thumb.Get();
        // The thumbnail's own test leaves a locked character out; one stored twice is taken once.
        if (found && !slots.Holds(found)) found->SelectCharacter(true);
    }
}

void ArenaBattleContainer::SelectCharacter(CharThumb* thumb, bool FromLoadSquad) {
    // When the slots turn the thumbnail down, the button, the power text and the thumbnail's mark
    // all stay as they were.
    if (!slots.Select(thumb, PlayerCharacterImages)) return;
    if (BattleButton) BattleButton->Interactable = slots.iSelectedCharacterCount > 0;
    SetText(PlayerPowerText, std::to_string(slots.Power()));
    thumb->ShowSelected(FromLoadSquad);
}

void ArenaBattleContainer::BattleButtonClicked() { SaveSquad(); }

void ArenaBattleContainer::SaveSquad() {
    std::size_t n = 0;
    // All keys go first, since a smaller squad writes fewer of them. Slots holding 7, 0, 9, 0, 4
    // are stored as 7, 9, 4 under numbers 0 to 2; without the deletion, numbers 3 and 4 would keep
    // ids of an earlier squad. With no slot filled no key remains, and the next LoadSquad falls
    // back to the first thumbnails.
    for (std::size_t s = 0; s < ArenaSquadSlots::SquadSize; ++s) engine::Prefs::DeleteKey(SquadKey(s));
    for (const std::int32_t id : slots.Ids())
        if (id != 0) engine::Prefs::SetInt(SquadKey(n++), id);
    engine::Prefs::Save();
}

void ArenaBattleContainer::Close() {
    ArenaSquadSlots::DestroyThumbs(charThumbs);
    slots.Clear(PlayerCharacterImages);
    SessionData::OpponentSelected = false;
    if (SessionData::OpponentLocked) {
        protos::ProtoSelectArenaOpponentRequest release;
        release.set_select(false);
        release.set_opponent_id(opponent.player().id());
        // Both reply handlers are left empty: closing neither waits for the answer nor acts on it.
        ServerWrapper::ServerCall<protos::ProtoSelectArenaOpponentResponse>("arena", "selectOpponent", release, {}, {},
                                                                            true);
    }
    MenuBase::Close();
}
