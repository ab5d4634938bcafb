/*
 * Drives the settings modal through its toggles and checks what reaches the preferences, the sound
 * and haptics managers and the account facade. The fixture builds the template and spawns it
 * through a ModalManager, as the game does with its own. Switching a provider toggle leaves a
 * recorded request in the facade together with its callbacks; a test then runs one of them by hand
 * to play the provider's answer, and looks at the info boxes, the confirm modals and the toggles.
 * Flags, links and stored preferences have to be set before Spawn, since the modal takes its first
 * state from them.
 */
#include "game/ui/SettingsModal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/Hash32.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/GenericConfirmModal.h"
#include "game/presentation/HapticFeedback.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/InfoModal.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/SFXManager.h"
#include "platform/java/JavaVm.h"
#include "protobuf/feature_toggles.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/RecordingAccountRetrievalFacade.h"
#include "tests/support/SoundBank.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using Provider = AccountProviderType;

// The settings modal as the designer builds its template, spawned through a modal manager that
// also holds the info box and the confirm modal, over a sound bank with both toggle clicks, a
// haptics manager and an account-retrieval facade that knows the three providers.
class SettingsModalTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The preferences outlive a single test, so they are wiped here and in TearDown; a stored
        // 0 would otherwise break the test of a fresh install.
        engine::Prefs::DeleteAll();
        platform::java::JavaVm::ResetForTests();
        HapticFeedback::ResetForTests();
        CommonAudio::ResetForTests();
        ModalManager::ResetForTests();
        App* app = CreateDormantApp();
        facade = std::make_shared<RecordingAccountRetrievalFacade>();
        facade->names = {{Provider::Facebook, "Facebook"}, {Provider::GooglePlay, "Google Play Games"},
                         {Provider::AppleId, "Apple"}};
        facade->all = {Provider::Facebook, Provider::GooglePlay, Provider::AppleId};
        // Apple is known to the facade but not available, which lets a test ask for a provider
        // that the device cannot use.
        facade->available = {Provider::Facebook, Provider::GooglePlay};
        // Facebook is the one linked provider, so its toggle starts on and the Google Play toggle
        // starts off.
        facade->associated = {Provider::Facebook};
        app->AccountRetrievalFacade = facade;
        // These are only defaults: a test that needs other flags calls SetFlags again before
        // Spawn.
        SetFlags(true, true, true, true);
        // The facade's records are checked against this id, which shows that the modal passes on
        // the session's player.
        SessionData::MetagamePlayerId = "player-7";

        // The bank holds the two records that the click entries below point to; without those
        // entries Clicks would have nothing to count.
        sound = MakeSoundBank({"On", "Off"});
        Click(CommonAudio::CommonAudioEnums::ToggleOn, "On");
        Click(CommonAudio::CommonAudioEnums::ToggleOff, "Off");
        haptics = Object::Create("Haptics")->AddComponent<HapticManager>();

        Object* holder = Object::Create("Modals");
        // The manager is added to an inactive object so that it wakes only after the parent and
        // the templates are in place.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->SettingsModalTemplate = MakeTemplate();
        Object* info = Object::CreateTemplate("Info");
        auto* infoModal = info->AddComponent<InfoModal>();
        infoModal->Title = Object::Create("Title", info->transform())->AddComponent<engine::Text>();
        infoModal->Info = Object::Create("Text", info->transform())->AddComponent<engine::Text>();
        modals->InfoModalTemplate = infoModal;
        modals->GenericConfirmModalTemplate = Object::CreateTemplate("Confirm")->AddComponent<GenericConfirmModal>();
        holder->SetActive(true);
        // A frame of zero length lets the new components start before a test spawns anything.
        engine::Engine::Tick(0.0f);
    }
    void TearDown() override {
        App::Instance = nullptr;
        ModalManager::ResetForTests();
        MetaFixture::TearDown();
        HapticFeedback::ResetForTests();
        CommonAudio::ResetForTests();
        engine::Prefs::DeleteAll();
    }

    // Points one common sound at a record of the bank. The hash is computed from the record's name
    // exactly as in Clicks, so both sides mean the same sound.
    static void Click(CommonAudio::CommonAudioEnums id, const char* record) {
        CommonAudio::AudioHashes[static_cast<int>(id)] = Hash32::Compute(record);
        CommonAudio::AudioIsValid[static_cast<int>(id)] = true;
    }
    // Replaces the whole message, so no flag from an earlier call remains. The first argument
    // governs the account section as a whole, the others one provider each.
    static void SetFlags(bool android, bool facebook, bool google, bool apple) {
        auto toggles = std::make_shared<protos::ProtoFeatureToggles>();
        auto* recovery = toggles->mutable_account_recovery_feature_toggles();
        recovery->set_android_enabled(android);
        recovery->set_facebook_enabled(facebook);
        recovery->set_google_play_games_enabled(google);
        recovery->set_apple_id_enabled(apple);
        App::FeatureToggles = toggles;
    }
    // Builds the object tree and sets the modal's references to it. The toggles start on, so a
    // test that expects one off after Spawn proves that the modal changed it.
    static SettingsModal* MakeTemplate() {
        Object* root = Object::CreateTemplate("Settings");
        auto* modal = root->AddComponent<SettingsModal>();
        const auto toggle = [root](const char* name) {
            auto* t = Object::Create(name, root->transform())->AddComponent<engine::Toggle>();
            // Set without notifying, so that building the template does not count as a player's
            // switch.
            t->SetIsOnWithoutNotify(true);
            return t;
        };
        const auto part = [root](const char* name) { return Object::Create(name, root->transform()); };
        modal->SoundToggle = toggle("Sound");
        modal->MusicToggle = toggle("Music");
        modal->HapticsToggle = toggle("Haptics");
        modal->SoundOffToggle = part("Sound off");
        modal->MusicOffToggle = part("Music off");
        modal->HapticsOffToggle = part("Haptics off");
        modal->SocialLoginTitle = part("Social title")->AddComponent<engine::Text>();
        modal->FacebookToggleContainer = part("Facebook");
        modal->GooglePlayToggleContainer = part("Google Play");
        modal->AppleToggleContainer = part("Apple");
        modal->FacebookToggle = toggle("Facebook toggle");
        modal->GooglePlayToggle = toggle("Google Play toggle");
        modal->AppleIdToggle = toggle("Apple toggle");
        modal->FacebookOffToggle = part("Facebook off");
        modal->GooglePlayOffToggle = part("Google Play off");
        modal->AppleIdOffToggle = part("Apple off");
        // Only these three off marks are hidden to match toggles that start on. Those of the
        // providers are left as created, so the modal itself has to hide the Facebook one when the
        // account is linked.
        for (const auto* off : {&modal->SoundOffToggle, &modal->MusicOffToggle, &modal->HapticsOffToggle})
            (*off)->SetActive(false);
        return modal;
    }
    // Returns null when the settings modal was not opened or is not the topmost one, which the
    // first test checks explicitly.
    SettingsModal* Spawn() {
        modals->SpawnSettingsModal();
        SettingsModal* top = nullptr;
        return modals->IsModalOpenedAndHighest(top) ? top : nullptr;
    }
    int Clicks(const char* record) const { return sound->PlayCount(Hash32::Compute(record)); }
    // The texts of the info boxes made, in order.
    std::vector<std::string> InfoBoxes() const {
        // Collects "Title: Info" from the children of the modal parent and skips those without an
        // InfoModal, so other modals there do not disturb the result.
        std::vector<std::string> texts;
        engine::Transform* parent = modals->ModalParent.Get();
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* box = parent->GetChild(i)->gameObject()->GetComponent<InfoModal>())
                texts.push_back(box->Title->text + ": " + box->Info->text);
        return texts;
    }
    // Reads the object's own switch, not whether its parents are active as well.
    static bool Shown(const engine::ObjRef<engine::Object>& o) { return o->activeSelf(); }

    std::shared_ptr<RecordingAccountRetrievalFacade> facade;
    SFXManager* sound = nullptr;
    HapticManager* haptics = nullptr;
    ModalManager* modals = nullptr;
};

