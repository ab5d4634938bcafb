#pragma once

#include <string>
#include <vector>

#include "Runtime/Services/Localization/Localization.h"

// Turns texts and keys into localized strings tagged with the player's selected language.
class LocalizationExtensions {
public:
    static Orvane::Localization::LocalizedString ToLocalizedString(const std::string& text,
                                                                   Orvane::Localization::LanguageEnum language);
    // The key's localized text, tagged with the selected language.
    static Orvane::Localization::LocalizedString ToLocalizedString(const std::string& key);
    // The same with the key's format tokens filled in.
    static Orvane::Localization::LocalizedString ToLocalizedStringWithArguments(
        const std::string& key, std::vector<Orvane::Localization::Token> tokens);
};
