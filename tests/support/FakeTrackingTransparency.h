#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"

// Ad-tracking consent that resolves when the test says so. A late subscriber is told at once. The
// advertising id is `adId`, set before use.
class FakeTrackingTransparency : public Orvane::Platform::TrackingTransparency::ITrackingTransparency {
public:
    using ResolvedStatus = Orvane::Platform::TrackingTransparency::TrackingTransparencyStatus;
    using Callback = Orvane::Platform::TrackingTransparency::TrackingTransparencyCallback;

    engine::Subscription OnStatusResolved(Callback callback) override {
        std::unique_lock lock(mutex);
        if (status != ResolvedStatus::Pending) {
            const ResolvedStatus now = status;
            lock.unlock();
            callback(now);
            return {};
        }
        waiting.push_back(std::move(callback));
        return {};
    }
    ResolvedStatus Status() const override {
        std::lock_guard lock(mutex);
        return status;
    }
    std::string AdvertisementId() const override { return adId; }
    void ShowPopup() override {}

    // Resolves once and tells every waiting subscriber.
    void Resolve(ResolvedStatus value) {
        std::vector<Callback> toTell;
        {
            std::lock_guard lock(mutex);
            status = value;
            toTell.swap(waiting);
        }
        for (auto& callback : toTell) callback(value);
    }

    std::string adId;

private:
    mutable std::mutex mutex;
    ResolvedStatus status = ResolvedStatus::Pending;
    std::vector<Callback> waiting;
};
