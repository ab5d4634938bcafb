/*
 * Turns A/B test records into JSON and back, and gives a single test its rules for tracking,
 * burning and text form. A test's missing text is written as null, and null or an absent key reads
 * back as missing, so a round trip keeps missing and empty apart. Converting a config runs the
 * converters of its tests and its tracking record in turn. The sign of the version carries the
 * burnt mark, so it needs no JSON field of its own.
 */
#include "Runtime/Services/ABTest/ABTestOptions.h"

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/TextForm.h"
#include "engine/core/Narrow.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::ABTest {

namespace {

// A value that is present but not a string makes get throw rather than count as missing.
std::optional<std::string> OptionalText(const nlohmann::ordered_json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

void WriteOptional(nlohmann::ordered_json& j, const char* key, const std::optional<std::string>& value) {
    if (value) {
        j[key] = *value;
    } else {
        j[key] = nullptr;
    }
}

}  // namespace

// A missing state differs from both texts, so such a test is trackable while its version is above
// zero.
bool ABTestTest::IsTrackable() const { return state != "noanalytics" && state != "finished" && version > 0; }

std::string ABTestTest::FormattedGroup() const { return group && !group->empty() ? *group : std::string("(undef)"); }

void ABTestTest::Burn() {
    // Version 3 becomes -3, and a second call leaves -3 alone, so burning twice cannot revive a
    // test.
    if (version >= 1) version = -version;
}

// HashCalculator hashes this text, so a change to its form changes the stored hash.
std::string ABTestTest::ToString() const { return engine::Format("{0}:{1}={2}", name.value_or(""), version, FormattedGroup()); }

void to_json(nlohmann::ordered_json& j, const ABTestTest& test) {
    j = nlohmann::ordered_json::object();
    WriteOptional(j, "name", test.name);
    WriteOptional(j, "group", test.group);
    j["version"] = test.version;
    WriteOptional(j, "state", test.state);
    j["isKivraExperiment"] = test.isKivraExperiment;
}

void from_json(const nlohmann::ordered_json& j, ABTestTest& test) {
    test.name = OptionalText(j, "name");
    test.group = OptionalText(j, "group");
    // Without a version the field keeps its earlier value, whereas absent texts are reset to
    // missing.
    if (const auto it = j.find("version"); it != j.end() && !it->is_null()) test.version = engine::JsonIntegerClamped<std::int32_t>(*it, "A/B test version");
    test.state = OptionalText(j, "state");
    if (const auto it = j.find("isKivraExperiment"); it != j.end() && !it->is_null()) {
        test.isKivraExperiment = it->get<bool>();
    }
}

void to_json(nlohmann::ordered_json& j, const KivraTracking& tracking) {
    j = nlohmann::ordered_json{{"trackingKey", tracking.trackingKey}, {"trackingValue", tracking.trackingValue}};
}

void from_json(const nlohmann::ordered_json& j, KivraTracking& tracking) {
    tracking.trackingKey = OptionalText(j, "trackingKey").value_or("");
    tracking.trackingValue = OptionalText(j, "trackingValue").value_or("");
}

void to_json(nlohmann::ordered_json& j, const ABTestConfig& config) {
    j = nlohmann::ordered_json::object();
    if (config.tests) {
        j["tests"] = *config.tests;
    } else {
        j["tests"] = nullptr;
    }
    if (config.KivraTracking) {
        j["KivraTracking"] = *config.KivraTracking;
    } else {
        j["KivraTracking"] = nullptr;
    }
}

void from_json(const nlohmann::ordered_json& j, ABTestConfig& config) {
    if (const auto it = j.find("tests"); it != j.end() && !it->is_null()) {
        config.tests = it->get<std::vector<ABTestTest>>();
    }
    if (const auto it = j.find("KivraTracking"); it != j.end() && !it->is_null()) {
        config.KivraTracking = it->get<ABTest::KivraTracking>();
    }
}

}  // namespace Orvane::Platform::ABTest
