#pragma once

#include "engine/core/ObjRef.h"
#include "game/ui/DKButton.h"

namespace Orvane::Localization {
class LocalizedText;
}

// A studio button with a localized label; the label is the designer's, the button works as any.
class DKButtonLocs : public engine::Cloneable<DKButtonLocs, DKButton> {
public:
    engine::ObjRef<Orvane::Localization::LocalizedText> LocalizedText;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
