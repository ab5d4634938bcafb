/*
 * Checks how a modal manager stacks, queues and closes modals, and how that drives the game's
 * pause, the HUD refresh and the dimming overlays. A modal passed to QueueModal opens at once
 * unless a blocking modal is on top, in which case it waits for that one to close and for a
 * countdown of 0.75 s. Closing the last modal ends the pause, either at once or when its overlay
 * has faded out. Tests advance time in fixed frames and read the result from the open list, the
 * static flags and the counters in the modal and HUD doubles. Because much of this state is
 * static, the fixture resets it around each test.
 */
#include "game/presentation/ModalManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "game/debug/OnScreenDebug.h"
#include "game/mission/App.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/MainMenuModalBase.h"
#include "game/presentation/ModalPresentation.h"
#include "game/presentation/ReconnectingModal.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeMetagameConnection.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalOverlay.h"

namespace {

// A modal that counts the framework's calls into it.
class CountingModal : public engine::Cloneable<CountingModal, ModalBase> {
public:
    void OnAppearFinished() override { ++appeared; }
    void OnRegainFocus() override { ++regainedFocus; }
    int appeared = 0;
    int regainedFocus = 0;
};

// Counts the refreshes that follow the end of a modal pause, so tests can check for exactly one.
// Its empty Init leaves out the base HUD's set-up.
class CountingHUD : public engine::Cloneable<CountingHUD, HUDBase> {
public:
    void Init() override {}
    void UpdateAfterModal() override { ++updates; }
    int updates = 0;
};

// Durations in the tests are multiples of this step: a fade or an appearance of 0.2 s takes 4
// frames and the 0.75 s queue countdown takes 15.
constexpr float kFrame = 0.05f;

class ModalManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clears what an earlier test in the same process may have left behind, before any object
        // here can read it.
        ResetStatics();
        parent = engine::Object::Create("Modal parent");

        CanvasGroupFader* fader = MakeModalOverlay();

        blackBackground = engine::Object::Create("Black");
        engine::Object* holder = engine::Object::Create("Modals");
        holder->SetActive(false);  // the designer data is in place before the manager wakes
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = parent->transform();
        modals->ModalOverlayBackground = fader;
        modals->FullScreenBlackBackground = blackBackground;
        holder->SetActive(true);

        engine::Object::Create("Mission")->AddComponent<GameManager>();
        hud = engine::Object::Create("HUD")->AddComponent<CountingHUD>();
        engine::Engine::Tick(0.0f);  // the mission root's set-up, which clears the pause, runs first
    }
    void TearDown() override {
        // The base teardown goes first, so that anything it still changes in the static state is
        // wiped by the reset after it.
        EngineFixture::TearDown();
        ResetStatics();
    }
    static void ResetStatics() {
        ModalManager::ResetForTests();
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        ReconnectingModal::ResetForTests();
        OnScreenDebug::ResetForTests();
        App::ResetForTests();
    }

    CountingModal* Modal(const char* name, ModalBase::Type type = ModalBase::Type::NonBlocking) {
        auto* modal = engine::Object::Create(name)->AddComponent<CountingModal>();
        modal->ModalType = type;
        return modal;
    }
    // Names the modal on top of the stack. An entry whose modal object no longer exists reads as
    // "destroyed", which keeps it apart from an empty stack.
    std::string Top() const {
        const auto& open = modals->OpenModals();
        if (open.empty()) return "none";
        return open.back().Modal ? open.back().Modal->gameObject()->name : "destroyed";
    }
    // Frames of kFrame until the condition holds (at most 100).
    static int FramesUntil(const std::function<bool()>& done) {
        // Counting starts at 1, so the result times kFrame is the time that has passed. The -1 for
        // running out gives a negative time, which fails the callers' range checks.
        for (int frames = 1; frames <= 100; ++frames) {
            engine::Engine::Tick(kFrame);
            if (done()) return frames;
        }
        return -1;
    }
    std::vector<std::string> OverlayNames() const {
        std::vector<std::string> names;
        // Modals share this parent with the overlays but carry no fader, so the fader picks out
        // the overlays. Names come back in sibling order.
        for (const engine::Object* child : parent->children())
            if (child->GetComponent<CanvasGroupFader>()) names.push_back(child->name);
        return names;
    }

    engine::Object* parent = nullptr;
    engine::Object* blackBackground = nullptr;
    ModalManager* modals = nullptr;
    CountingHUD* hud = nullptr;
};

