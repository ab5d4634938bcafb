/*
 * Tests the chain from a gained level to its rewards, the level-up modal and the feature-unlock
 * modal that may follow. The fixture builds modal templates and short win clips by hand, then the
 * tests spawn modals through the modal manager and advance time in fixed frames. The intro clip
 * decides when the modal's content and button become available, and the outro decides when the
 * modal goes away and the next prompt may open. Wallet, session, lock and singleton state is
 * static, so the fixture and the loops reset what an earlier test or round could leave behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/UIAnimManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/PlayerLevelUpModal.h"
#include "game/ui/UnlockFeatureModal.h"
#include "protobuf/common.pb.h"
#include "tests/game/ui/TaskFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/ModalOverlay.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using Locks = PlayerLocks::Locks;

// At 0.05 s a frame, 20 frames make one second; the frame counts in the tests are chosen from
// this.
constexpr float kFrame = 0.05f;
// High enough that the one or two levels reported in a test never complete the achievement.
constexpr int32_t kLevelTaskGoal = 50;

engine::SpritePtr Sprite(const char* name) { return engine::Sprite::Create(name, {0, 0, 10, 10}); }

// A full-screen clip whose timeline lasts `seconds` and fires its trigger halfway.
UIAnimBase* MakeClip(const char* name, double seconds) {
    Object* object = Object::Create(name);
    // The object is inactive, the director does not play on awake and the clip component is
    // disabled, so time passing in a test does not advance the clip until it is played.
    object->SetActive(false);
    auto timeline = std::make_shared<engine::TimelineAsset>();
    timeline->fixedDuration = seconds;
    auto trigger = std::make_shared<engine::SignalAsset>(engine::SignalAsset{"TriggerA"});
    // For a one-second clip the signal fires at 0.5 s, which is ten frames in.
    timeline->markerTrack.AddSignal(seconds / 2.0, trigger);
    auto* director = object->AddComponent<engine::PlayableDirector>();
    director->playOnAwake = false;
    director->extrapolationMode = engine::DirectorWrapMode::None;
    director->playableAsset = timeline;
    auto* clip = object->AddComponent<UIAnimBase>();
    clip->AnimTimeline = director;
    clip->SetEnabled(false);
    // Links the timeline's signal to the clip's trigger. The raw pointer held by the lambda is
    // sound because the receiver and the clip sit on the same object and go away together.
    object->AddComponent<engine::SignalReceiver>()->AddReaction(trigger, [clip] { clip->GenericTriggerA(); });
    return clip;
}

// The main menu with a modal manager holding the level-up and feature-unlock templates, the
// full-screen win clips (one second each), a player-level achievement, and five level reward
// entries: entry i gives 10 x (i + 1) gold.
class LevelUpModals : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // These singletons are static and would otherwise carry a modal or manager from an earlier
        // test into this one.
        UIAnimManager::ResetForTests();
        PlayerLevelUpModal::Instance = nullptr;
        // App::Instance has to exist before the reward entries are added to it further down.
        CreateDormantApp();
        parent = Object::Create("Modal parent");
        modals->ModalParent = parent->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        modals->FullScreenEffectImage = Object::Create("Effect")->AddComponent<engine::Image>();
        modals->FullScreenEffectImage->gameObject()->SetActive(false);
        modals->PlayerLevelUpModalTemplate = LevelUpTemplate();
        modals->UnlockFeatureModalTemplate = UnlockTemplate();

        auto* anims = Object::Create("Anims")->AddComponent<UIAnimManager>();
        anims->WinAnim = MakeClip("Win", 1.0);
        anims->WinAnimOutro = MakeClip("Win outro", 1.0);

        for (int32_t i = 0; i < 5; ++i) {
            RewardDataList entry;
            entry.RewardData.push_back(Gold(10 * (i + 1)));
            App::Instance->PlayerExperienceAsset.LevelUpRewards.push_back(entry);
        }
        catalogue->Achievements.push_back(
            MakeTask("level", protos::Achievement, protos::PlayerLevel, kLevelTaskGoal));
        // Runs after the achievement has been added, so that the tests can look up its progress
        // with Active("level").
        catalogue->SetupTasks();
    }
    void TearDown() override {
        // Clears the static pointers before the base fixture takes down its own state, so that
        // none of them refers to an object from this test.
        PlayerLevelUpModal::Instance = nullptr;
        UIAnimManager::ResetForTests();
        App::Instance = nullptr;
        App::Menu = {};
        TaskFixture::TearDown();
    }

    static PlayerLevelUpModal* LevelUpTemplate() {
        Object* root = Object::CreateTemplate("Level up");
        auto* modal = root->AddComponent<PlayerLevelUpModal>();
        modal->LevelText = Object::Create("Level", root->transform())->AddComponent<engine::Text>();
        modal->Container = Object::Create("Body", root->transform());
        Object* button = Object::Create("Continue", root->transform());
        button->AddComponent<engine::Image>();
        modal->ContinueButton = button->AddComponent<DKButton>();
        modal->ContinueButtonPos = modal->ContinueButton->gameObject()->AddComponent<engine::RectTransform>();
        return modal;
    }
    // Builds four icon slots, more than the pictures passed by the tests, so that unused slots can
    // be checked too.
    static UnlockFeatureModal* UnlockTemplate() {
        Object* root = Object::CreateTemplate("Unlock feature");
        auto* modal = root->AddComponent<UnlockFeatureModal>();
        modal->Name = MakeLocalizedLabel("Name", root->transform());
        modal->TapToContinue = Object::Create("Tap", root->transform());
        modal->TapToContinue->SetActive(false);
        Object* lock = Object::Create("Lock", root->transform());
        modal->LockIcon = lock->AddComponent<engine::RectTransform>();
        modal->LockIconImage = lock->AddComponent<engine::Image>();
        for (int i = 0; i < 4; ++i)
            modal->UnlockingFeatureIcon.emplace_back(
                Object::Create("Icon", root->transform())->AddComponent<engine::Image>());
        return modal;
    }

    // The player went from `from` to `to` with a level-up pending.
    static void Levelled(int32_t from, int32_t to) {
        // The order matters: the level-up is queued while the player still has the old level, and
        // only then is the new level set. For 3 to 5, the queue call sees 3 and the later spawn
        // sees 5, which gives the range of levels to reward.
        SessionData::ServerPlayerData->set_level(from);
        ModalManager::QueuePlayerLevelUpModal();
        SessionData::ServerPlayerData->set_level(to);
    }
    template <class T>
    T* Top() const {
        // Looks only at the modal opened last. Null means either that nothing is open or that the
        // top modal is of another type, so a non-null result also proves the type.
        return modals->OpenModals().empty() ? nullptr : dynamic_cast<T*>(modals->OpenModals().back().Modal.Get());
    }
    // Counts the requests that save unlocks and ignores other routes, so unrelated traffic does
    // not disturb the checks.
    int SetUnlocksSent() const {
        int n = 0;
        for (const auto& route : server->Routes()) n += route == "metagame.playerUnlocks.setPlayerUnlocks";
        return n;
    }

    Object* parent = nullptr;
};

// Entry i holds the rewards for reaching level i + 2, so going from 5 to 6 grants entry 4, the
// last one, worth 50 gold. The reported count is the number of levels gained, except that starting
// from level 1 gives 2 for both 1 to 2 and 1 to 3.
TEST_F(LevelUpModals, GrantsTheRewardsOfEveryLevelGainedAndReportsThemToTheTask) {
    struct Case {
        int32_t from, to;
        int64_t gold;      // of the entries granted
        int64_t reported;  // to the player-level task
    };
    const Case cases[] = {
        {3, 5, 30 + 40, 2},  // entries 2 and 3: the rewards of levels 4 and 5
        {1, 2, 10, 2},       // a first level-up counts as two
        {1, 3, 10 + 20, 2},
        {5, 6, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Gold, the pending flag and the task's progress would add up or linger across cases, so
        // each case starts them from zero.
        Wallet::ResetForTests();
        SessionData::BoolDict["ShowPlayerLevelUp"] = false;
        Active("level").Qty = 0;
        Levelled(c.from, c.to);

        modals->SpawnPlayerLevelUpModal();

        auto* modal = Top<PlayerLevelUpModal>();
        ASSERT_NE(modal, nullptr);
        EXPECT_FALSE(SessionData::Flag("ShowPlayerLevelUp"));
        EXPECT_EQ(modal->LevelText->text, std::to_string(c.to));
        EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), c.gold);
        EXPECT_EQ(Active("level").Qty, c.reported);
        modals->CloseAllModals({});
        // Half a second lets the closing finish before the next case looks for its own modal on
        // top.
        engine::Engine::PumpFrames(10, kFrame);
    }
}

// The modal goes through three stages: nothing shown, content shown at the clip's trigger, and
// button usable at the clip's end. Closing then plays the outro, and only its end removes the
// modal.
TEST_F(LevelUpModals, TheContinueButtonWaitsForTheIntroAndTheOutroRemovesTheModal) {
    Levelled(2, 3);
    modals->SpawnPlayerLevelUpModal();
    auto* modal = Top<PlayerLevelUpModal>();
    ASSERT_NE(modal, nullptr);
    engine::Engine::Tick(kFrame);
    EXPECT_EQ(PlayerLevelUpModal::Instance.Get(), modal);
    EXPECT_FALSE(modal->Container->activeSelf());
    EXPECT_FALSE(modal->ContinueButton->Interactable);
    // With the tick above this makes 13 frames, or 0.65 s: after the trigger at 0.5 s but before
    // the end at 1 s.
    engine::Engine::PumpFrames(12, kFrame);  // past the trigger
    EXPECT_TRUE(modal->Container->activeSelf());
    EXPECT_FALSE(modal->ContinueButton->Interactable);
    // Now 25 frames, or 1.25 s, have passed, so the intro is over.
    engine::Engine::PumpFrames(12, kFrame);  // past the end
    EXPECT_TRUE(modal->ContinueButton->Interactable);

    modal->OnClose();
    EXPECT_FALSE(modal->ContinueButton->Interactable);
    EXPECT_TRUE(modals->FullScreenEffectImage->gameObject()->activeSelf());
    EXPECT_EQ(analytics->Named("PlayerLevelUp").size(), 1u);
    // The modal is still open at this point, so closing has to be guarded against repeats;
    // otherwise the analytics event would be sent twice.
    modal->OnClose();  // a second tap while the outro plays
    EXPECT_EQ(analytics->Named("PlayerLevelUp").size(), 1u);
    EXPECT_TRUE(modals->IsModalOpen()) << "the modal stays up while the outro plays";

    // 1.2 s covers the one-second outro.
    engine::Engine::PumpFrames(24, kFrame);
    EXPECT_FALSE(modals->IsModalOpen());
    EXPECT_FALSE(PlayerLevelUpModal::Instance);
    EXPECT_FALSE(modals->FullScreenEffectImage->gameObject()->activeSelf());
    // With no modal alive the position falls back to zero instead of reading a destroyed button.
    EXPECT_EQ(PlayerLevelUpModal::GetContinuePos(), engine::Vector3::zero);
}

TEST_F(LevelUpModals, AfterTheLevelUpPromptTheNextMainMenuPromptFollows) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::Mission));
    // A waiting character unlock gives the menu a second prompt to show after the level-up.
    SessionData::UnlockedCharData.push_back(std::make_shared<CharData>(std::make_shared<CharBaseData>()));
    Levelled(2, 3);
    App::menuModalActive = false;
    App::CheckMainMenuModalPrompts();
    auto* modal = Top<PlayerLevelUpModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(App::menuModalActive);
    engine::Engine::PumpFrames(25, kFrame);
    modal->OnClose();
    EXPECT_EQ(modals->Spawned().back(), "SpawnPlayerLevelUpModal") << "not before the outro has ended";
    engine::Engine::PumpFrames(25, kFrame);
    EXPECT_EQ(modals->Spawned().back(), "SpawnCharacterUnlockModal");
    // The flag stays set because the second prompt has taken over from the first.
    EXPECT_TRUE(App::menuModalActive);
}

// The Unlock reward is held back by the level-up modal rather than granted with the gold. Whether
// the second modal opens depends on the lock state, so the same reward is run through both states.
TEST_F(LevelUpModals, AnUnlockRewardOpensTheUnlockModalAfterTheOutroOnlyWhileStillLocked) {
    auto arena = std::make_shared<RewardData>();
    arena->RewardType = RewardData::RewardTypes::Unlock;
    arena->FeatureToUnlock = static_cast<int32_t>(Locks::Arena);
    arena->image = Sprite("Arena art");
    // Entry 1 belongs to level 3, the level reached by going from 2 to 3 below.
    App::Instance->PlayerExperienceAsset.LevelUpRewards[1].RewardData.push_back(arena);

    for (const bool alreadyUnlocked : {false, true}) {
        SCOPED_TRACE(alreadyUnlocked ? "already unlocked" : "locked");
        PlayerLocks::SetLocksFromServer(alreadyUnlocked ? static_cast<int32_t>(Locks::Arena) : 0);
        SessionData::BoolDict["ShowPlayerLevelUp"] = false;
        Levelled(2, 3);
        // Spawned() keeps growing across both rounds, so the count is noted here and only the
        // names added after it are compared.
        const size_t before = modals->Spawned().size();
        modals->SpawnPlayerLevelUpModal();
        auto* modal = Top<PlayerLevelUpModal>();
        ASSERT_NE(modal, nullptr);
        // The modal holds the reward in both rounds, so a set FeatureUnlock does not by itself
        // mean that the unlock modal will follow.
        EXPECT_EQ(modal->FeatureUnlock, arena);
        EXPECT_EQ(PlayerLocks::AreUnlocked(Locks::Arena), alreadyUnlocked) << "the unlock reward is not granted";
        engine::Engine::PumpFrames(25, kFrame);
        modal->OnClose();
        engine::Engine::PumpFrames(25, kFrame);

        const std::vector<std::string> spawned(modals->Spawned().begin() + static_cast<std::ptrdiff_t>(before),
                                               modals->Spawned().end());
        if (alreadyUnlocked) {
            EXPECT_EQ(spawned, std::vector<std::string>{"SpawnPlayerLevelUpModal"});
            EXPECT_FALSE(modals->IsModalOpen());
            continue;
        }
        EXPECT_EQ(spawned, (std::vector<std::string>{"SpawnPlayerLevelUpModal", "SpawnUnlockFeatureModal"}));
        auto* unlock = Top<UnlockFeatureModal>();
        ASSERT_NE(unlock, nullptr);
        EXPECT_EQ(unlock->Name->Key(), "Arena");
        EXPECT_EQ(unlock->UnlockOnClose, static_cast<int32_t>(Locks::Arena));
        EXPECT_EQ(unlock->UnlockingFeatureIcon[0]->sprite, arena->image);
        // Closes the unlock modal of the locked round so that the second round starts with none
        // open.
        modals->CloseAllModals({});
        engine::Engine::PumpFrames(10, kFrame);
    }
}

// Follows the unlock animation by its timing: a tap during it is ignored, and the first tap after
// it closes the modal, which lifts the lock and sends the change to the server.
TEST_F(LevelUpModals, TheLockShakesRestsFadesThenWaitsForATapAndUnlocksOnClose) {
    modals->SpawnUnlockFeatureModal(static_cast<int32_t>(Locks::Arena), "Arena", {Sprite("A"), Sprite("B")});
    auto* modal = Top<UnlockFeatureModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->Name->Key(), "Arena");
    EXPECT_EQ(modal->UnlockingFeatureIcon[1]->sprite->name, "B");
    EXPECT_FLOAT_EQ(modal->UnlockingFeatureIcon[0]->material->GetFloat("_Alpha"), 0.0f);
    // Separate materials let each icon fade by itself; a shared one would change the alpha of both
    // together.
    EXPECT_NE(modal->UnlockingFeatureIcon[0]->material, modal->UnlockingFeatureIcon[1]->material);
    EXPECT_FALSE(modal->UnlockingFeatureIcon[2]->material) << "icons past the pictures are left alone";
    // The lock is already tilted when the modal appears, before any frame has run.
    EXPECT_NEAR(modal->LockIcon->transform()->localEulerAngles().z, 15.0f, 1e-3f);

    // 1.25 s of shaking, 0.25 s still and 0.5 s of fading: 2 s before a tap is taken.
    const auto tapAfter = [&](int frames) {
        // Press and release fall on separate ticks, so each call takes two frames more than its
        // argument.
        engine::Engine::PumpFrames(frames, kFrame);
        engine::InputFeed::TouchDown(0, {10.0f, 10.0f});
        engine::Engine::Tick(kFrame);
        engine::InputFeed::TouchUp(0);
        engine::Engine::Tick(kFrame);
    };
    // 36 frames plus the two of the tap end at 1.9 s, just short of the 2 s needed.
    tapAfter(36);
    EXPECT_EQ(Top<UnlockFeatureModal>(), modal) << "a tap before the lock has faded does nothing";
    EXPECT_FALSE(modal->TapToContinue->activeSelf());
    EXPECT_EQ(SetUnlocksSent(), 0);
    EXPECT_TRUE(PlayerLocks::AreLocked(Locks::Arena));

    // Two more frames bring the total to 40, or 2 s, so this tap lands after the fade.
    tapAfter(2);
    EXPECT_TRUE(modal->TapToContinue->activeSelf());
    EXPECT_NEAR(modal->LockIconImage->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(modal->UnlockingFeatureIcon[0]->material->GetFloat("_Alpha"), 1.0f, 1e-4f);
    EXPECT_TRUE(modal->bClosing);
    EXPECT_TRUE(PlayerLocks::AreUnlocked(Locks::Arena));
    EXPECT_EQ(SetUnlocksSent(), 1);
    tapAfter(2);  // the close happens once
    EXPECT_EQ(SetUnlocksSent(), 1);
}

// The event system starts disabled, as input is blocked here. The modal turns it on while it is
// up, and on closing turns it off again only if the tutorial is not completed.
TEST_F(LevelUpModals, DuringTheTutorialTheUnlockModalTakesInputOnlyWhileItIsUp) {
    auto* events = Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->SetEnabled(false);
    App::Instance->UIEventSystem = events;
    modals->SpawnUnlockFeatureModal(static_cast<int32_t>(Locks::Tasks), "Tasks", {});
    auto* modal = Top<UnlockFeatureModal>();
    ASSERT_NE(modal, nullptr);
    engine::Engine::PumpFrames(10, kFrame);  // it has appeared
    EXPECT_TRUE(events->enabled());
    modal->OnClose();
    EXPECT_FALSE(events->enabled()) << "the tutorial is not completed";

    // The event system is off again at this point, so the final check shows both that the second
    // modal enabled it and that closing left it on.
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::TutorialCompleted));
    modals->SpawnUnlockFeatureModal(static_cast<int32_t>(Locks::Arena), "Arena", {});
    engine::Engine::PumpFrames(20, kFrame);
    ASSERT_NE(Top<UnlockFeatureModal>(), nullptr);
    Top<UnlockFeatureModal>()->OnClose();
    EXPECT_TRUE(events->enabled());
}

// Unlike the arena, whose lock is lifted on closing, this feature is unlocked and sent to the
// server as soon as the modal is spawned. The count staying at 1 shows that closing does not send
// it again.
TEST_F(LevelUpModals, ChallengesUnlockAtOnceAndNotAgainOnClose) {
    modals->SpawnUnlockFeatureModal(static_cast<int32_t>(Locks::Challenges), "Challenges", {});
    EXPECT_TRUE(PlayerLocks::AreUnlocked(Locks::Challenges));
    EXPECT_EQ(SetUnlocksSent(), 1);
    auto* modal = Top<UnlockFeatureModal>();
    ASSERT_NE(modal, nullptr);
    modal->OnClose();
    EXPECT_EQ(SetUnlocksSent(), 1);
}

// A mission unlock passes a single picture, but it goes to icon index 2 instead of index 0, and
// the other three images are disabled.
TEST_F(LevelUpModals, ACampaignUnlockShowsItsKeyArtInTheThirdIconOnly) {
    const auto art = Sprite("Key art");
    modals->SpawnUnlockFeatureModal(static_cast<int32_t>(Locks::Mission), "Villains<BR>Campaign Unlocked", {art});
    auto* modal = Top<UnlockFeatureModal>();
    ASSERT_NE(modal, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::Image& icon = *modal->UnlockingFeatureIcon[static_cast<size_t>(i)];
        EXPECT_EQ(icon.enabled(), i == UnlockFeatureModal::MissionUnlockImageIdx);
        // This differs from the arena case, where icons beyond the given pictures get no material.
        EXPECT_TRUE(icon.material) << "every icon fades with its own material";
    }
    EXPECT_EQ(modal->UnlockingFeatureIcon[2]->sprite, art);
}

}  // namespace
