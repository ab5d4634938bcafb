/*
 * Turns text keys into display text for the selected language and changes the letter case of the
 * results. Localize and LocalizeInto share one path: fetch the raw text for the selected language
 * id, format the tokens into it, strip the quotes from color tags and store the text with its
 * language. A blank key, a failed lookup or a format error ends in the formatter's missing text
 * instead. The Localization class holds the replaceable formatter and otherwise forwards to
 * SelectedLanguageCache and the data loader.
 */
#include "Runtime/Services/Localization/Localization.h"

#include <string_view>
#include <typeinfo>

#include "Runtime/Services/Localization/DataLoader.h"
#include "engine/log/Log.h"

namespace Orvane::Localization {

namespace {

// An empty text is blank too. Only ASCII white space counts, so a text made of a non-breaking
// space is not blank.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// A callback object is created even for an empty onComplete, so the loader does not receive a null
// pointer here.
Internal::DataLoader::Callback Wrap(std::function<void()> onComplete) {
    return std::make_shared<Internal::MainThreadUtils::MainThreadCallback<>>(std::move(onComplete));
}

}  // namespace

std::string DefaultStringFormatter::FormatTokens(const std::string&, const std::string&, const std::string&,
                                                 const std::string& text, const std::vector<Token>& args) {
    return engine::detail::FormatImpl(text, args.data(), args.size());
}

// LocalizeKeyInto takes a shortcut that assumes this result, so the two have to change together.
std::string DefaultStringFormatter::FormatMissingText(const std::string& key, const std::string&,
                                                      const std::vector<Token>&) {
    return key;
}

Localizer::LocalizedString::LocalizedString() : LocalizedString(std::string()) {}
// Records the language selected at this moment; a later change of language does not alter existing
// strings.
Localizer::LocalizedString::LocalizedString(const std::string& text)
    : LocalizedString(text, SelectedLanguageCache::GetSelectedLanguageEnum()) {}
// Blank text is stored as empty, so checking Text.empty() is enough to recognise it.
Localizer::LocalizedString::LocalizedString(const std::string& text, LanguageEnum language)
    : Text(IsBlank(text) ? std::string() : text), Language(language) {}

Localizer::LocalizationArguments::LocalizationArguments(const std::string& key, std::vector<Token> tokens)
    : Key(IsBlank(key) ? std::string() : key), Tokens(std::move(tokens)) {}

// Localizes anew on each call, so the result follows the language selected at that time.
std::string Localizer::LocalizationArguments::ToString() const { return Localize(*this).Text; }

namespace {

// Follows the same blank rule as the constructor, but writes into the caller's string, whose
// buffer can then be reused.
void SetLocalized(LocalizedString& out, const std::string& text, LanguageEnum language) {
    if (IsBlank(text))
        out.Text.clear();
    else
        out.Text.assign(text);
    out.Language = language;
}

// `key` is already cleared when blank.
void LocalizeKeyInto(const std::string& key, const std::vector<Token>& tokens, LocalizedString& out) {
    const std::string selectedId = SelectedLanguageCache::GetSelectedLanguageId();
    // Copying the pointer keeps this formatter alive to the end of the call, even if
    // StringFormatter is replaced meanwhile.
    const auto formatter = Localization::StringFormatter;
    if (!key.empty()) {
        std::optional<std::string> raw;
        std::optional<std::string> tableId;
        // On success both raw and tableId are expected to be filled; they are dereferenced below
        // without another test.
        if (Internal::DataHolder::Container().TryGetRawValue(selectedId, key, raw, tableId)) {
            try {
                const std::string text = formatter->FormatTokens(key, selectedId, *tableId, *raw, tokens);
                // The quotes go after formatting, so a color tag brought in by a token is treated
                // like one in the translation.
                SetLocalized(out, LocalizationSupport::RemoveUnnecessaryHtmlQuotes(text),
                             SelectedLanguageCache::GetSelectedLanguageEnum());
                return;
            } catch (const engine::FormatError& e) {
                // Execution carries on to the missing text below, so a broken translation shows
                // the key under the default formatter. Other exception types pass through to the
                // caller.
                engine::Log::Error("[Orvane.Localization.Localizer] Format exception: {0}", e.what());
            }
        }
    }
    // The default formatter's missing text is the key itself; taken as it stands, it costs no copy.
    if (typeid(*formatter) == typeid(DefaultStringFormatter)) {
        SetLocalized(out, key, SelectedLanguageCache::GetSelectedLanguageEnum());
        return;
    }
    SetLocalized(out, formatter->FormatMissingText(key, selectedId, tokens),
                 SelectedLanguageCache::GetSelectedLanguageEnum());
}

}  // namespace

Localizer::LocalizedString Localizer::Localize(const LocalizationArguments& arguments) {
    // Unknown is a placeholder that spares the lookup of the selected language; LocalizeKeyInto
    // sets both fields before it returns.
    LocalizedString out(std::string(), LanguageEnum::Unknown);
    LocalizeKeyInto(arguments.Key, arguments.Tokens, out);
    return out;
}

void Localizer::LocalizeInto(const std::string& key, const std::vector<Token>& tokens, LocalizedString& out) {
    static const std::string blank;
    // Both operands are const lvalues of the same type, so the choice binds a reference and copies
    // no string.
    LocalizeKeyInto(IsBlank(key) ? blank : key, tokens, out);
}

// Neither formats tokens nor strips quotes: placeholders stay in the text as written. An unknown
// key comes back as the text itself.
Localizer::LocalizedString Localizer::LocalizeRaw(const std::string& key) {
    if (IsBlank(key)) return LocalizedString(std::string(), SelectedLanguageCache::GetSelectedLanguageEnum());
    std::optional<std::string> raw;
    std::optional<std::string> tableId;
    const bool found =
        Internal::DataHolder::Container().TryGetRawValue(SelectedLanguageCache::GetSelectedLanguageId(), key, raw, tableId);
    return LocalizedString(found ? *raw : key, SelectedLanguageCache::GetSelectedLanguageEnum());
}

// The tag <color="#FF0000"> becomes <color=#FF0000>, while <color="red"> keeps its quotes because
// the opening must include the "#".
std::string LocalizationSupport::RemoveUnnecessaryHtmlQuotes(const std::string& text) {
    // Each tag from "<color=\"#" to the first ">" on its line loses its quotes. A single forward
    // scan: translated texts are outside input and may be long.
    static constexpr std::string_view open = "<color=\"#";
    size_t at = text.find(open);
    if (at == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    // Marks the first character not yet copied to out. It moves only when a tag is completed, so
    // text skipped by the other branches is still copied later.
    size_t last = 0;
    while (at != std::string::npos) {
        const size_t end = text.find_first_of(">\n", at + open.size());
        if (end == std::string::npos) break;  // no later tag can close either
        if (text[end] == '\n') {
            // every opening before this line feed stays open
            at = text.find(open, end + 1);
            continue;
        }
        out.append(text, last, at - last);
        // Drops each quote up to the closing ">", including those of further attributes in the
        // same tag.
        for (size_t i = at; i <= end; ++i) {
            if (text[i] != '"') out += text[i];
        }
        last = end + 1;
        at = text.find(open, last);
    }
    // Copies what follows the last completed tag, including an opening that was never closed;
    // nothing is added when a tag ended the text.
    out.append(text, last);
    return out;
}

LocalizedString LocalizedStringExtensions::ToProcessingMode(const LocalizedString& localized, TextProcessingMode mode) {
    switch (mode) {
        case TextProcessingMode::AllUpperCase: return ToUpper(localized);
        case TextProcessingMode::AllLowerCase: return ToLower(localized);
        case TextProcessingMode::FirstUpperCase: return ToFirstUpper(localized);
        case TextProcessingMode::TitleCase: return ToTitleCase(localized);
        default: return localized;
    }
}

// The culture comes from the text's own language, not the selected one, so a string localized
// before a language change is still converted by its own rules.
LocalizedString LocalizedStringExtensions::ToUpper(const LocalizedString& localized) {
    return LocalizedString(GetCultureInfo(localized.Language).ToUpper(localized.Text), localized.Language);
}

LocalizedString LocalizedStringExtensions::ToLower(const LocalizedString& localized) {
    return LocalizedString(GetCultureInfo(localized.Language).ToLower(localized.Text), localized.Language);
}

// Lowers the entire text before raising its first character: "HELLO World" gives "Hello world".
LocalizedString LocalizedStringExtensions::ToFirstUpper(const LocalizedString& localized) {
    const CultureInfo culture = GetCultureInfo(localized.Language);
    std::string lower = culture.ToLower(localized.Text);
    if (lower.empty()) return LocalizedString(lower, localized.Language);
    const unsigned char c = static_cast<unsigned char>(lower[0]);
    // The first character may take several bytes in UTF-8, and ToUpper needs them together. For a
    // text starting with "é" that is two bytes; the next line limits the count when the text ends
    // early.
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    len = std::min(len, lower.size());
    return LocalizedString(culture.ToUpper(lower.substr(0, len)) + lower.substr(len), localized.Language);
}

LocalizedString LocalizedStringExtensions::ToTitleCase(const LocalizedString& localized) {
    const CultureInfo culture = GetCultureInfo(localized.Language);
    // CultureInfo::ToTitleCase leaves the other letters as they are, so the text is lowered first;
    // otherwise "HELLO WORLD" would come back unchanged.
    return LocalizedString(culture.ToTitleCase(culture.ToLower(localized.Text)), localized.Language);
}

// When several metadata entries share a language, the first one supplies the culture. A language
// without an entry gets the invariant culture.
CultureInfo LocalizedStringExtensions::GetCultureInfo(LanguageEnum language) {
    const auto info = LanguageInfo::FindLanguageInfo(&Internal::DataHolder::MetaDataLanguageInfos(), language);
    return info ? info->Culture : CultureInfo::InvariantCulture();
}

// Has to point to a formatter whenever a key is localized, as LocalizeKeyInto uses it without a
// null test.
std::shared_ptr<IStringFormatter> Localization::StringFormatter = std::make_shared<DefaultStringFormatter>();

std::string Localization::GetSelectedLanguageId() { return SelectedLanguageCache::GetSelectedLanguageId(); }
std::optional<LanguageInfo> Localization::GetSelectedLanguageInfo() { return SelectedLanguageCache::GetSelectedLanguageInfo(); }
LanguageEnum Localization::GetSelectedLanguageEnum() { return SelectedLanguageCache::GetSelectedLanguageEnum(); }
std::optional<LanguageInfo> Localization::GetDefaultLanguageInfo() { return SelectedLanguageCache::GetDefaultLanguageInfo(); }
const std::vector<LanguageInfo>& Localization::GetSupportedLanguages() { return Internal::DataHolder::MetaDataLanguageInfos(); }

engine::Task<void> Localization::LoadMetaDataAsync(std::function<void()> onComplete) {
    return Internal::DataLoader::LoadMetaDataAsync(Wrap(std::move(onComplete)));
}

engine::Task<void> Localization::SetPreferredLanguageAsync(std::optional<std::string> languageId,
                                                           std::function<void()> onComplete) {
    // Without an id the current selection is applied again, which may be the stored preference or
    // the default for the device, so the loader is handed an actual value.
    if (!languageId) languageId = GetSelectedLanguageId();
    return Internal::DataLoader::SetPreferredLanguageAsync(std::move(languageId), Wrap(std::move(onComplete)));
}

engine::Task<void> Localization::DownloadFromRemoteAssetsAsync(std::shared_ptr<RemoteAssetsClient> client,
                                                               RemoteAssetsClient::CompleteCallback onComplete,
                                                               int32_t requestTimeout) {
    using Callback = Internal::MainThreadUtils::MainThreadCallback<RemoteAssetsClient::LocalizationStatus,
                                                                   std::optional<RemoteAssetsClient::DownloadInfo>>;
    return Internal::DataLoader::DownloadFromRemoteAssetsAsync(
        std::move(client), std::make_shared<Callback>(std::move(onComplete)), requestTimeout);
}

engine::Event<>& Localization::StringsLoaded() { return Internal::DataLoader::StringsLoaded(); }
engine::Event<>& Localization::LanguageChanged() { return Internal::DataLoader::LanguageChanged(); }

}  // namespace Orvane::Localization
