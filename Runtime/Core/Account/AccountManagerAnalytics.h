/*
 * Declares the analytics sink that the account manager calls through IAccountManagerAnalytics when
 * an account is associated or recovered. It shares ownership of the service it reads the session
 * length from and the one it sends to, so both live at least as long as it does.
 */
#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Services/Analytics/IAnalytics.h"

namespace Orvane::Platform::Account {

// Sends "ChangeAccountId" through analytics for each account change.
class AccountManagerAnalytics : public IAccountManagerAnalytics {
public:
    static constexpr const char* EventName = "ChangeAccountId";

    AccountManagerAnalytics(std::shared_ptr<IPlatformIdentificationInternal> identification,
                            std::shared_ptr<Analytics::IAnalytics> analytics)
        : identification(std::move(identification)), analytics(std::move(analytics)) {}

    void OnAccountChange(const std::string& oldAccountId, const std::string& newAccountId, ProviderType providerType,
                         bool isNewAccountCreation, bool isEphemeralAccountIdDiscard) override;

private:
    std::shared_ptr<IPlatformIdentificationInternal> identification;
    // May be null, in which case OnAccountChange does nothing.
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

}  // namespace Orvane::Platform::Account
