/*
 * Splits a time into minutes and seconds and patches only the changed characters of a fixed
 * buffer.
 */
#include "game/presentation/HUDTimerText.h"

#include <string_view>

#include "engine/ui/Text.h"
#include "game/mission/StaticUtils.h"

void HUDTimerText::Draw(float seconds, engine::Text* label) {
    // Fractions are cut off: 125.7 becomes 125, so 2 minutes and 5 seconds, shown as 2:05 after a
    // leading space.
    const int32_t whole = seconds > 0.0f ? static_cast<int32_t>(seconds) : 0;
    iMins = whole / 60;
    iSecs = whole % 60;
    bool changed = false;
    if (iMins != iLastMinVal) {
        iLastMinVal = iMins;
        const int32_t digits = StaticUtils::UIntToCharArray(static_cast<uint32_t>(iMins), charBuf);
        timerText[0] = digits >= 2 ? charBuf[0] : ' ';
        timerText[1] = digits >= 2 ? charBuf[1] : charBuf[0];
        changed = true;
    }
    if (iSecs != iLastSecVal) {
        iLastSecVal = iSecs;
        // Position 2 holds the colon and is never rewritten.
        timerText[3] = static_cast<char>('0' + iSecs / 10);
        timerText[4] = static_cast<char>('0' + iSecs % 10);
        changed = true;
    }
    if (changed && label) label->SetText(std::string_view(timerText.data(), timerText.size()));
}
