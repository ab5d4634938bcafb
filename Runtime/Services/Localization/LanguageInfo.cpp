/*
 * Decides which language the application uses and describes each language by id, display name,
 * culture and id pattern. A stored preference wins; failing that, the device's locale and region
 * are matched against the loaded metadata, then a small fallback table, then the project's English
 * id. The selected id and its info live in one function-local state shared by the static getters,
 * filled on first use. A change has to go through SetSelectedLanguageId, because only that path
 * stores the new id and drops the info cached for the old one.
 */
#include "Runtime/Services/Localization/LanguageInfo.h"

#include <algorithm>
#include <string_view>

#include "Runtime/KMR/Region.h"
#include "Runtime/Services/Localization/DataLoader.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"

namespace Orvane::Localization {

namespace {

// An unknown culture name falls back to the invariant culture rather than failing the metadata
// load for every language.
CultureInfo MakeCulture(const std::string& cultureName) {
    if (CultureInfo::IsKnownName(cultureName)) return CultureInfo(cultureName);
    engine::Log::Warning("[Orvane.Localization.LanguageInfo] Unknown culture {0}, using the invariant culture",
                         cultureName);
    return CultureInfo::InvariantCulture();
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters, so "español" is
// not split at its "ñ". The apostrophe counts too, which keeps "don't" from turning into "Don'T".
bool IsWordChar(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '\''; }

}  // namespace

// Tests the shape alone: an unassigned code such as "qq" passes, while the empty name fails on its
// zero-length first part.
bool CultureInfo::IsKnownName(const std::string& name) {
    // Two or three letters, then any number of "-" and two to eight letters or digits.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto alnum = [&](char c) { return letter(c) || (c >= '0' && c <= '9'); };
    size_t start = 0;
    for (bool first = true;; first = false) {
        // Without a further dash, find gives npos, which min turns into the end of the name, so
        // the last part is checked like the others. For "zh-Hans" the parts are 0 to 2 and 3 to 7;
        // for "de-" the second part is empty and the name is refused.
        const size_t dash = std::min(name.find('-', start), name.size());
        const std::string_view part = std::string_view(name).substr(start, dash - start);
        const bool fits = first ? part.size() >= 2 && part.size() <= 3 && std::all_of(part.begin(), part.end(), letter)
                                : part.size() >= 2 && part.size() <= 8 && std::all_of(part.begin(), part.end(), alnum);
        if (!fits) return false;
        if (dash == name.size()) return true;
        start = dash + 1;
    }
}

// The culture's name plays no part in either conversion, so two cultures give the same result for
// the same text.
std::string CultureInfo::ToUpper(const std::string& text) const { return engine::ToUpperInvariant(text); }
std::string CultureInfo::ToLower(const std::string& text) const { return engine::ToLowerInvariant(text); }

// Steps over whole UTF-8 characters, taking the length from the lead byte, so that ToUpper
// receives a complete character and not a fragment of one.
std::string CultureInfo::ToTitleCase(const std::string& text) const {
    std::string out;
    size_t i = 0;
    bool wordStart = true;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        // A text cut off inside its last character has fewer bytes left than the lead byte
        // announces; the limit makes i end exactly at text.size().
        len = std::min(len, text.size() - i);
        const std::string ch = text.substr(i, len);
        out += wordStart && IsWordChar(c) ? ToUpper(ch) : ch;
        // Digits are word characters, so "3rd" stays as it is, while the letter after a space or a
        // hyphen is raised.
        wordStart = !IsWordChar(c);
        i += len;
    }
    return out;
}

// Culture and regex are built from the members CultureName and RegexPattern, as the parameters
// have been moved from by then. This relies on the declaration order in the class, where both
// strings come before the members that read them.
LanguageInfo::LanguageInfo(std::string id, LanguageEnum language, std::string displayName, std::string regexPattern,
                           std::string cultureName)
    : Language(language),
      DisplayName(std::move(displayName)),
      RegexPattern(std::move(regexPattern)),
      CultureName(std::move(cultureName)),
      Culture(MakeCulture(CultureName)),
      Id(std::move(id)),
      regex(RegexPattern) {}

LanguageInfo::LanguageInfo(LanguageEnum language, std::string displayName, std::string regexPattern,
                           std::string cultureName)
    : LanguageInfo(std::string(), language, std::move(displayName), std::move(regexPattern), std::move(cultureName)) {}

// Copies the compiled pattern along with the rest, so giving an info another id does not parse the
// pattern again.
LanguageInfo::LanguageInfo(std::string id, const LanguageInfo& other) : LanguageInfo(other) { Id = std::move(id); }

// The search is not tied to the start of the id unless the pattern says so: "^de" accepts "de" and
// "de-AT", but a plain "de" would also accept an id with "de" in its middle.
bool LanguageInfo::Matches(const std::string& id) const { return regex.Search(id); }

bool LanguageInfo::IsLanguageRightToLeft(LanguageEnum language) {
    const auto& rtl = RightToLeftLanguages();
    return std::find(rtl.begin(), rtl.end(), language) != rtl.end();
}

// Without a dash, find returns npos and substr keeps the entire id: "pt-BR" and "pt" both give
// "pt". A script is lost as well, "zh-Hans" giving "zh".
std::string LanguageInfo::GetCultureNameFromId(const std::string& id) { return id.substr(0, id.find('-')); }

const std::vector<LanguageInfo>& LanguageInfo::KnownLanguages() {
    // Built once, on first use. The two Chinese patterns are meant to exclude each other:
    // "zh-Hans-TW" fails the first through its look-ahead and passes the second through ".*TW". A
    // bare "zh" matches neither.
    static const std::vector<LanguageInfo> known = {
        {LanguageEnum::German, "Deutsch", "^de", "de"},
        {LanguageEnum::English, "English", "^en", "en"},
        {LanguageEnum::Spanish, "Español", "^es", "es"},
        {LanguageEnum::French, "Français", "^fr", "fr"},
        {LanguageEnum::Italian, "Italiano", "^it", "it"},
        {LanguageEnum::Portuguese, "Português", "^pt", "pt"},
        {LanguageEnum::Russian, "P\u0443\u0441\u0441\u043A\u0438\u0439", "^ru", "ru"},
        {LanguageEnum::Turkish, "Türkçe", "^tr", "tr"},
        {LanguageEnum::Arabic, "العربية", "^ar", "ar"},
        {LanguageEnum::Japanese, "日本語", "^ja", "ja"},
        {LanguageEnum::ChineseSimplified, "简体中文", "^zh-Hans(?!(-TW)|(-HK)|(-MO))", "zh-Hans"},
        {LanguageEnum::ChineseTraditional, "繁體中文", "^zh-(Hant|.*TW|.*HK|.*MO)", "zh-Hant"},
        {LanguageEnum::Korean, "한국어", "^ko", "ko"},
        {LanguageEnum::Romanian, "Română", "^ro", "ro"},
        {LanguageEnum::Ukrainian, "Українська", "^uk", "uk"},
    };
    return known;
}

const std::vector<LanguageEnum>& LanguageInfo::RightToLeftLanguages() {
    static const std::vector<LanguageEnum> rtl = {LanguageEnum::Arabic};
    return rtl;
}

// The first match wins, so the order of the list decides between overlapping patterns. A null list
// counts as an empty one.
std::optional<LanguageInfo> LanguageInfo::FindLanguageInfo(const std::vector<LanguageInfo>* list, const std::string& id) {
    if (!list) return std::nullopt;
    for (const auto& info : *list)
        if (info.Matches(id)) return info;
    return std::nullopt;
}

std::optional<LanguageInfo> LanguageInfo::FindLanguageInfo(const std::vector<LanguageInfo>* list, LanguageEnum language) {
    if (!list) return std::nullopt;
    for (const auto& info : *list)
        if (info.Language == language) return info;
    return std::nullopt;
}

namespace {

// An empty selectedId or selectedInfo means nothing has been found yet, and the next getter looks
// again.
struct CacheState {
    bool englishRead = false;
    std::string projectSpecificEnglishLanguageId;
    std::string selectedId;
    std::optional<LanguageInfo> selectedInfo;
};

CacheState& Cache() {
    static CacheState state;
    if (!state.englishRead) {
        // A flag of its own, since an empty English id is also an answer and must not be asked for
        // on each call.
        state.englishRead = true;
        state.projectSpecificEnglishLanguageId = Internal::LocalizationData::EnglishLangId();
    }
    return state;
}

const std::vector<std::pair<std::string, LanguageEnum>> fallbackLocaleLanguages = {
    {"en", LanguageEnum::English},
    {"zh", LanguageEnum::ChineseSimplified},
};

}  // namespace

// GetDefaultLanguageId runs before the preference is read, being an argument of the call. The
// default is cached here but not written to the preferences.
std::string SelectedLanguageCache::GetSelectedLanguageId() {
    auto& cache = Cache();
    if (cache.selectedId.empty())
        cache.selectedId = engine::Prefs::GetString(KeyLocalizationSelectedLanguage, GetDefaultLanguageId());
    return cache.selectedId;
}

namespace {

// The reference points into the shared state, and SetSelectedLanguageId empties what it refers to.
// A failed lookup is not remembered, so metadata that arrives later is still picked up.
const std::optional<LanguageInfo>& SelectedInfo() {
    auto& cache = Cache();
    if (!cache.selectedInfo)
        cache.selectedInfo = LanguageInfo::FindLanguageInfo(&Internal::DataHolder::MetaDataLanguageInfos(),
                                                            SelectedLanguageCache::GetSelectedLanguageId());
    return cache.selectedInfo;
}

}  // namespace

std::optional<LanguageInfo> SelectedLanguageCache::GetSelectedLanguageInfo() { return SelectedInfo(); }

// Read in place: every localized text asks for it, and a copy of the info would allocate.
LanguageEnum SelectedLanguageCache::GetSelectedLanguageEnum() {
    const auto& info = SelectedInfo();
    return info ? info->Language : LanguageEnum::Unknown;
}

// Goes from the most specific id to the least. With the KnownLanguages patterns, locale "zh" and
// region "TW" match traditional Chinese as "zh-TW"; with region "CN" neither "zh-CN" nor "zh"
// matches, and the fallback table picks simplified Chinese.
std::optional<LanguageInfo> SelectedLanguageCache::GetDefaultLanguageInfo() {
    const std::string locale = LocaleSource ? LocaleSource() : KMR::Region::Locale();
    const std::string region = RegionSource ? RegionSource() : KMR::Region::Id();
    const auto* list = &Internal::DataHolder::MetaDataLanguageInfos();
    if (auto info = LanguageInfo::FindLanguageInfo(list, locale + "-" + region)) return info;
    if (auto info = LanguageInfo::FindLanguageInfo(list, locale)) return info;
    for (const auto& [text, language] : fallbackLocaleLanguages) {
        if (!engine::EqualsIgnoreCase(locale, text)) continue;
        if (auto info = LanguageInfo::FindLanguageInfo(list, language)) return info;
    }
    // Can still be empty, for instance with no metadata loaded; the two getters below then report
    // an empty id and Unknown.
    return LanguageInfo::FindLanguageInfo(list, Cache().projectSpecificEnglishLanguageId);
}

std::string SelectedLanguageCache::GetDefaultLanguageId() {
    const auto info = GetDefaultLanguageInfo();
    return info ? info->Id : std::string();
}

LanguageEnum SelectedLanguageCache::GetDefaultLanguageEnum() {
    const auto info = GetDefaultLanguageInfo();
    return info ? info->Language : LanguageEnum::Unknown;
}

void SelectedLanguageCache::SetSelectedLanguageId(const std::string& id) {
    auto& cache = Cache();
    if (id == cache.selectedId) return;
    engine::Prefs::SetString(KeyLocalizationSelectedLanguage, id);
    cache.selectedId = id;
    // The info belongs to the previous id. If it stayed, GetSelectedLanguageEnum would go on
    // reporting the old language.
    cache.selectedInfo.reset();
}

void SelectedLanguageCache::ResetForTests() {
    Cache() = CacheState();
    LocaleSource = nullptr;
    RegionSource = nullptr;
}

}  // namespace Orvane::Localization
