#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Wallet/IWalletBalance.h"

namespace Orvane::Platform::Wallet::Analytics {

// Reports each change of a currency balance as one economy event of the wallet.
class IAnalyticsSender {
public:
    virtual ~IAnalyticsSender() = default;
    virtual void EarnCurrency(const std::string& currency, std::int64_t amount, std::int64_t balance,
                              const std::string& reason) = 0;
    virtual void SpendCurrency(const std::string& currency, std::int64_t amount, std::int64_t balance,
                               const std::string& reason) = 0;
    // The source is the spending side, the destination the earning side; both carry the reason.
    virtual void ConvertCurrency(const std::string& source, const std::string& destination, std::int64_t sourceAmount,
                                 std::int64_t destinationAmount, std::int64_t sourceBalance,
                                 std::int64_t destinationBalance, const std::string& reason) = 0;
    // One entry per currency, in the map's order; none sends an event without balances.
    virtual void CurrenciesBalance(const std::optional<CurrencyAmounts>& currencies) = 0;
};

// Builds each message on the calling thread (any thread) and hands it to the analytics service
// on the main thread, in dispatch order, as a repeatable event.
class AnalyticsSender : public IAnalyticsSender {
public:
    AnalyticsSender(std::shared_ptr<Platform::Analytics::IAnalytics> analytics,
                    std::shared_ptr<Threading::IPlatformThreading> threadDispatcher)
        : analytics(std::move(analytics)), threadDispatcher(std::move(threadDispatcher)) {}

    void EarnCurrency(const std::string& currency, std::int64_t amount, std::int64_t balance,
                      const std::string& reason) override;
    void SpendCurrency(const std::string& currency, std::int64_t amount, std::int64_t balance,
                       const std::string& reason) override;
    void ConvertCurrency(const std::string& source, const std::string& destination, std::int64_t sourceAmount,
                         std::int64_t destinationAmount, std::int64_t sourceBalance, std::int64_t destinationBalance,
                         const std::string& reason) override;
    void CurrenciesBalance(const std::optional<CurrencyAmounts>& currencies) override;

private:
    void Send(std::shared_ptr<const google::protobuf::Message> message);

    const std::shared_ptr<Platform::Analytics::IAnalytics> analytics;
    const std::shared_ptr<Threading::IPlatformThreading> threadDispatcher;
};

}  // namespace Orvane::Platform::Wallet::Analytics
