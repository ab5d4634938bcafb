/*
 * Covers how a language is chosen: from the device's locale and region when nothing is stored, and
 * from the stored preference afterwards. Tests write the metadata's language list first, load it,
 * then ask Localization or SelectedLanguageCache for the selected id. Others look up ids in the
 * table of known languages, or check what the load makes of ids that table does not hold. All of
 * them share the process-wide state that the fixture resets.
 */
#include <gtest/gtest.h>

#include "tests/Runtime/Services/Localization/LocalizationFixture.h"
#include "engine/io/Prefs.h"

using namespace Orvane::Localization;

namespace {

class LanguageSelectionTest : public LocalizationFixture {};

struct DeviceCase {
    std::string languages;
    std::string locale;
    std::string region;
    std::string expectedId;
};

class DefaultLanguageTest : public LanguageSelectionTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DefaultLanguageTest, DeviceLocaleAndRegionPickTheDefault) {
    const auto& c = GetParam();
    Metadata(c.languages);
    // Replaces the en/US device that SetUp installed.
    SetDevice(c.locale, c.region);
    Localization::LoadMetaDataAsync();
    EXPECT_EQ(SelectedLanguageCache::GetDefaultLanguageId(), c.expectedId);
    EXPECT_EQ(Localization::GetSelectedLanguageId(), c.expectedId);
}

// An exact language and region is not required: en/US picks "en-GB" when that is the only English
// on offer. For Chinese the region decides the script, CN giving "zh-Hans" and TW "zh-Hant". A
// device language that is not in the list, here "de", ends at English.
INSTANTIATE_TEST_SUITE_P(Devices, DefaultLanguageTest,
                         ::testing::Values(DeviceCase{R"(["en","pt-BR"])", "pt", "BR", "pt-BR"},
                                           DeviceCase{R"(["en","pt-BR"])", "de", "DE", "en"},
                                           DeviceCase{R"(["en","zh-Hans","zh-Hant"])", "zh", "CN", "zh-Hans"},
                                           DeviceCase{R"(["en","zh-Hans","zh-Hant"])", "zh", "TW", "zh-Hant"},
                                           DeviceCase{R"(["en-GB","pt-BR"])", "en", "US", "en-GB"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(LanguageSelectionTest, KnownTableSearchAndCultureNames) {
    const auto& known = LanguageInfo::KnownLanguages();
    ASSERT_EQ(known.size(), 15u);
    EXPECT_EQ(LanguageInfo::FindLanguageInfo(&known, "PT-br")->Language, LanguageEnum::Portuguese);
    // The region outweighs the script here: "Hans" with HK counts as traditional.
    EXPECT_EQ(LanguageInfo::FindLanguageInfo(&known, "zh-Hans-HK")->Language, LanguageEnum::ChineseTraditional);
    EXPECT_EQ(LanguageInfo::FindLanguageInfo(&known, "zh-Hans")->Language, LanguageEnum::ChineseSimplified);
    // Without a script subtag no known Chinese entry matches. The lookup then returns an empty
    // result, as it does for a null list.
    EXPECT_FALSE(LanguageInfo::FindLanguageInfo(&known, "zh-CN"));
    EXPECT_FALSE(LanguageInfo::FindLanguageInfo(nullptr, "en"));
    EXPECT_EQ(known[6].DisplayName.substr(0, 1), "P");
    EXPECT_EQ(LanguageInfo::GetCultureNameFromId("pt-BR"), "pt");
    EXPECT_EQ(LanguageInfo::GetCultureNameFromId("ja"), "ja");
    EXPECT_TRUE(LanguageInfo::IsLanguageRightToLeft(LanguageEnum::Arabic));
    EXPECT_FALSE(LanguageInfo::FindLanguageInfo(&known, LanguageEnum::English)->IsRightToLeft());
}

TEST_F(LanguageSelectionTest, UnknownIdsAndUnknownCulturesStillLoadTheMetadata) {
    // "x_y" names no culture: that language gets the invariant culture; the others stay as they are.
    Metadata(R"(["en","x_y","tlh"])");
    Localization::LoadMetaDataAsync();
    const auto& supported = Localization::GetSupportedLanguages();
    // An id without a known language keeps its place in the list, using the id as display name and
    // "^" plus the id as pattern.
    ASSERT_EQ(supported.size(), 3u);
    EXPECT_EQ(supported[0].Language, LanguageEnum::English);
    EXPECT_EQ(supported[0].Id, "en");
    EXPECT_EQ(supported[0].Culture.Name(), "en");
    EXPECT_EQ(supported[1].Language, LanguageEnum::Unknown);
    EXPECT_EQ(supported[1].DisplayName, "x_y");
    EXPECT_EQ(supported[1].RegexPattern, "^x_y");
    EXPECT_TRUE(supported[1].Culture.IsInvariant());
    EXPECT_EQ(supported[2].Culture.Name(), "tlh");
}

TEST_F(LanguageSelectionTest, EnumIsUnknownBeforeMetadataAndNotCached) {
    Metadata(R"(["en","pt-BR"])");
    // Had this early Unknown been kept, the same call after the load would return it again instead
    // of English.
    EXPECT_EQ(Localization::GetSelectedLanguageEnum(), LanguageEnum::Unknown);
    Localization::LoadMetaDataAsync();
    EXPECT_EQ(Localization::GetSelectedLanguageEnum(), LanguageEnum::English);
}

TEST_F(LanguageSelectionTest, PreferenceIsWrittenOnlyOnAChange) {
    Metadata(R"(["en","pt-BR"])");
    Shipped("en.json", R"({"kmr_i18n_version":"2.1","hello":"Hello"})");
    Localization::LoadMetaDataAsync();
    // Choosing the language already in use writes nothing, so a default taken from the device is
    // not turned into a stored choice.
    SelectedLanguageCache::SetSelectedLanguageId(Localization::GetSelectedLanguageId());
    EXPECT_FALSE(engine::Prefs::HasKey("Localization.SelectedLanguage"));
    Select("en");
    EXPECT_FALSE(engine::Prefs::HasKey("Localization.SelectedLanguage"));
    // The choice is stored although only English strings were shipped.
    Select("pt-BR");
    EXPECT_EQ(engine::Prefs::GetString("Localization.SelectedLanguage"), "pt-BR");
    // A restart reads the stored choice.
    SelectedLanguageCache::ResetForTests();
    // The device says English, so "pt-BR" below can come only from the stored preference.
    SetDevice("en", "US");
    EXPECT_EQ(Localization::GetSelectedLanguageId(), "pt-BR");
    EXPECT_EQ(Localization::GetSelectedLanguageEnum(), LanguageEnum::Portuguese);
}

}  // namespace
