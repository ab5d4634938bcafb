/*
 * Wraps the SDK's exchange: Sync clears Ready and passes on the current Port, and a successful
 * finish stores the time before setting Ready and raising OnReady.
 */
#include "Runtime/KMR/Core/Ntp/NtpClock.h"

namespace KMR::Core::Ntp {

NtpClock::NtpClock() : NtpClock(Orvane::Platform::Time::NtpClockOptions{}) {}

// Port is declared before exchange, so options.port is read before options is moved.
NtpClock::NtpClock(Orvane::Platform::Time::NtpClockOptions options)
    : Port(options.port), exchange(std::make_unique<Orvane::Platform::Time::NtpClock>(std::move(options))) {
    exchange->OnFinishSync = [this](const Orvane::Platform::Time::SafeDateTimeClockSyncData& data) {
        if (!data.Success || !exchange->IsReady()) return;
        ServerTime = exchange->GetServerTime();
        Ready = true;
        OnReady.Raise();
    };
}

void NtpClock::Sync() {
    Ready = false;
    exchange->SetPort(Port);
    exchange->Sync();
}

}  // namespace KMR::Core::Ntp
