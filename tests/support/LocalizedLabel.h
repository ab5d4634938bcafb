#pragma once

#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// A text label with its localized-text driver, as the designer's objects carry them.
inline Orvane::Localization::LocalizedText* MakeLocalizedLabel(const std::string& name, engine::Transform* parent) {
    engine::Object* node = engine::Object::Create(name, parent);
    node->AddComponent<engine::Text>();
    return node->AddComponent<Orvane::Localization::LocalizedText>();
}
