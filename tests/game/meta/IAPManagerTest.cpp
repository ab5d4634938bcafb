#include "game/meta/IAPManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/core/Object.h"
#include "engine/web/WebRequest.h"
#include "game/meta/AdjustWrapper.h"
#include "game/presentation/ModalManager.h"
#include "platform/backend/LocalHttpBackend.h"
#include "tests/support/FakePurchases.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingAttribution.h"

namespace {

using Orvane::Platform::Purchases::Product;
using Orvane::Platform::Purchases::ProductType;
using Orvane::Platform::Purchases::PurchaseErrorType;

// Put before each short product name to form the full SKU the store knows.
const std::string Prefix = "com.orvaneworks.kestrofront.";

// Type and sub type are plain integers here and the rarity is an enum. All three end up as numbers
// in the purchase metadata.
protos::ProtoReward Reward(int32_t type, int32_t subType, int64_t quantity, protos::ProtoRewardRarity rarity) {
    protos::ProtoReward reward;
    reward.set_reward_type(type);
    reward.set_reward_sub_type(subType);
    reward.set_quantity(quantity);
    reward.set_rarity(rarity);
    return reward;
}

class IAPManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // The started state and the products are static, so a test begins as if the store had not
        // started. Tests that buy have to call SetInitialized themselves.
        IAPManager::ResetForTests();
        purchases = std::make_shared<FakePurchases>();
        adjust = std::make_shared<RecordingAdjustService>();
        singular = std::make_shared<RecordingSingularService>();
        GameInitializer::Purchases = purchases;
        GameInitializer::Adjust = adjust;
        GameInitializer::Singular = singular;
        // Reappears as "playerIdOverride" in the metadata of each purchase checked below.
        SessionData::MetagamePlayerId = "player-42";
    }
    void TearDown() override {
        // Resets the manager while the services still exist, and only then lets go of them.
        IAPManager::ResetForTests();
        GameInitializer::Purchases.reset();
        GameInitializer::Adjust.reset();
        GameInitializer::Singular.reset();
        Orvane::Platform::DeploymentConfig::ResetForTests();
        GameServerFixture::TearDown();
    }

    std::shared_ptr<FakePurchases> purchases;
    std::shared_ptr<RecordingAdjustService> adjust;
    std::shared_ptr<RecordingSingularService> singular;
    // A new instance for each test, so no pending purchase or kept action is carried over.
    IAPManager iap;
};

TEST(IAPManagerCatalogue, FortyTwoConsumablesInOrder) {
    const auto products = IAPManager::GetProductConfigurations();
    ASSERT_EQ(products.size(), 42u);
    EXPECT_EQ(products.front().Sku(), Prefix + "tier1.test");
    // Single positions are pinned because the catalogue is an ordered list: an entry inserted in
    // the middle shifts the ones after it and fails here even if the ends stay right.
    EXPECT_EQ(products[2].Sku(), Prefix + "hc1");
    EXPECT_EQ(products[8].Sku(), Prefix + "offer00099");
    EXPECT_EQ(products[22].Sku(), Prefix + "offer00999.1");
    EXPECT_EQ(products[33].Sku(), Prefix + "offer00499.1");
    EXPECT_EQ(products.back().Sku(), Prefix + "offer00299.1");
    std::set<std::string> unique;
    for (const auto& p : products) {
        EXPECT_EQ(p.GetProductType(), ProductType::ConsumableInAppPurchase) << p.Sku();
        unique.insert(p.Sku());
    }
    // The set drops repeated SKUs, so 42 in both places means that none occurs twice.
    EXPECT_EQ(unique.size(), 42u);
}

