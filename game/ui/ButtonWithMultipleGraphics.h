#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

// A child graphic of a `ButtonWithMultipleGraphics`: it follows the button's tint, or its own.
class ButtonGraphic : public engine::Cloneable<ButtonGraphic> {
public:
    bool UseParentColor = true;
    engine::Color NormalColor = engine::ColorBlock::defaultColorBlock().normalColor;
    engine::Color HighlightedColor = engine::ColorBlock::defaultColorBlock().highlightedColor;
    engine::Color PressedColor = engine::ColorBlock::defaultColorBlock().pressedColor;
    engine::Color SelectedColor = engine::ColorBlock::defaultColorBlock().selectedColor;
    engine::Color DisabledColor = engine::ColorBlock::defaultColorBlock().disabledColor;
    float ColorMultiplier = 1.0f;
    engine::ObjRef<engine::Graphic> Graphic;  // the graphic of this object, found at creation

    // The colour for a selection state; an unknown state counts as normal.
    engine::Color GetColor(int32_t state) const;

protected:
    void Awake() override { Graphic = GetComponent<engine::Graphic>(); }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(Graphic); }
};

// A standard button that also tints every `ButtonGraphic` below it on each state change.
class ButtonWithMultipleGraphics : public engine::Cloneable<ButtonWithMultipleGraphics, engine::Button> {
public:
    // The button's own colour for a selection state; an unknown state counts as normal.
    engine::Color GetColor(int32_t state) const;

protected:
    void Start() override;
    void DoStateTransition(engine::SelectionState state, bool instant) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::ObjRef<ButtonGraphic>> graphics;
};
