#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LanguageInfo.h"
#include "Runtime/Services/Localization/TextProcessingMode.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/text/Format.h"

namespace Orvane::Localization {

// One format token, holding its own copy of a text value.
using Token = engine::FormatArg;
template <class T>
Token MakeToken(const T& value) {
    Token token = engine::detail::MakeArg(value);
    if (token.kind == Token::Kind::Text && token.owned.empty()) {
        token.owned = std::string(token.text);
        token.text = {};
    }
    return token;
}
template <class... Args>
std::vector<Token> MakeTokens(const Args&... values) {
    return {MakeToken(values)...};
}

class IStringFormatter {
public:
    virtual ~IStringFormatter() = default;
    virtual std::string FormatTokens(const std::string& key, const std::string& requestedLanguageId,
                                     const std::string& textLanguageId, const std::string& text,
                                     const std::vector<Token>& args) = 0;
    virtual std::string FormatMissingText(const std::string& key, const std::string& requestedLanguageId,
                                          const std::vector<Token>& args) = 0;
};

class DefaultStringFormatter : public IStringFormatter {
public:
    std::string FormatTokens(const std::string& key, const std::string& requestedLanguageId,
                             const std::string& textLanguageId, const std::string& text,
                             const std::vector<Token>& args) override;
    std::string FormatMissingText(const std::string& key, const std::string& requestedLanguageId,
                                  const std::vector<Token>& args) override;
};

class Localizer {
public:
    class LocalizedString {
    public:
        LocalizedString();
        explicit LocalizedString(const std::string& text);
        LocalizedString(const std::string& text, LanguageEnum language);
        std::string Text;
        LanguageEnum Language;
        const std::string& ToString() const { return Text; }
    };

    class LocalizationArguments {
    public:
        LocalizationArguments() = default;
        explicit LocalizationArguments(const std::string& key) : LocalizationArguments(key, {}) {}
        LocalizationArguments(const std::string& key, std::vector<Token> tokens);
        std::string Key;
        std::vector<Token> Tokens;
        std::string ToString() const;
    };

    static LocalizedString Localize(const LocalizationArguments& arguments);
    static LocalizedString Localize(const std::string& key) { return Localize(LocalizationArguments(key)); }
    static LocalizedString Localize(const std::string& key, std::vector<Token> tokens) {
        return Localize(LocalizationArguments(key, std::move(tokens)));
    }
    static LocalizedString LocalizeRaw(const std::string& key);
};

using LocalizedString = Localizer::LocalizedString;
using LocalizationArguments = Localizer::LocalizationArguments;

class LocalizationSupport {
public:
    static std::string RemoveUnnecessaryHtmlQuotes(const std::string& text);
};

class LocalizedStringExtensions {
public:
    static LocalizedString ToProcessingMode(const LocalizedString& localized, TextProcessingMode mode);
    static LocalizedString ToUpper(const LocalizedString& localized);
    static LocalizedString ToLower(const LocalizedString& localized);
    static LocalizedString ToFirstUpper(const LocalizedString& localized);
    static LocalizedString ToTitleCase(const LocalizedString& localized);
    static CultureInfo GetCultureInfo(LanguageEnum language);
};

class Localization {
public:
    static std::string GetSelectedLanguageId();
    static std::optional<LanguageInfo> GetSelectedLanguageInfo();
    static LanguageEnum GetSelectedLanguageEnum();
    static std::optional<LanguageInfo> GetDefaultLanguageInfo();
    static const std::vector<LanguageInfo>& GetSupportedLanguages();

    static std::shared_ptr<IStringFormatter> StringFormatter;

    static engine::Task<void> LoadMetaDataAsync(std::function<void()> onComplete = nullptr);
    // A null id selects the current selection again.
    static engine::Task<void> SetPreferredLanguageAsync(std::optional<std::string> languageId,
                                                        std::function<void()> onComplete = nullptr);

    static engine::Event<>& StringsLoaded();
    static engine::Event<>& LanguageChanged();
};

// The display name of a language as a localized string in that language.
inline LocalizedString LocalizedDisplayName(const LanguageInfo& info) { return LocalizedString(info.DisplayName, info.Language); }

}  // namespace Orvane::Localization
