#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/ui/TextAnchor.h"

namespace engine {

// How an immediate-mode control looks. A style made from another copies it, then changes a few
// values, as the skin's styles are meant to be used.
struct GUIStyle {
    std::string name;
    int fontSize = 0;  // 0: the font's own size
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = false;
    bool stretchWidth = false;
    bool stretchHeight = false;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;

    GUIStyle() = default;
    explicit GUIStyle(std::string name) : name(std::move(name)) {}

    static const GUIStyle& none();
};

// The set of named styles controls draw with by default.
class GUISkin {
public:
    GUISkin();

    GUIStyle label;
    GUIStyle button;
    GUIStyle textField;
    GUIStyle box;
    GUIStyle window;

    // The style of that name ("Label", "Button", "TextField", "Box", "Window"), or none.
    const GUIStyle& GetStyle(std::string_view styleName) const;
};

}  // namespace engine