TEST_F(ModalManagerTest, QueuedModalsStackAtOnceOverNonBlockingModalsAndWaitBehindABlockingOne) {
    auto* mission = engine::Object::Create("Mission controller")->AddComponent<MissionManager>();
    mission->tapCount = 2;
    // Both rounds open A, then B over it, and differ only in B's type. That shows it is the modal
    // on top that decides whether C opens or waits.
    for (const auto bType : {ModalBase::Type::NonBlocking, ModalBase::Type::Blocking}) {
        SCOPED_TRACE(static_cast<int>(bType));
        modals->CloseAllModals({});
        // 30 frames are 1.5 s, longer than the fade and the queue countdown together, so the
        // second round starts from an empty stack.
        engine::Engine::PumpFrames(30, kFrame);  // every earlier modal and countdown gone

        modals->QueueModal(Modal("A"));
        EXPECT_EQ(Top(), "A");
        EXPECT_TRUE(GameManager::Paused());
        EXPECT_EQ(mission->tapCount, 0);  // every shown modal restarts the hint's tap count
        modals->QueueModal(Modal("B", bType));
        EXPECT_EQ(Top(), "B");
        CountingModal* c = Modal("C");
        modals->QueueModal(c);
        if (bType == ModalBase::Type::Blocking) {
            EXPECT_EQ(Top(), "B");
            // Only C waits. B itself opened at once despite being blocking, since A beneath it is
            // not.
            EXPECT_EQ(modals->QueuedModalCount(), 1u);
            EXPECT_FALSE(c->gameObject()->activeSelf());  // hidden while it waits
        } else {
            EXPECT_EQ(Top(), "C");
        }
    }
}

TEST_F(ModalManagerTest, BehindABlockingModalEachQueuedModalOpensOneCountdownAfterThePrevious) {
    CountingModal* b = Modal("B", ModalBase::Type::Blocking);
    modals->QueueModal(b);
    modals->QueueModal(Modal("C"));
    modals->QueueModal(Modal("D"));
    // Two seconds is well beyond the 0.75 s countdown, so time alone does not release the queue
    // while B is open.
    engine::Engine::PumpFrames(40, kFrame);
    EXPECT_EQ(Top(), "B");
    EXPECT_EQ(modals->QueuedModalCount(), 2u);

    b->OnClose();
    const int untilC = FramesUntil([&] { return Top() == "C"; });
    // The lower bound is the full countdown and the upper one allows a single extra frame, so C
    // opens on frame 15 or 16. The 1e-4 absorbs float rounding.
    EXPECT_GE(untilC * kFrame, 0.75f - 1e-4f);
    EXPECT_LE(untilC * kFrame, 0.75f + kFrame + 1e-4f);
    // Counted from the frame that opened C. Although C does not block and stays open, D waits out
    // a countdown of its own instead of opening along with it.
    const int untilD = FramesUntil([&] { return Top() == "D"; });
    EXPECT_GE(untilD * kFrame, 0.75f - 1e-4f);
    EXPECT_LE(untilD * kFrame, 0.75f + kFrame + 1e-4f);
}

TEST_F(ModalManagerTest, AModalQueuedWhileNothingIsOpenGoesAheadOfEntriesWaitingForTheCountdown) {
    // Even with nothing open, a modal queued with a delay waits for its time.
    modals->QueueModalAfterTime(Modal("Later"), 1.0f);
    EXPECT_EQ(Top(), "none");
    modals->QueueModal(Modal("Now"));
    EXPECT_EQ(Top(), "Now");

    // Opening "Now" has not restarted the wait: "Later" still comes after its own 1.0 s, about 20
    // frames, and opens on top.
    const int frames = FramesUntil([&] { return Top() == "Later"; });
    EXPECT_NEAR(frames * kFrame, 1.0f, kFrame + 1e-4f);
}

