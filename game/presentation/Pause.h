#pragma once

#include "engine/core/Object.h"

namespace Orvane::Localization {
class LocalizedText;
}

// The HUD's pause button.
class Pause : public engine::Cloneable<Pause> {
public:
    Orvane::Localization::LocalizedText* PauseText = nullptr;  // optional

    // Opens the pause modal of the running mode.
    void PauseButton();

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(PauseText); }
};
