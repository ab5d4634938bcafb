/*
 * Fills a passive ability's icon from its data. Initialize sets the base sprite, then uses the
 * passive's type to choose which of two containers is visible and the passive's trait to choose
 * the sprites inside. Trait sprites come from the app's shared mapper, while the plus signs are
 * the icon's own.
 */
#include "game/presentation/PassiveAbilityIcon.h"

#include "game/combat/Ability.h"
#include "game/mission/App.h"
#include "game/presentation/DisplayHelpers.h"
#include "game/ui/EnumToSpriteMapper.h"

using namespace DisplayHelpers;

namespace {

// The trait sprite keyed by the enumeration text of the value.
engine::SpritePtr TraitSprite(int kind, int32_t value) {
    // Without an app or a mapper the result is null, so callers must accept a missing sprite.
    const EnumToSpriteMapper* mapper = App::Instance ? App::Instance->EnumToSpriteMapper.get() : nullptr;
    return mapper ? mapper->GetSpriteFromEnum(CharTraits::FlagsText(kind, value)) : nullptr;
}

}  // namespace

void PassiveAbilityIcon::Initialize(const PassiveAbility& passive) {
    SetSprite(PassiveIcon, passive.GetBaseSprite());
    using Kind = PassiveAbility::PassiveTypeEnum;
    switch (passive.PassiveType) {
        case Kind::GlobalCumulative:
        case Kind::TraitCumulative:
        case Kind::IndividualCumulative: {
            Show(TraitContainer, false);
            Show(CumulativeContainer, true);
            engine::SpritePtr plus;
            engine::SpritePtr trait;
            // Zero means no trait. TraitTwo wins when both are set: with Bird there, the plus is
            // BirdPlusIcon and TraitThree is not looked at.
            if (passive.TraitTwo != 0) {
                plus = GetPlusImage(static_cast<CharTraits::TypeTwo>(passive.TraitTwo));
                trait = TraitSprite(2, passive.TraitTwo);
            } else if (passive.TraitThree != 0) {
                // One plus icon serves every TraitThree value, unlike TraitTwo, where each value
                // has its own.
                plus = TraitThreePlusIcon;
                trait = TraitSprite(3, passive.TraitThree);
            } else {
                // With no trait the container stays visible and its images keep the sprites they
                // had.
                break;
            }
            SetSprite(CumulativePlusImage, plus);
            // Each image in the row gets the same trait sprite.
            for (const auto& image : CumulativeTraitImages) SetSprite(image, trait);
            break;
        }
        case Kind::Global:
        case Kind::Individual:
            // These types depend on no trait, so the base icon stands alone.
            Show(TraitContainer, false);
            Show(CumulativeContainer, false);
            break;
        case Kind::Trait:
            Show(TraitContainer, true);
            Show(CumulativeContainer, false);
            if (passive.TraitTwo != 0) {
                // The first argument names the trait enumeration, 2 or 3, and has to match the
                // field passed with it, because the sprite is looked up by that enumeration's
                // text.
                SetSprite(TraitBasedImage, TraitSprite(2, passive.TraitTwo));
            } else if (passive.TraitThree != 0) {
                SetSprite(TraitBasedImage, TraitSprite(3, passive.TraitThree));
            }
            break;
    }
}

engine::SpritePtr PassiveAbilityIcon::GetPlusImage(CharTraits::TypeTwo trait) const {
    switch (trait) {
        case CharTraits::TypeTwo::Amphibian: return AmphibianPlusIcon;
        case CharTraits::TypeTwo::Aquatic: return AquaticPlusIcon;
        case CharTraits::TypeTwo::Bird: return BirdPlusIcon;
        case CharTraits::TypeTwo::Insect: return InsectPlusIcon;
        case CharTraits::TypeTwo::Mammal: return MammalPlusIcon;
        case CharTraits::TypeTwo::Reptile: return ReptilePlusIcon;
        // A new TypeTwo value needs its own case here, or its plus sprite is null.
        default: return nullptr;
    }
}

void PassiveAbilityIcon::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TraitContainer);
    map.Remap(CumulativeContainer);
    map.Remap(PassiveIcon);
    map.Remap(TraitBasedImage);
    map.Remap(CumulativePlusImage);
    // Taken by reference so the stored entries themselves are remapped to the clone's images, not
    // copies of them.
    for (auto& image : CumulativeTraitImages) map.Remap(image);
}
