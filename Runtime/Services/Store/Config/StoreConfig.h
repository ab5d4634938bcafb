#pragma once

#include "Runtime/Services/Store/Entities/Product.h"

namespace Orvane::Platform::Store::Config {

// The store's configuration record: how real money is priced in a game currency.
struct StoreConfig {
    Entities::RefundConversion RefundConversion;
};

}  // namespace Orvane::Platform::Store::Config