TEST_F(IAPManagerTest, BeforeTheServiceStartedOnlyTheFailureActionRuns) {
    LogCapture log;
    int failed = 0, succeeded = 0;
    // SetInitialized has not been called, so this must end inside TryPurchase. The failure action
    // runs before the call returns.
    iap.TryPurchase("store", Prefix + "hc1", {}, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Purchase SDK has not initialized yet."});
    EXPECT_TRUE(purchases->buys.empty());

    log.Clear();
    // The error line depends on the failure action too, so a caller that passes none gets no sign
    // that the purchase was refused.
    iap.TryPurchase("store", Prefix + "hc1", {}, [&] { ++succeeded; }, {});  // no failure action: silent
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(purchases->buys.empty());
}

TEST_F(IAPManagerTest, PurchaseCarriesTheCallersMetadataTheRewardsAndThePlayerId) {
    IAPManager::SetInitialized(true);
    iap.TryPurchase("MenuOffer", Prefix + "offer00999", {Reward(0, 2, 500, protos::ProtoRewardRarity(0)), Reward(2, 17, 3, protos::ProtoRewardRarity(2))},
                    {}, {}, std::map<std::string, std::string>{{"offerID", "12"}});
    ASSERT_EQ(purchases->buys.size(), 1u);
    const auto& params = purchases->buys[0];
    EXPECT_EQ(params.Sku(), Prefix + "offer00999");
    EXPECT_EQ(params.PurchaseLocation(), "MenuOffer");
    // The caller's own pair is kept and two keys are added to it. The rewards travel as JSON text
    // inside one string, so the indentation and the order of the names are part of the comparison
    // and a different layout would fail.
    const std::map<std::string, std::string> expected{
        {"offerID", "12"},
        {"playerIdOverride", "player-42"},
        {"rewards",
         "[\n  {\n    \"RewardType\": 0,\n    \"RewardSubType\": 2,\n    \"Quantity\": 500,\n    \"Rarity\": 0\n  },\n"
         "  {\n    \"RewardType\": 2,\n    \"RewardSubType\": 17,\n    \"Quantity\": 3,\n    \"Rarity\": 2\n  }\n]"},
    };
    EXPECT_EQ(params.CustomMetadata(), expected);
}

TEST_F(IAPManagerTest, AnEmptyRewardListCarriesNoRewardsKey) {
    IAPManager::SetInitialized(true);
    iap.TryPurchase("store", Prefix + "hc2", {}, {}, {});
    ASSERT_EQ(purchases->buys.size(), 1u);
    // The key is left out altogether rather than sent with an empty array. The metadata argument
    // was omitted as well, so the player id is all that remains.
    EXPECT_EQ(purchases->buys[0].CustomMetadata(),
              (std::map<std::string, std::string>{{"playerIdOverride", "player-42"}}));
}

TEST_F(IAPManagerTest, SuccessFiresTheRevenueEventBeforeTheCallersAction) {
    IAPManager::SetInitialized(true);
    std::vector<std::string> tokensSeenByAction;
    int failed = 0;
    // Copies the recorded tokens at the moment the action runs. If the revenue event were sent
    // after the action, the copy would be empty.
    iap.TryPurchase("store", Prefix + "offer00999", {}, [&] { tokensSeenByAction = adjust->Tokens(); },
                    [&] { ++failed; });
    EXPECT_TRUE(iap.purchasePending);
    ASSERT_TRUE(purchases->Succeed());
    EXPECT_EQ(tokensSeenByAction, std::vector<std::string>{AdjustWrapper::AdjustRevenueEvent});
    EXPECT_FALSE(iap.purchasePending);
    // The kept action is released once it has run, so a later store answer cannot grant the same
    // reward again.
    EXPECT_FALSE(iap.onSuccessCallback);
    EXPECT_EQ(failed, 0);
}

TEST_F(IAPManagerTest, CancelLogsTheSkuAndTheErrorRunTogetherAndRunsOnlyTheFailureAction) {
    IAPManager::SetInitialized(true);
    int failed = 0, succeeded = 0;
    iap.TryPurchase("store", Prefix + "hc3", {}, [&] { ++succeeded; }, [&] { ++failed; });
    LogCapture log;
    ASSERT_TRUE(purchases->Fail(PurchaseErrorType::UserCanceled, "User canceled"));
    // The SKU and the error name have no separator between them, so a search in the logs has to
    // look for "hc3UserCanceled".
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Purchase Failed: " + Prefix + "hc3UserCanceled"});
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_FALSE(iap.purchasePending);
    EXPECT_TRUE(adjust->events.empty());

    // The next purchase goes through as usual.
    iap.TryPurchase("store", Prefix + "hc4", {}, [&] { ++succeeded; }, {});
    // Shows that the failure cleared the pending state. Were it still set, this purchase would be
    // refused and the count would stay at 0.
    ASSERT_TRUE(purchases->Succeed());
    EXPECT_EQ(succeeded, 1);
}

TEST_F(IAPManagerTest, ASecondPurchaseWhileOneIsInProgressFailsAtOnceAndKeepsTheFirst) {
    IAPManager::SetInitialized(true);
    std::vector<std::string> granted;
    int secondFailed = 0;
    iap.TryPurchase("store", Prefix + "hc1", {}, [&] { granted.push_back("first"); }, {});
    LogCapture log;
    // The refusal happens within this call and must not overwrite the actions kept for the first
    // purchase, or its buyer would pay and receive the second reward.
    iap.TryPurchase("store", Prefix + "hc6", {}, [&] { granted.push_back("second"); }, [&] { ++secondFailed; });
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Another Purchase is pending. Wait for it to finish."});
    EXPECT_EQ(secondFailed, 1);
    EXPECT_EQ(purchases->buys.size(), 1u);  // the store never saw the second

    ASSERT_TRUE(purchases->Succeed());
    EXPECT_EQ(granted, std::vector<std::string>{"first"});
    // One revenue event for the one purchase that reached the store.
    EXPECT_EQ(adjust->events.size(), 1u);
}

TEST_F(IAPManagerTest, StartingFillsTheProductsSkippingDuplicatesAndSubscribesOnce) {
    // The third entry repeats the first SKU with another name and price, to show which of the two
    // is kept.
    purchases->products = std::vector<Product>{
        Product(Prefix + "hc1", "Gems", "$4.99", 4.99f, "USD", ProductType::ConsumableInAppPurchase),
        Product(Prefix + "hc2", "More gems", "$9.99", 9.99f, "USD", ProductType::ConsumableInAppPurchase),
        Product(Prefix + "hc1", "Again", "$5.99", 5.99f, "USD", ProductType::ConsumableInAppPurchase),
    };
    LogCapture log;
    IAPManager::SetInitialized(true);
    // A second start must give the same result as the first: the products are filled again and no
    // further listener is added.
    IAPManager::SetInitialized(true);
    EXPECT_TRUE(IAPManager::Initialized());
    ASSERT_EQ(IAPManager::Products.size(), 2u);
    // The first entry for a SKU wins, so the name is not "Again".
    EXPECT_EQ(IAPManager::Products.at(Prefix + "hc1").Name(), "Gems");
    EXPECT_EQ(IAPManager::Products.at(Prefix + "hc2").Price(), "$9.99");
    // One line for each start. The second start begins with an empty product list, since otherwise
    // it would report hc2 and the first hc1 as duplicates too.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "Duplicate SKU already added. SKU: " + Prefix + "hc1"));
    EXPECT_EQ(purchases->PendingListeners(), 1u);
}

TEST_F(IAPManagerTest, StoreStartCallbackMarksTheLayerReadyOrLogsTheFailure) {
    // The callback is taken from the options and called by hand, in place of the store.
    auto options = GameInitializer::InitializePurchaseOptions();
    EXPECT_EQ(options.ProductConfigs().size(), 42u);
    EXPECT_EQ(options.StartPurchaseTimeoutInSeconds(), 8);
    LogCapture log;
    options.PurchasesInitialized()(Orvane::Platform::Purchases::PurchaseError(PurchaseErrorType::FailedToInitialize,
                                                                            "Billing unavailable"));
    EXPECT_FALSE(IAPManager::Initialized());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"IAP store initialization failed: FailedToInitialize Billing unavailable"});
    // No error value means success. It also shows that an earlier failure does not keep a later
    // start from working.
    options.PurchasesInitialized()(std::nullopt);
    EXPECT_TRUE(IAPManager::Initialized());
}

