#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label. The text is kept exactly as set, rich-text tags included; `GetParsedText` gives
// what a reader sees once the tags are taken out.
class Text final : public Cloneable<Text, Graphic> {
public:
    std::string text;
    bool richText = true;
    float fontSize = 36.0f;
    std::string font = "Default";
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool autoSize = false;
    // Lays the text out from right to left: the characters are drawn in reverse order.
    bool isRightToLeftText = false;
    // The font's material; labels recoloured by a button's look share one.
    MaterialPtr fontMaterial;

    void SetText(std::string_view value);
    // The visible characters: with rich text on, every "<tag>" is removed.
    std::string GetParsedText() const;
    int setTextCount = 0;
};

}  // namespace engine
