#pragma once

#include <string>
#include <vector>

#include "game/presentation/SlideShowFader.h"

// A slideshow fader whose fades end when the test says so; it records each fade it was asked
// for as "in <seconds>" or "out <seconds>".
class ScriptedFader : public SlideShowFader {
public:
    void StartFadeIn(float fInFadeTime) override { Record("in", fInFadeTime); }
    void StartFadeOut(float fInFadeTime) override { Record("out", fInFadeTime); }
    bool HasFinishedFadingIn() const override { return fadedIn; }
    bool IsFadedOut() const override { return fadedOut; }

    bool fadedIn = false;
    bool fadedOut = false;
    std::vector<std::string> requests;

private:
    void Record(const char* kind, float seconds) {
        std::string text = std::to_string(seconds);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        requests.push_back(std::string(kind) + " " + text);
    }
};
