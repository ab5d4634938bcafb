/*
 * Keeps a text component in step with a key, its tokens and its case mode. The setters, OnEnable
 * and the two library events all end in UpdateTextContent, which localizes, changes case, formats
 * and applies in that order. Designer tokens become runtime tokens on first use, and from then on
 * only the runtime ones are shown.
 */
#include "Runtime/Services/Localization/LocalizedText.h"

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"

namespace Orvane::Localization {

namespace {

// The present name wins even when its value has the wrong type: with a string under
// "textProcessingMode" and 2 under "preprocess", the mode stays as it was. The pointer refers into
// `data`.
const nlohmann::json* Field(const nlohmann::json& data, const char* name, const char* olderName) {
    if (const auto it = data.find(name); it != data.end()) return &*it;
    if (const auto it = data.find(olderName); it != data.end()) return &*it;
    return nullptr;
}

}  // namespace

LocalizedText::LocalizedText(const LocalizedText& other)
    : engine::Cloneable<LocalizedText>(other),
      tokenList(other.tokenList),
      key(other.key),
      textProcessingMode(other.textProcessingMode),
      runtimeTokens(other.runtimeTokens) {}

void LocalizedText::ReadDesignerData(const nlohmann::json& data) {
    if (!data.is_object()) return;
    if (const auto it = data.find("key"); it != data.end() && it->is_string()) key = it->get<std::string>();
    if (const auto* value = Field(data, "textProcessingMode", "preprocess"); value && value->is_number_integer())
        textProcessingMode = static_cast<Orvane::Localization::TextProcessingMode>(
            engine::JsonIntegerClamped<int32_t>(*value, "Text processing mode"));
    // Entries that are not strings are dropped, so later ones move down: ["a", 5, "b"] gives "a"
    // at 0 and "b" at 1.
    if (const auto* value = Field(data, "tokenList", "parameters"); value && value->is_array()) {
        tokenList.clear();
        for (const auto& entry : *value) {
            if (entry.is_string()) tokenList.push_back(entry.get<std::string>());
        }
    }
}

void LocalizedText::SetKey(const std::string& value) {
    key = value;
    UpdateTextContent();
}

void LocalizedText::SetTextProcessingMode(Orvane::Localization::TextProcessingMode value) {
    textProcessingMode = value;
    UpdateTextContent();
}

const std::vector<Token>& LocalizedText::Tokens() {
    // An empty list given to SetTokens still counts as set, so the designer list does not come
    // back.
    if (!runtimeTokens) {
        runtimeTokens.emplace();
        runtimeTokens->reserve(tokenList.size());
        for (const auto& entry : tokenList) runtimeTokens->push_back(MakeToken(entry));
    }
    return *runtimeTokens;
}

void LocalizedText::SetTokens(std::vector<Token> value) {
    runtimeTokens = std::move(value);
    UpdateTextContent();
}

LocalizationArguments LocalizedText::Arguments() { return LocalizationArguments(key, Tokens()); }

// Both parts change before the single update, so the new key is never shown with the old tokens.
void LocalizedText::SetArguments(const LocalizationArguments& value) {
    key = value.Key;
    runtimeTokens = value.Tokens;
    UpdateTextContent();
}

void LocalizedText::UpdateTextContent() {
    Localizer::LocalizeInto(key, Tokens(), localizedBuffer);
    // Case changes come before formatting, while the text is still unshaped and in reading order.
    if (textProcessingMode != Orvane::Localization::TextProcessingMode::None)
        localizedBuffer = LocalizedStringExtensions::ToProcessingMode(localizedBuffer, textProcessingMode);
    engine::Object* target = gameObject();
    Localizer::FormatInto(target, localizedBuffer, formattedBuffer);
    Localizer::ApplyLocalization(target, formattedBuffer);
}

void LocalizedText::OnEnable() {
    onStringsLoaded = Localization::StringsLoaded().Subscribe([this] { UpdateTextContent(); });
    onLanguageChanged = Localization::LanguageChanged().Subscribe([this] { UpdateTextContent(); });
    // Catches up with loads and language changes that happened while disabled.
    UpdateTextContent();
}

void LocalizedText::OnDisable() {
    onStringsLoaded.Unsubscribe();
    onLanguageChanged.Unsubscribe();
}

}  // namespace Orvane::Localization
