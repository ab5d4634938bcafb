/*
 * Copies what the player types from the on-screen keyboard into the name field, frame by frame,
 * and sends the field's text to the server on save. bProfileChanged links the steps: a default
 * name or any typing sets it, and SaveToServer clears it once the request is out. The menu's input
 * is switched on when the modal has appeared and off again on close while the tutorial is
 * unfinished.
 */
#include "game/ui/PlayerNameModal.h"

#include <algorithm>
#include <cctype>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PlayerProfile.h"
#include "protobuf/common.pb.h"

#include <google/protobuf/empty.pb.h>

namespace {

// The default name's number: 10000 to 99998 (the upper bound is excluded).
constexpr int32_t kDefaultNameMin = 10000;
constexpr int32_t kDefaultNameEnd = 99999;

bool IsBlank(const std::string& text) {
    // An empty name counts as blank too, since all_of is true for an empty range. The unsigned
    // char parameter matters: isspace is undefined for negative values, which the bytes of UTF-8
    // names can be.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void SetMenuInput(bool enabled) {
    if (!App::Instance) return;
    if (engine::EventSystem* input = App::Instance->UIEventSystem.Get()) input->SetEnabled(enabled);
}

}  // namespace

void PlayerNameModal::Initialize() {
    const auto& record = SessionData::ServerPlayerData;
    if (!record) return;
    if (!IsBlank(record->name())) {
        if (nameInputField) nameInputField->SetText(record->name());
        return;
    }
    record->set_name("Survivor " + std::to_string(engine::Random::Range(kDefaultNameMin, kDefaultNameEnd)));
    // The record already holds the default name, so SaveToServer would find no difference and skip
    // the request without this flag.
    bProfileChanged = true;
    // The field shows the name the player now has, so a plain save sends it to the server.
    if (nameInputField) nameInputField->SetText(record->name());
}

void PlayerNameModal::OnAppearFinished() { SetMenuInput(true); }

void PlayerNameModal::EditName() {
    // The keyboard starts empty, so what is typed replaces the old name instead of being added to
    // it.
    keyboard = engine::TouchScreenKeyboard::Open("", engine::TouchScreenKeyboardType::Default);
    bKeyboardOpened = true;
}

void PlayerNameModal::Update() {
    if (!bKeyboardOpened || !keyboard) return;
    if (keyboard->active()) {
        if (nameInputField) nameInputField->SetText(keyboard->text);
        bProfileChanged = true;
        return;
    }
    // The keys typed in the frame the player pressed Done still count; a cancel keeps the field.
    if (keyboard->status == engine::TouchScreenKeyboard::Status::Done) {
        if (nameInputField) nameInputField->SetText(keyboard->text);
        bProfileChanged = true;
    }
    // Ends the polling after a finish or a cancel; EditName starts it again.
    bKeyboardOpened = false;
}

void PlayerNameModal::Save() {
    SaveToServer();
    OnClose();
}

std::string PlayerNameModal::GetInputFieldUsername() const {
    return nameInputField ? nameInputField->text() : std::string();
}

void PlayerNameModal::SaveToServer() {
    cachedInputField = GetInputFieldUsername();
    const auto& record = SessionData::ServerPlayerData;
    // Without a record there is nothing to compare with, so the name is sent. Retyping the current
    // name sends it as well, because typing has set the flag.
    if (!record || cachedInputField != record->name()) {
        bProfileChanged = true;
    } else if (!bProfileChanged) {
        engine::Log::Info("No profile changes, no need to push to the server.");
        return;
    }
    engine::Log::Info("Pushing profile name to server :: {0}", cachedInputField);
    protos::ProtoGeneric request;
    request.set_string_val(cachedInputField);
    // The modal is gone by the time the reply comes: the reply carries the name it was sent.
    ServerWrapper::ServerCall<google::protobuf::Empty>(
        "player", "updateName", request, [name = cachedInputField](const google::protobuf::Empty&) {
            if (const auto& player = SessionData::ServerPlayerData) player->set_name(name);
            MenuManager* menu = MenuManager::Instance.Get();
            if (menu && menu->PlayerProfile) menu->PlayerProfile->UpdatePlayerName();
        });
    // Cleared on sending, not on the reply. Until the reply updates the record, another save of a
    // new name still differs from the record and is sent again.
    bProfileChanged = false;
}

void PlayerNameModal::OnClose() {
    if (bClosing) return;
    ModalBase::OnClose();
    // The keyboard is released with the modal, so Update has nothing left to poll.
    if (keyboard) {
        keyboard->Close();
        keyboard.reset();
    }
    bKeyboardOpened = false;
    if (PlayerLocks::AreLocked(PlayerLocks::Locks::TutorialCompleted)) SetMenuInput(false);
}

void PlayerNameModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(nameInputField);
}
