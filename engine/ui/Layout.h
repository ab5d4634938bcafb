/*
 * Declares the recorder for layout rebuild requests and the layout components, which are plain
 * data. Padding and child alignment come from LayoutGroup, and the row and column groups share
 * their spacing and child flags through a second base. Changing a value records nothing by itself;
 * an entry appears when code calls one of the two request methods.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Layout is not computed headless: the layout components carry their designer values, and
// rebuild requests are recorded so tests can see that a screen asked for one.
class LayoutRebuilder {
public:
    // Holds a copy of the name and no pointer, so an entry stays readable after its element is
    // destroyed.
    struct Request {
        std::string name;  // the element's object
        bool immediate;    // forced now rather than marked for the next pass
        int frame;
    };

    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Refers to the live log in call order. A later request may reallocate it, so copy an entry
    // before keeping it.
    static const std::vector<Request>& requests();
    static void ResetForTests();
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Cloneable<LayoutGroup> {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public Cloneable<HorizontalOrVerticalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
};

// The direction is carried by the type alone; neither class adds a field.
class HorizontalLayoutGroup final : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {};
class VerticalLayoutGroup final : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {};

class GridLayoutGroup final : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

class LayoutElement final : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;
    // Sizes start at -1, which no real size can be, so a value set on purpose, 0 included, can be
    // told from an untouched one.
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
};

class ContentSizeFitter final : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
