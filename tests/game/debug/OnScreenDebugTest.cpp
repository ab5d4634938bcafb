/*
 * Tests the debug menu itself: how elements are queued or built, how groups open and close, how
 * the log is kept and how the menu moves between its Closed, Menu and Log states. LiveMenu wires
 * up the objects the component needs and makes it the static instance, after which NewButton and
 * NewInput build elements straight away. Keyboard, touch and bug reports are handled in the
 * per-frame step, so those tests feed input or set a flag and then tick the engine.
 */
#include "game/debug/OnScreenDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/meta/NotificationSystem.h"
#include "game/mission/GameManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using State = OnScreenDebug::DebugScreenState;

class OnScreenDebugTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        OnScreenDebug::ResetForTests();
    }
    // The menu's queue and instance and the GameManager are static state, so they are cleared here
    // to keep one test's menu or pause from reaching the next.
    void TearDown() override {
        OnScreenDebug::ResetForTests();
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // A live menu with its designer objects, its per-frame step on.
    OnScreenDebug* LiveMenu() {
        auto* root = Object::Create("Debug");
        menu = root->AddComponent<OnScreenDebug>();
        auto* panel = Object::Create("Panel", root->transform());
        menu->UIPanel = panel->AddComponent<engine::Image>();
        menu->Menu = Object::Create("Menu", panel->transform());
        menu->CloseButton = Object::Create("Close", panel->transform())->AddComponent<engine::Button>();
        // The output text sits under its own view object because the menu shows and hides that
        // parent. The tests read the parent's active flag to tell whether the log is visible.
        auto* view = Object::Create("LogView", panel->transform());
        menu->outputText = Object::Create("Output", view->transform())->AddComponent<engine::Text>();
        menu->outputText->SetText(" ");
        auto* field = Object::CreateTemplate("Field");
        field->AddComponent<engine::Image>();
        menu->BaseInputField = field->AddComponent<engine::InputField>();
        // The component starts disabled. Without this, Tick would not run its step and neither
        // input nor bug reports would be noticed.
        menu->SetEnabled(true);
        // Set last, when everything is wired, since additions made from now on use these objects.
        OnScreenDebug::instance = menu;
        return menu;
    }
    // Returns null when the element does not exist. The empty group name holds the ungrouped
    // buttons and also the headers of the named groups.
    Object* Element(const std::string& group, const std::string& name) const {
        Object* found = nullptr;
        return menu->ComponentExists(group, name, found) ? found : nullptr;
    }
    static std::string Label(Object* node) { return node->GetComponentInChildren<engine::Text>(true)->text; }
    // Invokes the event directly, without pointer input, so it works on elements that are hidden
    // at the time.
    static void Click(Object* node) { node->GetComponent<engine::Button>()->onClick.Invoke(); }

    OnScreenDebug* menu = nullptr;
};

TEST_F(OnScreenDebugTest, WithoutLiveMenuAdditionsAreOnlyQueued) {
    int runs = 0;
    OnScreenDebug::NewButton("Cheats", "Auto Win", [&] { ++runs; }, true);
    OnScreenDebug::NewInput("Account", "Account recovery ID");

    const auto& queue = OnScreenDebug::QueuedButtons();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].Group, "Cheats");
    EXPECT_EQ(queue[0].Name, "Auto Win");
    EXPECT_TRUE(queue[0].ShouldClose);
    queue[0].Callback();
    EXPECT_EQ(runs, 1);
    // An input has no action, so its queue entry carries an empty callback that must not be
    // called.
    EXPECT_FALSE(queue[1].Callback);
    EXPECT_EQ(Object::Find("Auto Win"), nullptr);
}