TEST_F(SettingsModalTest, TheSpawnSetsTheModalUpAndQueuesIt) {
    SettingsModal* modal = Spawn();
    ASSERT_NE(modal, nullptr);
    // Comparing the whole list also proves that nothing else was spawned along the way.
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnSettingsModal"});
    EXPECT_TRUE(modal->ProviderTogglesInitialized());
}

TEST_F(SettingsModalTest, AFreshInstallShowsEverySettingOn) {
    SettingsModal* modal = Spawn();
    EXPECT_TRUE(modal->SoundToggle->isOn());
    EXPECT_TRUE(modal->MusicToggle->isOn());
    EXPECT_TRUE(modal->HapticsToggle->isOn());
    EXPECT_FALSE(Shown(modal->SoundOffToggle));
    EXPECT_FALSE(Shown(modal->MusicOffToggle));
    EXPECT_FALSE(Shown(modal->HapticsOffToggle));
    // Setting a toggle to its stored value must not pass for a switch by the player, which would
    // play a click.
    EXPECT_EQ(Clicks("On") + Clicks("Off"), 0) << "nothing changed, nothing clicked";
}

TEST_F(SettingsModalTest, StoredSettingsTurnTheTogglesOffWithTheirOffMarks) {
    // Written before Spawn, while the music key stays absent. A missing key means on, so the music
    // toggle is the control case.
    engine::Prefs::SetInt("SFXEnabled", 0);
    engine::Prefs::SetInt("HapticsEnabled", 0);
    SettingsModal* modal = Spawn();
    EXPECT_FALSE(modal->SoundToggle->isOn());
    EXPECT_TRUE(modal->MusicToggle->isOn());
    EXPECT_FALSE(modal->HapticsToggle->isOn());
    EXPECT_TRUE(Shown(modal->SoundOffToggle));
    EXPECT_FALSE(Shown(modal->MusicOffToggle));
    EXPECT_TRUE(Shown(modal->HapticsOffToggle));
    // Both managers were created before these keys were written, yet they report the stored values
    // once the modal is open.
    EXPECT_FALSE(sound->SFXEnabled());
    EXPECT_FALSE(haptics->Enabled());
}