// Adds what a leftover purchase needs: an HTTP server for the log post and a modal manager for the
// notice.
class IAPPendingPurchase : public IAPManagerTest {
protected:
    void SetUp() override {
        IAPManagerTest::SetUp();
        // The server has to run before its address is put into the configuration below. A result
        // of 0 means that it did not start.
        ASSERT_NE(backend.Start(), 0);
        Orvane::Platform::DeploymentConfig config;
        config.Set("loggly.base_url", backend.BaseUrl());
        config.Set("loggly.customer_token", "00000000-0000-4000-8000-000000000000");
        Orvane::Platform::DeploymentConfig::SetForTests(config);
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        // Comes last because it subscribes the manager to leftover purchases, and by then the
        // configuration and the modals they use are in place.
        IAPManager::SetInitialized(true);
    }

    void TearDown() override {
        // Let the fire-and-forget post finish before the engine is reset.
        DrainWebRequests();
        IAPManagerTest::TearDown();
    }

    platform::backend::LocalHttpBackend backend;
    ModalManager* modals = nullptr;
};

TEST_F(IAPPendingPurchase, FiresRevenuePostsThePurchaseLogAndQueuesTheRestartNotice) {
    LogCapture log;
    // Completes a purchase that was not begun with TryPurchase in this run, so there are no kept
    // actions to call.
    purchases->CompletePending(Prefix + "offer00999", "GPA.77");

    EXPECT_EQ(adjust->Tokens(), std::vector<std::string>{AdjustWrapper::AdjustRevenueEvent});
    // The post is sent in the background, so the test waits for it before it reads the request.
    ASSERT_TRUE(backend.WaitForRequests(1));
    const auto request = backend.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/inputs/00000000-0000-4000-8000-000000000000/tag/http/");
    // A search that may match only at position 0, so this compares the start of the body and
    // leaves the rest of the form fields open.
    EXPECT_EQ(request.body.rfind("Price=9.99&inIAPId=com.orvaneworks.kestrofront.offer00999&Purchase=true&", 0), 0u)
        << request.body;
    EXPECT_TRUE(log.Contains("Pending Purchase Success: {\n  \"Sku\": \"com.orvaneworks.kestrofront.offer00999\",\n"
                             "  \"OrderId\": \"GPA.77\"\n}"));

    ASSERT_EQ(modals->GenericConfirms().size(), 1u);
    const auto& notice = modals->GenericConfirms()[0];
    EXPECT_EQ(notice.title, "Purchase Complete");
    EXPECT_EQ(notice.message,
              "The game was closed before the last purchase was complete. Please restart to complete the purchase "
              "process and claim your rewards.");
    EXPECT_EQ(notice.cancelButtonString, "OK");
    // The notice has no confirm button, so its single button is the cancel one, and the restart
    // hangs on the cancel action.
    EXPECT_TRUE(notice.confirmButtonString.empty());
    EXPECT_FALSE(notice.confirmCallback);
    ASSERT_TRUE(notice.cancelCallback);
    notice.cancelCallback();
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
    // The reset asks the server for the start-up data again, and this is the only request the
    // server got.
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getStartupData"});
}

TEST_F(IAPPendingPurchase, ASkuWithoutAPriceIsNotPostedButStillNoticed) {
    purchases->CompletePending(Prefix + "offer00499.1", "GPA.78");
    // Checked at once instead of waiting, since the post would already be in flight when
    // CompletePending returns.
    EXPECT_EQ(engine::WebRequest::InFlight(), 0u);
    ASSERT_EQ(adjust->events.size(), 1u);
    // The revenue event is still sent, with an amount of 0, when no price is known for the SKU.
    EXPECT_EQ(adjust->events[0].revenue, 0.0);
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnGenericConfirmModal"});
}

}  // namespace
