/*
 * Changes a sprite element's fill and size and reads its name, working from the sprite currently
 * shown.
 */
#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float value) {
    const float v = Mathf::Clamp01(value);
    // Compared after the clamp, so 1.5 on a full image requests no rebuild.
    if (v == fill) return;
    fill = v;
    SetVerticesDirty();
}

std::string Image::spriteName() const {
    const SpritePtr s = activeSprite();
    return s ? s->name : std::string();
}

void Image::SetNativeSize() {
    const SpritePtr s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors at one point their span is zero, so the size delta is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width, s->rect.height});
}

}  // namespace engine
