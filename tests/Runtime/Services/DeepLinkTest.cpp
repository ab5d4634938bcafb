#include "Runtime/Services/DeepLink/DeepLink.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Services/Adjust/AdjustOptions.h"

namespace {

struct InviteToken {
    std::string token;
};
void from_json(const nlohmann::ordered_json& j, InviteToken& t) { j.at("token").get_to(t.token); }

TEST(DeepLink, PayloadReadsTheJsonAndLetsFailuresThrough) {
    Orvane::Platform::DeepLink::DeepLink link;
    link.PayloadString = R"({"token":"abc"})";
    EXPECT_EQ(link.Payload<InviteToken>().token, "abc");
    link.PayloadString = "{not json";
    EXPECT_THROW(link.Payload<InviteToken>(), nlohmann::ordered_json::parse_error);
    link.PayloadString = R"({"other":1})";
    EXPECT_THROW(link.Payload<InviteToken>(), nlohmann::ordered_json::out_of_range);
}

TEST(PreInstallTrackerData, JsonNames) {
    using Orvane::Platform::Adjust::PreInstallTrackerData;
    const PreInstallTrackerData data{"acme", "trk1"};
    EXPECT_EQ(nlohmann::ordered_json(data).dump(), R"({"Manufacturer":"acme","Tracker":"trk1"})");
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"Tracker":"t"})").get<PreInstallTrackerData>(),
              (PreInstallTrackerData{"", "t"}));
}

}  // namespace
