#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

// The on-screen debug menu: buttons and text inputs sorted into named groups, and a view of the
// latest log lines. Parts of the game add their elements when they start; while no live menu
// exists each addition is only queued. The back-quote key or a third touch opens the menu, which
// pauses the mission until it closes. The component switches its per-frame step off when created:
// players never see it.
class OnScreenDebug : public engine::Cloneable<OnScreenDebug> {
public:
    enum class DebugScreenState : int32_t { Closed = 0, Log = 1, Menu = 2 };
    enum class ElementKind : int32_t { Button = 0, InputField = 1 };

    struct StartupCallbackButton {
        std::string Group;
        std::string Name;
        std::function<void()> Callback;  // none for a text input
        bool ShouldClose = false;
    };

    // The live elements of one group, in insertion order.
    struct ButtonGroup {
        ButtonGroup(std::string group, engine::Object* first) : Group(std::move(group)), GroupedObjects{first} {}
        std::string Group;
        std::vector<engine::ObjRef<engine::Object>> GroupedObjects;
    };

    // Designer settings and elements.
    int32_t logCount = 50;
    engine::ObjRef<engine::Image> UIPanel;
    engine::ObjRef<engine::Button> CloseButton;
    engine::ObjRef<engine::Text> outputText;  // its parent is the log view
    engine::ObjRef<engine::Object> Menu;
    engine::ObjRef<engine::InputField> BaseInputField;

    std::map<std::string, ButtonGroup> currentButtons;  // the empty name is the top level
    std::vector<std::string> logs;                      // oldest first
    std::vector<std::string> stack;                     // per entry of `logs`; empty without a stack
    DebugScreenState currentState = DebugScreenState::Closed;
    bool includeStack = false;
    std::string currentGroup;
    bool reportBug = false;
    bool bPrevPauseState = false;

    static engine::ObjRef<OnScreenDebug> instance;

    static void NewButton(std::string buttonGroup, std::string buttonName, std::function<void()> listener,
                          bool shouldClose);
    static void NewButton(std::string buttonName, std::function<void()> listener, bool shouldClose);
    static void NewInput(std::string group, std::string name);
    // The latest text typed into the input of that name; empty when nobody typed into it.
    static std::string GetInputFieldValue(const std::string& name);

    // The additions made while no live menu existed, in call order.
    static const std::vector<StartupCallbackButton>& QueuedButtons() { return awakeList; }

    void UpdateScreens();
    void OpenLog();
    void CloseLog();
    void Close();
    void Open();
    void ToggleIncludeStack();
    void WriteOutLog();
    void LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    void ShowHideSubMenus(const std::string& inParentClicked);
    void TopLevelClicked();
    void TopLevelButton(const std::string& groupName);
    bool ComponentExists(const std::string& inGroup, const std::string& inName, engine::Object*& foundButton) const;

    // The menu's own cheat and test buttons.
    void AddLogScreen();
    void ReportBug() { reportBug = true; }
    void ForceException();
    // Ends the process at once through the crash reporter, as an access violation.
    [[noreturn]] void ForceCrash();
    void TestLocalNotification();
    static void DisconnectAndSpawnReconnectingModal();
    void BuyEnergy();
    void Grant5XP() { GrantXP(5); }
    void Grant10XP() { GrantXP(10); }
    void Grant100XP() { GrantXP(100); }
    void Grant1000XP() { GrantXP(1000); }
    static void GetTop(const std::string& id);
    static void GetNearby(const std::string& id);
    static void GetRank(const std::string& id);
    static void IncrementScore(const std::string& id);
    static void DeleteLeaderboard(const std::string& id);
    void UnlockEvents();
    void UnlockChallenges();
    void UnlockArena();
    // Enables every account-recovery provider in the local copy of the server's feature switches.
    void UnlockAccountRecoveryOptions();
    // Moves the device to the account whose short id was typed into the input named
    // `RecoveryIdInput`; no button offers it.
    void RecoverAccountWithId();
    static constexpr const char* RecoveryIdInput = "Account recovery ID";

    // Adds one element to the live menu (the queue is bypassed).
    void AddElement(ElementKind kind, const std::string& group, const std::string& name,
                    std::function<void()> listener, bool shouldClose);

    static void ResetForTests() {
        awakeList.clear();
        inputFields.clear();
        instance.Reset();
    }

protected:
    void Awake() override;
    void Update() override;

private:
    static void Add(ElementKind kind, std::string group, std::string name, std::function<void()> listener,
                    bool shouldClose);
    engine::Object* NewHeader(const std::string& group);
    static void GrantXP(int32_t amount);

    int closeListener = 0;

    static inline std::vector<StartupCallbackButton> awakeList;
    static inline std::map<std::string, std::string> inputFields;
};
