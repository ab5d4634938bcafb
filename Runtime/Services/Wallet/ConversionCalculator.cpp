/*
 * Prices conversions by looking up a direct rate in the cache's current chart and dividing the
 * amount by it. A price divides by the rate from source to destination, a result by the rate of
 * the opposite direction, and both share the same rounding and range check.
 */
#include "Runtime/Services/Wallet/ConversionCalculator.h"

#include <cmath>

#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"

namespace Orvane::Platform::Wallet {

namespace {

// The first rate of the source's list that leads to the destination and can price; none when
// there is no such rate.
const ICurrencyConversionRate* FindUsableRate(const ICurrencyConversionChart& chart, const std::string& source,
                                              const std::string& destination) {
    const auto list = chart.Rates().find(source);
    if (list == chart.Rates().end()) return nullptr;
    for (const auto& rate : list->second) {
        // Both ends are compared, although the list is already keyed by source, so a rate filed
        // under another currency's key is passed over.
        if (rate && rate->SourceCurrency() == source && rate->DestinationCurrency() == destination &&
            Entities::CurrencyConversionChart::IsUsableRatio(rate->Ratio())) {
            return rate.get();
        }
    }
    return nullptr;
}

// amount / rate, rounded up; a quotient outside the signed 64-bit range overflows.
std::int64_t DivideRoundingUp(std::int64_t amount, double rate) {
    const double quotient = std::ceil(static_cast<double>(amount) / rate);
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // 2^63 is excluded because the largest signed 64-bit value is one less. The negated form also
    // catches NaN, which fails every comparison; converting such values to an integer would be
    // undefined.
    if (!(quotient >= -limit && quotient < limit)) throw OverflowException();
    return static_cast<std::int64_t>(quotient);
}

}  // namespace

bool ConversionCalculator::CanConvertCurrency(const std::string& source, const std::string& destination) const {
    return FindUsableRate(*walletCache->Conversions(), source, destination) != nullptr;
}

double ConversionCalculator::UsableRate(const std::string& source, const std::string& destination) const {
    // The pointer belongs to the chart, not to the caller; it stays usable here because the cache
    // goes on holding the chart.
    const ICurrencyConversionRate* rate = FindUsableRate(*walletCache->Conversions(), source, destination);
    if (rate == nullptr) throw ConversionFailure(source, destination);
    return static_cast<double>(rate->Ratio());
}

std::int64_t ConversionCalculator::GetPriceForAmount(const std::string& source, const std::string& destination,
                                                     std::int64_t destinationAmount) const {
    // At ratio 100, an amount of 250 gives 2.5 and costs 3, so a fraction is charged as a whole
    // unit.
    return DivideRoundingUp(destinationAmount, UsableRate(source, destination));
}

std::int64_t ConversionCalculator::GetConversionResult(const std::string& source, const std::string& destination,
                                                       std::int64_t sourceAmount) const {
    // The forward rate must exist although its value is not used. If only the way back is missing,
    // UsableRate raises the failure with the two currencies swapped.
    if (!CanConvertCurrency(source, destination)) throw ConversionFailure(source, destination);
    // With a way-back rate of 0.25, a source amount of 3 yields 3 / 0.25 = 12.
    return DivideRoundingUp(sourceAmount, UsableRate(destination, source));
}

}  // namespace Orvane::Platform::Wallet
