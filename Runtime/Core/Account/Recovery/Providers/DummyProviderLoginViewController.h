#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "engine/imgui/GUI.h"

namespace Orvane::Platform::Account::EngineBinding {

// Scales immediate-mode drawing from a fixed 1024 x 768 canvas to the screen, keeping its
// proportions and centring it with bars on the long side.
class GUISizer {
public:
    static constexpr float WIDTH = 1024.0f;
    static constexpr float HEIGHT = 768.0f;

    static void BeginGUI();
    static void EndGUI();
    static void ResetForTests() { stack.clear(); }

private:
    static inline std::vector<engine::Matrix4x4> stack;
};

// The modal popup of the dummy provider: dims the screen, blocks touches to the game's UI and
// asks for an e-mail address.
class DummyProviderLoginPopup : public engine::GUIBehaviour {
public:
    using ConfirmAction = std::function<void(const std::string& token, const std::string& email)>;
    using CancelAction = std::function<void()>;

    // The token every confirm hands back.
    static constexpr const char* PlaceholderToken = "DUMMY_TOKEN";

    void Awake() override;
    void OnGUI() override;

    void Setup(std::string providerName, ConfirmAction confirmAction, CancelAction cancelAction);
    static engine::Vector2 GetTopLeft(engine::Vector2 center, engine::Vector2 size) {
        return {center.x - size.x / 2.0f, center.y - size.y / 2.0f};
    }

    std::string providerName;
    std::string Email;
    std::string AuthToken;

    engine::GUIStyle field;
    engine::GUIStyle left;
    engine::GUIStyle centered;
    engine::GUIStyle centeredBold;
    engine::GUIStyle centeredSmall;
    engine::GUIStyle button;

private:
    ConfirmAction confirmAction;
    CancelAction cancelAction;
};

// Creates, shows and destroys the popup.
class DummyProviderLoginViewController {
public:
    ~DummyProviderLoginViewController();

    void Present();
    void Setup(std::string providerName, DummyProviderLoginPopup::ConfirmAction confirmAction,
               DummyProviderLoginPopup::CancelAction cancelAction);
    void Dismiss();

    DummyProviderLoginPopup* View() const { return view.Get(); }

private:
    void LoadView();

    engine::ObjRef<DummyProviderLoginPopup> view;
};

}  // namespace Orvane::Platform::Account::EngineBinding
