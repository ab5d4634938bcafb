#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LanguageInfo.h"
#include "Runtime/Services/Localization/RemoteAssetsClient.h"
#include "Runtime/Services/Localization/TextProcessingMode.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/text/Format.h"

namespace engine {
class LegacyText;
class Object;
class Text;
class TextMesh;
}  // namespace engine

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
    // Localize written into a caller's text, so a kept one reuses its room: a text with no
    // translation and the default formatter costs no allocation once the room is there.
    static void LocalizeInto(const std::string& key, const std::vector<Token>& tokens, LocalizedString& out);

    // The kind of text component a text was prepared for.
    enum class EFormattedFor : int32_t { None = 0, RichText = 1, Text = 2, MeshText = 3 };

    // A localized text prepared for one kind of text component.
    class FormattedLocalizedString {
    public:
        FormattedLocalizedString();
        FormattedLocalizedString(const std::string& text, LanguageEnum language, EFormattedFor formattedFor);
        std::string Text;
        LanguageEnum Language;
        EFormattedFor FormattedFor;
        const std::string& ToString() const { return Text; }
    };

    // Prepares a text for the component: the language's shaping and right-to-left ordering when
    // the settings switch it on. An object is formatted for its first text component, rich text
    // first, then UI text, then text mesh.
    static FormattedLocalizedString Format(engine::Text* target, const LocalizedString& localized);
    static FormattedLocalizedString Format(engine::LegacyText* target, const LocalizedString& localized);
    static FormattedLocalizedString Format(engine::TextMesh* target, const LocalizedString& localized);
    static FormattedLocalizedString Format(engine::Object* target, const LocalizedString& localized);
    // Format for an object, written into a caller's text.
    static void FormatInto(engine::Object* target, const LocalizedString& localized, FormattedLocalizedString& out);

    // Sets a text on a component, or on an object's component of the kind it was formatted for.
    // The other forms localize and format for the target first. Misuse is logged and leaves
    // the text as it was.
    static void ApplyLocalization(engine::Text* target, const FormattedLocalizedString& formatted);
    static void ApplyLocalization(engine::Text* target, const LocalizedString& localized);
    static void ApplyLocalization(engine::Text* target, const LocalizationArguments& arguments);
    static void ApplyLocalization(engine::Text* target, const std::string& key);
    static void ApplyLocalization(engine::Text* target, const std::string& key, std::vector<Token> tokens);
    static void ApplyLocalization(engine::LegacyText* target, const FormattedLocalizedString& formatted);
    static void ApplyLocalization(engine::LegacyText* target, const LocalizedString& localized);
    static void ApplyLocalization(engine::LegacyText* target, const LocalizationArguments& arguments);
    static void ApplyLocalization(engine::LegacyText* target, const std::string& key);
    static void ApplyLocalization(engine::LegacyText* target, const std::string& key, std::vector<Token> tokens);
    static void ApplyLocalization(engine::TextMesh* target, const FormattedLocalizedString& formatted);
    static void ApplyLocalization(engine::TextMesh* target, const LocalizedString& localized);
    static void ApplyLocalization(engine::TextMesh* target, const LocalizationArguments& arguments);
    static void ApplyLocalization(engine::TextMesh* target, const std::string& key);
    static void ApplyLocalization(engine::TextMesh* target, const std::string& key, std::vector<Token> tokens);
    static void ApplyLocalization(engine::Object* target, const FormattedLocalizedString& formatted);
    static void ApplyLocalization(engine::Object* target, const LocalizedString& localized);
    static void ApplyLocalization(engine::Object* target, const LocalizationArguments& arguments);
    static void ApplyLocalization(engine::Object* target, const std::string& key);
    static void ApplyLocalization(engine::Object* target, const std::string& key, std::vector<Token> tokens);
};

using LocalizedString = Localizer::LocalizedString;
using LocalizationArguments = Localizer::LocalizationArguments;
using FormattedLocalizedString = Localizer::FormattedLocalizedString;
using EFormattedFor = Localizer::EFormattedFor;

// Language-specific processing of texts: Arabic letter shaping and the ordering for
// right-to-left display, with line breaks, tags and placeholders kept out of the shaper.
class LocalizationSupport {
public:
    using ProcessorFunction = std::function<std::string(const std::string&)>;

    // The languages that need processing, and their processors at the same positions.
    static const std::vector<LanguageEnum>& supportedLanguages();
    static const std::vector<ProcessorFunction>& localizationProcessors();
    static const std::vector<LanguageEnum>& rightToLeftLanguages();

    static bool NeedsSupport(LanguageEnum language);
    static bool IsRightToLeft(LanguageEnum language);
    static std::string ApplyLanguageSupport(const std::string& text, LanguageEnum language, bool forRTL);
    // Runs the processor over each piece of text between line breaks ("\n", "|") and markup
    // (placeholders in brackets or braces, bold, size and colour tags). With `forRTL` each
    // processed piece is reversed back to reading order for a right-to-left component;
    // without it the pieces of a line come in reverse order for a left-to-right renderer.
    static std::string ProcessWithSpecialCharacters(const std::string& text, const ProcessorFunction& processor,
                                                    bool forRTL);
    // The Arabic processor: shapes a piece of text into display order for a left-to-right renderer.
    static std::string ProcessArabic(const std::string& text);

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
    // Refreshes the selected language from the remote-assets service. `onComplete` gets the final
    // status and the download on the main thread; it is not called when the selection changed
    // while the file was downloading.
    static engine::Task<void> DownloadFromRemoteAssetsAsync(std::shared_ptr<RemoteAssetsClient> client,
                                                            RemoteAssetsClient::CompleteCallback onComplete,
                                                            int32_t requestTimeout);

    static engine::Event<>& StringsLoaded();
    static engine::Event<>& LanguageChanged();
};

// The display name of a language as a localized string in that language.
inline LocalizedString LocalizedDisplayName(const LanguageInfo& info) { return LocalizedString(info.DisplayName, info.Language); }

}  // namespace Orvane::Localization
