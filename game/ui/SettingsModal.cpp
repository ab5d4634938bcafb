/*
 * Binds the modal's toggles to handlers and keeps three parties in step: the stored preferences,
 * the audio and haptics managers, and the account's provider links. Initialize pushes stored state
 * into the toggles; a toggle event then flows back through a handler to the manager and the
 * preferences. Provider events pass one guard, ProviderToggled, before they reach the
 * account-retrieval facade. When a login fails or a recovery is cancelled,
 * InitializeProviderSignInToggles reads the links again, so the toggles return to what the facade
 * reports.
 */
#include "game/ui/SettingsModal.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "Core/Runtime/IAccountRetrievalFacade.h"
#include "engine/core/CloneMap.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/SFXManager.h"
#include "protobuf/feature_toggles.pb.h"

namespace {

constexpr const char* kWarning = "Warning";

void SetShown(const engine::ObjRef<engine::Object>& item, bool shown) {
    if (item) item->SetActive(shown);
}
// Components are shown or hidden through their game object; the overload above takes plain
// objects, and overload resolution prefers it for them.
template <class T>
void SetShown(const engine::ObjRef<T>& item, bool shown) {
    if (item) item->gameObject()->SetActive(shown);
}

void PlayClick(bool on) {
    using Sound = CommonAudio::CommonAudioEnums;
    if (SFXManager::Instance) SFXManager::Instance->Play(on ? Sound::ToggleOn : Sound::ToggleOff);
}

// Stores the setting at once, so a crash or a kill right after the tap keeps it.
void Store(const char* key, bool on) {
    engine::Prefs::SetInt(key, on ? 1 : 0);
    engine::Prefs::Save();
}

// Only the value 1 reads as on; any other stored number reads as off.
bool Stored(const char* key) { return engine::Prefs::GetInt(key, 1) == 1; }

void InfoBox(const std::string& text) {
    if (ModalManager::Instance) ModalManager::Instance->SpawnInfoBox(kWarning, text);
}

bool Contains(const std::vector<AccountProviderType>& list, AccountProviderType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// An id that is absent, empty or all whitespace counts as blank, since all_of is true for an empty
// range. With the id "42" the question ends in "with id 42?"; with "  " it names the provider
// instead. The unsigned char parameter matters because isspace is undefined for negative values.
std::string SettingsModal::RecoveryConfirmationMessage(const std::string& providerName, const PlayerLoginData& found) {
    const bool blank = !found.Id || std::all_of(found.Id->begin(), found.Id->end(),
                                                [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return "Would you like to recover your " + providerName + " account?";
    return "Would you like to recover your account with id " + *found.Id + "?";
}

// A new reference field needs its own line here. The two provider maps are derived from these
// fields, and InitializeProviderSignInToggles fills them anew.
void SettingsModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(SoundToggle);
    map.Remap(MusicToggle);
    map.Remap(HapticsToggle);
    map.Remap(SoundOffToggle);
    map.Remap(MusicOffToggle);
    map.Remap(HapticsOffToggle);
    map.Remap(SocialLoginTitle);
    map.Remap(FacebookToggleContainer);
    map.Remap(GooglePlayToggleContainer);
    map.Remap(AppleToggleContainer);
    map.Remap(FacebookToggle);
    map.Remap(GooglePlayToggle);
    map.Remap(AppleIdToggle);
    map.Remap(FacebookOffToggle);
    map.Remap(GooglePlayOffToggle);
    map.Remap(AppleIdOffToggle);
}

// The toggles' change events, as the designer binds them.
void SettingsModal::Awake() {
    // Each listener holds an object reference and tests it at the event, so it never calls a
    // handler through an empty one.
    const engine::ObjRef<SettingsModal> self(this);
    const auto bind = [&self](const engine::ObjRef<engine::Toggle>& toggle, void (SettingsModal::*handler)(bool)) {
        if (!toggle) return;
        toggle->onValueChanged.AddListener([self, handler](bool on) {
            if (self) (self.Get()->*handler)(on);
        });
    };
    bind(SoundToggle, &SettingsModal::SoundFXToggled);
    bind(MusicToggle, &SettingsModal::MusicFXToggled);
    bind(HapticsToggle, &SettingsModal::HapticsToggled);
    bind(FacebookToggle, &SettingsModal::FacebookToggled);
    bind(GooglePlayToggle, &SettingsModal::GooglePlayToggled);
    bind(AppleIdToggle, &SettingsModal::AppleIdToggled);
}

// The off markers of the three settings are not set here; the handlers set them on a change event.
void SettingsModal::Initialize() {
    if (SoundToggle) SoundToggle->SetIsOn(Stored(Consts::SFXEnabled));
    if (MusicToggle) MusicToggle->SetIsOn(Stored(Consts::MusicEnabled));
    if (HapticsToggle) HapticsToggle->SetIsOn(Stored(Consts::HapticsEnabled));
    InitializeProviderSignInToggles();
}

// The setting goes first: switching sound effects off makes no click.
void SettingsModal::SoundFXToggled(bool bEnabled) {
    if (SFXManager::Instance) SFXManager::Instance->SetSFXEnabled(bEnabled);
    Store(Consts::SFXEnabled, bEnabled);
    PlayClick(bEnabled);
    SetShown(SoundOffToggle, !bEnabled);
}

// Here the click comes before the setting, unlike in SoundFXToggled, because it is the
// sound-effects switch, not this one, that should silence it.
void SettingsModal::MusicFXToggled(bool bEnabled) {
    PlayClick(bEnabled);
    SetShown(MusicOffToggle, !bEnabled);
    if (SFXManager::Instance) SFXManager::Instance->SetMusicEnabled(bEnabled);
    Store(Consts::MusicEnabled, bEnabled);
}

void SettingsModal::HapticsToggled(bool bEnabled) {
    PlayClick(bEnabled);
    SetShown(HapticsOffToggle, !bEnabled);
    if (HapticManager::Instance) HapticManager::Instance->SetEnabled(bEnabled);
    Store(Consts::HapticsEnabled, bEnabled);
}

// Looked up afresh at each use and null without an app. The app keeps ownership, so callers must
// not store or delete the pointer.
IAccountRetrievalFacade* SettingsModal::Facade() {
    return App::Instance ? App::Instance->AccountRetrievalFacade.get() : nullptr;
}

// Without the account-retrieval facade there is nothing to link, as when the platform flag is off.
void SettingsModal::InitializeProviderSignInToggles() {
    // Taken by value, so a default message can stand in when the app has no feature toggles.
    const protos::ProtoAccountRecoveryFeatureToggles flags =
        App::FeatureToggles ? App::FeatureToggles->account_recovery_feature_toggles()
                            : protos::ProtoAccountRecoveryFeatureToggles();
    IAccountRetrievalFacade* facade = Facade();
    if (!flags.android_enabled() || !facade) {
        providerTogglesInitialized = false;
        SetShown(FacebookToggleContainer, false);
        SetShown(GooglePlayToggleContainer, false);
        SetShown(AppleToggleContainer, false);
        SetShown(SocialLoginTitle, false);
        return;
    }
    SetShown(FacebookToggle, flags.facebook_enabled());
    SetShown(GooglePlayToggle, flags.google_play_games_enabled());
    SetShown(AppleIdToggle, flags.apple_id_enabled());

    // Lowered while the toggles are set below: a change event raised by SetIsOn then stops at the
    // guard in ProviderToggled instead of linking or unlinking an account. It must stay down until
    // the loop is done.
    providerTogglesInitialized = false;
    providerToggles = {{AccountProviderType::AppleId, AppleIdToggle},
                       {AccountProviderType::GooglePlay, GooglePlayToggle},
                       {AccountProviderType::Facebook, FacebookToggle}};
    providerOffToggles = {{AccountProviderType::AppleId, AppleIdOffToggle},
                          {AccountProviderType::GooglePlay, GooglePlayOffToggle},
                          {AccountProviderType::Facebook, FacebookOffToggle}};
    const auto associated = facade->AssociatedProviders();
    // Providers without a toggle in the map are skipped. A provider that is listed but not
    // associated gets its toggle switched off and its off marker shown; an associated one gets the
    // reverse.
    for (const AccountProviderType type : facade->AllProviders()) {
        const auto toggle = providerToggles.find(type);
        if (toggle == providerToggles.end()) continue;
        const bool linked = Contains(associated, type);
        if (toggle->second) toggle->second->SetIsOn(linked);
        ShowOff(type, !linked);
    }
    providerTogglesInitialized = true;
}

void SettingsModal::FacebookToggled(bool bEnabled) { ProviderToggled(AccountProviderType::Facebook, bEnabled); }
void SettingsModal::GooglePlayToggled(bool bEnabled) { ProviderToggled(AccountProviderType::GooglePlay, bEnabled); }
void SettingsModal::AppleIdToggled(bool bEnabled) { ProviderToggled(AccountProviderType::AppleId, bEnabled); }

void SettingsModal::ProviderToggled(AccountProviderType type, bool bEnabled) {
    // Associate and Disassociate use the facade without a null test of their own, so they rely on
    // this check and should be reached only from here.
    if (!providerTogglesInitialized || !Facade()) return;
    if (bEnabled)
        Associate(type);
    else
        Disassociate(type);
}

void SettingsModal::Disassociate(AccountProviderType type) {
    const std::string name = ProviderName(type);
    // The callback captures just the name, not the modal, so the message can still appear after
    // the modal has gone.
    Facade()->DisassociateProvider(SessionData::MetagamePlayerId, type, [name] {
        InfoBox("You must log out on " + name + "'s app to fully disassociate the account.");
    });
    // Shown at once, without waiting for the callback.
    ShowOff(type, true);
}

void SettingsModal::Associate(AccountProviderType type) {
    IAccountRetrievalFacade* facade = Facade();
    const std::string name = ProviderName(type);
    // The player has already flipped the toggle at this point, so the unavailable case must read
    // the links again to put it back.
    if (!Contains(facade->AvailableProviders(), type)) {
        InfoBox(name + " is not available to sign in from this device.");
        InitializeProviderSignInToggles();
        return;
    }
    const engine::ObjRef<SettingsModal> self(this);
    // Shared by the failure callback and the last one; it does nothing once the modal is gone.
    const auto restore = [self] {
        if (self) self->InitializeProviderSignInToggles();
    };
    // Three outcomes are handled: a found account leads to the recovery question, a failure shows
    // a message and restores the toggles, and the last callback restores them silently.
    facade->LoginWithProvider(
        type, SessionData::MetagamePlayerId,
        [self, type](const PlayerLoginData& found) {
            if (self) self->ConfirmRecovery(type, found);
        },
        [restore, name] {
            InfoBox("Failed to sign in with " + name + ".");
            restore();
        },
        restore);
    ShowOff(type, false);
}

// Nothing is changed until the player answers. Continue asks the facade to recover the account;
// Cancel reads the links again, which undoes the flipped toggle.
void SettingsModal::ConfirmRecovery(AccountProviderType type, const PlayerLoginData& found) {
    if (!ModalManager::Instance) return;
    const engine::ObjRef<SettingsModal> self(this);
    ModalManager::Instance->SpawnGenericConfirmModal(
        "Account Recovery", RecoveryConfirmationMessage(ProviderName(type), found), "Continue", "Cancel",
        [type, found] {
            if (IAccountRetrievalFacade* facade = Facade()) facade->RecoverAccount(type, found);
        },
        [self] {
            if (self) self->InitializeProviderSignInToggles();
        },
        false);
}

// Gives an empty string when there is no facade or the provider has no name in its table, so
// callers can build their messages without a test.
std::string SettingsModal::ProviderName(AccountProviderType type) const {
    IAccountRetrievalFacade* facade = Facade();
    if (!facade) return {};
    const auto& names = facade->ProviderNames();
    const auto it = names.find(type);
    return it == names.end() ? std::string() : it->second;
}

// Does nothing for a provider without an entry, which includes every provider before the maps are
// first filled.
void SettingsModal::ShowOff(AccountProviderType type, bool shown) {
    const auto it = providerOffToggles.find(type);
    if (it != providerOffToggles.end()) SetShown(it->second, shown);
}