TEST_F(ModalManagerTest, ClosingTheLastModalUnpausesWhenItsOverlayHasFadedOut) {
    CountingModal* a = Modal("A");
    // This reference turns false once the modal is destroyed, so it can be tested after the raw
    // pointer has become unusable.
    const engine::ObjRef<CountingModal> alive(a);
    modals->QueueModal(a);
    engine::Engine::PumpFrames(10, kFrame);  // fully faded in
    ASSERT_TRUE(GameManager::Paused());

    a->OnClose();
    // 0.15 s into a 0.2 s fade the game is still paused, and the HUD is not refreshed before the
    // pause ends.
    engine::Engine::PumpFrames(3, kFrame);
    EXPECT_TRUE(GameManager::Paused());
    EXPECT_EQ(hud->updates, 0);
    engine::Engine::PumpFrames(2, kFrame);  // 0.2 s: the overlay is out
    EXPECT_FALSE(GameManager::Paused());
    EXPECT_EQ(hud->updates, 1);
    EXPECT_TRUE(modals->AreAllModalsClosed());
    EXPECT_FALSE(alive);  // shrunk away and destroyed
    EXPECT_TRUE(OverlayNames().empty());
}

TEST_F(ModalManagerTest, AnInstantCloseOfTheLastModalUnpausesAtOnce) {
    CountingModal* a = Modal("A");
    CountingModal* b = Modal("B");
    modals->QueueModal(a);
    modals->QueueModal(b);
    engine::Engine::PumpFrames(10, kFrame);

    // Closing the top modal hands focus back to the one beneath. The pause stays, because A is
    // still open.
    modals->CloseInstantly(b);
    EXPECT_EQ(a->regainedFocus, 1);
    EXPECT_TRUE(GameManager::Paused());
    // No frame runs between this close and the checks, so the unpause and the single HUD refresh
    // happen inside the call. The queue countdown is back at its full length.
    modals->CloseInstantly(a);
    EXPECT_FALSE(GameManager::Paused());
    EXPECT_EQ(hud->updates, 1);
    EXPECT_FLOAT_EQ(modals->DelayUntilQueueCheck(), 0.75f);
}

TEST_F(ModalManagerTest, OverlaysAreNumberedInCreationOrderAndSitUnderTheirModal) {
    modals->QueueModal(Modal("A"));
    // The second argument asks for an overlay and the third sets the alpha it fades to.
    modals->QueueModal(Modal("B"), true, 0.5f);
    CountingModal* plain = Modal("Plain");
    plain->NoBackground = true;
    modals->QueueModal(plain);
    // Passing false leaves out the overlay for this one showing, while NoBackground above is set
    // on the modal itself. Neither uses up a number, so C's overlay is number 2 although C is the
    // fifth modal.
    modals->QueueModal(Modal("Unfaded"), false);
    modals->QueueModal(Modal("C"));

    EXPECT_EQ(OverlayNames(), (std::vector<std::string>{"ModalBackground 0", "ModalBackground 1", "ModalBackground 2"}));
    const auto& open = modals->OpenModals();
    ASSERT_EQ(open.size(), 5u);
    EXPECT_FLOAT_EQ(open[1].Background->FinalAlpha(), 0.5f);
    EXPECT_FALSE(open[2].Background);
    EXPECT_FALSE(open[3].Background);
    // Each overlay is placed before its modal, so the modal draws over it.
    EXPECT_LT(open[4].Background->transform()->GetSiblingIndex(), open[4].Modal->transform()->GetSiblingIndex());
}

TEST_F(ModalManagerTest, AppearingTakesTheCurveTimeUnlessSkippedOrInstant) {
    CountingModal* animated = Modal("Animated");
    modals->QueueModal(animated);
    EXPECT_FLOAT_EQ(animated->transform()->localScale.x, 0.0f);
    // Two frames are 0.1 s, half of the 0.2 s appearance, hence a scale of 0.5. OnAppearFinished
    // is called at the end, not on the way.
    engine::Engine::PumpFrames(2, kFrame);
    EXPECT_NEAR(animated->transform()->localScale.x, 0.5f, 1e-4f);
    EXPECT_EQ(animated->appeared, 0);
    engine::Engine::PumpFrames(2, kFrame);
    EXPECT_FLOAT_EQ(animated->transform()->localScale.x, 1.0f);
    EXPECT_EQ(animated->appeared, 1);

    CountingModal* skipped = Modal("Skipped");
    // The fourth argument skips the animation, so the modal has finished appearing by the time the
    // call returns. ModalAppearsInstantly below has the same effect, set on the modal instead of
    // per call.
    modals->QueueModal(skipped, true, -1.0f, true);
    EXPECT_EQ(skipped->appeared, 1);
    CountingModal* instant = Modal("Instant");
    instant->ModalAppearsInstantly = true;
    modals->QueueModal(instant);
    EXPECT_EQ(instant->appeared, 1);
    EXPECT_FLOAT_EQ(instant->transform()->localScale.x, 1.0f);
}

