#include <gtest/gtest.h>

#include <set>

#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Core/Utilities/Generators.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "Runtime/Core/Utilities/PlatformService.h"
#include "engine/loop/Clock.h"

namespace {

using namespace Orvane::Platform;
using Utilities::CanonicalServiceName;
using Utilities::PlatformService;

TEST(UUIDValidator, AcceptsBothCasesAndRejectsOtherShapes) {
    const std::vector<std::pair<std::optional<std::string_view>, bool>> table{
        {"123e4567-e89b-12d3-a456-426614174000", true},
        {"123E4567-E89B-12D3-A456-426614174000", true},
        {"{123e4567-e89b-12d3-a456-426614174000}", false},
        {"123e4567e89b-12d3-a456-426614174000", false},
        {"123e4567-e89b-12d3-a456-42661417400g", false},
        {"123e4567-e89b-12d3-a456-4266141740000", false},
        {"", false},
        {std::nullopt, false},
    };
    for (const auto& [text, valid] : table) {
        EXPECT_EQ(UUIDValidator::IsValidUUID(text), valid) << (text ? std::string(*text) : "<none>");
    }
}

TEST(GuidGenerator, MakesDistinctLowerCaseVersion4Ids) {
    GuidGenerator generator;
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string id = generator.GenerateId();
        ASSERT_TRUE(UUIDValidator::IsValidUUID(id)) << id;
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        for (char c : id) EXPECT_FALSE(c >= 'A' && c <= 'F') << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(DateExtensions, IsoTextDropsFractions) {
    using namespace std::chrono;
    const sys_days day = year{2024} / January / 5;
    const auto instant = day + hours{13} + minutes{4} + seconds{5} + milliseconds{789};
    EXPECT_EQ(DateExtensions::ToISO8601String(time_point_cast<system_clock::duration>(instant)),
              "2024-01-05T13:04:05Z");
    EXPECT_EQ(DateExtensions::ToISO8601String(std::int64_t{0}), "1970-01-01T00:00:00Z");
    EXPECT_EQ(DateExtensions::ToISO8601String(std::int64_t{-1}), "1969-12-31T23:59:59Z");
    EXPECT_EQ(PlatformConstants::ISODateFormat, "yyyy-MM-ddTHH:mm:ssZ");

}

TEST(DateGenerator, ReadsTheEngineClock) {
    engine::Clock::SetNowForTests(1704459845789);  // 2024-01-05T13:04:05.789Z
    DateGenerator clock;
    EXPECT_EQ(clock.NowUnixTimeInSeconds(), 1704459845);
    EXPECT_EQ(DateExtensions::ToISO8601String(clock.Now()), "2024-01-05T13:04:05Z");
    engine::Clock::ResetForTests();
}

TEST(CanonicalServiceName, FriendlyNamesAndCoreServices) {
    EXPECT_EQ(CanonicalServiceName::ToFriendlyString(PlatformService::AccountManager), "AccountManager");
    EXPECT_EQ(CanonicalServiceName::ToFriendlyString(PlatformService::MetagameConnection), "MetagameConnection");
    EXPECT_EQ(CanonicalServiceName::ToFriendlyString(PlatformService::Wallet), "Wallet");
    EXPECT_EQ(CanonicalServiceName::ConvertToStringList(CanonicalServiceName::GetCoreServices()),
              (std::vector<std::string>{"AccountManager", "CloudSave", "DeviceInfo", "Identification", "Logging",
                                        "Networking", "PlayerConsent", "PlayerProfile", "Telemetry",
                                        "TrackingTransparency"}));
    try {
        CanonicalServiceName::ToFriendlyString(static_cast<PlatformService>(25));
        FAIL() << "expected a throw";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "service");
        EXPECT_EQ(e.ActualValue(), "25");
    }
}

}  // namespace
