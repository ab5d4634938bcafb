/*
 * Builds localized strings from ready text or from keys. The first overload takes its text as it
 * is, with the caller's language; the other two look the key up through Localizer and tag the
 * result with the language selected at the time of the call.
 */
#include "game/mission/LocalizationExtensions.h"

using Orvane::Localization::Localization;
using Orvane::Localization::Localizer;
using Orvane::Localization::LocalizedString;

LocalizedString LocalizationExtensions::ToLocalizedString(const std::string& text,
                                                          Orvane::Localization::LanguageEnum language) {
    return LocalizedString(text, language);
}

LocalizedString LocalizationExtensions::ToLocalizedString(const std::string& key) {
    return LocalizedString(Localizer::Localize(key).Text, Localization::GetSelectedLanguageEnum());
}

LocalizedString LocalizationExtensions::ToLocalizedStringWithArguments(const std::string& key,
                                                                       std::vector<Orvane::Localization::Token> tokens) {
    return LocalizedString(Localizer::Localize(key, std::move(tokens)).Text, Localization::GetSelectedLanguageEnum());
}
