/*
 * Serves UTC as device time plus an offset and decides when that offset may be trusted. First use
 * builds the shared state and restores the saved offset if the boot time still matches. A start,
 * or a resume without validation, syncs both sources; OnUpdate then takes the first answer, saves
 * its offset and validates. While validation is missing, UtcNow returns the last saved time
 * instead.
 */
#include "Runtime/Core/Time/SafeDateTime.h"

#include <optional>
#include <stdexcept>

#include "Runtime/Core/Time/SafeDateTimeListener.h"
#include "Runtime/Core/Time/TimeText.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"

namespace Orvane::Platform::Time {

namespace {

constexpr int64_t kSaveIntervalMs = 10 * 60 * 1000;

struct State {
    std::shared_ptr<ISafeDateTimeClock> NtpClock;
    std::shared_ptr<ISafeDateTimeClock> HttpClock;
    std::unique_ptr<Time::DateChangedDetector> DateChangedDetector;
    int64_t _serverOffset = 0;                    // network time minus device UTC, ms
    std::optional<int64_t> _latestValidTimeCache;
    bool _waitingClock = false;
    bool _validatedCache = false;
};

std::unique_ptr<State> state;
SafeDateTimeOptions options;

int64_t DeviceUtcNow() { return engine::Clock::UtcNowMilliseconds(); }

}  // namespace

void SafeDateTime::Configure(SafeDateTimeOptions value) {
    // Only an address that would be used is checked here: a replaced source skips it, and an unset
    // one is resolved when HttpClock is built.
    if (!value.httpSource && value.http.url && !Time::HttpClock::IsAllowedUrl(*value.http.url))
        throw std::invalid_argument("The time endpoint must be an https address: " + *value.http.url);
    if (!state) options = std::move(value);
}

bool SafeDateTime::IsStarted() { return state != nullptr; }

void SafeDateTime::EnsureStarted() {
    if (state) return;
    auto fresh = std::make_unique<State>();
    fresh->_serverOffset = 0;
    fresh->DateChangedDetector = std::make_unique<Time::DateChangedDetector>(options.elapsedSinceBoot);
    fresh->NtpClock = options.ntpSource ? options.ntpSource : std::make_shared<Time::NtpClock>(options.ntp);
    fresh->HttpClock = options.httpSource ? options.httpSource : std::make_shared<Time::HttpClock>(options.http);
    // Assigned only once both sources exist, so a constructor that throws leaves the clock
    // unstarted and the next use tries again. It must be in place before SaveLastValidTime below,
    // which comes back into EnsureStarted through UtcNow.
    state = std::move(fresh);

    SafeDateTimeListener::Create();

    if (state->DateChangedDetector->IsDateSameSinceLastValidation()) {
        if (const auto offset = ParseTimeSpan(engine::Prefs::GetString(kServerOffsetKey))) {
            state->_serverOffset = *offset;
            SetValidated(true);
            SaveLastValidTime();
        }
    }
}

int64_t SafeDateTime::UtcNow() {
    EnsureStarted();
    return state->_validatedCache ? DeviceUtcNow() + state->_serverOffset : LastValidTime();
}

int64_t SafeDateTime::LastValidTime() {
    EnsureStarted();
    if (!state->_latestValidTimeCache) {
        const auto stored = engine::ParseRoundTrip(engine::Prefs::GetString(kLatestValidTimeKey));
        // With nothing readable stored, the device time of this first call is cached, so later
        // calls return that same value and not a running clock.
        state->_latestValidTimeCache = stored ? *stored : DeviceUtcNow();
    }
    return *state->_latestValidTimeCache;
}

void SafeDateTime::SetLastValidTime(int64_t value) {
    engine::Prefs::SetString(kLatestValidTimeKey, engine::FormatRoundTrip(value));
    state->_latestValidTimeCache = value;
}

bool SafeDateTime::Validated() {
    EnsureStarted();
    return state->_validatedCache;
}

void SafeDateTime::SetValidated(bool value) {
    // The observer runs before the field changes; inside it Validated() still gives the old value.
    if (value != state->_validatedCache && OnValidationChanged) OnValidationChanged(value);
    state->_validatedCache = value;
}

void SafeDateTime::SaveLastValidTime() {
    if (state->_validatedCache) SetLastValidTime(UtcNow());
}

void SafeDateTime::CheckTime() {
    if (state->_validatedCache && !state->DateChangedDetector->IsDateSameSinceLastValidation()) SetValidated(false);
}

void SafeDateTime::StartSync() {
    state->_waitingClock = true;
    state->NtpClock->Sync();
    state->HttpClock->Sync();
}

void SafeDateTime::OnStart() {
    EnsureStarted();
    CheckTime();
    StartSync();
}

void SafeDateTime::OnPause(bool pausing) {
    EnsureStarted();
    if (!pausing) {
        // Decided before the check: a resume that finds the clock moved drops validation
        // without syncing; the next resume syncs.
        if (!state->_validatedCache) StartSync();
        CheckTime();
    }
    // Comes after CheckTime on a resume, so a time computed from a moved clock is not stored;
    // without validation this does nothing.
    SaveLastValidTime();
}

void SafeDateTime::OnUpdate() {
    EnsureStarted();
    const bool ntpReady = state->_waitingClock && state->NtpClock->IsReady();
    if (state->_waitingClock && (ntpReady || state->HttpClock->IsReady())) {
        // NTP wins when both are ready, and clearing _waitingClock leaves the slower answer
        // unused. Server time 1004000 against device time 1000000 gives an offset of 4000, which
        // UtcNow adds to the device time from then on.
        const int64_t serverTime = ntpReady ? state->NtpClock->GetServerTime() : state->HttpClock->GetServerTime();
        state->_serverOffset = serverTime - DeviceUtcNow();
        state->_waitingClock = false;
        SetValidated(true);
        state->DateChangedDetector->ValidateDate();
        engine::Prefs::SetString(kServerOffsetKey, FormatTimeSpan(state->_serverOffset));
        engine::Prefs::Save();
        SaveLastValidTime();
    }
    if (state->_validatedCache && UtcNow() - LastValidTime() > kSaveIntervalMs) SaveLastValidTime();
}

void SafeDateTime::ResetForTests() {
    state.reset();
    options = SafeDateTimeOptions{};
    OnValidationChanged = nullptr;
}

}  // namespace Orvane::Platform::Time
