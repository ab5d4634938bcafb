/*
 * Turns one account change into one analytics event: both ids, the provider's name, the two flags
 * as "true" or "false" text and the session length so far. Without an analytics service the call
 * returns before building anything.
 */
#include "Runtime/Core/Account/AccountManagerAnalytics.h"

#include <chrono>

#include "engine/text/Format.h"

namespace Orvane::Platform::Account {

void AccountManagerAnalytics::OnAccountChange(const std::string& oldAccountId, const std::string& newAccountId,
                                              ProviderType providerType, bool isNewAccountCreation,
                                              bool isEphemeralAccountIdDiscard) {
    if (!analytics) return;
    // Without identification the event still goes out, with a session length of zero.
    const double seconds =
        identification ? std::chrono::duration<double>(identification->SessionDuration()).count() : 0.0;
    Analytics::AnalyticsParameters parameters;
    parameters["oldAccountId"] = oldAccountId;
    parameters["newAccountId"] = newAccountId;
    parameters["associatedLoginProvider"] = ProviderTypes::ToCanonicalString(providerType);
    parameters["sessionLengthInSeconds"] = engine::Format("{0:F0}", seconds);
    parameters["isNewAccountCreation"] = isNewAccountCreation ? "true" : "false";
    parameters["isEphemeralAccountIdDiscard"] = isEphemeralAccountIdDiscard ? "true" : "false";
    analytics->SendEvent(EventName, parameters, false);
}

}  // namespace Orvane::Platform::Account
