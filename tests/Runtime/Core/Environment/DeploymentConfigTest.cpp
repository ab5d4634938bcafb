#include "Runtime/Core/Environment/DeploymentConfig.h"

#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using Orvane::Platform::DeploymentConfig;

TEST(DeploymentConfig, TypedLookupsGiveNoneForAbsentKeysAndOtherTypes) {
    const auto config = DeploymentConfig::Parse(R"({"a.token":"abc","a.port":8443,"a.on":true,"a.ratio":0.5})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->String("a.token"), "abc");
    EXPECT_EQ(config->Int("a.port"), 8443);
    EXPECT_EQ(config->Bool("a.on"), true);
    EXPECT_TRUE(config->Has("a.ratio"));

    EXPECT_EQ(config->String("a.port"), std::nullopt);
    EXPECT_EQ(config->Int("a.token"), std::nullopt);
    EXPECT_EQ(config->Int("a.ratio"), std::nullopt);
    EXPECT_EQ(config->Bool("a.token"), std::nullopt);
    EXPECT_EQ(config->String("missing"), std::nullopt);
}

TEST(DeploymentConfig, DottedKeysReachIntoSectionsWhenNoFlatKeyHasTheName) {
    const auto config = DeploymentConfig::Parse(
        R"({"svc":{"host":"h.example","port":443,"deep":{"on":false}},"svc.host":"flat.example","list":[1]})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->String("svc.host"), "flat.example");
    EXPECT_EQ(config->Int("svc.port"), 443);
    EXPECT_EQ(config->Bool("svc.deep.on"), false);
    EXPECT_FALSE(config->Has("svc.missing"));
    EXPECT_FALSE(config->Has("svc.port.more"));
    EXPECT_FALSE(config->Has("list.0"));
    EXPECT_FALSE(config->Has(""));
}

TEST(DeploymentConfig, OnlyAReadableJsonObjectLoads) {
    TempFolder folder(false);
    ASSERT_TRUE(engine::AtomicWrite(folder / "good.json", R"({"k":"v"})"));
    ASSERT_TRUE(engine::AtomicWrite(folder / "array.json", R"(["k","v"])"));
    ASSERT_TRUE(engine::AtomicWrite(folder / "broken.json", R"({"k":)"));

    const auto good = DeploymentConfig::Load(folder / "good.json");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->String("k"), "v");
    EXPECT_FALSE(DeploymentConfig::Load(folder / "array.json").has_value());
    EXPECT_FALSE(DeploymentConfig::Load(folder / "broken.json").has_value());
    EXPECT_FALSE(DeploymentConfig::Load(folder / "absent.json").has_value());

    const std::pair<std::string, std::string> refusals[] = {
        {folder / "absent.json", "cannot read " + (folder / "absent.json") + ": No such file or directory"},
        {folder.Path(), "cannot read " + folder.Path() + ": Is a directory"},
        {folder / "array.json", (folder / "array.json") + " is not a JSON object"},
        {folder / "broken.json", (folder / "broken.json") + " is not a JSON object"},
    };
    for (const auto& [path, reason] : refusals) {
        std::string error;
        EXPECT_FALSE(DeploymentConfig::Load(path, error).has_value());
        EXPECT_EQ(error, reason);
    }
}

// A program checks its file at start-up: a missing one is reported and changes nothing, a good
// one becomes the process-wide configuration at once.
TEST(DeploymentConfig, LoadCurrentTakesTheDefaultFileOrSaysWhyNot) {
    if (const char* set = std::getenv(DeploymentConfig::PathVariable); set && *set)
        GTEST_SKIP() << DeploymentConfig::PathVariable << " names the file";
    TempFolder root(false);
    engine::Folders::SetInstallRoot(root.Path());
    DeploymentConfig kept;
    kept.Set("k", "before");
    DeploymentConfig::SetForTests(kept);

    std::string error;
    EXPECT_FALSE(DeploymentConfig::LoadCurrent(error));
    EXPECT_EQ(error, "cannot read " + (root / "config/deploy.json") + ": No such file or directory");
    EXPECT_EQ(DeploymentConfig::Current()->String("k"), "before");

    ASSERT_TRUE(engine::AtomicWrite(root / "config/deploy.json", R"({"k":"after"})"));
    EXPECT_TRUE(DeploymentConfig::LoadCurrent(error)) << error;
    EXPECT_EQ(DeploymentConfig::Current()->String("k"), "after");
    engine::Folders::ResetForTests();
    DeploymentConfig::ResetForTests();
}

TEST(DeploymentConfig, ATestOverrideReplacesTheProcessWideConfiguration) {
    DeploymentConfig config;
    config.Set("adjust.app_token", "dummytoken01");
    DeploymentConfig::SetForTests(config);
    const auto held = DeploymentConfig::Current();
    EXPECT_EQ(held->String("adjust.app_token"), "dummytoken01");

    // A later override replaces what Current gives, never the snapshot a caller holds.
    config.Set("adjust.app_token", "dummytoken02");
    DeploymentConfig::SetForTests(config);
    EXPECT_EQ(DeploymentConfig::Current()->String("adjust.app_token"), "dummytoken02");
    EXPECT_EQ(held->String("adjust.app_token"), "dummytoken01");
    DeploymentConfig::ResetForTests();
}

// The shipped file holds every value the attribution services need, in the forms they take.
TEST(DeploymentConfig, TheShippedFileHoldsTheAttributionValues) {
    const auto config = DeploymentConfig::Load(SourcePath("config/deploy.json"));
    ASSERT_TRUE(config.has_value());
    const struct {
        const char* key;
        const char* form;
    } expected[] = {
        {"adjust.app_token", "[a-z0-9]{12}"},
        {"singular.production.key", "[a-z]+_[0-9a-f]{8}"},
        {"singular.production.secret", "[0-9a-f]{32}"},
        {"singular.nonproduction.key", "[a-z]+_[a-z]+_[0-9a-f]{8}"},
        {"singular.nonproduction.secret", "[0-9a-f]{32}"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        const auto value = config->String(e.key);
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(std::regex_match(*value, std::regex(e.form)));
    }
    EXPECT_EQ(config->String("singular.production.key")->size(), 17u);
    EXPECT_EQ(config->String("singular.nonproduction.key")->size(), 21u);
    // The other sections stay reachable through the same reader.
    EXPECT_TRUE(config->String("platform_services.deep_link_host").has_value());
}

// Every value of the shipped file, as "key" or "section.key" with its text.
std::vector<std::pair<std::string, std::string>> ShippedTexts() {
    const auto text = engine::ReadFile(SourcePath("config/deploy.json"));
    if (!text) return {};
    std::vector<std::pair<std::string, std::string>> texts;
    const auto document = nlohmann::json::parse(*text);
    for (const auto& [key, value] : document.items()) {
        if (value.is_object()) {
            for (const auto& [inner, innerValue] : value.items())
                texts.emplace_back(key + "." + inner, innerValue.get<std::string>());
        } else {
            texts.emplace_back(key, value.get<std::string>());
        }
    }
    return texts;
}

// No run of the game reaches a host outside the project's own domain (or this machine).
TEST(DeploymentConfig, EveryShippedHostIsUnderTheProjectsDomain) {
    const auto texts = ShippedTexts();
    ASSERT_FALSE(texts.empty());
    const std::regex host(R"(^(https://)?([a-z0-9.-]+)(/.*)?$)");
    for (const auto& [key, value] : texts) {
        // Every host or URL, whatever its key is called: tokens and ids hold no dot.
        const bool named = key.ends_with("host") || key.ends_with("url");
        if (!named && value.find('.') == std::string::npos) continue;
        SCOPED_TRACE(key);
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(value, parts, host)) << value;
        const std::string name = parts[2];
        EXPECT_TRUE(name == "127.0.0.1" || name.ends_with(".orvaneworks.com")) << name;
        if (key.ends_with("url")) {
            EXPECT_TRUE(value.starts_with("https://")) << value;
        }
    }
}

// Tests run on the same keys as the game, with dummy values; only the remote-log and bug-report
// endpoints are left out, so that a purchase or an exception in a test posts nothing.
TEST(DeploymentConfig, TheTestConfigurationHasEveryShippedKeyWithItsOwnValues) {
    const auto test = TestDeploymentConfig();
    const auto texts = ShippedTexts();
    ASSERT_FALSE(texts.empty());
    for (const auto& [key, value] : texts) {
        SCOPED_TRACE(key);
        if (key.starts_with("loggly.") || key.starts_with("bug_reporter.")) {
            EXPECT_FALSE(test.Has(key));
            continue;
        }
        ASSERT_TRUE(test.String(key).has_value());
        if (value != "127.0.0.1") {
            EXPECT_NE(*test.String(key), value);
        }
    }
}

}  // namespace
