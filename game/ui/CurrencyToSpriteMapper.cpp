/*
 * Looks up a currency's sprite in one of two separate lists, Mappings or KeyMappings; a currency
 * without an entry gives a warning and null.
 */
#include "game/ui/CurrencyToSpriteMapper.h"

#include "engine/log/Log.h"
#include "protocol/MessageFamily.h"

namespace {

// The first match wins when a currency is listed twice. The result points into the list, so it
// holds only while the list is unchanged.
const CurrencyToSpriteMapper::Entry* Find(const std::vector<CurrencyToSpriteMapper::Entry>& list,
                                          protos::ProtoCurrencyType currency) {
    for (const auto& entry : list)
        if (entry.CurrencyType == currency) return &entry;
    return nullptr;
}

}  // namespace

engine::SpritePtr CurrencyToSpriteMapper::GetSpriteFromCurrency(protos::ProtoCurrencyType currency) const {
    // An entry whose sprite is unset returns null without the warning.
    if (const Entry* entry = Find(Mappings, currency)) return entry->SpriteToUse;
    engine::Log::Warning("Couldn't find sprite mapped to currency {0}", protos::EnumConstantName(currency));
    return nullptr;
}

engine::SpritePtr CurrencyToSpriteMapper::GetKeySpriteFromCurrency(protos::ProtoCurrencyType currency) const {
    if (const Entry* entry = Find(KeyMappings, currency)) return entry->SpriteToUse;
    engine::Log::Warning("Couldn't find key sprite mapped to currency {0}", protos::EnumConstantName(currency));
    return nullptr;
}
