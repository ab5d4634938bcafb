#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// What a line longer than the label's width does.
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };

// The older UI text label: plain text, no right-to-left layout, line wrapping by its
// horizontal-overflow mode.
class LegacyText final : public Cloneable<LegacyText, Graphic> {
public:
    std::string text;
    float fontSize = 14.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
};

}  // namespace engine
