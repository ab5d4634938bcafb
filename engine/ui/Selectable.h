#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The tints of a selectable per state, times `colorMultiplier`.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return {}; }
};

struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr selectedSprite;
    SpritePtr disabledSprite;
};

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// A UI element the player can press: it tracks whether the pointer is over it, pressing it or has
// selected it, and shows the state through its target graphic. It is interactable only while
// its own flag and every enclosing canvas group allow it.
class Selectable : public Cloneable<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    ObjRef<Graphic> targetGraphic;

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Select();

protected:
    void Awake() override;
    void OnEnable() override { UpdateState(true); }
    void OnDisable() override;
    void Update() override { UpdateState(false); }
    void RemapReferences(const CloneMap& map) override { map.Remap(targetGraphic); }
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Re-evaluates the state and transitions when it changed.
    void UpdateState(bool instant);

    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

private:
    bool isInteractable = true;
    SelectionState shown = SelectionState::Normal;
    bool shownOnce = false;
};

}  // namespace engine
