/*
 * Finds the rich-text tag of a currency, using one table for whole icons and another for key
 * fragments.
 */
#include "game/mission/Consts.h"

#include "engine/log/Log.h"
#include "protocol/MessageFamily.h"
#include "protobuf/wallet.pb.h"

namespace {

// A miss is not fatal: the caller gets an empty string that can go into a text as it is.
std::string LookupIcon(const std::map<protos::ProtoCurrencyType, std::string>& icons,
                       protos::ProtoCurrencyType currency) {
    if (const auto it = icons.find(currency); it != icons.end()) return it->second;
    engine::Log::Error("{0} does not have a valid inline icon", protos::EnumConstantName(currency));
    return {};
}

}  // namespace

std::string Consts::GetInlineIcon(protos::ProtoCurrencyType currency) { return LookupIcon(InlineIcons, currency); }

std::string Consts::GetInlineFragmentIcon(protos::ProtoCurrencyType currency) {
    return LookupIcon(InlineKeyFragmentIcons, currency);
}
