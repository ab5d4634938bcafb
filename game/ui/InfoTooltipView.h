#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ContentSizeFitterWithMax;
class ScaleObject;

// The tooltip bubble: scales in with its text, and scales out and destroys itself when the next
// touch ends. While it shows, the menu's controls take no input.
class InfoTooltipView : public engine::Cloneable<InfoTooltipView> {
public:
    // Designer values.
    float ScaleInSpeed = 4.0f;
    engine::AnimationCurve ScaleInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float ScaleOutSpeed = 4.0f;
    engine::AnimationCurve ScaleOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    float SmallWidth = 300.0f;
    float LargeWidth = 600.0f;
    std::string AppendixText;  // added to every text
    engine::ObjRef<engine::Text> InfoText;
    engine::ObjRef<::ScaleObject> Scale;
    engine::ObjRef<engine::RectTransform> RectTransform;
    engine::ObjRef<ContentSizeFitterWithMax> TextContentSizeFitter;

    // The bubble showing now, if any.
    static inline engine::ObjRef<InfoTooltipView> ActiveInfoTooltip;

    // `widthSize` is a ToolTipWidthSize: 0 small, 1 large. Every "|" of the text starts a line.
    void Initialize(const std::string& textToDisplay, int32_t widthSize);
    void RemoveTooltip();

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StartScale(float speed, const engine::AnimationCurve& curve, std::function<void()> onFinished);
};
