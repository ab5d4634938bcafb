#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Text;
}

// The "m:ss" clock of the mission HUDs in one reusable five-character buffer: minutes
// of 10 or more take two digits, fewer a space and one digit; seconds always two. Only changed
// positions are rewritten and the label is set only when a value changed, so a steady clock
// costs nothing per frame.
class HUDTimerText {
public:
    // Shows the whole minutes and seconds of `seconds` (negative shows 0:00).
    void Draw(float seconds, engine::Text* label);
    // The next Draw writes every position and the label again.
    void Invalidate() {
        iLastMinVal = -1;
        iLastSecVal = -1;
    }
    std::string Shown() const { return std::string(timerText.data(), timerText.size()); }

private:
    int32_t iMins = 0;
    int32_t iSecs = 0;
    int32_t iLastMinVal = -1;
    int32_t iLastSecVal = -1;
    std::array<char, 4> charBuf{};
    std::array<char, 5> timerText{' ', '0', ':', '0', '0'};
};
