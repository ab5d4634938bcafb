/*
 * Presses the buttons of the purchase and ad debug panels and checks the resulting purchases and
 * log lines. A panel adds its buttons when it is constructed, so the fixtures bring up the live
 * menu first. In the purchase tests one FakePurchases object records the buys and lets the test
 * choose their outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "engine/loop/Engine.h"
#include "game/debug/AdsDebug.h"
#include "game/debug/IAPDebug.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/IAPManager.h"
#include "tests/game/debug/DebugPanelFixture.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/FakePurchases.h"
#include "tests/support/LogCapture.h"

namespace {

using Orvane::Platform::Purchases::PurchaseErrorType;

class IAPDebugTest : public DebugPanelFixture {
protected:
    void SetUp() override {
        DebugPanelFixture::SetUp();
        IAPManager::ResetForTests();
        purchases = std::make_shared<FakePurchases>();
        // The same fake is given to GameInitializer and to the platform, so a buy or a pending
        // purchase is seen whichever of the two the code goes through. Both are in place before
        // the IAPManager is created.
        GameInitializer::Purchases = purchases;
        auto platform = std::make_shared<FakeOrvanePlatform>();
        platform->connection = server;
        platform->purchases = purchases;
        App::OrvanePlatform = platform;
        App::Menu.IAPManager = std::make_shared<IAPManager>();
        IAPManager::SetInitialized(true);
        SessionData::MetagamePlayerId = "player-42";
        LiveMenu();
    }
    void TearDown() override {
        // The manager is released before the fake purchases it was set up with.
        App::Menu.IAPManager.reset();
        IAPManager::ResetForTests();
        GameInitializer::Purchases.reset();
        DebugPanelFixture::TearDown();
    }

    std::shared_ptr<FakePurchases> purchases;
};

TEST_F(IAPDebugTest, TestTiersBuyTheirSkuAtTheDebugLocationWithFiftyGems) {
    IAPDebug panel;
    Press("IAP", "Test Tier 1");
    ASSERT_EQ(purchases->buys.size(), 1u);
    EXPECT_EQ(purchases->buys[0].Sku(), "com.orvaneworks.kestrofront.tier1.test");
    EXPECT_EQ(purchases->buys[0].PurchaseLocation(), "debug");
    // The reward travels as JSON text inside the purchase's metadata: a list with one entry, its
    // types written as numbers and its quantity as 50.
    EXPECT_EQ(purchases->buys[0].CustomMetadata().at("rewards"),
              "[\n  {\n    \"RewardType\": 0,\n    \"RewardSubType\": 3,\n    \"Quantity\": 50,\n    \"Rarity\": 0\n  }\n]");
    LogCapture log;
    // A buy stays open until the test settles it with Succeed or Fail, so the success line cannot
    // appear earlier.
    ASSERT_TRUE(purchases->Succeed());
    EXPECT_TRUE(log.Contains("Purchase Success com.orvaneworks.kestrofront.tier1.test: "));

    Press("IAP", "Test Tier 2");
    EXPECT_EQ(purchases->buys.back().Sku(), "com.orvaneworks.kestrofront.tier2.test");
    ASSERT_TRUE(purchases->Fail(PurchaseErrorType::UserCanceled));
    EXPECT_EQ(log.Errors().back(), "Purchase Failed: com.orvaneworks.kestrofront.tier2.test");
}

TEST_F(IAPDebugTest, PendingPurchasesAreLoggedWhileThePanelLives) {
    auto panel = std::make_unique<IAPDebug>();
    LogCapture log;
    purchases->CompletePending("com.orvaneworks.kestrofront.unpriced", "GPA.7");
    const std::string line =
        "Pending Purchase Success: {\n  \"Sku\": \"com.orvaneworks.kestrofront.unpriced\",\n  \"OrderId\": \"GPA.7\"\n}";
    // The purchase manager logs the same line for its own handling.
    auto infos = log.Infos();
    // One line comes from the panel and one from the manager, which makes two.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), line), 2);

    // Destroying the panel must end its listening. The next pending purchase is then logged once,
    // by the manager alone.
    panel.reset();
    log.Clear();
    purchases->CompletePending("com.orvaneworks.kestrofront.unpriced", "GPA.8");
    infos = log.Infos();
    // rfind with position 0 matches only at the start of the string, so this counts lines by
    // prefix whatever the order id is.
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& s) { return s.rfind("Pending Purchase Success: ", 0) == 0; }),
              1);
}

TEST_F(IAPDebugTest, WithoutAPurchaseManagerThePurchaseFails) {
    // Both are cleared before the panel is constructed, so its constructor also has to cope with a
    // missing platform. The press then ends in the ordinary failure line and no buy reaches the
    // fake.
    App::Menu.IAPManager.reset();
    App::OrvanePlatform.reset();  // and no platform to listen to
    IAPDebug panel;
    LogCapture log;
    Press("IAP", "Test Tier 1");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Purchase Failed: com.orvaneworks.kestrofront.tier1.test"});
    EXPECT_TRUE(purchases->buys.empty());
}

class AdsDebugTest : public DebugPanelFixture {
protected:
    void SetUp() override {
        DebugPanelFixture::SetUp();
        LiveMenu();
    }
};

TEST_F(AdsDebugTest, WithoutALoadedAdOnlyTheWarningIsLogged) {
    AdsDebug panel;
    LogCapture log;
    // AdsWrapper is not initialized in this test, so no ad is ready.
    Press("Ads", "Show Ad");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Ad not ready to show yet"});
}

TEST_F(AdsDebugTest, ALoadedAdIsShownAndItsRewardLogged) {
    AdsWrapper::Instance()->Initialize({});
    // Loading takes a few frames. The assertion below stops the test if the ad is still not ready,
    // since the press would then only log the other warning.
    engine::Engine::PumpFrames(2);
    ASSERT_TRUE(AdsWrapper::Instance()->IsRewardedAdReady());
    AdsDebug panel;
    LogCapture log;
    Press("Ads", "Show Ad");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Showing Ad"});
    // The reward arrives some frames after the ad is shown, so the log is checked once right after
    // the press and again here.
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Showing Ad", "Ad reward received"}));
}

}  // namespace
