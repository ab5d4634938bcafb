#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "game/presentation/ModalBase.h"

class PlayableChar;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Lists the fourteen traits of the three kinds and highlights the character's own, each
// highlighted icon and its text pulsing in turn and again after a rest.
class TraitsInfoModal : public engine::Cloneable<TraitsInfoModal, ModalBase> {
public:
    // One pulsing rectangle.
    struct IconAnim {
        engine::ObjRef<engine::RectTransform> trans;
        float fCurvePos = 0.0f;  // 0..1 along the scale curve
        float fDelay = 0.0f;     // seconds until the next pulse
    };

    // Designer tuning, seconds.
    float InitialDelay = 0.5f;
    float DelayBetweenCategories = 0.5f;
    float DelayBetweenRepeatAnims = 2.0f;
    float TextAnimDelay = 0.1f;
    engine::AnimationCurve ScaleAnimCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float ScaleAnimTime = 0.75f;

    engine::MaterialPtr SelectedFontMaterial;
    engine::MaterialPtr DeselectedFontMaterial;
    engine::MaterialPtr SelectedIconMaterial;
    engine::MaterialPtr DeselectedIconMaterial;

    // Kind one.
    engine::ObjRef<engine::Image> HeroIcon, VillainIcon;
    engine::ObjRef<engine::Text> HeroText, VillainText;
    // Kind two.
    engine::ObjRef<engine::Image> AmphibianIcon, AquaticIcon, BirdIcon, InsectIcon, MammalIcon, ReptileIcon;
    engine::ObjRef<engine::Text> AmphibianText, AquaticText, BirdText, InsectText, MammalText, ReptileText;
    // Kind three.
    engine::ObjRef<engine::Image> AthleteIcon, DrifterIcon, EntertainerIcon, NewOrderIcon, TechyIcon, CivilianIcon;
    engine::ObjRef<engine::Text> AthleteText, DrifterText, EntertainerText, NewOrderText, TechyText, CivilianText;

    // Called by the spawn with the character's mission record, whose trait masks are shown.
    void Initialize(const PlayableChar* character);
    // The selected or deselected look; a selected trait's icon and then its text start pulsing
    // after `delay`.
    void CheckSelected(engine::Image* icon, engine::Text* text, bool selected, float delay);

    const std::vector<IconAnim>& Anims() const { return anims; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ProcessAnim(IconAnim& anim);

    float dt = 0.0f;
    std::vector<IconAnim> anims;
    float fCurveTimestep = 0.0f;
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
};
