/*
 * Bundles the analytics, identification and tracking services into one object for code that takes
 * the KMR interface. It forwards no calls; users reach the services through the public members.
 * These are const shared pointers, fixed at construction, and they keep the services alive as long
 * as the object lives.
 */
#pragma once

#include <memory>
#include <utility>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"
#include "Runtime/KMR/Modules/IAnalytics.h"
#include "Runtime/Services/Analytics/IAnalytics.h"

namespace Orvane::Platform::Analytics {

// Makes the SDK's analytics service available to the older utility modules.
class LegacyAnalytics : public KMR::Modules::IAnalytics {
public:
    LegacyAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IPlatformIdentification> identification,
                    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency)
        : analytics(std::move(analytics)),
          identification(std::move(identification)),
          trackingTransparency(std::move(trackingTransparency)) {}

    // Qualified because plain IAnalytics would find the base class's name here.
    const std::shared_ptr<Analytics::IAnalytics> analytics;
    const std::shared_ptr<IPlatformIdentification> identification;
    const std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency;
};

}  // namespace Orvane::Platform::Analytics
