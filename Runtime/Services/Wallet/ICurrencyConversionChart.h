#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace Orvane::Platform::Wallet {

// How many units of `DestinationCurrency` one unit of `SourceCurrency` buys.
class ICurrencyConversionRate {
public:
    virtual ~ICurrencyConversionRate() = default;
    virtual const std::string& SourceCurrency() const = 0;
    virtual const std::string& DestinationCurrency() const = 0;
    virtual float Ratio() const = 0;
};

using ConversionRateList = std::vector<std::shared_ptr<const ICurrencyConversionRate>>;
// Source currency type -> the rates out of it, types in the order they were first met.
using ConversionRates = nlohmann::ordered_map<std::string, ConversionRateList>;

class ICurrencyConversionChart {
public:
    virtual ~ICurrencyConversionChart() = default;
    virtual const ConversionRates& Rates() const = 0;
};

}  // namespace Orvane::Platform::Wallet