TEST_F(OnScreenDebugTest, NamedGroupGetsHeaderAndStartsHiddenAndDark) {
    LiveMenu();
    OnScreenDebug::NewButton("Energy", "Buy 60 Energy", [] {}, true);
    // This overload takes no group, so the button lands in the "" group beside the Energy header.
    // That gives the two elements counted at the end.
    OnScreenDebug::NewButton("Top", [] {}, false);

    Object* header = Element("", "Energy");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(Label(header), "Energy...");
    EXPECT_TRUE(header->activeSelf());
    Object* button = Element("Energy", "Buy 60 Energy");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Label(button), "Buy 60 Energy");
    // An element of a named group is hidden until its header is used, while the header and
    // ungrouped buttons show from the start.
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(button->GetComponent<engine::Image>()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    Object* top = Element("", "Top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_EQ(top->GetComponent<engine::Image>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(menu->currentButtons.at("").GroupedObjects.size(), 2u);
}

TEST_F(OnScreenDebugTest, SameNameReplacesTheElement) {
    LiveMenu();
    std::vector<int> runs;
    OnScreenDebug::NewButton("Energy", "Buy", [&] { runs.push_back(1); }, false);
    OnScreenDebug::NewButton("Energy", "Buy", [&] { runs.push_back(2); }, false);

    // The second call leaves one element with the new callback. Had the old one survived as a
    // listener, the click would record 1 as well.
    ASSERT_EQ(menu->currentButtons.at("Energy").GroupedObjects.size(), 1u);
    Click(Element("Energy", "Buy"));
    EXPECT_EQ(runs, (std::vector<int>{2}));
}

TEST_F(OnScreenDebugTest, HeaderOpensItsGroupAndClosesTheOthers) {
    LiveMenu();
    OnScreenDebug::NewButton("Energy", "Buy", [] {}, false);
    OnScreenDebug::NewButton("Debug", "View Logs", [] {}, false);
    Object* buy = Element("Energy", "Buy");
    Object* logs = Element("Debug", "View Logs");

    menu->ShowHideSubMenus("Debug");
    // Opening Energy hides the Debug group's elements but not its header, which belongs to the ""
    // group.
    menu->ShowHideSubMenus("Energy");
    EXPECT_TRUE(buy->activeSelf());
    EXPECT_FALSE(logs->activeSelf());
    EXPECT_TRUE(Element("", "Debug")->activeSelf());
    // Calling it for the group that is already open closes that group.
    menu->ShowHideSubMenus("Energy");
    EXPECT_FALSE(buy->activeSelf());
}

TEST_F(OnScreenDebugTest, InputFieldValueFollowsTyping) {
    LiveMenu();
    OnScreenDebug::NewInput("Account", "Account recovery ID");
    // The value is looked up by the field's name alone, without its group. Before any typing it is
    // an empty string.
    EXPECT_EQ(OnScreenDebug::GetInputFieldValue("Account recovery ID"), "");
    Object* field = Element("Account", "Account recovery ID");
    ASSERT_NE(field, nullptr);
    field->GetComponent<engine::InputField>()->SetText("AB12");
    EXPECT_EQ(OnScreenDebug::GetInputFieldValue("Account recovery ID"), "AB12");
}

TEST_F(OnScreenDebugTest, LogKeepsTheLatestLinesAndStacksOnlyForErrors) {
    LiveMenu();
    for (int i = 0; i < 51; ++i) menu->LogCallback("line " + std::to_string(i), "", engine::LogType::Log);
    ASSERT_EQ(menu->logs.size(), 50u);
    EXPECT_EQ(menu->logs.front(), "line 1");

    // With 50 lines held and a new limit of 4, the next entry has to trim the log down to the
    // limit. Dropping one line per entry would still leave 50 after these four calls.
    menu->logCount = 4;
    menu->LogCallback("w", "ignored stack", engine::LogType::Warning);
    menu->LogCallback("e1", "s1", engine::LogType::Error);
    menu->LogCallback("e2", "s2", engine::LogType::Exception);
    menu->LogCallback("e3", "s3", engine::LogType::Assert);
    EXPECT_EQ(menu->logs, (std::vector<std::string>{"w", "e1", "e2", "e3"}));
    // Errors and asserts share one colour, exceptions have another and warnings stay plain. The
    // stored lines in logs carry no markup.
    EXPECT_EQ(menu->outputText->text,
              "w\n<color=#700000ff>e1\n</color><color=#800000ff>e2\n</color><color=#700000ff>e3\n</color>");
    // Switching stacks on rewrites the text already shown, so stacks are kept even while they are
    // hidden. The warning's stack stays out in both modes.
    menu->ToggleIncludeStack();
    EXPECT_EQ(menu->outputText->text,
              "w\n<color=#700000ff>e1\ns1\n --------------- \n</color><color=#800000ff>e2\ns2\n --------------- \n</color>"
              "<color=#700000ff>e3\ns3\n --------------- \n</color>");
}

TEST_F(OnScreenDebugTest, BackQuoteOpensAndPausesAndCloseRestores) {
    Object::Create("Game")->AddComponent<GameManager>();
    LiveMenu();
    OnScreenDebug::NewButton("Cheats", "Auto Win", [] {}, true);
    LogCapture log;

    engine::InputFeed::KeyDown(engine::KeyCode::BackQuote);
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(menu->currentState, State::Menu);
    EXPECT_TRUE(GameManager::Paused());
    EXPECT_TRUE(menu->Menu->activeSelf());
    EXPECT_TRUE(menu->UIPanel->gameObject()->activeSelf());
    EXPECT_FALSE(menu->outputText->gameObject()->parent()->activeSelf());

    menu->ShowHideSubMenus("Cheats");
    // The button was added with its closing flag set, so a click runs it and then closes the menu.
    // That lifts the pause and hides the group again.
    Click(Element("Cheats", "Auto Win"));
    EXPECT_EQ(menu->currentState, State::Closed);
    EXPECT_FALSE(GameManager::Paused());
    EXPECT_FALSE(menu->UIPanel->gameObject()->activeSelf());
    EXPECT_FALSE(Element("Cheats", "Auto Win")->activeSelf());
    EXPECT_TRUE(log.Contains("Debug -- Auto Win"));
    EXPECT_TRUE(log.Contains("Debug Menu Closed"));
}

TEST_F(OnScreenDebugTest, ThirdTouchOpensTheMenuWithoutAMission) {
    LiveMenu();
    // No GameManager exists here, so opening has to work with nothing to pause. Two fingers leave
    // the menu closed, and the third opens it while the first two are still down.
    engine::InputFeed::TouchDown(0, {1, 1});
    engine::InputFeed::TouchDown(1, {2, 2});
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(menu->currentState, State::Closed);
    engine::InputFeed::TouchDown(2, {3, 3});
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(menu->currentState, State::Menu);
}

TEST_F(OnScreenDebugTest, LogViewSwapsTheCloseButton) {
    LiveMenu();
    menu->Open();
    menu->OpenLog();
    EXPECT_EQ(menu->currentState, State::Log);
    EXPECT_TRUE(menu->outputText->gameObject()->parent()->activeSelf());
    // The same button serves both states: from the log it leads back to the menu, and from the
    // menu it closes.
    menu->CloseButton->onClick.Invoke();
    EXPECT_EQ(menu->currentState, State::Menu);
    menu->CloseButton->onClick.Invoke();
    EXPECT_EQ(menu->currentState, State::Closed);
}

TEST_F(OnScreenDebugTest, ReportedBugIsLoggedAtTheNextStep) {
    LiveMenu();
    std::vector<std::string> exceptions;
    auto subscription = engine::Log::OnMessageReceived(
        [&](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) exceptions.push_back(message);
        });
    // Close logs nothing itself. The next step reports the exception and clears the flag, which is
    // why the second tick adds no further one.
    menu->reportBug = true;
    menu->Close();
    EXPECT_TRUE(exceptions.empty());
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(exceptions, (std::vector<std::string>{"Exception: Reported Bug"}));
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(exceptions.size(), 1u);
}

