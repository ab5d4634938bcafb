#pragma once

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

// A 1000 x 2000 screen with an event system and a raycast canvas; elements are placed by their
// screen-space centre and size.
class UITestScene : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1000, 2000);
        eventSystem = engine::Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = MakeCanvas("Canvas", 0);
    }

    engine::Canvas* MakeCanvas(const char* name, int order) {
        engine::Object* o = engine::Object::Create(name);
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    // An element with an image centred at (x, y) on screen.
    template <class T = engine::Image>
    engine::Object* Element(const char* name, engine::Object* parent, engine::Vector2 centre,
                            engine::Vector2 size = {200, 100}) {
        engine::Object* o = engine::Object::Create(name, parent->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        // Root canvas anchors count from the screen centre.
        const engine::Vector2 parentCentre = ScreenCentre(parent);
        rt->SetAnchoredPosition(centre - parentCentre);
        o->AddComponent<engine::Image>();
        return o;
    }

    static engine::Vector2 ScreenCentre(engine::Object* o) {
        const auto corners = o->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    engine::EventSystem* eventSystem = nullptr;
    engine::Canvas* canvas = nullptr;
};
