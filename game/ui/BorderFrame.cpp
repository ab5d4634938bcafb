/*
 * Paints an icon frame from a BorderColor: sprites and tints first, then one shared material for
 * all image parts, then the optional gold border. Initialize can be called again on the same
 * frame, so it writes both outcomes of the gold border and of the black-and-white switch. Parts
 * that are not set are skipped.
 */
#include "game/ui/BorderFrame.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"
#include "engine/text/Format.h"
#include "game/mission/BorderColor.h"

void BorderFrame::Initialize(const BorderColor& borderColor, engine::SpritePtr iconSprite, bool bInColor) {
    if (IconImage) IconImage->sprite = std::move(iconSprite);
    if (LightEdge) LightEdge->color = borderColor.LightEdgeColor;
    if (DarkEdge) DarkEdge->color = borderColor.DarkEdgeColor;
    if (InnerShadow) InnerShadow->color = borderColor.InnerShadowColor;
    if (Gradient) Gradient->sprite = borderColor.GradientSprite;

    static const int bw = engine::Shader::PropertyToID("_BW");
    static const int brightness = engine::Shader::PropertyToID("_Brightness");
    // A private copy keeps the writes below from reaching the material it was taken from. Without
    // an icon image the default graphic material is the source.
    material = engine::Material::Copy(IconImage ? *IconImage->materialForRendering() : *engine::Graphic::defaultMaterial());
    if (bInColor) {
        // Written in the colour case too: on a later call the source may be this frame's earlier
        // copy, with 1 still in it. Brightness is left as the source had it.
        material->SetFloat(bw, 0.0f);
    } else {
        material->SetFloat(bw, 1.0f);
        material->SetFloat(brightness, BrightnessWhenBW);
    }
    for (engine::Image* part : {IconImage.Get(), LightEdge.Get(), DarkEdge.Get(), InnerShadow.Get(), Gradient.Get()})
        if (part) part->material = material;

    if (GoldBorder) GoldBorder->SetActive(borderColor.ShowGoldBorder);
    if (borderColor.ShowGoldBorder) {
        if (GoldBorderText) GoldBorderText->SetText(engine::Format("{0}", borderColor.GoldBorderNumber));
        if (InnerShadowTransform) InnerShadowTransform->localScale = {GoldScale.x, GoldScale.y, 0.0f};
    } else if (InnerShadowTransform) {
        // Undoes the gold scale that an earlier call may have left on a reused frame.
        InnerShadowTransform->localScale = {1.0f, 1.0f, 1.0f};
    }
}

// Redirects the part references to the clone's own objects; otherwise a cloned frame would paint
// the parts of the frame it came from.
void BorderFrame::RemapReferences(const engine::CloneMap& map) {
    map.Remap(IconImage);
    map.Remap(LightEdge);
    map.Remap(DarkEdge);
    map.Remap(InnerShadow);
    map.Remap(InnerShadowTransform);
    map.Remap(Gradient);
    map.Remap(GoldBorder);
    map.Remap(GoldBorderText);
}
