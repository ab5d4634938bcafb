#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/events/Event.h"
#include "protobuf/wallet.pb.h"


// The client's copy of the player's currency balances, one per currency type. Changes are
// optimistic: the balance changes at once and, when asked, the change is reported to the game
// server afterwards; a failed report is only logged.
class Wallet {
public:
    // Types 0 to 21 have a balance; 22 (the count) and above have none.
    static constexpr int SlotCount = 22;

    // One balance re-read waiting for the server: whose balance, and who gets it.
    struct WalletReCache {
        protos::ProtoCurrencyType currencyType = protos::UNSPECIFIED_CURRENCY;
        std::function<void(int64_t)> callback;
    };

    static void Initialize();

    // True when the balance changed (an amount of 0 counts).
    static bool Earn(protos::ProtoCurrencyType currencyType, int32_t inAmount, bool UpdateServer, std::string_view reason);
    // True when the amount was deducted or was 0.
    static bool Spend(protos::ProtoCurrencyType currencyType, int32_t inAmount, bool UpdateServer, std::string_view reason);
    static bool CanSpend(protos::ProtoCurrencyType currencyType, int32_t inAmount);

    // The cached balance, 0 for a type without one. With a callback the balance is also asked of
    // the server, and the callback receives the cached balance once the server has answered.
    static int64_t Currency(protos::ProtoCurrencyType currencyType, std::function<void(int64_t)> callback = {});

    static void UpdateFromWalletProto(const protos::ProtoWallet& wallet);
    // Adds the amount without analytics or report; false for a type without a balance.
    static bool UpdateDiffFromServer(protos::ProtoCurrencyType currencyType, int64_t amount);
    static bool UpdateValueFromServer(protos::ProtoCurrencyType currencyType, int64_t amount);

    // Failure callback of the earn and spend reports.
    static void WalletCallFailure(const Orvane::Platform::ExceptionPtr& error);

    // The analytics text of a currency type ("GoldCurrency").
    static std::string CurrencyName(protos::ProtoCurrencyType currencyType);

    static void ResetForTests() { Initialize(); }

private:
    static bool HasSlot(protos::ProtoCurrencyType currencyType) {
        return currencyType >= 0 && currencyType < SlotCount;
    }
    static void SendVariation(protos::ProtoCurrencyType currencyType, int64_t delta, const char* type, std::string_view reason);

    static std::array<int64_t, SlotCount> walletCache;
};

// Raises the currency-changed event that the currency widgets and the store listen to.
class CurrencyManager {
public:
    static engine::Event<> onCurrencyUpdated;

    // Calls every subscriber, then, outside a mission, refreshes the main-menu badges. Nothing
    // happens without a subscriber.
    static void UpdateCurrency();
};
