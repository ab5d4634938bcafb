#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Localization/LanguagePattern.h"

namespace Orvane::Localization {

enum class LanguageEnum : int32_t {
    English = 0,
    Portuguese = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    Japanese = 4,
    Spanish = 5,
    Korean = 6,
    Italian = 7,
    Turkish = 8,
    French = 9,
    German = 10,
    Russian = 11,
    Arabic = 12,
    Romanian = 13,
    Ukrainian = 14,
    Unknown = 15,
};

// A culture by name, used for case conversion. The invariant culture has the empty name.
class CultureInfo {
public:
    CultureInfo() = default;
    explicit CultureInfo(std::string cultureName) : name(std::move(cultureName)) {}

    static CultureInfo InvariantCulture() { return CultureInfo(); }
    // A culture name the locale library knows: a language subtag with optional script or
    // region subtags ("pt", "zh-Hans", "pt-BR").
    static bool IsKnownName(const std::string& name);

    const std::string& Name() const { return name; }
    bool IsInvariant() const { return name.empty(); }
    std::string ToUpper(const std::string& text) const;
    std::string ToLower(const std::string& text) const;
    // The first letter of every word in upper case, the rest unchanged.
    std::string ToTitleCase(const std::string& text) const;

private:
    std::string name;
};

class LanguageInfo {
public:
    LanguageInfo(std::string id, LanguageEnum language, std::string displayName, std::string regexPattern,
                 std::string cultureName);
    LanguageInfo(LanguageEnum language, std::string displayName, std::string regexPattern, std::string cultureName);
    LanguageInfo(std::string id, const LanguageInfo& other);

    LanguageEnum Language;
    std::string DisplayName;
    std::string RegexPattern;
    std::string CultureName;
    CultureInfo Culture;
    std::string Id;

    bool Matches(const std::string& id) const;
    bool IsRightToLeft() const { return IsLanguageRightToLeft(Language); }

    static bool IsLanguageRightToLeft(LanguageEnum language);
    static std::string GetCultureNameFromId(const std::string& id);

    static const std::vector<LanguageInfo>& KnownLanguages();
    static const std::vector<LanguageEnum>& RightToLeftLanguages();

    static std::optional<LanguageInfo> FindLanguageInfo(const std::vector<LanguageInfo>* list, const std::string& id);
    static std::optional<LanguageInfo> FindLanguageInfo(const std::vector<LanguageInfo>* list, LanguageEnum language);

private:
    LanguagePattern regex;
};

// Which language is selected and which the device's locale gives by default.
class SelectedLanguageCache {
public:
    static constexpr const char* KeyLocalizationSelectedLanguage = "Localization.SelectedLanguage";

    static std::string GetSelectedLanguageId();
    static std::optional<LanguageInfo> GetSelectedLanguageInfo();
    static LanguageEnum GetSelectedLanguageEnum();
    static std::optional<LanguageInfo> GetDefaultLanguageInfo();
    static std::string GetDefaultLanguageId();
    static LanguageEnum GetDefaultLanguageEnum();
    static void SetSelectedLanguageId(const std::string& id);

    // The device's language and region codes; the device region by default.
    static inline std::function<std::string()> LocaleSource;
    static inline std::function<std::string()> RegionSource;

    static void ResetForTests();
};

}  // namespace Orvane::Localization
