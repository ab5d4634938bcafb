#pragma once

#include <map>
#include <string>

#include "Core/Runtime/AccountProviderType.h"
#include "Core/Runtime/PlayerLoginData.h"
#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

class IAccountRetrievalFacade;
namespace engine {
class Text;
class Toggle;
}  // namespace engine

// The settings modal: audio and haptics switches, stored in the preferences and applied at once,
// and the links of the account to social sign-in providers, so the player can get the account
// back on another device.
class SettingsModal : public engine::Cloneable<SettingsModal, ModalBase> {
public:
    // Designer references; each may be absent.
    engine::ObjRef<engine::Toggle> SoundToggle;
    engine::ObjRef<engine::Toggle> MusicToggle;
    engine::ObjRef<engine::Toggle> HapticsToggle;
    engine::ObjRef<engine::Object> SoundOffToggle;  // shown while the setting is off
    engine::ObjRef<engine::Object> MusicOffToggle;
    engine::ObjRef<engine::Object> HapticsOffToggle;
    engine::ObjRef<engine::Text> SocialLoginTitle;
    engine::ObjRef<engine::Object> FacebookToggleContainer;
    engine::ObjRef<engine::Object> GooglePlayToggleContainer;
    engine::ObjRef<engine::Object> AppleToggleContainer;
    engine::ObjRef<engine::Toggle> FacebookToggle;
    engine::ObjRef<engine::Toggle> GooglePlayToggle;
    engine::ObjRef<engine::Toggle> AppleIdToggle;
    engine::ObjRef<engine::Object> FacebookOffToggle;  // shown while not linked
    engine::ObjRef<engine::Object> GooglePlayOffToggle;
    engine::ObjRef<engine::Object> AppleIdOffToggle;

    // Sets the audio and haptics toggles from the preferences (an absent key counts as on), then
    // the provider toggles from the account's links.
    void Initialize();
    // Hides the provider section unless account recovery is on for this platform; otherwise shows
    // each enabled provider's toggle, on while the account is linked to it.
    void InitializeProviderSignInToggles();

    void SoundFXToggled(bool bEnabled);
    void MusicFXToggled(bool bEnabled);
    void HapticsToggled(bool bEnabled);
    void FacebookToggled(bool bEnabled);
    void GooglePlayToggled(bool bEnabled);
    void AppleIdToggled(bool bEnabled);

    bool ProviderTogglesInitialized() const { return providerTogglesInitialized; }

    // The question of the "Account Recovery" confirmation after a provider turned out to be
    // linked to another account: by provider name, or by the found account's id when it has one
    // that is not blank.
    static std::string RecoveryConfirmationMessage(const std::string& providerName, const PlayerLoginData& found);

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ProviderToggled(AccountProviderType type, bool bEnabled);
    void Associate(AccountProviderType type);
    void Disassociate(AccountProviderType type);
    void ConfirmRecovery(AccountProviderType type, const PlayerLoginData& found);
    std::string ProviderName(AccountProviderType type) const;
    void ShowOff(AccountProviderType type, bool shown);
    static IAccountRetrievalFacade* Facade();

    std::map<AccountProviderType, engine::ObjRef<engine::Toggle>> providerToggles;
    std::map<AccountProviderType, engine::ObjRef<engine::Object>> providerOffToggles;
    bool providerTogglesInitialized = false;
};