TEST_F(OnScreenDebugTest, OwnButtonsSitInTheirGroupsInOrder) {
    LiveMenu();
    menu->AddLogScreen();
    auto names = [&](const std::string& group) {
        std::vector<std::string> list;
        for (const auto& element : menu->currentButtons.at(group).GroupedObjects) list.push_back(element->name);
        return list;
    };
    // A header is created together with the first element of its group, so headers and ungrouped
    // buttons share one order of creation.
    EXPECT_EQ(names(""), (std::vector<std::string>{"<color=\"red\">Report Bug</color>", "Debug", "Energy", "Experience",
                                                   "Locks", "Send Purchase Event", "App Rater"}));
    EXPECT_EQ(names("Experience"),
              (std::vector<std::string>{"Grant 5 XP", "Grant 10 XP", "Grant 100 XP", "Grant 1000 XP"}));
    EXPECT_EQ(names("Energy"), (std::vector<std::string>{"Buy 60 Energy"}));

    menu->Open();
    Click(Element("", "<color=\"red\">Report Bug</color>"));
    EXPECT_TRUE(menu->reportBug);
    EXPECT_EQ(menu->currentState, State::Closed);

    // The menu is closed by now, but the direct click still reaches the button's action.
    Click(Element("Debug", "Test Local Notif (5m)"));
    EXPECT_TRUE(NotificationSystem::scheduleDebugNotification);
    // The flag is static and this fixture's TearDown does not reset it, so the test puts it back.
    NotificationSystem::scheduleDebugNotification = false;
}

TEST_F(OnScreenDebugTest, StepStartsSwitchedOff) {
    auto* created = Object::Create("Debug")->AddComponent<OnScreenDebug>();
    EXPECT_FALSE(created->enabled());
}

}  // namespace
