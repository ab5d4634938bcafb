/*
 * Turns pointer, selection and interactable changes into one visual state for the target graphic.
 * The event handlers record flags and call UpdateState, which derives the state afresh and skips
 * one already shown; DoStateTransition then applies it as a tint or a sprite swap. Selection is
 * requested from the EventSystem, while hasSelection changes in OnSelect, OnDeselect and
 * OnDisable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    // A target set beforehand is kept. If the object has no graphic either, transitions do
    // nothing.
    if (!targetGraphic) targetGraphic = ObjRef<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool value) {
    if (isInteractable == value) return;
    isInteractable = value;
    // The flag is already false here, so an OnDeselect arriving during this call derives Disabled,
    // not Normal.
    if (!value) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateState(false);
}

bool Selectable::IsInteractable() const { return isInteractable && CanvasGroup::AllowsInteraction(gameObject()); }

SelectionState Selectable::currentSelectionState() const {
    // The order is the precedence: a selected control released under the pointer shows Selected,
    // not Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState(bool instant) {
    const SelectionState s = currentSelectionState();
    // shownOnce lets the first state through even when it equals the initial value of `shown`.
    if (shownOnce && s == shown && !instant) return;
    shown = s;
    shownOnce = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color tint = colors.normalColor;
    // Stays null for Normal, so a sprite swap then clears the override and the image shows its own
    // sprite again.
    SpritePtr sprite;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; sprite = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: tint = colors.pressedColor; sprite = spriteState.pressedSprite; break;
        case SelectionState::Selected: tint = colors.selectedColor; sprite = spriteState.selectedSprite; break;
        case SelectionState::Disabled: tint = colors.disabledColor; sprite = spriteState.disabledSprite; break;
    }
    if (transition == Transition::ColorTint) {
        const float m = colors.colorMultiplier;
        // Runs on unscaled time, so the tint still moves while the time scale is zero. A duration
        // of 0 lands at once.
        g->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m}, instant ? 0.0f : colors.fadeDuration, true,
                          true);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) img->overrideSprite = sprite;
    }
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    // Recorded even when not interactable: the state stays Disabled, but shows Pressed if the
    // control is enabled while still held.
    isPointerDown = true;
    UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    isPointerDown = false;
    UpdateState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
    UpdateState(false);
}

void Selectable::OnSelect() {
    hasSelection = true;
    UpdateState(false);
}

void Selectable::OnDeselect() {
    hasSelection = false;
    UpdateState(false);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnDisable() {
    // Clears the flags here so that a control enabled again does not depend on release, exit or
    // deselect events having arrived while it was off.
    isPointerDown = isPointerInside = hasSelection = false;
    // The direct transition below leaves `shown` alone, so this makes the next UpdateState draw
    // whatever state it finds.
    shownOnce = false;
    // Goes around UpdateState, which would pick Disabled for a control that is not interactable.
    if (targetGraphic) DoStateTransition(SelectionState::Normal, true);
}

}  // namespace engine
