/*
 * Checks that configuration scopes are read from JSON files in the game's resources and that the
 * settings naming their folder are parsed and loaded. Each test works in a temporary folder that
 * stands in for the engine's data path, writes the files it needs there and then queries the
 * provider or the settings. The data path and the loaded settings are shared by the whole process,
 * so the fixture puts both back afterwards.
 */
#include "Runtime/Services/Configuration/BuildConfigurationProvider.h"

#include <gtest/gtest.h>

#include "Runtime/Services/Configuration/ConfigurationManagerSettings.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform::Configuration;
using Level = RecordingLogger::Level;

class BuildConfigurationProviderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Saved before it is replaced, as TearDown needs the earlier value to restore it.
        dataPath = engine::Folders::DataPath();
        engine::Folders::SetDataPath(data.Path());
    }
    void TearDown() override {
        engine::Folders::SetDataPath(dataPath);
        // Loaded settings stay in memory, so without this the next test could see values from a
        // file that no longer exists.
        ConfigurationManagerSettings::ResetForTests();
        EngineFixture::TearDown();
    }
    GetScopesResponse Fetch(const ScopeNames& names) {
        auto task = provider.GetScopes(names, GetScopesArguments());
        // EXPECT rather than ASSERT, because googletest's fatal checks return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(task.IsCompleted());  // answers on the caller's thread, without waiting
        return task.Get();
    }

    TempFolder data{false};
    std::string dataPath;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    // Constructed before SetUp redirects the data path, so the files are found only if the folder
    // is resolved at the time of the fetch.
    BuildConfigurationProvider provider{"Configs/production", logger, std::make_shared<ResourcesUtils>(),
                                        std::make_shared<ConfigurationTimestamp>()};
};

// Six names go in: one is found, three give errors and two are skipped without a trace. One bad
// scope must not stop the others from being read.
TEST_F(BuildConfigurationProviderTest, ReadsEachShippedScopeAndReportsTheRest) {
    ASSERT_TRUE(engine::AtomicWrite(data / "Configs/production/client-config.json", R"({"speed":2})"));
    ASSERT_TRUE(engine::AtomicWrite(data / "Configs/production/broken.json", "{not json"));
    ASSERT_TRUE(engine::AtomicWrite(data / "Configs/production/list.json", "[1,2]"));

    // The file for "list" is valid JSON but holds an array, and it is still reported as a failed
    // deserialization, so a scope has to be an object.
    const auto response = Fetch({"client-config", "missing", " ", std::nullopt, "broken", "list"});
    ASSERT_EQ(response.ScopesFound(), std::vector<std::string>{"client-config"});
    const auto& scope = *response.ConfigScopesMap().at("client-config");
    EXPECT_EQ(*scope.RawScope(), nlohmann::ordered_json::parse(R"({"speed":2})"));
    EXPECT_EQ(scope.GetConfigSource(), ConfigSource::ResourceJsonFiles);
    EXPECT_EQ(scope.CreatedAt(), kFixedNow / 1000);
    EXPECT_EQ(logger->Texts(Level::Info),
              std::vector<std::string>{"[Configuration][Source=ResourceJsonFiles] scope 'client-config' found"});

    const auto errors = response.Errors();
    ASSERT_EQ(errors.size(), 3u);  // blank and missing names are skipped
    EXPECT_EQ(errors[0], (ErrorMetadata{"[Configuration][Source=ResourceJsonFiles] File not found. FileName:missing.json",
                                        "FileNotFound", "missing", "ResourceJsonFiles"}));
    // Errors keep the order of the request, so 1 is "broken" and 2 is "list". Only the start of
    // the message is compared, as the exception text after it may vary.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(errors[i].ErrorType, "DeserializationFailedOnResourceJsonFile");
        EXPECT_TRUE(errors[i].Message.starts_with("[Configuration][Source=ResourceJsonFiles] Scope '" +
                                                  errors[i].ScopeName + "' deserialization Failed. Exception: "))
            << errors[i].Message;
    }
}

TEST_F(BuildConfigurationProviderTest, NoScopesIsAnInvalidArgument) {
    EXPECT_EQ(Fetch({}).Errors(),
              std::vector<ErrorMetadata>({{"[Configuration][Source=ResourceJsonFiles] Scopes Cannot be null or empty",
                                           "InvalidScopeArgument", "UnspecifiedScope", "ResourceJsonFiles"}}));
}

// The result is what follows the first "Resources/", so "Assets/Resources/A/Resources/B" gives
// "A/Resources/B". The slash is required, which is why "Assets/Resources" is refused and
// "Assets/Resources/" is not, and the match is case-sensitive.
TEST_F(BuildConfigurationProviderTest, TheSettingsAssetNamesTheFolderBelowResources) {
    const struct {
        const char* path;
        const char* resources;  // null: the asset is refused
    } cases[] = {
        {"Assets/Game/Resources/Configs", "Configs"},
        {"Assets/Resources/", ""},
        {"Assets/Resources/A/Resources/B", "A/Resources/B"},
        {"Assets/Resources", nullptr},
        {"Assets/Configs", nullptr},
        {"Assets/resources/Configs", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const nlohmann::json asset{{"EnableLocalFallbackConfigs", true}, {"ConfigsFolderPath", c.path}};
        if (!c.resources) {
            try {
                ConfigurationManagerSettings::FromAsset(asset);
                // Reached only if nothing was thrown, so a wrongly accepted path cannot pass
                // unnoticed.
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "'ConfigsFolderPath' must be under a 'Resources' folder.");
            }
            continue;
        }
        EXPECT_EQ(ConfigurationManagerSettings::FromAsset(asset).ResourcesFolderPath, c.resources);
    }
}

TEST_F(BuildConfigurationProviderTest, TheSettingsLoadOnceFromTheBuiltInResources) {
    EXPECT_FALSE(ConfigurationManagerSettings::Instance().EnableLocalFallbackConfigs);  // no asset: no fallback files
    // Instance() has already run without an asset, so it must be reset before it will look for the
    // file written next.
    ConfigurationManagerSettings::ResetForTests();
    ASSERT_TRUE(engine::AtomicWrite(data / "ConfigurationManagerSettings.json",
                                    R"({"EnableLocalFallbackConfigs":true,"ConfigsFolderPath":"Assets/Resources/Configs"})"));
    const auto& settings = ConfigurationManagerSettings::Instance();
    EXPECT_TRUE(settings.EnableLocalFallbackConfigs);
    // The two paths start from different roots: the first drops "Assets/Resources/" and the second
    // keeps it below the data path. Both end in the given environment, here "staging".
    EXPECT_EQ(settings.GetConfigsFolderPathFromResources("staging"), "Configs/staging");
    EXPECT_EQ(settings.GetFullConfigsFolderPath("staging"), data.Path() + "/Assets/Resources/Configs/staging");
    // With the file gone, the value still being true shows that it is served from memory and not
    // read again.
    ASSERT_TRUE(engine::DeleteFile(data / "ConfigurationManagerSettings.json"));
    EXPECT_TRUE(ConfigurationManagerSettings::Instance().EnableLocalFallbackConfigs);
}

}  // namespace
