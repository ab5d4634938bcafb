#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/imgui/GUIStyle.h"

namespace engine {

// A component that draws with the immediate-mode GUI: its OnGUI runs in every GUI pass while it
// is active and enabled.
class GUIBehaviour : public Component {
public:
    virtual void OnGUI() {}
};

struct GUILayoutOption {
    enum class Type { Width, Height, MinWidth, MinHeight, MaxWidth, MaxHeight, ExpandWidth, ExpandHeight };
    Type type;
    float value;
    friend bool operator==(const GUILayoutOption&, const GUILayoutOption&) = default;
};
using GUILayoutOptions = std::vector<GUILayoutOption>;

// One control or group call of a GUI pass, as it was made. Headless nothing is laid out or
// drawn: the pass is a record tests read, with the transform in force at each call.
struct GUICommand {
    enum class Kind { BeginArea, EndArea, BeginVertical, EndVertical, BeginHorizontal, EndHorizontal,
                      Label, Button, TextField, Box, Space, FlexibleSpace };
    Kind kind;
    std::string text;
    GUIStyle style;
    std::optional<Rect> rect;  // for areas and controls given a rectangle
    GUILayoutOptions options;
    Matrix4x4 matrix;
    int nesting = 0;  // open areas and groups around the call
    float space = 0.0f;

    // The rectangle in screen pixels through the GUI transform (for rectangles given).
    Rect ScreenRect() const;
    bool HasOption(GUILayoutOption::Type type, float value) const;
};

// The immediate-mode GUI. Each pass starts with the identity transform, white colour and
// controls enabled, and records every call. Player input is scripted: a queued click makes the
// next button with that text return true once; queued typing makes a text field (counted in
// call order within a pass, from 0) return the new text once.
class GUI {
public:
    static inline Matrix4x4 matrix;
    static inline Color color = Color::white;
    static inline bool enabled = true;
    static GUISkin& skin();

    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
    static std::string TextField(const Rect& position, std::string_view text);
    static std::string TextField(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& position, std::string_view text);

    // Runs OnGUI of every active and enabled GUI behaviour, in creation order.
    static void RunPass();
    // Runs a pass at the end of every frame; returns the phase handler's id.
    static int InstallFrameHook();

    static const std::vector<GUICommand>& commands();
    // The first recorded command of that kind (and text, when given), or null.
    static const GUICommand* Find(GUICommand::Kind kind, std::optional<std::string_view> text = std::nullopt);
    static void QueueClick(std::string_view buttonText);
    static void QueueTyping(int textFieldIndex, std::string_view text);

    static void ResetForTests();

private:
    friend class GUILayout;
    static void Record(GUICommand command);
    static bool TakeClick(std::string_view text);
    static std::string TakeTyping(std::string_view current);
};

// Controls placed by automatic layout inside areas and groups.
class GUILayout {
public:
    static GUILayoutOption Width(float v) { return {GUILayoutOption::Type::Width, v}; }
    static GUILayoutOption Height(float v) { return {GUILayoutOption::Type::Height, v}; }
    static GUILayoutOption MinWidth(float v) { return {GUILayoutOption::Type::MinWidth, v}; }
    static GUILayoutOption MinHeight(float v) { return {GUILayoutOption::Type::MinHeight, v}; }
    static GUILayoutOption MaxWidth(float v) { return {GUILayoutOption::Type::MaxWidth, v}; }
    static GUILayoutOption MaxHeight(float v) { return {GUILayoutOption::Type::MaxHeight, v}; }
    static GUILayoutOption ExpandWidth(bool v) { return {GUILayoutOption::Type::ExpandWidth, v ? 1.0f : 0.0f}; }
    static GUILayoutOption ExpandHeight(bool v) { return {GUILayoutOption::Type::ExpandHeight, v ? 1.0f : 0.0f}; }

    static void BeginArea(const Rect& screenRect);
    static void BeginArea(const Rect& screenRect, const GUIStyle& style);
    static void EndArea();
    static void BeginVertical(const GUILayoutOptions& options = {});
    static void BeginVertical(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndVertical();
    static void BeginHorizontal(const GUILayoutOptions& options = {});
    static void BeginHorizontal(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndHorizontal();

    static void Label(std::string_view text, const GUILayoutOptions& options = {});
    static void Label(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options = {});
    static bool Button(std::string_view text, const GUILayoutOptions& options = {});
    static bool Button(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options = {});
    static std::string TextField(std::string_view text, const GUILayoutOptions& options = {});
    static std::string TextField(std::string_view text, const GUIStyle& style, const GUILayoutOptions& options = {});
    static void Space(float pixels);
    static void FlexibleSpace();
};

}  // namespace engine
