#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/combat/CharTraits.h"

class PassiveAbility;

// The badge of a passive ability: its sprite and the markers of the traits it works on.
class PassiveAbilityIcon : public engine::Cloneable<PassiveAbilityIcon> {
public:
    engine::ObjRef<engine::Object> TraitContainer;
    engine::ObjRef<engine::Object> CumulativeContainer;
    engine::ObjRef<engine::Image> PassiveIcon;
    engine::ObjRef<engine::Image> TraitBasedImage;
    engine::ObjRef<engine::Image> CumulativePlusImage;
    std::vector<engine::ObjRef<engine::Image>> CumulativeTraitImages;
    engine::SpritePtr AmphibianPlusIcon;
    engine::SpritePtr AquaticPlusIcon;
    engine::SpritePtr BirdPlusIcon;
    engine::SpritePtr InsectPlusIcon;
    engine::SpritePtr MammalPlusIcon;
    engine::SpritePtr ReptilePlusIcon;
    engine::SpritePtr TraitThreePlusIcon;

    void Initialize(const PassiveAbility& passive);
    // None for None and for values that are not a single trait.
    engine::SpritePtr GetPlusImage(CharTraits::TypeTwo trait) const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
