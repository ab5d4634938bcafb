#pragma once

#include <string>
#include <utility>

#include "Runtime/Services/Wallet/ICurrencyConversionChart.h"

namespace Orvane::Platform::Wallet::Entities {

class CurrencyConversionRate : public ICurrencyConversionRate {
public:
    CurrencyConversionRate(std::string sourceCurrency, std::string destinationCurrency, float ratio)
        : sourceCurrency(std::move(sourceCurrency)),
          destinationCurrency(std::move(destinationCurrency)),
          ratio(ratio) {}

    const std::string& SourceCurrency() const override { return sourceCurrency; }
    const std::string& DestinationCurrency() const override { return destinationCurrency; }
    float Ratio() const override { return ratio; }

private:
    std::string sourceCurrency;
    std::string destinationCurrency;
    float ratio;
};

// The conversion rates by source currency; immutable once built.
class CurrencyConversionChart : public ICurrencyConversionChart {
public:
    CurrencyConversionChart() = default;
    // Keeps the map as it is.
    explicit CurrencyConversionChart(ConversionRates rates) : rates(std::move(rates)) {}
    // Files each configured rate under its source and its inverse (1 / ratio, in float) under its
    // destination, so every rate is usable both ways; a type's list keeps configuration order. A
    // rate from a type to itself only gives the type an (empty) list. A ratio that is not a
    // positive finite number, or whose inverse is not, is left out together with its inverse: a
    // ratio of 0 would otherwise make the way back free.
    explicit CurrencyConversionChart(const ConversionRateList& configured);

    const ConversionRates& Rates() const override { return rates; }

    // Whether a ratio can price a conversion: positive and finite.
    static bool IsUsableRatio(float ratio);

private:
    ConversionRates rates;
};

}  // namespace Orvane::Platform::Wallet::Entities
