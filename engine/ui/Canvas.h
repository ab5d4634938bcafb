#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The surface UI elements are drawn on. Canvases sort by their sorting order (higher on top);
// a nested canvas shares its parent's order unless it overrides sorting. A root canvas in a
// screen-space mode covers the screen: its rectangle is the screen over the scale factor and its
// world space is screen pixels.
class Canvas final : public Cloneable<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    float scaleFactor = 1.0f;
    float planeDistance = 100.0f;
    // The camera a screen-space-camera canvas renders with (none: the overlay).
    Camera* worldCamera = nullptr;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order the canvas draws and takes touches in.
    int EffectiveSortingOrder() const;
    // The nearest enclosing canvas of an object (itself included), active ones only.
    static Canvas* Find(const Object* object);

    // Screen size in canvas units.
    Vector2 canvasSize() const;
    // Puts a root canvas over the screen; the UI code calls it before it reads positions.
    void PlaceRoot();
    // Counts the forced canvas updates; there is no mesh to build headless.
    static void ForceUpdateCanvases() { ++forcedUpdates; }
    static inline int forcedUpdates = 0;

protected:
    void Awake() override { PlaceRoot(); }
    void OnEnable() override { PlaceRoot(); }
    void LateUpdate() override { PlaceRoot(); }
};

// Lets the event system hit the graphics of the canvas on its object.
// Graphics of other canvases always block by sort order; `blockingObjects` names what else
// may block (nothing else exists headless, so it is kept for the designer data only).
class GraphicRaycaster final : public Cloneable<GraphicRaycaster> {
public:
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;
};

// Fades and locks a whole sub-tree: the alphas of nested groups multiply, and a group that
// ignores its parents starts afresh.
class CanvasGroup final : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Walks the groups enclosing an object (active and enabled ones).
    static float EffectiveAlpha(const Object* object);
    static bool AllowsInteraction(const Object* object);
    static bool BlocksRaycasts(const Object* object);
};

}  // namespace engine
