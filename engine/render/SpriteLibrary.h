#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites by name, so designer data that names its frames ("Walk_0", "Walk_1", "" for a blank
// frame) resolves to shared sprites. Main thread only.
class SpriteLibrary {
public:
    // Adds or replaces the sprite under its name.
    static void Register(SpritePtr sprite);
    // The sprite of that name, or null (also for the empty name: a blank frame).
    static SpritePtr Find(std::string_view name);
    // Frame lists: one entry per name, null where a name is empty or unknown.
    static std::vector<SpritePtr> Frames(const std::vector<std::string>& names);
    static void ResetForTests();
};

}  // namespace engine
