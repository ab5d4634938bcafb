#include "Runtime/Core/Environment/PlatformEnvironment.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Environment/OrvanePlatformOptions.h"

namespace {

using Orvane::Platform::OrvanePlatformOptions;
using Orvane::Platform::PlatformAccountManagerOptions;
using Orvane::Platform::PlatformEnvironment;
using Orvane::Platform::PlatformEnvironmentEvaluator;
using Orvane::Platform::PlatformEnvironmentExtension;
using Orvane::Platform::TrackingTransparencyOptions;

TEST(PlatformEnvironment, TextsAndStorageFolders) {
    struct Row { int value; const char* text; const char* folder; };
    const std::vector<Row> table{
        {0, "development", "Sandbox-Data"}, {1, "staging", "Internal-Data"},
        {2, "alpha", "Alpha-Data"},         {3, "development", "Development-Data"},
        {4, "staging", "Staging-Data"},     {5, "production", "Production-Data"},
    };
    for (const Row& row : table) {
        const auto env = static_cast<PlatformEnvironment>(row.value);
        EXPECT_EQ(PlatformEnvironmentExtension::ToLowercaseString(env), row.text) << row.value;
        EXPECT_EQ(PlatformEnvironmentExtension::StorageFolderName(env), row.folder) << row.value;
        EXPECT_TRUE(PlatformEnvironmentExtension::IsDefined(env));
    }
    const auto undefined = static_cast<PlatformEnvironment>(9);
    EXPECT_EQ(PlatformEnvironmentExtension::ToLowercaseString(undefined), "unknown");
    EXPECT_FALSE(PlatformEnvironmentExtension::IsDefined(undefined));
    EXPECT_FALSE(PlatformEnvironmentExtension::IsDefined(static_cast<PlatformEnvironment>(-1)));
    EXPECT_EQ(PlatformEnvironmentExtension::AvailableEnvironments(),
              (std::vector<PlatformEnvironment>{PlatformEnvironment::Development, PlatformEnvironment::Staging,
                                                PlatformEnvironment::Production}));
}

TEST(PlatformEnvironmentEvaluator, FirstSetFlagDecides) {
    PlatformEnvironmentEvaluator e;
    EXPECT_EQ(e.DetermineEnvironment(), PlatformEnvironment::Production);
    e.IsRetailBuild = false;
    EXPECT_EQ(e.DetermineEnvironment(), PlatformEnvironment::Staging);
    e.IsProduction = true;
    EXPECT_EQ(e.DetermineEnvironment(), PlatformEnvironment::Production);
    e.IsAlpha = true;
    EXPECT_EQ(e.DetermineEnvironment(), PlatformEnvironment::Alpha);
    e.IsStaging = true;
    EXPECT_EQ(e.DetermineEnvironment(), PlatformEnvironment::Staging);
    e.IsDevelopment = true;
    EXPECT_EQ(e.DetermineEnvironment(), PlatformEnvironment::Development);
}

TEST(OrvanePlatformOptions, EnvironmentDefaultsAndProjectIdAliases) {
    OrvanePlatformOptions options("game-1");
    EXPECT_EQ(options.Environment(), PlatformEnvironment::Production);
    EXPECT_FALSE(options.ShouldSkipAuthentication());
    EXPECT_EQ(options.GameTokenId(), "game-1");
    options.SetGameTokenId("game-2");
    EXPECT_EQ(options.ProjectId(), "game-2");
    options.SetProjectId("game-3");
    EXPECT_EQ(options.GameTokenId(), "game-3");

    EXPECT_EQ(OrvanePlatformOptions("p", PlatformEnvironment::Sandbox).Environment(), PlatformEnvironment::Sandbox);
    const OrvanePlatformOptions internal(true, "p");
    EXPECT_TRUE(internal.ShouldSkipAuthentication());
    EXPECT_EQ(internal.Environment(), PlatformEnvironment::Production);

    PlatformEnvironmentEvaluator dev;
    dev.IsDevelopment = true;
    EXPECT_EQ(OrvanePlatformOptions(dev, "p", std::nullopt, false).Environment(), PlatformEnvironment::Development);
    EXPECT_EQ(OrvanePlatformOptions(dev, "p", PlatformEnvironment::Alpha, false).Environment(),
              PlatformEnvironment::Alpha);

    EXPECT_FALSE(PlatformAccountManagerOptions{}.DisableAutomaticAuthentication);
    EXPECT_TRUE(TrackingTransparencyOptions{}.AskOnInit);
}

}  // namespace

#include "Runtime/Core/Environment/PlatformIdentificationOptions.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "engine/io/Folders.h"

namespace {

using Orvane::Platform::PlatformConstants;
using Orvane::Platform::PlatformIdentificationOptions;

class FolderDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Folders::SetPersistentDataPath("/tmp/persistent");
        engine::Folders::SetDataPath("/tmp/data");
    }
    void TearDown() override { engine::Folders::ResetForTests(); }
};

TEST_F(FolderDefaults, IdentificationOptionsFillMissingValues) {
    const PlatformIdentificationOptions defaults;
    EXPECT_EQ(defaults.PlatformIdentificationFileName(), "PLATFORM_IDENTIFICATION_STORAGE.json");
    EXPECT_EQ(defaults.StoragePath(), "/tmp/persistent");
    const PlatformIdentificationOptions custom("id.json", "/elsewhere");
    EXPECT_EQ(custom.PlatformIdentificationFileName(), "id.json");
    EXPECT_EQ(custom.StoragePath(), "/elsewhere");
    EXPECT_EQ(PlatformIdentificationOptions(std::nullopt, "/x").PlatformIdentificationFileName(),
              "PLATFORM_IDENTIFICATION_STORAGE.json");
}

TEST_F(FolderDefaults, PlatformAssetsPathIsUnderTheDataFolder) {
    EXPECT_EQ(PlatformConstants::PlatformAssetsPath(), "/tmp/data/OrvanePlatformSDK");
}

}  // namespace
