#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CanvasGroupFader.h"

// The dimmed background the modal manager fades in behind a modal, as the scene's template holds it.
inline CanvasGroupFader* MakeModalOverlay() {
    engine::Object* overlay = engine::Object::CreateTemplate("Overlay");
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::Image>();
    auto* fader = overlay->AddComponent<CanvasGroupFader>();
    fader->CanvasGroupToFade = overlay->AddComponent<engine::CanvasGroup>();
    return fader;
}
