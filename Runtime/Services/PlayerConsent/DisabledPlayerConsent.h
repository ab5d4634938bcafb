#pragma once

#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/PlayerConsent/IPlayerConsent.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::PlayerConsent {

// Player consent when the game brings its own analytics service: fixed answers, listeners that are
// kept but never called, and commands that only warn.
class DisabledPlayerConsent : public IPlayerConsent {
public:
    explicit DisabledPlayerConsent(std::shared_ptr<Logging::IPlatformLogger> logger) : logger(std::move(logger)) {}

    engine::Subscription OnConsentStatusUpdated(StatusListener listener) override {
        return onConsentStatusUpdated.Subscribe(std::move(listener));
    }
    engine::Subscription OnConsentRequestRequired(RequestListener listener) override {
        return onConsentRequestRequired.Subscribe(std::move(listener));
    }
    bool IsConsentRequestRequired() override { return false; }
    bool IsUserInRegulatedRegion() override { return false; }
    DataCollectionConsentStatus ConsentStatus() override { return DataCollectionConsentStatus::Unknown; }
    void ConsentToDataCollection() override;
    void ForbidDataCollection() override;

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
    engine::Event<DataCollectionConsentStatus> onConsentStatusUpdated;
    engine::Event<> onConsentRequestRequired;
};

}  // namespace Orvane::Platform::PlayerConsent
