/*
 * Checks what ModalManager does when it is asked to spawn modals: which copy opens, where it
 * hangs, whether it gets an overlay, and when it waits or is refused. The fixture wires one
 * manager with templates, a parent and an overlay fader, and the tests spawn through it and read
 * the outcome back from its open list, its queue count and the modals' own statics. Time moves
 * just through engine ticks, so fades, delays and the spacing between modals need pumped frames
 * before their results can be read. The managers keep static state, which is reset on both sides
 * of a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ArenaDamageModal.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/GameErrorModal.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ObjectiveMessageModal.h"
#include "game/presentation/PauseModal.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/presentation/ResumeGameModal.h"
#include "game/presentation/StorePurchasingModal.h"
#include "game/presentation/TotalDamageModal.h"
#include "game/ui/CharacterUnlockModal.h"
#include "game/ui/ProfileAvatar.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalOverlay.h"
#include "tests/support/RecordingNotificationCenter.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Object;

// Records the canvas locations it is given, in call order, so that a test can tell whether a pause
// moved the HUD and how often.
class SortOrderHUD : public engine::Cloneable<SortOrderHUD, HUDBase> {
public:
    // Does nothing, so this HUD can sit on a bare object with none of its parts wired.
    void Init() override {}
    void SetHUDCanvasSortOrder(HudCanvasLocation location) override { orders.push_back(location); }
    std::vector<HudCanvasLocation> orders;
};

// Seconds per pumped frame. The frame counts below are worked out from it: 10 frames are 0.5 s, 20
// are 1 s, and the delay test needs 38 and 42 frames to land on either side of 2 s. A change here
// means recounting them.
constexpr float kFrame = 0.05f;

// A running mission with its HUD and a modal manager over the stand-in application, with
// templates for the modals the spawns below create.
class ModalSpawns : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        ModalManager::ResetForTests();
        GameManager::ResetForTests();
        LoadSaveProgress::ResetForTests();
        CreateStandInApp(server);
        parent = Object::Create("Modal parent");
        CanvasGroupFader* fader = MakeModalOverlay();

        // The holder stays inactive while the fields are filled in, so the manager comes alive
        // with its parent, overlay and templates already in place. Activating it earlier would
        // start it half wired.
        Object* holder = Object::Create("Modals");
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = parent->transform();
        modals->ModalOverlayBackground = fader;
        modals->PauseModalTemplate = Template<PauseModal>("Pause");
        modals->RunnerPauseModalTemplate = Template<PauseModal>("Runner pause");
        modals->TotalDamageModalTemplate = Template<TotalDamageModal>("Damage");
        modals->RunnerTotalDamageModalTemplate = Template<TotalDamageModal>("Runner damage");
        modals->ReconnectingModalTemplate = Template<ReconnectingModal>("Reconnecting");
        auto* error = Template<GameErrorModal>("Error");
        // Both messages hang under the template's transform, so they are part of what is copied
        // with it. The error checks later read them on the spawned copy.
        error->GenericErrorMessage = Object::Create("Generic", error->transform());
        error->MustUpdateMessage = Object::Create("Must update", error->transform());
        modals->GameErrorModalTemplate = error;
        modals->CharacterUnlockModalTemplate = Template<CharacterUnlockModal>("Unlock");
        auto* objective = Template<ObjectiveMessageModal>("Objective");
        objective->MessageText =
            Object::Create("Message", objective->transform())->AddComponent<Orvane::Localization::LocalizedText>();
        modals->ObjectiveMessageModalTemplate = objective;
        modals->ResumeGameModalTemplate = Template<ResumeGameModal>("Resume");
        modals->StorePurchasingModalTemplate = Template<StorePurchasingModal>("Purchasing");
        auto* opponent = Template<ArenaOpponentBattlingModal>("Opponent");
        opponent->ProfileAvatar = Object::Create("Avatar", opponent->transform())->AddComponent<ProfileAvatar>();
        modals->ArenaOpponentBattlingModalTemplate = opponent;
        modals->ArenaLoseModalTemplate = Template<ArenaLoseModal>("Arena lose");
        modals->ArenaWinModalTemplate = Template<ArenaWinModal>("Arena win");
        auto* arenaDamage = Template<ArenaDamageModal>("Arena damage");
        // An unusual colour, so that finding it on an overlay after the spawn shows that it came
        // from this template.
        arenaDamage->PlayerBackgroundColor = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
        modals->ArenaDamageModalTemplate = arenaDamage;
        holder->SetActive(true);

        mission = Object::Create("Mission")->AddComponent<GameManager>();
        hud = Object::Create("HUD")->AddComponent<SortOrderHUD>();
        // The HUD is registered by hand. The pause test then finds the canvas moves in its
        // recorded orders.
        GameManager::HUDBaseInstance = hud;
        // A tick of zero seconds gives the new components a frame before the test body starts,
        // without using up any time.
        engine::Engine::Tick(0.0f);
    }
    void TearDown() override {
        // The statics are cleared before the base fixture takes down what they were built on, the
        // reverse of the order in SetUp.
        ModalManager::ResetForTests();
        GameManager::ResetForTests();
        LoadSaveProgress::ResetForTests();
        GameServerFixture::TearDown();
    }

    // Makes a template object that carries one modal component. The name matters: a copy is called
    // after its template with "(Clone)" added, and the queue order test identifies modals by it.
    template <class T>
    static T* Template(const char* name) {
        return Object::CreateTemplate(name)->AddComponent<T>();
    }
    // A character waiting for its unlock announcement.
    static void QueueUnlockedCharacter() {
        auto base = std::make_shared<CharBaseData>();
        base->InternalIdentifier = "Spawned";
        SessionData::UnlockedCharData.push_back(std::make_shared<CharData>(base));
    }
    // The open list grows at its end, so the last entry is the modal on top. With nothing open the
    // result is null, which callers assert on before they use it.
    ModalBase* Top() const { return modals->OpenModals().empty() ? nullptr : modals->OpenModals().back().Modal.Get(); }
    // Reads the last open entry directly, so it may be called only while a modal is open.
    bool TopHasOverlay() const { return static_cast<bool>(modals->OpenModals().back().Background); }
    // Closes everything and lets the overlays fade away.
    void CloseAll() {
        // Closing starts the fades and the frames after it finish them, 10 x 0.05 = 0.5 s. Without
        // those frames the old copies could still be around when the next spawn is checked.
        modals->CloseAllModals({});
        engine::Engine::PumpFrames(10, kFrame);
    }

    TempFolder folder;
    Object* parent = nullptr;
    ModalManager* modals = nullptr;
    GameManager* mission = nullptr;
    SortOrderHUD* hud = nullptr;
};

TEST_F(ModalSpawns, EachSpawnShowsAFreshCopySetUpFromItsArguments) {
    // One row per spawn method: how to call it, which template it must copy, and what state the
    // copy must be in before a frame has run.
    struct Case {
        const char* name;
        std::function<void(ModalManager&)> spawn;
        // A function and not a pointer, since the template fields have different types; each
        // lambda turns its own into a plain ModalBase pointer.
        std::function<const ModalBase*(const ModalManager&)> modalTemplate;
        bool overlay;
        // Whether the modal is still playing its entrance right after the spawn. The purchase wait
        // is the one row that expects none.
        bool animated;
        std::function<void(ModalBase&)> check;  // or none
    };
    // Builds the check for the two error spawns. They share one template and differ in the message
    // left visible: with true the generic text is active and the update text is not, with false it
    // is the other way round.
    const auto errorShown = [](bool generic) {
        return [generic](ModalBase& modal) {
            // A cast to a reference throws when the type is wrong, so a spawn that opened another
            // kind of modal fails here and the fields are not read from the wrong class.
            auto& error = dynamic_cast<GameErrorModal&>(modal);
            EXPECT_EQ(error.GenericErrorMessage->activeSelf(), generic);
            EXPECT_EQ(error.MustUpdateMessage->activeSelf(), !generic);
            EXPECT_EQ(GameErrorModal::Instance.Get(), &error);
        };
    };
    const Case cases[] = {
        {"game error", [](ModalManager& m) { m.SpawnGameErrorModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.GameErrorModalTemplate.Get(); }, true, true,
         errorShown(true)},
        {"must upgrade", [](ModalManager& m) { m.SpawnMustUpgradeModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.GameErrorModalTemplate.Get(); }, true, true,
         errorShown(false)},
        {"pause", [](ModalManager& m) { m.SpawnPauseModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.PauseModalTemplate.Get(); }, true, true, nullptr},
        {"runner pause", [](ModalManager& m) { m.SpawnRunnerPauseModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.RunnerPauseModalTemplate.Get(); }, true, true,
         nullptr},
        {"damage summary", [](ModalManager& m) { m.SpawnTotalDamageModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.TotalDamageModalTemplate.Get(); }, true, true,
         nullptr},
        {"runner damage summary", [](ModalManager& m) { m.SpawnRunnerTotalDamageModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.RunnerTotalDamageModalTemplate.Get(); }, true,
         true, nullptr},
        {"character unlock",
         [](ModalManager& m) {
             // The character is added when this row runs, not before the loop, so the earlier rows
             // do not add one.
             QueueUnlockedCharacter();
             // With a negative delay the modal is expected to be open as soon as the call returns.
             // The delayed case has its own test, with 2 s.
             m.SpawnCharacterUnlockModal(-1.0f);
         },
         [](const ModalManager& m) -> const ModalBase* { return m.CharacterUnlockModalTemplate.Get(); }, true, true,
         nullptr},
        {"objective message", [](ModalManager& m) { m.SpawnObjectiveMessageModal("Hold\\nthe line"); },
         [](const ModalManager& m) -> const ModalBase* { return m.ObjectiveMessageModalTemplate.Get(); }, true, true,
         [](ModalBase& modal) {
             // The spawn is given a backslash followed by the letter n, two characters, and the
             // key must hold a real line break. This is how a break written in plain text data
             // reaches the screen.
             EXPECT_EQ(dynamic_cast<ObjectiveMessageModal&>(modal).MessageText->Key(), "Hold\nthe line");
         }},
        {"purchase wait", [](ModalManager& m) { m.SpawnStorePurchasingModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.StorePurchasingModalTemplate.Get(); }, true, false,
         [](ModalBase& modal) {
             // The manager keeps hold of this copy so that CloseStorePurchasingModal can find it
             // later, without searching the open list.
             EXPECT_EQ(ModalManager::Instance->storePurchasingModalInstance.Get(), &modal);
         }},
        {"arena opponent", [](ModalManager& m) { m.SpawnArenaOpponentBattlingModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.ArenaOpponentBattlingModalTemplate.Get(); }, true,
         true,
         [](ModalBase& modal) {
             // SetUp gives the template's avatar no id or level of its own, so the values checked
             // here have to be filled in while the copy is spawned.
             const ProfileAvatar& avatar = *dynamic_cast<ArenaOpponentBattlingModal&>(modal).ProfileAvatar;
             EXPECT_EQ(avatar.CharId, 2);
             EXPECT_TRUE(avatar.LevelShown);
             EXPECT_EQ(avatar.Level, 99);
         }},
        {"arena lose", [](ModalManager& m) { m.SpawnArenaLoseModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.ArenaLoseModalTemplate.Get(); }, true, true,
         nullptr},
        {"arena win", [](ModalManager& m) { m.SpawnArenaWinModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.ArenaWinModalTemplate.Get(); }, true, true,
         nullptr},
        // Set up after it was queued, so the colour lands on its own overlay.
        {"arena damage", [](ModalManager& m) { m.SpawnArenaDamageModal(); },
         [](const ModalManager& m) -> const ModalBase* { return m.ArenaDamageModalTemplate.Get(); }, true, true,
         [](ModalBase&) {
             const auto* overlay = ModalManager::Instance->OpenModals().back().Background.Get();
             EXPECT_EQ(overlay->GetComponent<engine::Image>()->color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
         }},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, which would otherwise point at the same loop lines
        // for all of them.
        SCOPED_TRACE(c.name);
        c.spawn(*modals);
        // A count of one proves two things: this spawn opened at once, and the previous row left
        // nothing open.
        ASSERT_EQ(modals->OpenModals().size(), 1u);
        ModalBase* modal = Top();
        ASSERT_NE(modal, nullptr);
        // The modal on show must be a copy. Opening the template itself would let one showing
        // change the next.
        EXPECT_NE(modal, c.modalTemplate(*modals));
        EXPECT_EQ(modal->transform()->parent(), parent->transform());
        EXPECT_EQ(TopHasOverlay(), c.overlay);
        // Has to be read before any frame is pumped, because the entrance would move on and could
        // end.
        EXPECT_EQ(modal->IsAppearing(), c.animated);
        if (c.check) c.check(*modal);
        CloseAll();
    }
}

TEST_F(ModalSpawns, ThePauseWaitsForARunningMissionAndPutsTheHUDBehindIt) {
    modals->SpawnPauseModal();
    // Exactly one entry: the HUD is sent to the pause location once, not again for later steps of
    // the spawn.
    EXPECT_EQ(hud->orders, std::vector<HUDBase::HudCanvasLocation>{HUDBase::HudCanvasLocation::Pause});
    EXPECT_TRUE(GameManager::Paused());
    CloseAll();

    // Cleared so that an empty list at the end speaks for the refused spawns alone.
    hud->orders.clear();
    // Once the mission has ended, both pause spawns must do nothing at all.
    mission->MissionEnded = true;
    modals->SpawnPauseModal();
    modals->SpawnRunnerPauseModal();
    EXPECT_FALSE(modals->IsModalOpen());
    // An empty queue shows that the pauses were refused and not merely put off until later.
    EXPECT_EQ(modals->QueuedModalCount(), 0u);
    EXPECT_TRUE(hud->orders.empty());
    // No copy was made for the refused pauses, and the copy from the first half is gone because
    // CloseAll pumped frames.
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(ModalSpawns, LaterSpawnsWaitInTheirOrderBehindABlockingModal) {
    // The type is set on the templates before spawning, so that the copies carry it and hold back
    // whatever comes after them.
    modals->ArenaWinModalTemplate->ModalType = ModalBase::Type::Blocking;
    modals->ArenaLoseModalTemplate->ModalType = ModalBase::Type::Blocking;
    modals->GameErrorModalTemplate->ModalType = ModalBase::Type::Blocking;
    modals->SpawnArenaWinModal();
    modals->SpawnArenaLoseModal();
    modals->SpawnGameErrorModal();
    EXPECT_EQ(modals->OpenModals().size(), 1u);
    // Three spawns give one open modal and two waiting ones, since the first blocks the rest.
    EXPECT_EQ(modals->QueuedModalCount(), 2u);

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Top(), nullptr);
        // The name is taken before the close, while the modal is still the open one.
        shown.push_back(Top()->gameObject()->name);
        Top()->OnClose();
        engine::Engine::PumpFrames(20, kFrame);  // the spacing between modals
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Arena win(Clone)", "Arena lose(Clone)", "Error(Clone)"}));
    EXPECT_TRUE(modals->AreAllModalsClosed());
}

TEST_F(ModalSpawns, TheReconnectingModalJumpsTheQueueAndStaysTheOnlyOne) {
    modals->SpawnArenaWinModal();
    // Here the type is changed on the open copy, not on its template, so the modal already on show
    // is the one that blocks.
    modals->OpenModals().back().Modal->ModalType = ModalBase::Type::Blocking;
    modals->SpawnReconnectingModal();
    ASSERT_TRUE(ReconnectingModal::Instance);
    // The win modal would hold back an ordinary spawn, yet the reconnecting modal is on top at
    // once, with neither overlay nor entrance.
    EXPECT_EQ(Top(), ReconnectingModal::Instance.Get());
    EXPECT_FALSE(TopHasOverlay());
    EXPECT_FALSE(Top()->IsAppearing());
    const ReconnectingModal* first = ReconnectingModal::Instance.Get();

    // Capturing starts after the first spawn, so the one expected error can belong only to the
    // second.
    LogCapture log;
    modals->SpawnReconnectingModal();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Trying to spawn more than one reconnect modal"});
    EXPECT_EQ(ReconnectingModal::Instance.Get(), first);
    // The two open modals are the arena win and the first reconnecting one. With nothing queued as
    // well, the second request was dropped and will not appear later.
    EXPECT_EQ(modals->OpenModals().size(), 2u);
    EXPECT_EQ(modals->QueuedModalCount(), 0u);
}

TEST_F(ModalSpawns, ADelayedCharacterUnlockShowsOnceItsDelayHasPassed) {
    QueueUnlockedCharacter();
    modals->SpawnCharacterUnlockModal(2.0f);
    EXPECT_FALSE(modals->IsModalOpen());
    // 38 frames of 0.05 s make 1.9 s, just short of the delay. The 4 frames after that bring the
    // total to 2.1 s. Staying 0.1 s away on both sides keeps rounding of the summed frame times
    // from deciding the result.
    engine::Engine::PumpFrames(38, kFrame);
    EXPECT_FALSE(modals->IsModalOpen());
    engine::Engine::PumpFrames(4, kFrame);
    ASSERT_TRUE(modals->IsModalOpen());
    EXPECT_NE(dynamic_cast<CharacterUnlockModal*>(Top()), nullptr);
}

TEST_F(ModalSpawns, TheResumePromptNeedsAResumableMission) {
    // No progress is stored in this test, so there is no mission to resume and the copy must be
    // discarded instead of queued.
    modals->SpawnResumeGameModal(2);
    // Destruction takes effect with a frame, so the child count is read after a tick.
    engine::Engine::Tick(kFrame);
    EXPECT_TRUE(modals->AreAllModalsClosed());
    EXPECT_EQ(parent->transform()->childCount(), 0);  // the unused copy is gone too
}

TEST_F(ModalSpawns, ClosingThePurchaseWaitForgetsIt) {
    modals->SpawnStorePurchasingModal();
    ASSERT_TRUE(modals->storePurchasingModalInstance);
    modals->CloseStorePurchasingModal();
    // The reference is dropped by the close call itself, before any frame runs, and the modal
    // stops counting as open at the same moment.
    EXPECT_FALSE(modals->storePurchasingModalInstance);
    EXPECT_FALSE(modals->IsModalOpen());
    modals->CloseStorePurchasingModal();  // nothing left to close
    engine::Engine::PumpFrames(10, kFrame);
    EXPECT_TRUE(modals->AreAllModalsClosed());
}

TEST_F(ModalSpawns, TheMenuPromptsPrepareForTheirModal) {
    // The notification centre is a static shared with other tests, so it is put back below. The
    // check in between is an EXPECT, which does not leave the test, so the restore is reached even
    // when it fails.
    const auto kept = GameInitializer::Notifications;
    auto notices = std::make_shared<RecordingNotificationCenter>();
    GameInitializer::Notifications = notices;
    // The manager has no template for this modal. What is tested is the preparation: one request
    // for permission to send notifications.
    modals->SpawnDailyLoginModal(4);
    EXPECT_EQ(notices->authorizationRequests, 1);
    GameInitializer::Notifications = kept;

    // The flag marks a level-up that is still to be shown. Spawning must use it up, or the same
    // prompt would come back.
    SessionData::BoolDict["ShowPlayerLevelUp"] = true;
    modals->SpawnPlayerLevelUpModal();
    EXPECT_FALSE(SessionData::Flag("ShowPlayerLevelUp"));
}

TEST_F(ModalSpawns, WithoutATemplateASpawnIsOnlyNoted) {
    // The fixture's manager is dropped first so that the bare one can take its place. From here on
    // the test goes through the new pointer alone.
    ModalManager::ResetForTests();
    auto* bare = Object::Create("Bare modals")->AddComponent<ModalManager>();
    bare->SpawnGameOverModal(true, false);
    bare->SpawnWinModal();
    bare->SpawnReconnectingModal();
    bare->SpawnStorePurchasingModal();
    EXPECT_FALSE(bare->IsModalOpen());
    // An entry is the method name followed by its arguments, so the call with true and false gives
    // "SpawnGameOverModal true false". Other tests rely on this record to see what was asked for
    // without building any templates.
    EXPECT_EQ(bare->Spawned(), (std::vector<std::string>{"SpawnGameOverModal true false", "SpawnWinModal",
                                                         "SpawnReconnectingModal", "SpawnStorePurchasingModal"}));
}

}  // namespace
