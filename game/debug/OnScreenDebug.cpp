#include "game/debug/OnScreenDebug.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/debug/BugReporter.h"
#include "game/mission/GameManager.h"

engine::ObjRef<OnScreenDebug> OnScreenDebug::instance;

namespace {

const engine::Color kLabel{1, 1, 1, 1};
const engine::Color kTopLevel{0.5f, 0.5f, 0.5f, 1};
const engine::Color kGrouped{0.2f, 0.2f, 0.2f, 1};

bool IsBlank(const std::string& text) {
    for (const unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

void AddLabel(engine::Object* node, const std::string& name, const std::string& text) {
    auto* label = engine::Object::Create(name, node->transform())->AddComponent<engine::Text>();
    label->SetText(text);
    label->color = kLabel;
    label->alignment = engine::TextAnchor::MiddleCenter;
}

// The local date and time with its UTC offset, e.g. "2024-03-01 12:00:00 +00:00".
std::string LocalNow() {
    const int64_t utc = engine::Clock::UtcNowSeconds();
    const int32_t offset = engine::Clock::UtcOffsetMinutesAt(utc);
    const std::time_t local = static_cast<std::time_t>(utc + int64_t{offset} * 60);
    std::tm parts{};
    gmtime_r(&local, &parts);
    char text[96];
    const int32_t magnitude = offset < 0 ? -offset : offset;
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, offset < 0 ? '-' : '+',
                  magnitude / 60, magnitude % 60);
    return text;
}

}  // namespace

void OnScreenDebug::NewButton(std::string buttonGroup, std::string buttonName, std::function<void()> listener,
                              bool shouldClose) {
    Add(ElementKind::Button, std::move(buttonGroup), std::move(buttonName), std::move(listener), shouldClose);
}

void OnScreenDebug::NewButton(std::string buttonName, std::function<void()> listener, bool shouldClose) {
    Add(ElementKind::Button, {}, std::move(buttonName), std::move(listener), shouldClose);
}

void OnScreenDebug::NewInput(std::string group, std::string name) {
    Add(ElementKind::InputField, std::move(group), std::move(name), nullptr, false);
}

std::string OnScreenDebug::GetInputFieldValue(const std::string& name) {
    const auto it = inputFields.find(name);
    return it == inputFields.end() ? std::string() : it->second;
}

void OnScreenDebug::Add(ElementKind kind, std::string group, std::string name, std::function<void()> listener,
                        bool shouldClose) {
    if (!instance) {
        awakeList.push_back({std::move(group), std::move(name), std::move(listener), shouldClose});
        return;
    }
    instance->AddElement(kind, group, name, std::move(listener), shouldClose);
}

engine::Object* OnScreenDebug::NewHeader(const std::string& group) {
    auto* header = engine::Object::Create(group, Menu ? Menu->transform() : nullptr);
    header->AddComponent<engine::Button>()->onClick.AddListener([this] { TopLevelClicked(); });
    auto* background = header->AddComponent<engine::Image>();
    background->sprite = nullptr;
    background->color = kTopLevel;
    header->AddComponent<engine::VerticalLayoutGroup>();
    AddLabel(header, group, group + "...");
    return header;
}

void OnScreenDebug::AddElement(ElementKind kind, const std::string& group, const std::string& name,
                               std::function<void()> listener, bool shouldClose) {
    engine::Object* existing = nullptr;
    if (ComponentExists(group, name, existing)) {
        auto& objects = currentButtons.at(group).GroupedObjects;
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it->Get() == existing) {
                objects.erase(it);
                break;
            }
        engine::DestroyImmediate(existing);
    }
    if (!group.empty() && !currentButtons.count(group)) {
        engine::Object* header = NewHeader(group);
        if (auto top = currentButtons.find(""); top != currentButtons.end())
            top->second.GroupedObjects.emplace_back(header);
        else
            currentButtons.emplace("", ButtonGroup("", header));
    }

    engine::Transform* parent = Menu ? Menu->transform() : nullptr;
    engine::Object* node = nullptr;
    switch (kind) {
        case ElementKind::Button:
            node = engine::Object::Create(name, parent);
            node->AddComponent<engine::Button>();
            break;
        case ElementKind::InputField:
            if (!BaseInputField) throw std::logic_error("The debug menu has no input field template");
            node = engine::Instantiate(*BaseInputField.Get(), parent)->gameObject();
            node->name = name;
            break;
        default:
            throw std::invalid_argument("Only Button and InputField are supported.");
    }
    engine::Image* background = node->GetComponent<engine::Image>();
    const bool newBackground = background == nullptr;
    if (newBackground) background = node->AddComponent<engine::Image>();
    node->AddComponent<engine::VerticalLayoutGroup>();
    AddLabel(node, name, name);

    if (kind == ElementKind::Button && listener) {
        auto& click = node->GetComponent<engine::Button>()->onClick;
        click.AddListener(std::move(listener));
        click.AddListener([name] { engine::Log::Info("Debug -- {0}", name); });
        if (shouldClose) click.AddListener([this] { Close(); });
    } else if (kind == ElementKind::InputField) {
        node->GetComponent<engine::InputField>()->onValueChanged.AddListener(
            [name](const std::string& text) { inputFields[name] = text; });
    }

