#include "game/meta/AdjustWrapper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "game/meta/IAPManager.h"
#include "tests/support/RecordingAttribution.h"

namespace {

// Table cases hold only the part after this prefix; the catalogue test cuts the same length off
// each SKU.
const std::string Prefix = "com.orvaneworks.kestrofront.";

class AdjustWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameInitializer::Adjust = adjust;
        GameInitializer::Singular = singular;
    }
    // The services and the deployment configuration are statics, so both are cleared even though
    // only one test sets the configuration.
    void TearDown() override {
        GameInitializer::Adjust.reset();
        GameInitializer::Singular.reset();
        Orvane::Platform::DeploymentConfig::ResetForTests();
    }

    // The fixture keeps its own reference to each recorder, so a test can clear the globals and
    // still look at what was recorded.
    std::shared_ptr<RecordingAdjustService> adjust = std::make_shared<RecordingAdjustService>();
    std::shared_ptr<RecordingSingularService> singular = std::make_shared<RecordingSingularService>();
};

struct Milestone {
    std::string token;
    std::vector<std::string> names;  // what the second service gets
};

class AdjustMilestones : public AdjustWrapperTest, public ::testing::WithParamInterface<Milestone> {};

TEST_P(AdjustMilestones, MappedNameGoesToTheSecondServiceAndTheTokenToTheFirst) {
    AdjustWrapper::FireAdjustEvent(GetParam().token);
    // The token is passed on unchanged whether or not it has a name, and without a revenue, which
    // separates it from a purchase event.
    EXPECT_EQ(adjust->Tokens(), std::vector<std::string>{GetParam().token});
    EXPECT_FALSE(adjust->events.at(0).revenue.has_value());
    EXPECT_EQ(singular->names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Table, AdjustMilestones,
                         ::testing::Values(Milestone{"qzt8mk", {"UnlockedCollectionEvent"}},
                                           Milestone{"r3xe7b", {"StartMissionTwo"}},
                                           Milestone{"w2pm6j", {"StartHeroOne"}},
                                           Milestone{"zz9zz9", {}}));  // no name: first service only

struct RevenueCase {
    std::string suffix;
    double price;
};

class AdjustRevenue : public AdjustWrapperTest, public ::testing::WithParamInterface<RevenueCase> {};

// For a price of 9.99 the net share is 0.7 * 9.99 = 6.993: the first service gets 6.993, the
// second gets 9.99 and then 6.993. A product without a price is not dropped; it sends the same
// three entries with amount 0.
TEST_P(AdjustRevenue, NetShareToTheFirstServiceGrossAndNetToTheSecond) {
    AdjustWrapper::FireAdjustRevenueEvent(Prefix + GetParam().suffix);
    const double price = GetParam().price;
    ASSERT_EQ(adjust->events.size(), 1u);
    const auto& event = adjust->events[0];
    EXPECT_EQ(event.eventToken, AdjustWrapper::AdjustRevenueEvent);
    ASSERT_TRUE(event.revenue.has_value());
    EXPECT_NEAR(*event.revenue, 0.7 * price, 1e-5);
    EXPECT_EQ(event.currency, "USD");
    ASSERT_EQ(singular->revenues.size(), 2u);
    EXPECT_EQ(singular->revenues[0].name, "gross_revenue");
    EXPECT_NEAR(singular->revenues[0].amount, price, 1e-5);
    EXPECT_EQ(singular->revenues[1].name, "net_revenue");
    EXPECT_NEAR(singular->revenues[1].amount, 0.7 * price, 1e-5);
    for (const auto& r : singular->revenues) EXPECT_EQ(r.currency, "USD");
    // Revenue goes out only as revenue entries, never as a plain named event as well.
    EXPECT_TRUE(singular->names.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, AdjustRevenue,
                         ::testing::Values(RevenueCase{"offer00999", 9.99}, RevenueCase{"hc6", 99.99},
                                           RevenueCase{"offer01999.11", 19.99},
                                           RevenueCase{"offer00999.11", 0},  // second ".N" series: no price
                                           RevenueCase{"tier1.test", 0}, RevenueCase{"unknown", 0}));

TEST(AdjustWrapperPrices, ThirtyOneCatalogueProductsHaveAPriceMatchingTheirSku) {
    EXPECT_EQ(AdjustWrapper::PriceTable.size(), 31u);
    int priced = 0;
    for (const auto& product : IAPManager::GetProductConfigurations()) {
        const auto it = AdjustWrapper::PriceTable.find(product.Sku());
        // The catalogue may hold products without a price; they are skipped here and left out of
        // the count.
        if (it == AdjustWrapper::PriceTable.end()) continue;
        ++priced;
        // The five digits after "offer" are the price in cents.
        const std::string suffix = product.Sku().substr(Prefix.size());
        // For offer00999 the five characters after "offer" are 00999, read in base 10 as 999 and
        // so 9.99. Taking exactly five also leaves out an ending such as ".11".
        if (suffix.rfind("offer", 0) == 0) {
            EXPECT_NEAR(it->second, std::stoi(suffix.substr(5, 5)) / 100.0, 1e-4) << suffix;
        }
    }
    // The table has 31 entries as well, so with distinct SKUs no price is left without a catalogue
    // product.
    EXPECT_EQ(priced, 31);
}

TEST_F(AdjustWrapperTest, AppTokenComesFromTheDeployment) {
    Orvane::Platform::DeploymentConfig config;
    config.Set("adjust.app_token", "abc123def456");
    Orvane::Platform::DeploymentConfig::SetForTests(config);
    EXPECT_EQ(AdjustWrapper::AdjustId(), "abc123def456");
}

// Both calls must return quietly when no service is installed; the recorders, no longer reachable
// through the globals, stay empty.
TEST_F(AdjustWrapperTest, WithoutServicesNothingIsSent) {
    GameInitializer::Adjust.reset();
    GameInitializer::Singular.reset();
    AdjustWrapper::FireAdjustRevenueEvent(Prefix + "hc1");
    AdjustWrapper::FireAdjustEvent(AdjustWrapper::AdjustEventOne);
    EXPECT_TRUE(adjust->events.empty());
    EXPECT_TRUE(singular->revenues.empty());
}

}  // namespace
