/*
 * Checks how localization files are located, read, validated and combined, from version comparison
 * up to a download laid over the shipped language. Tests place files with the fixture's helpers,
 * start a read or select a language, and usually drain the main thread before looking at the
 * callback's value, the stored texts or the log. Loaded languages and metadata live in the static
 * DataHolder and Localization, so metadata has to be in place before a language is selected. The
 * built version that a download must beat comes from that metadata.
 */
#include <gtest/gtest.h>

#include "tests/Runtime/Services/Localization/LocalizationFixture.h"

using namespace Orvane::Localization;
using namespace Orvane::Localization::Internal;

namespace {

class DataLoaderTest : public LocalizationFixture {
protected:
    // Returns a marker for a key that isn't there, so a missing text can't be confused with an
    // empty one.
    std::string Raw(const std::string& lang, const std::string& key) {
        std::optional<std::string> value;
        DataHolder::Container().TryGetRawValue(lang, key, value);
        return value.value_or("<none>");
    }
};

TEST(VersionRuleTest, ComparesComponentWiseAndRejectsBadTexts) {
    // When the shared components are equal, the text with more of them is the newer one, even if
    // the extra component is 0.
    EXPECT_LT(CompareVersions("1.2", "1.2.0"), 0);
    EXPECT_EQ(CompareVersions("2.1", "2.1"), 0);
    // Components compare as numbers: 10 is above 9, although as text 2.10 would sort before 2.9.
    EXPECT_GT(CompareVersions("2.10", "2.9"), 0);
    EXPECT_LT(CompareVersions("2.1", "2.2"), 0);
    // The second version is valid, so the exception must come from the bad text. One component and
    // five are both refused, as are empty, negative and non-numeric ones.
    for (const char* bad : {"", "1", "1.2.3.4.5", "1.x", "1.-2", "1..2"})
        EXPECT_THROW(CompareVersions(bad, "1.0"), std::invalid_argument) << bad;
}

TEST_F(DataLoaderTest, PathsFollowTheFileTable) {
    // Shipped files live under streaming and downloads under persistent, so both can use the name
    // en.json without overwriting each other.
    EXPECT_EQ(FileProvider::BuiltMetaDataPath(), folder / "streaming/Localization/localization_metadata.json");
    EXPECT_EQ(FileProvider::BuiltLanguagePath("pt-BR"), folder / "streaming/Localization/pt-BR.json");
    EXPECT_EQ(FileProvider::DownloadedLanguagePath("en"), folder / "persistent/RemoteLocalization/en.json");
    EXPECT_EQ(FileProvider::DownloadedLanguageMetaDataPath("en"), folder / "persistent/RemoteLocalization/en_meta.json");
    EXPECT_EQ(FileUtils::AppendFileProtocol("/a/b"), "file:///a/b");
    // A path that already has a scheme is returned unchanged; a second prefix in front of jar:
    // would make it unusable.
    EXPECT_EQ(FileUtils::AppendFileProtocol("jar:file:///p.apk!/x"), "jar:file:///p.apk!/x");
}

TEST_F(DataLoaderTest, RejectedFilesLogTheirReasons) {
    Shipped("localization_metadata.json", R"({"build_time_languages":[],"kmr_i18n_version":"1.0"})");
    Localization::LoadMetaDataAsync();
    // The version key is present but empty, and that is treated like a missing one.
    Shipped("en.json", R"({"hello":"Hello","kmr_i18n_version":""})");
    // Starts with a value, so the final check proves that the callback ran and delivered nothing.
    std::optional<LanguageData> read = LanguageData();
    FileProvider::ReadBuiltLanguageAsync("en", [&](auto d) { read = d; });
    engine::MainThread::Drain();
    EXPECT_FALSE(read);
    EXPECT_TRUE(Localization::GetSupportedLanguages().empty());
    EXPECT_TRUE(log.Contains(
        "[Orvane.Localization.Internal.JsonApi] MetaData JSON is incomplete (missing build_time_languages)"));
    EXPECT_TRUE(log.Contains("[Orvane.Localization.Internal.JsonApi] Language JSON is incomplete (missing kmr_i18n_version)"));
    // A retry reads the file again once it is fixed.
    Metadata(R"(["en"])");
    Localization::LoadMetaDataAsync();
    EXPECT_EQ(Localization::GetSupportedLanguages().size(), 1u);
}

TEST_F(DataLoaderTest, BrokenJsonIsLoggedByTheHookAndWithThePath) {
    Shipped("localization_metadata.json", "{not json");
    bool done = false;
    // The callback runs even when the load fails, so code waiting for it is not left hanging.
    Localization::LoadMetaDataAsync([&] { done = true; });
    engine::MainThread::Drain();
    EXPECT_TRUE(done);
    const auto errors = log.Errors();
    // One failure gives two errors in a fixed order: first the JSON layer's own, then the file
    // provider's with the path added.
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with the prefix.
    EXPECT_EQ(errors[0].rfind("[Orvane.Localization.Internal.JsonApi] ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("[Orvane.Localization.Internal.FileProvider] Failed to read built MetaData at " +
                                  FileProvider::BuiltMetaDataPath() + ": ",
                              0),
              0u);
}

struct DownloadCase {
    // The version in the metadata. An empty one means that no metadata is written and the language
    // is registered by hand.
    std::string built;
    std::string downloaded;
    std::string expectedHello;
    std::string expectedLog;
};

class DownloadVersionTest : public DataLoaderTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadVersionTest, ADownloadIsLaidOverOnlyWhenNewer) {
    const auto& c = GetParam();
    // Without metadata the language still has to be known before it can be selected, so the entry
    // is added straight to the holder.
    if (!c.built.empty()) Metadata(R"(["en"])", c.built);
    else DataHolder::MetaDataLanguageInfos().emplace_back("en", LanguageInfo::KnownLanguages()[1]);
    // The 1.0 in the shipped file takes no part in the comparison: with 2.1 in the metadata, an
    // equal download is logged as built = 2.1.
    Shipped("en.json", R"({"kmr_i18n_version":"1.0","hello":"Hello","bye":"Bye"})");
    // The download has no bye, so the checks below can tell a merge by key from a replacement:
    // hello changes and bye keeps its shipped text.
    Downloaded("en.json", R"({"kmr_i18n_version":")" + c.downloaded + R"(","hello":"Hi"})");
    Select("en");
    engine::MainThread::Drain();
    EXPECT_EQ(Raw("en", "hello"), c.expectedHello);
    EXPECT_EQ(Raw("en", "bye"), "Bye");
    // The version key describes the file and must not be readable as a translation.
    EXPECT_EQ(Raw("en", "kmr_i18n_version"), "<none>");
    EXPECT_TRUE(log.Contains(c.expectedLog)) << c.expectedLog;
}