    if (newBackground) {
        background->sprite = nullptr;
        background->color = kTopLevel;
    }
    if (!IsBlank(group)) {
        node->SetActive(false);
        background->color = kGrouped;
    }
    if (auto it = currentButtons.find(group); it != currentButtons.end())
        it->second.GroupedObjects.emplace_back(node);
    else
        currentButtons.emplace(group, ButtonGroup(group, node));
}

bool OnScreenDebug::ComponentExists(const std::string& inGroup, const std::string& inName,
                                    engine::Object*& foundButton) const {
    foundButton = nullptr;
    const auto it = currentButtons.find(inGroup);
    if (it == currentButtons.end()) return false;
    for (const auto& element : it->second.GroupedObjects)
        if (element && element->name == inName) {
            foundButton = element.Get();
            return true;
        }
    return false;
}

void OnScreenDebug::ShowHideSubMenus(const std::string& inParentClicked) {
    for (auto& [name, group] : currentButtons) {
        const auto& objects = group.GroupedObjects;
        const bool firstHidden = !objects.empty() && objects.front() && !objects.front()->activeSelf();
        const bool show = IsBlank(name) || (name == inParentClicked && firstHidden);
        for (const auto& element : objects)
            if (element) element->SetActive(show);
    }
}

void OnScreenDebug::TopLevelClicked() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Object* selected = events ? events->currentSelectedGameObject() : nullptr;
    ShowHideSubMenus(selected ? selected->name : std::string());
}

void OnScreenDebug::TopLevelButton(const std::string& groupName) {
    const auto it = currentButtons.find(groupName);
    if (it == currentButtons.end()) return;
    for (const auto& element : it->second.GroupedObjects)
        if (element) element->SetActive(true);
    if (!currentGroup.empty())
        if (const auto current = currentButtons.find(currentGroup); current != currentButtons.end())
            for (const auto& element : current->second.GroupedObjects)
                if (element) element->SetActive(false);
    currentGroup = groupName;
}

void OnScreenDebug::UpdateScreens() {
    if (UIPanel) UIPanel->transform()->SetAsLastSibling();
    if (Menu) Menu->SetActive(currentState == DebugScreenState::Menu);
    if (UIPanel) UIPanel->gameObject()->SetActive(currentState != DebugScreenState::Closed);
    if (outputText)
        if (engine::Object* view = outputText->gameObject()->parent())
            view->SetActive(currentState == DebugScreenState::Log);
}

void OnScreenDebug::Open() {
    if (GameManager::Instance) {
        bPrevPauseState = GameManager::Paused();
        GameManager::SetPaused(true);
    }
    currentState = DebugScreenState::Menu;
    UpdateScreens();
    engine::Log::Info("Debug Menu Opened: {0} -- {1}", LocalNow(), "[Undefined]");
}

void OnScreenDebug::Close() {
    if (GameManager::Instance) GameManager::SetPaused(bPrevPauseState);
    engine::Log::Info("Debug Menu Closed");
    currentState = DebugScreenState::Closed;
    UpdateScreens();
    ShowHideSubMenus("");
}

void OnScreenDebug::OpenLog() {
    if (CloseButton) {
        CloseButton->onClick.RemoveAllListeners();
        closeListener = CloseButton->onClick.AddListener([this] { CloseLog(); });
    }
    currentState = DebugScreenState::Log;
    UpdateScreens();
    WriteOutLog();
}

void OnScreenDebug::CloseLog() {
    if (CloseButton) {
        CloseButton->onClick.RemoveListener(closeListener);
        closeListener = CloseButton->onClick.AddListener([this] { Close(); });
    }
    currentState = DebugScreenState::Menu;
    UpdateScreens();
}

void OnScreenDebug::ToggleIncludeStack() {
    includeStack = !includeStack;
    WriteOutLog();
}

void OnScreenDebug::LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    logs.push_back(condition);
    const bool withStack =
        type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception;
    stack.push_back(withStack ? stackTrace : std::string());
    while (logs.size() > static_cast<size_t>(std::max(logCount, 0))) {
        logs.erase(logs.begin());
        stack.erase(stack.begin());
    }
    WriteOutLog();
}

void OnScreenDebug::WriteOutLog() {
    std::string text;
    int stacked = 0;
    for (size_t i = 0; i < logs.size(); ++i) {
        const bool hasStack = !stack[i].empty();
        if (hasStack) text += (stacked++ % 2 == 0) ? "<color=#700000ff>" : "<color=#800000ff>";
        text += logs[i] + "\n";
        if (includeStack && hasStack) text += stack[i] + "\n" + " --------------- " + "\n";
        if (hasStack) text += "</color>";
    }
    if (outputText && !outputText->text.empty()) outputText->SetText(text);
}

void OnScreenDebug::Awake() { SetEnabled(false); }

void OnScreenDebug::Update() {
    const bool thirdTouch = engine::Input::touchCount() >= 3 && engine::Input::GetTouch(2).phase == engine::TouchPhase::Began;
    if (engine::Input::GetKeyDown(engine::KeyCode::BackQuote) || thirdTouch) Open();
    if (reportBug) {
        reportBug = false;
        engine::Log::Exception(BugReporter::ReportedBug, "");
    }
}
