#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Text drawn as a mesh in the world, outside every canvas.
class TextMesh final : public Cloneable<TextMesh> {
public:
    std::string text;
    float characterSize = 1.0f;
    Color color = Color::white;
};

}  // namespace engine
