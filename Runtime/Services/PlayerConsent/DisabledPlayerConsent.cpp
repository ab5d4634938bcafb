/*
 * Answers both consent commands with a logged warning and changes nothing, so callers get no
 * error.
 */
#include "Runtime/Services/PlayerConsent/DisabledPlayerConsent.h"

namespace Orvane::Platform::PlayerConsent {

void DisabledPlayerConsent::ConsentToDataCollection() {
    // Without a logger the call does nothing at all.
    if (logger) {
        logger->LogWarning(
            "[PlayerConsent] Tried to give consent to data collection, but PlayerConsent is disabled due to custom "
            "IAnalytics instance.");
    }
}

void DisabledPlayerConsent::ForbidDataCollection() {
    if (logger) {
        logger->LogWarning(
            "[PlayerConsent] Tried to forbid data collection, but PlayerConsent is disabled due to custom IAnalytics "
            "instance.");
    }
}

}  // namespace Orvane::Platform::PlayerConsent
