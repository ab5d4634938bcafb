/*
 * Points a copied button's label reference at the copy, after the base references.
 */
#include "game/ui/DKButtonLocs.h"

#include "engine/core/CloneMap.h"
#include "Runtime/Services/Localization/LocalizedText.h"

void DKButtonLocs::RemapReferences(const engine::CloneMap& map) {
    DKButton::RemapReferences(map);
    map.Remap(LocalizedText);
}
