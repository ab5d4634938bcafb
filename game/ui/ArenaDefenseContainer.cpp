/*
 * Lets the player arrange the defence squad and stores it in the shared arena record. Initialize
 * rebuilds the thumbnails, empties the slots and replays the stored defence through the
 * thumbnails, so loading and tapping both end in SelectCharacter. The set button turns the slots
 * into a request for SendDefense, a static method that other screens can use without opening this
 * one.
 */
#include "game/ui/ArenaDefenseContainer.h"

#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "protobuf/arena.pb.h"

void ArenaDefenseContainer::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(PowerText);
    map.Remap(WarningText);
    for (auto& image : CharacterImages) map.Remap(image);
    map.Remap(SetDefenseButton);
    map.Remap(CharThumbContainer);
    map.Remap(ThumbTemplate);
}

void ArenaDefenseContainer::Initialize() {
    if (WarningText) WarningText->SetText("");
    if (SetDefenseButton) SetDefenseButton->Interactable = true;
    // A screen set up again without closing would otherwise show two rows.
    ArenaSquadSlots::DestroyThumbs(charThumbs);
    const engine::ObjRef<ArenaDefenseContainer> self(this);
    charThumbs = ArenaSquadSlots::BuildThumbs(ThumbTemplate.Get(), CharThumbContainer.Get(),
                                              [self](CharThumb* thumb, bool fromLoad) {
                                                  if (self) self->SelectCharacter(thumb, fromLoad);
                                              });
    // The slots have to be empty before LoadSquad, whose duplicate check asks them what they hold.
    slots.Clear(CharacterImages);
    LoadSquad();
}

void ArenaDefenseContainer::LoadSquad() {
    if (!App::ArenaData) return;
    // A stored 12, 0, 12, 30 selects 12, skips the empty slot and the second 12, then selects 30.
    // Selections fill the first empty slot, so gaps close up: 12 and 30 land side by side if both
    // can be selected.
    for (const std::int32_t id : App::ArenaData->defense()) {
        if (id == 0) continue;
        for (const auto& thumb : charThumbs) {
            if (!thumb || !thumb->CharData || ArenaSquadSlots::Id(*thumb->CharData) != id) continue;
            // A stored id twice over would otherwise take the character out again.
            if (!slots.Holds(thumb.Get())) thumb->SelectCharacter(true);
            break;
        }
    }
}

void ArenaDefenseContainer::SelectCharacter(CharThumb* thumb, bool FromLoadSquad) {
    if (!slots.Select(thumb, CharacterImages)) return;
    // Taking the last character out switches the button off, so a squad cannot be emptied by taps
    // and then sent.
    if (SetDefenseButton) SetDefenseButton->Interactable = slots.iSelectedCharacterCount > 0;
    if (PowerText) PowerText->SetText(std::to_string(slots.Power()));
    thumb->ShowSelected(FromLoadSquad);
}

void ArenaDefenseContainer::SetDefenseButtonClicked() {
    protos::ProtoUpdateArenaDefenseRequest request;
    // The ids are copied into the request before the menu closes, because Close empties the slots.
    for (const std::int32_t id : slots.Ids()) request.add_squad(id);
    SendDefense(request);
    if (MenuManager::Instance) MenuManager::Instance->CloseMenu();
}

void ArenaDefenseContainer::Close() {
    ArenaSquadSlots::DestroyThumbs(charThumbs);
    slots.Clear(CharacterImages);
    MenuBase::Close();
}

void ArenaDefenseContainer::SendDefense(const protos::ProtoUpdateArenaDefenseRequest& request) {
    ServerWrapper::ServerCall<protos::ProtoUpdateArenaDefenseResponse>("arena", "updateDefense", request, {},
                                                                       ServerWrapper::GenericRestartFailure);
    // The record is copied and the pointer swapped instead of changing it in place, so a holder of
    // the old pointer keeps a consistent record. The copy carries the other arena fields over;
    // only the defence is replaced. Without a record a new one is started.
    auto arena = App::ArenaData ? std::make_shared<protos::ProtoPlayerArena>(*App::ArenaData)
                                : std::make_shared<protos::ProtoPlayerArena>();
    *arena->mutable_defense() = request.squad();
    App::ArenaData = std::move(arena);
}
