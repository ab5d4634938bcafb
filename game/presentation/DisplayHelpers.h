/*
 * Small setters that do nothing when the display object is unset, so callers can update a whole
 * screen without checking each reference.
 */
#pragma once

#include <string>
#include <utility>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// Null-safe setters for the designer's display objects, which a designer may leave unset.
namespace DisplayHelpers {

inline void Show(const engine::ObjRef<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Switches the component's whole object, not just the component, so everything else on that object
// goes with it.
template <class T>
void ShowObjectOf(const engine::ObjRef<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

inline void SetSprite(const engine::ObjRef<engine::Image>& image, engine::SpritePtr sprite) {
    if (image) image->sprite = std::move(sprite);
}

inline void SetKey(const engine::ObjRef<Orvane::Localization::LocalizedText>& text, const std::string& key) {
    if (text) text->SetKey(key);
}

}  // namespace DisplayHelpers
