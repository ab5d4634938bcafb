/*
 * Runs the life of one bubble: Initialize sets the text and starts the scale-in, and RemoveTooltip
 * scales out and then destroys the object. OnEnable publishes the way to close it in
 * App::RemoveTooltip; OnDestroy clears that, drops the visible flag and gives the menu its input
 * back.
 */
#include "game/ui/InfoTooltipView.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/EventSystem.h"
#include "game/mission/App.h"
#include "game/presentation/ScaleObject.h"
#include "game/ui/ContentSizeFitterWithMax.h"

namespace {

void SetMenuInput(bool enabled) {
    if (App::Instance && App::Instance->UIEventSystem) App::Instance->UIEventSystem->SetEnabled(enabled);
}

}  // namespace

void InfoTooltipView::Initialize(const std::string& textToDisplay, int32_t widthSize) {
    ActiveInfoTooltip = this;
    if (TextContentSizeFitter) TextContentSizeFitter->MaxWidth = widthSize == 1 ? LargeWidth : SmallWidth;
    // The appendix is joined before the replacement, so a "|" in it breaks the line too.
    std::string text = textToDisplay + AppendixText;
    for (char& c : text)
        if (c == '|') c = '\n';
    if (InfoText) InfoText->SetText(text);
    StartScale(ScaleInSpeed, ScaleInCurve, nullptr);
}

void InfoTooltipView::RemoveTooltip() {
    const engine::ObjRef<InfoTooltipView> self(this);
    const auto destroy = [self] {
        if (self) engine::Destroy(self->gameObject());
    };
    // StartScale would return without calling the callback here, so the bubble is destroyed
    // directly.
    if (!Scale) {
        destroy();
        return;
    }
    StartScale(ScaleOutSpeed, ScaleOutCurve, destroy);
}

void InfoTooltipView::StartScale(float speed, const engine::AnimationCurve& curve, std::function<void()> onFinished) {
    if (!Scale) return;
    Scale->Speed = speed;
    Scale->AnimCurve = curve;
    Scale->AnimType = UIAnimationBase::AnimationType::Once;
    Scale->StartAnimating(std::move(onFinished));
}

void InfoTooltipView::OnEnable() {
    App::RemoveTooltip = [self = engine::ObjRef<InfoTooltipView>(this)] {
        if (self) self->RemoveTooltip();
    };
}

void InfoTooltipView::OnDestroy() {
    App::RemoveTooltip = nullptr;
    // A newer bubble may have taken this reference already; only the bubble's own entry is
    // cleared.
    if (ActiveInfoTooltip == this) ActiveInfoTooltip.Reset();
    App::InfoTooltipVisible = false;
    SetMenuInput(true);
}

void InfoTooltipView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(InfoText);
    map.Remap(Scale);
    map.Remap(RectTransform);
    map.Remap(TextContentSizeFitter);
}
