#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Runtime/Core/Utilities/Error.h"

namespace Orvane::Platform::Store {

class IStore;
class IContentGiver;
class ICharger;
class ICurrencyConverter;
class ICallIapToAcquireCurrencyHook;
class IConversionConfirmationHook;

// Switches the store on with the game's adapters. The builder fills an unset charger and
// converter from the wallet when the wallet is on. Copies share the adapters but not the fields.
class StoreOptions {
public:
    using InitializedCallback =
        std::function<void(const std::shared_ptr<IStore>&, const std::optional<Utilities::Error>&)>;

    StoreOptions() = default;
    StoreOptions(const StoreOptions&) = default;
    StoreOptions& operator=(const StoreOptions&) = default;
    // SDK-internal.
    explicit StoreOptions(std::int32_t startPurchaseTimeoutInSeconds)
        : startPurchaseTimeoutInSeconds(startPurchaseTimeoutInSeconds) {}

    std::shared_ptr<IContentGiver> ContentGiver;
    std::shared_ptr<ICharger> Charger;
    std::shared_ptr<ICurrencyConverter> CurrencyConverter;
    std::shared_ptr<ICallIapToAcquireCurrencyHook> CallIapToAcquireCurrencyHook;
    std::shared_ptr<IConversionConfirmationHook> ConversionConfirmationHook;
    InitializedCallback StoreInitialized;

    std::int32_t StartPurchaseTimeoutInSeconds() const { return startPurchaseTimeoutInSeconds; }

private:
    std::int32_t startPurchaseTimeoutInSeconds = 0;
};

}  // namespace Orvane::Platform::Store
