#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"

#include <cmath>
#include <memory>

namespace Orvane::Platform::Wallet::Entities {

bool CurrencyConversionChart::IsUsableRatio(float ratio) { return std::isfinite(ratio) && ratio > 0.0f; }

CurrencyConversionChart::CurrencyConversionChart(const ConversionRateList& configured) {
    for (const auto& rate : configured) {
        if (!rate) continue;
        const std::string& source = rate->SourceCurrency();
        const std::string& destination = rate->DestinationCurrency();
        rates[source];  // a type met as a source always gets its list
        if (source == destination) continue;
        if (!IsUsableRatio(rate->Ratio())) continue;
        const float inverse = 1.0f / rate->Ratio();  // in float: results round from this inverse
        if (!IsUsableRatio(inverse)) continue;       // a ratio so small that its inverse overflows
        rates[source].push_back(std::make_shared<CurrencyConversionRate>(source, destination, rate->Ratio()));
        rates[destination].push_back(std::make_shared<CurrencyConversionRate>(destination, source, inverse));
    }
}

}  // namespace Orvane::Platform::Wallet::Entities
