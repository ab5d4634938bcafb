#include "Runtime/Core/Account/Recovery/Providers/DummyProviderLoginViewController.h"

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Platform::Account::EngineBinding {

using engine::GUILayout;

// ---- GUISizer ----

void GUISizer::BeginGUI() {
    stack.push_back(engine::GUI::matrix);
    const float screenWidth = static_cast<float>(engine::Screen::width);
    const float screenHeight = static_cast<float>(engine::Screen::height);
    float scale = 1.0f;
    engine::Vector3 offset;
    if (screenHeight > 0.0f && screenWidth / screenHeight < WIDTH / HEIGHT) {
        scale = screenWidth / WIDTH;
        offset.y = (screenHeight - HEIGHT * scale) / 2.0f;
    } else {
        scale = screenHeight / HEIGHT;
        offset.x = (screenWidth - WIDTH * scale) / 2.0f;
    }
    engine::GUI::matrix = engine::GUI::matrix * engine::Matrix4x4::Translate(offset) *
                          engine::Matrix4x4::Scale({scale, scale, 1.0f});
}

void GUISizer::EndGUI() {
    if (stack.empty()) return;
    engine::GUI::matrix = stack.back();
    stack.pop_back();
}

// ---- DummyProviderLoginPopup ----

namespace {

engine::GUIStyle StyleFrom(std::string_view skinStyle, int fontSize, engine::TextAnchor alignment, bool wordWrap,
                           engine::FontStyle fontStyle = engine::FontStyle::Normal) {
    engine::GUIStyle style = engine::GUI::skin().GetStyle(skinStyle);
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.wordWrap = wordWrap;
    style.fontStyle = fontStyle;
    return style;
}

// An empty group that takes up the spare height.
void FlexibleGap() {
    GUILayout::BeginVertical({GUILayout::ExpandHeight(true)});
    GUILayout::EndVertical();
}

}  // namespace

void DummyProviderLoginPopup::Awake() {
    using engine::TextAnchor;
    field = StyleFrom("TextField", 32, TextAnchor::MiddleLeft, false);
    left = StyleFrom("Label", 32, TextAnchor::MiddleLeft, true);
    centered = StyleFrom("Label", 36, TextAnchor::MiddleCenter, true);
    centeredBold = StyleFrom("Label", 36, TextAnchor::MiddleCenter, true, engine::FontStyle::Bold);
    centeredSmall = StyleFrom("Label", 28, TextAnchor::MiddleCenter, true);
    button = engine::GUI::skin().GetStyle("Button");
    button.fontSize = 36;

    // Dims the game and keeps touches away from its UI while the popup is open. On the root
    // canvas's own object the image covers the whole screen.
    if (!gameObject()->GetComponent<engine::RectTransform>()) gameObject()->AddComponent<engine::RectTransform>();
    auto* canvas = gameObject()->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 1;
    auto* raycaster = gameObject()->AddComponent<engine::GraphicRaycaster>();
    raycaster->blockingObjects = engine::GraphicRaycaster::BlockingObjects::All;
    auto* dim = gameObject()->AddComponent<engine::Image>();
    dim->color = engine::Color(0.0f, 0.0f, 0.0f, 0.3f);
}

void DummyProviderLoginPopup::Setup(std::string name, ConfirmAction confirm, CancelAction cancel) {
    providerName = std::move(name);
    confirmAction = std::move(confirm);
    cancelAction = std::move(cancel);
    AuthToken = PlaceholderToken;
}

void DummyProviderLoginPopup::OnGUI() {
    GUISizer::BeginGUI();
    const engine::Vector2 size(600.0f, 400.0f);
    GUILayout::BeginArea(engine::Rect(GetTopLeft({GUISizer::WIDTH / 2.0f, GUISizer::HEIGHT / 2.0f}, size), size));
    GUILayout::BeginVertical(engine::GUI::skin().GetStyle("Box"), {GUILayout::ExpandHeight(true)});

    GUILayout::Label("Login into " + providerName, centeredBold);

    GUILayout::BeginVertical({GUILayout::ExpandHeight(true)});
    FlexibleGap();
    GUILayout::BeginHorizontal({GUILayout::MinHeight(50.0f)});
    GUILayout::Label("Email:", left, {GUILayout::Width(120.0f)});
    Email = GUILayout::TextField(Email, field, {GUILayout::ExpandWidth(true)});
    GUILayout::EndHorizontal();
    GUILayout::Label("Add an email address to be associated with the current Player Account", centeredSmall);
    FlexibleGap();
    GUILayout::EndVertical();

    bool cancelled = false;
    bool confirmed = false;
    GUILayout::BeginHorizontal({GUILayout::MinHeight(100.0f)});
    if (GUILayout::Button("Cancel", button, {GUILayout::ExpandHeight(true)})) cancelled = true;
    if (GUILayout::Button("Log in", button, {GUILayout::ExpandHeight(true)})) confirmed = true;
    GUILayout::EndHorizontal();

    GUILayout::EndVertical();
    GUILayout::EndArea();
    GUISizer::EndGUI();

    // The actions run after the pass is closed: they may destroy this popup.
    if (cancelled) {
        if (auto action = cancelAction) action();
    } else if (confirmed) {
        if (auto action = confirmAction) action(AuthToken, Email);
    }
}

// ---- DummyProviderLoginViewController ----

DummyProviderLoginViewController::~DummyProviderLoginViewController() { Dismiss(); }

void DummyProviderLoginViewController::LoadView() {
    auto* object = engine::Object::Create("DummyProviderLoginPopup");
    object->SetActive(false);
    view = object->AddComponent<DummyProviderLoginPopup>();
}

void DummyProviderLoginViewController::Present() {
    if (!view) LoadView();
    view->gameObject()->SetActive(true);
}

void DummyProviderLoginViewController::Setup(std::string providerName,
                                             DummyProviderLoginPopup::ConfirmAction confirmAction,
                                             DummyProviderLoginPopup::CancelAction cancelAction) {
    if (!view) LoadView();
    view->Setup(std::move(providerName), std::move(confirmAction), std::move(cancelAction));
}

void DummyProviderLoginViewController::Dismiss() {
    if (view) {
        // Nothing answers after dismissal, even in a pass that runs before the object goes.
        view->Setup(view->providerName, nullptr, nullptr);
        view->gameObject()->SetActive(false);
        engine::Destroy(view->gameObject());
    }
    view = nullptr;
}

}  // namespace Orvane::Platform::Account::EngineBinding
