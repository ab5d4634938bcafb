#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Services/Localization/Localization.h"
#include "Runtime/Services/Localization/TextProcessingMode.h"
#include "engine/core/Component.h"
#include "engine/events/Subscription.h"

namespace Orvane::Localization {

// Sits beside a text component and shows the localized text of its key, with its tokens and
// its case transform. While enabled it follows the library's loads and language changes;
// setting the key, mode, tokens or arguments re-localizes at once, enabled or not.
class LocalizedText final : public engine::Cloneable<LocalizedText> {
public:
    LocalizedText() = default;
    // A copy takes the designer fields and the runtime tokens; it follows no events until enabled.
    LocalizedText(const LocalizedText& other);

    // Designer token list; read once, into the runtime tokens.
    std::vector<std::string> tokenList;

    // Reads the designer fields, by their present names or the older "key", "preprocess" and
    // "parameters". Does not re-localize.
    void ReadDesignerData(const nlohmann::json& data);

    const std::string& Key() const { return key; }
    void SetKey(const std::string& value);
    Orvane::Localization::TextProcessingMode TextProcessingMode() const { return textProcessingMode; }
    void SetTextProcessingMode(Orvane::Localization::TextProcessingMode value);
    // Built from the token list (one text token per entry) at the first read, then kept.
    const std::vector<Token>& Tokens();
    void SetTokens(std::vector<Token> value);
    LocalizationArguments Arguments();
    void SetArguments(const LocalizationArguments& value);

    void UpdateTextContent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string key;
    Orvane::Localization::TextProcessingMode textProcessingMode = Orvane::Localization::TextProcessingMode::None;
    std::optional<std::vector<Token>> runtimeTokens;
    engine::Subscription onStringsLoaded;
    engine::Subscription onLanguageChanged;
    // Kept between updates so a text that changes every second reuses their room.
    LocalizedString localizedBuffer{std::string(), LanguageEnum::Unknown};
    FormattedLocalizedString formattedBuffer;
};

}  // namespace Orvane::Localization
