#pragma once

#include "engine/core/Component.h"

// What the slideshow asks of the fader that fades it in and out: fade durations in seconds and
// whether the fades have finished.
class SlideShowFader : public engine::Component {
public:
    virtual void StartFadeIn(float fInFadeTime) = 0;
    virtual void StartFadeOut(float fInFadeTime) = 0;
    virtual bool HasFinishedFadingIn() const = 0;
    virtual bool IsFadedOut() const = 0;
};
