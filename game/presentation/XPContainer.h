#pragma once

#include "engine/core/Object.h"

namespace engine {
class Text;
}
class UIProgressBar;

// The squad experience bar of the defense HUD.
class XPContainer : public engine::Cloneable<XPContainer> {
public:
    engine::Text* NextXPLevel = nullptr;
    UIProgressBar* XPProgressBar = nullptr;

    // Shows the local squad's experience; on a new level the bar starts again towards the next
    // level's requirement.
    void UpdateXPInfo(bool newLevel) { ShowSquadXP(XPProgressBar, NextXPLevel, newLevel); }
    // The same on any bar and label: the standard HUD has its own.
    static void ShowSquadXP(UIProgressBar* bar, engine::Text* nextLevel, bool newLevel);
    void LateFrameUpdate() {}

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(NextXPLevel);
        map.Remap(XPProgressBar);
    }
};