// Each switch is stored and saved at once, so it survives a reload of the preferences file.
TEST_F(SettingsModalTest, EachSwitchIsAppliedStoredAndSaved) {
    SettingsModal* modal = Spawn();
    // SetIsOn notifies, unlike the call used in the template, so this takes the same path as a
    // tap.
    modal->SoundToggle->SetIsOn(false);
    EXPECT_FALSE(sound->SFXEnabled());
    EXPECT_EQ(Clicks("Off"), 0) << "sound effects go off before the click";
    EXPECT_TRUE(Shown(modal->SoundOffToggle));

    modal->MusicToggle->SetIsOn(false);
    EXPECT_TRUE(Shown(modal->MusicOffToggle));
    modal->HapticsToggle->SetIsOn(false);
    EXPECT_FALSE(haptics->Enabled());
    EXPECT_TRUE(Shown(modal->HapticsOffToggle));

    // Reading the file again drops values that were only set in memory. The default of -1 differs
    // from both 0 and 1, so a key that was not saved shows up.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("SFXEnabled", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("MusicEnabled", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("HapticsEnabled", -1), 0);

    modal->SoundToggle->SetIsOn(true);
    EXPECT_TRUE(sound->SFXEnabled());
    // Effects come back on before the click is played, so switching on is heard while switching
    // off is not. The count is taken before the other toggles are used.
    EXPECT_EQ(Clicks("On"), 1);
    modal->MusicToggle->SetIsOn(true);
    EXPECT_TRUE(sound->MusicEnabled());
    modal->HapticsToggle->SetIsOn(true);
    EXPECT_TRUE(haptics->Enabled());
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("SFXEnabled", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("MusicEnabled", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("HapticsEnabled", -1), 1);
}

TEST_F(SettingsModalTest, WithoutAndroidRecoveryTheProvidersAreHiddenAndInert) {
    // Only the first flag is off. The providers' own flags stay on, which shows that the first one
    // overrules them.
    SetFlags(false, true, true, true);
    SettingsModal* modal = Spawn();
    EXPECT_FALSE(Shown(modal->FacebookToggleContainer));
    EXPECT_FALSE(Shown(modal->GooglePlayToggleContainer));
    EXPECT_FALSE(Shown(modal->AppleToggleContainer));
    EXPECT_FALSE(modal->SocialLoginTitle->gameObject()->activeSelf());
    // Hidden toggles can still be changed from code. The facade must get no request, neither to
    // unlink Facebook nor to sign in.
    modal->FacebookToggle->SetIsOn(false);
    modal->GooglePlayToggle->SetIsOn(false);
    EXPECT_TRUE(facade->disassociations.empty());
    EXPECT_TRUE(facade->logins.empty());
}

TEST_F(SettingsModalTest, ProviderTogglesFollowTheLinksAndTheFeatureFlags) {
    // Facebook is linked, Google Play is not, and Apple has its flag off, so one spawn covers
    // three outcomes.
    SetFlags(true, true, true, false);
    SettingsModal* modal = Spawn();
    EXPECT_TRUE(modal->FacebookToggle->isOn());
    EXPECT_FALSE(Shown(modal->FacebookOffToggle));
    EXPECT_FALSE(modal->GooglePlayToggle->isOn());
    EXPECT_TRUE(Shown(modal->GooglePlayOffToggle));
    // Here the toggle itself is hidden; the container was what the test without recovery looked
    // at.
    EXPECT_FALSE(modal->AppleIdToggle->gameObject()->activeSelf()) << "Apple sign-in is switched off";
    // Facebook's toggle ends on and Google Play's goes off during the setup. If either notified,
    // the facade would receive a login or an unlink that nobody asked for.
    EXPECT_TRUE(facade->logins.empty()) << "setting the toggles up links nothing";
    EXPECT_TRUE(facade->disassociations.empty());
}

TEST_F(SettingsModalTest, UnlinkingAsksTheFacadeAndWarnsWhenTheProviderAppMustLogOut) {
    SettingsModal* modal = Spawn();
    modal->FacebookToggle->SetIsOn(false);
    // Exactly one request, so the size check also guards the indexing below.
    ASSERT_EQ(facade->disassociations.size(), 1u);
    EXPECT_EQ(facade->disassociations[0].playerId, "player-7");
    EXPECT_EQ(facade->disassociations[0].type, Provider::Facebook);
    EXPECT_TRUE(Shown(modal->FacebookOffToggle));
    // Plays the answer that the provider's own app still holds the session. The warning appears
    // only after this callback, with the name taken from the facade.
    facade->disassociations[0].mustLogoutOnProvider();
    EXPECT_EQ(InfoBoxes(), std::vector<std::string>{
                               "Warning: You must log out on Facebook's app to fully disassociate the account."});
}

TEST_F(SettingsModalTest, AProviderTheDeviceCannotUseWarnsAndStaysOff) {
    // Leaves Apple as the only known provider and no account linked. Apple is still absent from
    // the available ones, so the sign-in has to stop before it reaches the facade.
    facade->all = {Provider::AppleId};
    facade->associated = {};
    SettingsModal* modal = Spawn();
    modal->AppleIdToggle->SetIsOn(true);
    EXPECT_EQ(InfoBoxes(), std::vector<std::string>{"Warning: Apple is not available to sign in from this device."});
    // The player's switch is undone: the toggle goes back to off and its off mark returns,
    // although no login was started.
    EXPECT_FALSE(modal->AppleIdToggle->isOn());
    EXPECT_TRUE(Shown(modal->AppleIdOffToggle));
    EXPECT_TRUE(facade->logins.empty());
}

TEST_F(SettingsModalTest, AFailedOrCancelledSignInRestoresTheToggles) {
    SettingsModal* modal = Spawn();
    // The toggle and its mark change at once, before the provider has answered; the callbacks
    // below have to take that back.
    modal->GooglePlayToggle->SetIsOn(true);
    ASSERT_EQ(facade->logins.size(), 1u);
    EXPECT_EQ(facade->logins[0].type, Provider::GooglePlay);
    EXPECT_EQ(facade->logins[0].playerId, "player-7");
    EXPECT_FALSE(Shown(modal->GooglePlayOffToggle));

    // The facade still reports only Facebook as linked, so setting the toggles from the links
    // again turns Google Play off.
    facade->logins[0].failure();
    EXPECT_EQ(InfoBoxes(), std::vector<std::string>{"Warning: Failed to sign in with Google Play Games."});
    EXPECT_FALSE(modal->GooglePlayToggle->isOn());
    EXPECT_TRUE(Shown(modal->GooglePlayOffToggle));

    // Index 1 is the second attempt. The toggle must really have gone back to off, or this call
    // would change nothing and record no login.
    modal->GooglePlayToggle->SetIsOn(true);
    ASSERT_EQ(facade->logins.size(), 2u);
    facade->logins[1].cancellation();
    EXPECT_FALSE(modal->GooglePlayToggle->isOn());
    // If restoring a toggle notified its handler, the count would move past 2.
    EXPECT_EQ(facade->logins.size(), 2u) << "restoring the toggles signs in with nothing";
}

TEST_F(SettingsModalTest, AnAccountFoundOnTheProviderIsRecoveredOnlyAfterConfirmation) {
    SettingsModal* modal = Spawn();
    modal->GooglePlayToggle->SetIsOn(true);
    // Only the account id is set, which selects the message that names it.
    const PlayerLoginData found{"acc-42", std::nullopt, std::nullopt};
    // The callback only asks the player. The recovery itself waits for the button of the confirm
    // modal.
    facade->logins[0].recoverAccountConfirmation(found);
    ASSERT_EQ(modals->GenericConfirms().size(), 1u);
    const auto& asked = modals->GenericConfirms()[0];
    EXPECT_EQ(asked.title, "Account Recovery");
    EXPECT_EQ(asked.message, "Would you like to recover your account with id acc-42?");
    EXPECT_EQ(asked.confirmButtonString, "Continue");
    EXPECT_EQ(asked.cancelButtonString, "Cancel");

    // Cancelling must leave no recovery behind and must put the toggle back, since the account was
    // not linked.
    asked.cancelCallback();
    EXPECT_TRUE(facade->recoveries.empty());
    EXPECT_FALSE(modal->GooglePlayToggle->isOn()) << "cancelling shows the links as the facade reports them";

    modal->GooglePlayToggle->SetIsOn(true);
    // Login data without an id selects the other message, which names the provider instead.
    facade->logins[1].recoverAccountConfirmation(PlayerLoginData{});
    EXPECT_EQ(modals->GenericConfirms()[1].message, "Would you like to recover your Google Play Games account?");
    modals->GenericConfirms()[1].confirmCallback();
    ASSERT_EQ(facade->recoveries.size(), 1u);
    // The data passed to the login callback arrives unchanged in the recovery, along with the
    // provider it came from.
    EXPECT_EQ(facade->recoveries[0].first, Provider::GooglePlay);
    EXPECT_EQ(facade->recoveries[0].second, PlayerLoginData{});
}

}  // namespace