// 1.2.0 beats 1.2 and 2.2 beats 2.1, while an equal version leaves the shipped text in place. With
// no built version the comparison fails and is logged, and the download is used. Cases are named
// by index because gtest names can't contain the dots of a version.
INSTANTIATE_TEST_SUITE_P(
    Versions, DownloadVersionTest,
    ::testing::Values(
        DownloadCase{"1.2", "1.2.0", "Hi", "Selecting language en"},
        DownloadCase{"2.1", "2.2", "Hi", "Selecting language en"},
        DownloadCase{"2.1", "2.1", "Hello",
                     "[Orvane.Localization.Internal.FileProvider] Downloaded language was not newer than built version "
                     "(dowloaded = 2.1, built = 2.1)"},
        DownloadCase{"", "2.1", "Hi", "Version string portion was not a non-negative integer: "}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(DataLoaderTest, NoBuiltVersionLogsAnErrorAndUsesTheDownload) {
    DataHolder::MetaDataLanguageInfos().emplace_back("en", LanguageInfo::KnownLanguages()[1]);
    Shipped("en.json", R"({"kmr_i18n_version":"1.0","hello":"Hello"})");
    Downloaded("en.json", R"({"kmr_i18n_version":"2.1","hello":"Hi"})");
    Select("en");
    engine::MainThread::Drain();
    // The failed version check is reported as an error, yet the downloaded text is still used.
    EXPECT_EQ(Raw("en", "hello"), "Hi");
    // Only the beginning is compared, since the rest of the message is the reason for the failure.
    const std::string prefix = "[Orvane.Localization.Internal.FileProvider] Failed to read downloaded language at " +
                               FileProvider::DownloadedLanguagePath("en") + ": ";
    bool found = false;
    for (const auto& e : log.Errors()) found = found || e.rfind(prefix, 0) == 0;
    EXPECT_TRUE(found);
}

TEST_F(DataLoaderTest, ContainerKeepsAtMostPreferredAndFallback) {
    LanguagesContainer container(" ", " ");
    LanguageData data(std::map<std::string, std::string>{{"k", "v"}, {"kmr_i18n_version", "1.0"}});
    container.AddLanguage("en", data);
    // The container accepts only its preferred and fallback languages, and en is neither yet, so
    // the add is ignored.
    EXPECT_TRUE(container.AllLanguages().empty());
    container.SetPreferredLanguage("pt-BR", "en");
    container.AddLanguage("en", data);
    container.AddLanguage("pt-BR", LanguageData(std::map<std::string, std::string>{{"other", "x"}}));
    container.AddLanguage("de", data);
    // en and pt-BR are kept as fallback and preferred; de is neither and is dropped.
    EXPECT_EQ(container.AllLanguages().size(), 2u);
    // Making en both preferred and fallback removes pt-BR at once, not at the next add.
    container.SetPreferredLanguage("en", "en");
    ASSERT_EQ(container.AllLanguages().size(), 1u);
    std::optional<std::string> raw, table;
    // ja isn't loaded, so the lookup falls back to en, and table reports which language gave the
    // text.
    EXPECT_TRUE(container.TryGetRawValue("ja", "k", raw, table));
    EXPECT_EQ(*table, "en");
    EXPECT_FALSE(container.TryGetRawValue("en", "kmr_i18n_version", raw, table));
    // raw still held v from the lookup before, so a miss has to clear it.
    EXPECT_FALSE(raw);
    // Writing needs a loaded language and a key that isn't empty. Unlike a lookup, it doesn't fall
    // back to en for de.
    EXPECT_FALSE(container.TrySetRawValue("de", "k", "v"));
    EXPECT_FALSE(container.TrySetRawValue("en", "", "v"));
    EXPECT_TRUE(container.TrySetRawValue("en", "k", "w"));
}

TEST_F(DataLoaderTest, IdsThatEscapeTheFolderAreRefused) {
    // The raw literal keeps both backslashes and JSON reads them as one, so the last id is c\d.
    // Only en has no path separator and survives.
    Metadata(R"(["en","../../secret","a/b","c\\d"])");
    Localization::LoadMetaDataAsync();
    EXPECT_EQ(Localization::GetSupportedLanguages().size(), 1u);
    // From streaming/Localization, ../../secret.json leads to this very file. It exists and is
    // valid, so the read must fail because of the id and not because nothing is there.
    engine::AtomicWrite(folder / "secret.json", R"({"kmr_i18n_version":"9.9","k":"leaked"})");
    std::optional<LanguageData> read = LanguageData();
    FileProvider::ReadBuiltLanguageAsync("../../secret", [&](auto d) { read = d; });
    engine::MainThread::Drain();
    EXPECT_FALSE(read);
    EXPECT_TRUE(log.Contains("[Orvane.Localization.Internal.FileProvider] Refused language id ../../secret"));
}

TEST_F(DataLoaderTest, LocalizationInfoRoundTripsIndented) {
    LocalizationInfo info{"https://cdn/x.json", "en", 3, 120, {{"kmr_i18n_version", "2.2"}}};
    const std::string text = JsonApi::SerializeLocalizationInfo(info);
    // The stored form is indented by two spaces and keeps its field order, with url before
    // language.
    EXPECT_EQ(text.rfind("{\n  \"url\": \"https://cdn/x.json\",\n  \"language\"", 0), 0u);
    const auto back = JsonApi::DeserializeLocalizationInfo(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->assetSize, 120);
    EXPECT_EQ(back->metadata.at("kmr_i18n_version"), "2.2");
}

TEST_F(DataLoaderTest, StoredRecordNumbersOutsideTheIntegerRangeDiscardTheRecord) {
    struct Case {
        const char* number;
        std::optional<int64_t> read;
    };
    // Fractions are cut, so 3.9 reads as 3. Both ends of the 64-bit range are kept, while
    // 9223372036854775808 is one above the top and 9.3e18 is also beyond it.
    for (const Case& c : {Case{"3", 3}, Case{"3.9", 3}, Case{"-9223372036854775808", INT64_MIN},
                          Case{"9223372036854775807", INT64_MAX}, Case{"9223372036854775808", std::nullopt},
                          Case{"1e48", std::nullopt}, Case{"-1e48", std::nullopt}, Case{"9.3e18", std::nullopt}}) {
        for (const char* key : {"version", "assetSize"}) {
            // Only the field under test is written, so a record without the other number must
            // still be readable.
            Downloaded("en_meta.json", std::string(R"({"url":"https://cdn/en.json","language":"en",")") + key +
                                           "\":" + c.number + "}");
            std::optional<LocalizationInfo> read = LocalizationInfo();
            FileProvider::ReadDownloadedLanguageMetaDataAsync("en", [&](auto info) { read = info; });
            engine::MainThread::Drain();
            SCOPED_TRACE(std::string(key) + " " + c.number);
            if (c.read) {
                ASSERT_TRUE(read);
                EXPECT_EQ(std::string(key) == "version" ? read->version : read->assetSize, *c.read);
            } else {
                // A number out of range discards the whole record rather than being clamped, and
                // the log names the field and the file.
                EXPECT_FALSE(read);
                EXPECT_TRUE(log.Contains("[Orvane.Localization.Internal.FileProvider] Failed to read downloaded "
                                         "language MetaData at " +
                                         FileProvider::DownloadedLanguageMetaDataPath("en") + ": " + key +
                                         " is out of range"));
            }
        }
    }
}

}  // namespace
