#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Wallet/Cache/IWalletCache.h"
#include "Runtime/Services/Wallet/Entities/Currency.h"

namespace Orvane::Platform::Wallet::Adapters {

using Currencies = std::vector<std::shared_ptr<IReadOnlyCurrency>>;

// Credits currencies to the player.
class ICurrencyGiver {
public:
    virtual ~ICurrencyGiver() = default;
    virtual void Give(const Currencies& currencies) = 0;
    virtual void Give(const std::string& kind, const Currencies& currencies) = 0;
};

// Credits the wallet's local cache, reporting each credit with the kind as its reason. Credits go
// in order; a failure stops them with the earlier ones made and reported.
class CurrencyGiver : public ICurrencyGiver {
public:
    CurrencyGiver(std::shared_ptr<Cache::IWalletCache> cache, std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender)
        : cache(std::move(cache)), analyticsSender(std::move(analyticsSender)) {}

    void Give(const Currencies& currencies) override { Give("", currencies); }
    void Give(const std::string& kind, const Currencies& currencies) override;

private:
    std::shared_ptr<Cache::IWalletCache> cache;
    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
};

}  // namespace Orvane::Platform::Wallet::Adapters
