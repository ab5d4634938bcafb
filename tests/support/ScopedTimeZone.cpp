/*
 * Changes the process-wide TZ variable and makes the C library reread it, on entry and again on
 * exit.
 */
#include "tests/support/ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

#include "engine/loop/Clock.h"

ScopedTimeZone::ScopedTimeZone(const char* tz) {
    // Copied because setenv may invalidate getenv's pointer; left empty when TZ was unset.
    if (const char* old = std::getenv("TZ")) saved = old;
    setenv("TZ", tz, 1);
    tzset();
    engine::Clock::SetBaseUtcOffsetForTests(std::nullopt);
}

ScopedTimeZone::~ScopedTimeZone() {
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
