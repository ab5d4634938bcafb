/*
 * Shows which traits a character has by restyling a fixed set of icon and text pairs and pulsing
 * the selected ones. Initialize splits the character's three masks into single bits and hands each
 * pair to CheckSelected, which picks the materials and queues one pulse for each selected
 * rectangle. Update then steps the queued pulses by the frame's time. The pulses share one curve
 * and one speed but keep their own delay and curve position, which is what staggers them.
 */
#include "game/ui/TraitsInfoModal.h"

#include <cstdint>

#include "engine/core/CloneMap.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayableChar.h"

namespace {

// One trait entry: its icon, its text and its bit in the kind's mask.
struct TraitEntry {
    engine::Image* icon;
    engine::Text* text;
    int32_t bit;
};

}  // namespace

void TraitsInfoModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    for (auto* icon : {&HeroIcon, &VillainIcon, &AmphibianIcon, &AquaticIcon, &BirdIcon, &InsectIcon, &MammalIcon,
                       &ReptileIcon, &AthleteIcon, &DrifterIcon, &EntertainerIcon, &NewOrderIcon, &TechyIcon,
                       &CivilianIcon})
        map.Remap(*icon);
    for (auto* text : {&HeroText, &VillainText, &AmphibianText, &AquaticText, &BirdText, &InsectText, &MammalText,
                       &ReptileText, &AthleteText, &DrifterText, &EntertainerText, &NewOrderText, &TechyText,
                       &CivilianText})
        map.Remap(*text);
}

void TraitsInfoModal::Initialize(const PlayableChar* character) {
    // Curve progress per second: 0.75 seconds gives about 1.33. A time of zero gives no progress,
    // which holds a pulse at the start of the curve instead of dividing by zero.
    fCurveTimestep = ScaleAnimTime > 0.0f ? 1.0f / ScaleAnimTime : 0.0f;
    float delay = InitialDelay;
    // Without a character the masks are zero, so every entry gets the deselected look and nothing
    // pulses.
    const int32_t one = character ? static_cast<int32_t>(character->TraitOne) : 0;
    const int32_t two = character ? static_cast<int32_t>(character->TraitTwo) : 0;
    const int32_t three = character ? static_cast<int32_t>(character->TraitThree) : 0;
    // Captures `delay` by reference, so each call uses the value raised just before it. With the
    // default tuning the three kinds start at 0.5, 1.0 and 1.5 seconds, even if an earlier kind
    // has nothing selected.
    const auto show = [&](std::initializer_list<TraitEntry> kind, int32_t mask) {
        for (const TraitEntry& entry : kind) CheckSelected(entry.icon, entry.text, (mask & entry.bit) != 0, delay);
    };
    show({{HeroIcon.Get(), HeroText.Get(), 1}, {VillainIcon.Get(), VillainText.Get(), 2}}, one);
    delay += DelayBetweenCategories;
    // The bits are tested one by one, so a mask may select several entries: 5 is 1 + 4 and selects
    // amphibian and bird.
    show({{AmphibianIcon.Get(), AmphibianText.Get(), 1},
          {AquaticIcon.Get(), AquaticText.Get(), 2},
          {BirdIcon.Get(), BirdText.Get(), 4},
          {InsectIcon.Get(), InsectText.Get(), 8},
          {MammalIcon.Get(), MammalText.Get(), 16},
          {ReptileIcon.Get(), ReptileText.Get(), 32}},
         two);
    delay += DelayBetweenCategories;
    show({{AthleteIcon.Get(), AthleteText.Get(), 1},
          {DrifterIcon.Get(), DrifterText.Get(), 2},
          {EntertainerIcon.Get(), EntertainerText.Get(), 4},
          {NewOrderIcon.Get(), NewOrderText.Get(), 8},
          {TechyIcon.Get(), TechyText.Get(), 16},
          {CivilianIcon.Get(), CivilianText.Get(), 32}},
         three);
}

void TraitsInfoModal::CheckSelected(engine::Image* icon, engine::Text* text, bool selected, float delay) {
    if (text) text->fontMaterial = selected ? SelectedFontMaterial : DeselectedFontMaterial;
    if (icon) icon->material = selected ? SelectedIconMaterial : DeselectedIconMaterial;
    if (!selected) return;
    if (icon) anims.push_back({icon->rectTransform(), 0.0f, delay});
    if (text) anims.push_back({text->rectTransform(), 0.0f, TextAnimDelay + delay});
}

void TraitsInfoModal::Update() {
    dt = engine::Time::deltaTime;
    for (IconAnim& anim : anims) ProcessAnim(anim);
}

void TraitsInfoModal::ProcessAnim(IconAnim& anim) {
    // The scale stays untouched during a wait. The frame that ends the wait only rewinds the
    // curve; the pulse itself starts on the next frame.
    if (anim.fDelay > 0.0f) {
        anim.fDelay -= dt;
        if (anim.fDelay <= 0.0f) anim.fCurvePos = 0.0f;
        return;
    }
    anim.fCurvePos += dt * fCurveTimestep;
    // The overshoot is cut off so that the curve's end value is still drawn below before the rest
    // begins.
    if (anim.fCurvePos >= 1.0f) {
        anim.fCurvePos = 1.0f;
        anim.fDelay = DelayBetweenRepeatAnims;
    }
    const float scale = ScaleAnimCurve.Evaluate(anim.fCurvePos);
    scaleVec = {scale, scale, 1.0f};
    if (anim.trans) anim.trans->transform()->localScale = scaleVec;
}
