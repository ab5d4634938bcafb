/*
 * Logs what a spend or a delivery would involve and changes nothing, so a store can run its
 * purchase steps without a game's own charger or content giver.
 */
#include "Runtime/Services/Store/Adapters/NullAdapters.h"

namespace Orvane::Platform::Store::Adapters {

bool NullCharger::SpendCurrencies(const Entities::CurrencyAmounts& currencies, const std::string&) {
    for (const auto& [type, amount] : currencies) {
        logger->LogInfo("NullCharger: spending currency {0} (amount: {1})", type, amount);
    }
    // The answer does not depend on the amounts, so an empty cost succeeds too, without a log
    // line.
    return true;
}

void NullContentGiver::Give(const Entities::IReadOnlyContent& content) {
    logger->LogInfo("NullContentGiver: delivering content to player... (dummy)");
    if (content.Items) {
        for (const auto& item : *content.Items) {
            // A null item still gets its line, with an empty id.
            logger->LogInfo("NullContentGiver: Giving item " + (item ? item->ItemInfoId : std::string()));
        }
    }
    if (content.Currencies) {
        for (const auto& [type, amount] : *content.Currencies) {
            logger->LogInfo("NullContentGiver: Giving currency {0} (amount: {1})", type, amount);
        }
    }
}

}  // namespace Orvane::Platform::Store::Adapters
