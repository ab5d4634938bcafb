/*
 * Checks how a configuration scope judges its own validity, turns its raw JSON into a typed value
 * and is found again by name. Parsing goes through a from_json overload that throws on JSON of the
 * wrong shape, so the tests can tell a fitting scope from one that falls back to the default.
 * Captured log lines show what a failed parse reports, and the last test pins the values fetch
 * arguments have when the caller gives none.
 */
#include "Runtime/Services/Configuration/ConfigScope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane::Platform::Configuration;

struct Tuning {
    int level = 0;
    std::string name;
};
// The JSON library finds this overload by argument-dependent lookup, so it has to sit in the
// namespace of Tuning. Both at and get_to throw, on a missing key and on a wrong type, and such a
// throw is what Parse answers with a default value.
void from_json(const nlohmann::ordered_json& j, Tuning& t) {
    j.at("level").get_to(t.level);
    j.at("name").get_to(t.name);
}

TEST(ConfigScope, ValidNeedsANonBlankNameAndARawScope) {
    const auto raw = nlohmann::ordered_json::object();
    EXPECT_TRUE(ConfigScope("game", raw, ConfigSource::Remote, 1).IsValid());
    for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>(" \t\n")}) {
        EXPECT_FALSE(ConfigScope(name, raw, ConfigSource::Remote, 1).IsValid());
    }
    EXPECT_FALSE(ConfigScope("game", std::nullopt, ConfigSource::DiskCache, 1).IsValid());
}

TEST(ConfigScope, ParseGivesTheDefaultWhenTheJsonDoesNotFit) {
    const ConfigScope fits("game", nlohmann::ordered_json::parse(R"({"level":3,"name":"x"})"),
                           ConfigSource::ResourceJsonFiles, 5);
    const auto t = fits.Parse<Tuning>();
    EXPECT_EQ(t.level, 3);
    EXPECT_EQ(t.name, "x");

    const ConfigScope missing("game", std::nullopt, ConfigSource::Remote, 5);
    // With no raw JSON at all Parse does not throw either; it gives a default-built Tuning.
    EXPECT_EQ(missing.Parse<Tuning>().name, "");
}

TEST(ConfigScope, AScopeThatDoesNotFitIsLoggedOnceWithItsNameAndTheReasonButNotItsContent) {
    LogCapture log;
    const ConfigScope wrong("game", nlohmann::ordered_json::parse(R"({"level":"three"})"), ConfigSource::DiskCache, 5);
    EXPECT_EQ(wrong.Parse<Tuning>().level, 0);
    // A second failing parse of the same scope, even to another type, adds no second warning. The
    // logged reason names the JSON types involved, not the offending text "three".
    EXPECT_EQ(wrong.Parse<int>(), 0);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                  "[Configuration] Scope game from DiskCache could not be read and is ignored: "
                                  "[json.exception.type_error.302] type must be number, but is string"});
}

TEST(Scopes, LookupAndNamesInOrder) {
    Scopes::Map map;
    map["b"] = std::make_shared<ConfigScope>("b", nlohmann::ordered_json::object(), ConfigSource::Remote, 1);
    map["a"] = std::make_shared<ConfigScope>("a", nlohmann::ordered_json::object(), ConfigSource::Remote, 2);
    map[" "] = std::make_shared<ConfigScope>(" ", nlohmann::ordered_json::object(), ConfigSource::Remote, 3);
    const Scopes scopes(map);
    EXPECT_EQ(scopes.GetConfigScope("a")->CreatedAt(), 2);
    EXPECT_EQ(scopes.GetConfigScope("c"), nullptr);
    EXPECT_EQ(scopes.GetConfigScope(" "), nullptr);  // blank names are never looked up
    EXPECT_EQ(scopes.GetConfigScope(std::nullopt), nullptr);
    // Names come back in insertion order b, a, blank, not sorted. The blank one is listed although
    // a lookup refuses it.
    EXPECT_EQ(scopes.ScopesFound(), (std::vector<std::string>{"b", "a", " "}));
}

TEST(GetScopesArguments, Defaults) {
    const GetScopesArguments args;
    EXPECT_FALSE(args.TimeoutInSeconds().has_value());
    EXPECT_FALSE(args.CancellationToken().CanBeCanceled());
    EXPECT_FALSE(args.SaveInDiskDisabled);
    EXPECT_EQ(GetScopesArguments({}, 7).TimeoutInSeconds(), std::optional<int>(7));
}

}  // namespace
