/*
 * Extends a button's state change to a list of child graphics. Start collects the ButtonGraphic
 * components below the button, and DoStateTransition fades each one to a colour chosen by state,
 * from the button's palette or the child's own. Both palettes go through the same ByState lookup.
 */
#include "game/ui/ButtonWithMultipleGraphics.h"

#include "engine/core/CloneMap.h"

namespace {

// The state arrives as a plain integer, so a value outside the enum is possible. It matches no
// case and falls through to the normal colour.
engine::Color ByState(int32_t state, const engine::Color& normal, const engine::Color& highlighted,
                      const engine::Color& pressed, const engine::Color& selected, const engine::Color& disabled) {
    switch (static_cast<engine::SelectionState>(state)) {
        case engine::SelectionState::Highlighted: return highlighted;
        case engine::SelectionState::Pressed: return pressed;
        case engine::SelectionState::Selected: return selected;
        case engine::SelectionState::Disabled: return disabled;
        case engine::SelectionState::Normal: break;
    }
    return normal;
}

}  // namespace

engine::Color ButtonGraphic::GetColor(int32_t state) const {
    return ByState(state, NormalColor, HighlightedColor, PressedColor, SelectedColor, DisabledColor);
}

engine::Color ButtonWithMultipleGraphics::GetColor(int32_t state) const {
    return ByState(state, colors.normalColor, colors.highlightedColor, colors.pressedColor, colors.selectedColor,
                   colors.disabledColor);
}

void ButtonWithMultipleGraphics::Start() {
    // Cleared first so that references already in the list are not doubled. Children added after
    // Start are not picked up.
    graphics.clear();
    for (ButtonGraphic* g : gameObject()->GetComponentsInChildren<ButtonGraphic>(true)) graphics.emplace_back(g);
}

void ButtonWithMultipleGraphics::DoStateTransition(engine::SelectionState state, bool instant) {
    const auto s = static_cast<int32_t>(state);
    const float duration = instant ? 0.0f : colors.fadeDuration;
    for (const auto& child : graphics) {
        // Skips children that are gone and those whose object has no graphic to tint.
        if (!child || !child->Graphic) continue;
        // ColorMultiplier applies only to a child's own palette: a channel of 0.4 with a
        // multiplier of 1.5 becomes 0.6. A child on the parent's colours ignores it.
        const engine::Color c = child->UseParentColor ? GetColor(s) : child->GetColor(s) * child->ColorMultiplier;
        child->Graphic->CrossFadeColor(c, duration, true, true);
    }
    // The base call still handles the button's own transition; the loop above covers the extra
    // graphics only.
    Button::DoStateTransition(state, instant);
}

void ButtonWithMultipleGraphics::RemapReferences(const engine::CloneMap& map) {
    Button::RemapReferences(map);
    for (auto& g : graphics) map.Remap(g);
}
