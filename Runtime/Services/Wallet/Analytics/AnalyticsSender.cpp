/*
 * Turns balance changes into protobuf messages and passes them to the analytics service. Each
 * public method fills a fresh message from its arguments, with earning, spending and converting
 * sharing one helper for the transaction part, and ends in Send, which queues the message for the
 * main thread. The balances are those the caller passes in, so they describe the moment of the
 * call, not of the delivery.
 */
#include "Runtime/Services/Wallet/Analytics/AnalyticsSender.h"

#include "catalog/modules/wallet/convert_currency.pb.h"
#include "catalog/modules/wallet/currencies_balance.pb.h"
#include "catalog/modules/wallet/earn_currency.pb.h"
#include "catalog/modules/wallet/spend_currency.pb.h"

namespace Orvane::Platform::Wallet::Analytics {

namespace {

namespace events = catalog::modules::wallet;

// Amounts are written as given, without a sign for the direction; whether it was a gain or a loss
// shows only in the message field that holds the transaction.
void FillTransaction(events::Transaction& transaction, const std::string& currency, std::int64_t amount,
                     std::int64_t balance, const std::string& reason) {
    transaction.set_currency_type(currency);
    transaction.set_amount(amount);
    transaction.set_balance(balance);
    transaction.set_kind(reason);
}

}  // namespace

void AnalyticsSender::EarnCurrency(const std::string& currency, std::int64_t amount, std::int64_t balance,
                                   const std::string& reason) {
    auto message = std::make_shared<events::EarnCurrency>();
    // The mutable accessor creates the nested transaction on first use and leaves it owned by the
    // message.
    FillTransaction(*message->mutable_earn_transaction(), currency, amount, balance, reason);
    Send(std::move(message));
}

void AnalyticsSender::SpendCurrency(const std::string& currency, std::int64_t amount, std::int64_t balance,
                                    const std::string& reason) {
    auto message = std::make_shared<events::SpendCurrency>();
    FillTransaction(*message->mutable_spend_transaction(), currency, amount, balance, reason);
    Send(std::move(message));
}

void AnalyticsSender::ConvertCurrency(const std::string& source, const std::string& destination,
                                      std::int64_t sourceAmount, std::int64_t destinationAmount,
                                      std::int64_t sourceBalance, std::int64_t destinationBalance,
                                      const std::string& reason) {
    auto message = std::make_shared<events::ConvertCurrency>();
    // Paying 5 of the source for 500 of the destination gives a spend of 5 and an earn of 500,
    // each with the balance of its own currency.
    FillTransaction(*message->mutable_spend_transaction(), source, sourceAmount, sourceBalance, reason);
    FillTransaction(*message->mutable_earn_transaction(), destination, destinationAmount, destinationBalance, reason);
    Send(std::move(message));
}

void AnalyticsSender::CurrenciesBalance(const std::optional<CurrencyAmounts>& currencies) {
    auto message = std::make_shared<events::CurrenciesBalance>();
    // An absent map and an empty one produce the same message, which is still sent.
    if (currencies) {
        for (const auto& [type, amount] : *currencies) {
            auto* entry = message->add_balances();
            entry->set_currency_type(type);
            entry->set_amount(amount);
        }
    }
    Send(std::move(message));
}

void AnalyticsSender::Send(std::shared_ptr<const google::protobuf::Message> message) {
    // Without a service or a dispatcher the event is dropped silently, so callers need no check of
    // their own.
    if (!analytics || !threadDispatcher) return;
    // The lambda takes its own share of the service and the message instead of capturing `this`,
    // so a queued event stays valid after the sender is destroyed. Sharing the message also keeps
    // the lambda copyable.
    threadDispatcher->Dispatch([analytics = analytics, message = std::move(message)] {
        analytics->SendEvent(message.get(), false);
    }, Threading::DispatchOptions(Threading::ThreadType::Main, false));
}

}  // namespace Orvane::Platform::Wallet::Analytics