TEST_F(ModalManagerTest, CloseAllRunsItsCallbackAtOnceWhenNothingIsOpen) {
    int runs = 0;
    blackBackground->SetActive(true);
    // With no overlay to wait for, the callback runs before CloseAllModals returns, and the
    // full-screen black background is hidden as well.
    modals->CloseAllModals([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(blackBackground->activeSelf());
}

TEST_F(ModalManagerTest, CloseAllRunsItsCallbackAfterTheOverlaysFadedAndKeepsTheQueue) {
    modals->QueueModal(Modal("A"));
    // B has to be blocking, or the next modal would open straight away and leave nothing in the
    // queue.
    modals->QueueModal(Modal("B", ModalBase::Type::Blocking));
    modals->QueueModal(Modal("Queued"));
    engine::Engine::PumpFrames(10, kFrame);
    int runs = 0;

    modals->CloseAllModals([&] { ++runs; });
    // The open list empties at once, while the pause and the callback wait for the overlays to
    // fade.
    EXPECT_FALSE(modals->IsModalOpen());
    engine::Engine::PumpFrames(3, kFrame);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(GameManager::Paused());
    engine::Engine::PumpFrames(2, kFrame);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(GameManager::Paused());
    EXPECT_EQ(hud->updates, 1);

    const int frames = FramesUntil([&] { return Top() == "Queued"; });
    // The countdown started with the close, so the 5 frames already pumped count towards it: about
    // 10 more make up the 15 of 0.75 s.
    EXPECT_NEAR((frames + 5) * kFrame, 0.75f, kFrame + 1e-4f);
}

TEST_F(ModalManagerTest, CloseAllOfModalsNotYetFadedInEndsTheModalStateAtOnce) {
    modals->QueueModal(Modal("A"));
    modals->QueueModal(Modal("B"));
    modals->QueueModal(Modal("Unfaded"), false);
    int runs = 0;
    LogCapture log;

    modals->CloseAllModals([&] { ++runs; });  // the overlay has had no frame to fade in
    // The callback runs once for the whole call, not once for each of the three modals.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(GameManager::Paused());
    EXPECT_TRUE(modals->AreAllModalsClosed());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ModalManagerTest, AQueuedModalDestroyedBeforeItsTurnIsSkipped) {
    CountingModal* b = Modal("B", ModalBase::Type::Blocking);
    modals->QueueModal(b);
    CountingModal* gone = Modal("Gone");
    modals->QueueModal(gone);
    modals->QueueModal(Modal("Next"));
    // Destroyed while still waiting in the queue, so its entry is left without a modal when its
    // turn comes.
    engine::DestroyImmediate(gone->gameObject());

    b->OnClose();
    const int frames = FramesUntil([&] { return Top() != "none"; });
    EXPECT_EQ(Top(), "Next");
    // The dead entry costs no countdown of its own: "Next" opens after one wait of 0.75 s, not
    // two.
    EXPECT_NEAR(frames * kFrame, 0.75f, kFrame + 1e-4f);
}

TEST_F(ModalManagerTest, TheReconnectFlagOpensTheModalOnlyWhileTheConnectionIsDown) {
    auto connection = std::make_shared<FakeMetagameConnection>();
    App::SetGameServerConnection(connection);

    // The flag is a request that the manager picks up on its next frame. With the connection up,
    // it is cleared and nothing is spawned.
    ModalManager::ShouldShowReconnectModal = true;
    engine::Engine::Tick(kFrame);
    EXPECT_FALSE(ModalManager::ShouldShowReconnectModal);
    EXPECT_TRUE(modals->Spawned().empty());

    // The test and App share this connection object, so the manager sees the change without it
    // being set again.
    connection->connected = false;
    ModalManager::ShouldShowReconnectModal = true;
    engine::Engine::Tick(kFrame);
    EXPECT_FALSE(ModalManager::ShouldShowReconnectModal);
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnReconnectingModal"});

    // While a reconnecting modal is alive the request stays raised for later.
    ReconnectingModal::Instance = engine::Object::Create("Reconnecting")->AddComponent<ReconnectingModal>();
    ModalManager::ShouldShowReconnectModal = true;
    // Raised together with the reconnect request to show that the two are handled separately: the
    // error modal spawns in the same frame in which the other request is held back.
    ModalManager::ShouldShowGameErrorModal = true;
    engine::Engine::Tick(kFrame);
    EXPECT_TRUE(ModalManager::ShouldShowReconnectModal);
    EXPECT_FALSE(ModalManager::ShouldShowGameErrorModal);
    EXPECT_EQ(modals->Spawned(), (std::vector<std::string>{"SpawnReconnectingModal", "SpawnGameErrorModal"}));
}

TEST_F(ModalManagerTest, MissingModalsAreLoggedAndIgnored) {
    LogCapture log;
    modals->ShowModal(nullptr);
    // A real modal that was never shown, so neither way of closing can find it in the open list
    // and each logs its own warning.
    CountingModal* stranger = Modal("Stranger");
    modals->CloseModal(stranger);
    modals->CloseInstantly(stranger);

    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Tried to Show A modal but passed in null"});
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Couldn't find modal Stranger in modals list",
                                                        "Couldn't find modal Stranger in modals list"}));
    EXPECT_FALSE(GameManager::Paused());
    EXPECT_FLOAT_EQ(modals->DelayUntilQueueCheck(), 0.75f);  // the closes still restart the countdown
}

TEST_F(ModalManagerTest, TheDebugMenuGetsTheModalButtonsOnlyInDebugBuilds) {
    // The buttons were queued during the fixture's set-up. Since that set-up resets the debug menu
    // first, the count is exact.
    const auto& buttons = OnScreenDebug::QueuedButtons();
#if GAME_DEBUG_TOOLS
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].buttonGroup, "Modals");
    EXPECT_EQ(buttons[0].buttonName, "Spawn Error Message");
    EXPECT_EQ(buttons[1].buttonGroup, "Modals");
    EXPECT_EQ(buttons[1].buttonName, "Spawn Patrol Unlocked Modal");
    // Calling the listeners directly stands for pressing the buttons, and the list of spawned
    // modals shows which spawn each one leads to.
    buttons[0].listener();
    buttons[1].listener();
    EXPECT_EQ(modals->Spawned(), (std::vector<std::string>{"SpawnGameErrorModal", "SpawnPatrolUnlockModal"}));
#else
    EXPECT_TRUE(buttons.empty());
#endif
}

TEST_F(ModalManagerTest, QueriesFollowTheTopOfTheStack) {
    CountingModal* a = Modal("A");
    CountingModal* b = Modal("B", ModalBase::Type::Blocking);
    modals->QueueModal(a);
    modals->QueueModal(b);
    EXPECT_TRUE(modals->IsModalHighest(b));
    EXPECT_FALSE(modals->IsModalHighest(a));
    EXPECT_TRUE(modals->IsActiveModalBlocking());
    // The type of the pointer passed in selects the modal type to look for. On a match it receives
    // the top modal, and a ReconnectingModal pointer finds nothing here.
    CountingModal* found = nullptr;
    EXPECT_TRUE(modals->IsModalOpenedAndHighest(found));
    EXPECT_EQ(found, b);
    ReconnectingModal* other = nullptr;
    EXPECT_FALSE(modals->IsModalOpenedAndHighest(other));

    modals->ChangeModalBackgroundColor(engine::Color::red);
    // The colour goes to the overlay of the modal on top, here B's.
    EXPECT_EQ(modals->OpenModals().back().Background->GetComponent<engine::Image>()->color, engine::Color::red);

    // The delay is a public field that can be shortened for a while. RestoreDelay brings back 0.75
    // whatever was set.
    modals->DelayAfterClosingModalBeforeNextSpawns = 0.05f;
    modals->RestoreDelay();
    EXPECT_FLOAT_EQ(modals->DelayAfterClosingModalBeforeNextSpawns, 0.75f);
}

TEST_F(ModalManagerTest, AMainMenuModalEndsThePromptOnItsFirstCloseOnly) {
    auto* prompt = engine::Object::Create("Prompt")->AddComponent<MainMenuModalBase>();
    modals->QueueModal(prompt);
    App::menuModalActive = true;
    prompt->OnClose();
    EXPECT_FALSE(App::menuModalActive);

    App::menuModalActive = true;  // the next prompt has opened meanwhile
    // No frame has run since the first close, so the prompt object still exists and can be closed
    // again. The repeat must leave the flag alone, or it would end a prompt that is not its own.
    prompt->OnClose();
    EXPECT_TRUE(App::menuModalActive);
}

}  // namespace
