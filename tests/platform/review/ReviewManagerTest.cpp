#include "platform/review/ReviewManager.h"

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"

namespace {

using namespace platform::review;

class ReviewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        ReviewService::ResetForTests();
    }
    void TearDown() override { ReviewService::ResetForTests(); }
};

TEST_F(ReviewManagerTest, GrantedRequestLaunchesTheFlow) {
    ReviewManager client;
    auto request = client.RequestReviewFlow();
    EXPECT_EQ(request->Name(), "RequestReviewFlow");
    EXPECT_FALSE(request->IsDone());
    engine::MainThread::Drain();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsSuccessful());
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
    // Stops the test here if there is no info, since the launch below dereferences the optional.
    ASSERT_TRUE(request->Result());

    auto launch = client.LaunchReviewFlow(*request->Result());
    EXPECT_EQ(launch->Name(), "LaunchReviewFlow");
    engine::MainThread::Drain();
    EXPECT_TRUE(launch->IsDone() && launch->IsSuccessful());
    EXPECT_FALSE(launch->Result());
    EXPECT_EQ(ReviewService::Get().ClientsCreated(), 1);
    // The 1 is the id of the first info handed out, so the launch is shown to use what the request
    // returned.
    EXPECT_EQ(ReviewService::Get().Calls().All(),
              (std::vector<std::string>{"CreateClient()", "RequestReviewFlow()", "LaunchReviewFlow(1)"}));
}

struct StepCase {
    const char* name;
    // Holds an error code, an optional explicit success flag and a hold flag. With no explicit
    // flag the code decides: ApiNotAvailable fails, while InternalError with true counts as a
    // success.
    ReviewStep step;
    bool successful;
    ReviewErrorCode error;
};

class ReviewRequestCases : public ReviewManagerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ReviewRequestCases, RequestAnswersAsScripted) {
    ReviewService::Get().Script({GetParam().step, {}});
    // The temporary manager is gone before Drain runs, so the operation has to complete without
    // it.
    auto request = ReviewManager().RequestReviewFlow();
    engine::MainThread::Drain();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->IsSuccessful(), GetParam().successful);
    EXPECT_EQ(request->Error(), GetParam().error);
    EXPECT_EQ(request->Result().has_value(), GetParam().successful);
}

// The name of each case becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReviewRequestCases, ::testing::Values(
    StepCase{"ApiNotAvailable", {ReviewErrorCode::ApiNotAvailable, std::nullopt, false}, false, ReviewErrorCode::ApiNotAvailable},
    StepCase{"PlayStoreNotFound", {ReviewErrorCode::PlayStoreNotFound, std::nullopt, false}, false, ReviewErrorCode::PlayStoreNotFound},
    // A success that still carries an error code.
    StepCase{"SuccessWithErrorCode", {ReviewErrorCode::InternalError, true, false}, true, ReviewErrorCode::InternalError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewManagerTest, ReviewInfoLaunchesOnceAndOnlyWhenGranted) {
    ReviewManager client;
    auto request = client.RequestReviewFlow();
    engine::MainThread::Drain();
    auto first = client.LaunchReviewFlow(*request->Result());
    // The second launch reuses an info that the first one has spent, even though neither has been
    // drained yet.
    auto again = client.LaunchReviewFlow(*request->Result());
    // No request handed out id 77. The refusal arrives through the operation, not as an exception.
    auto forged = client.LaunchReviewFlow(ReviewInfo{77});
    engine::MainThread::Drain();
    EXPECT_TRUE(first->IsSuccessful());
    for (const auto& op : {again, forged}) {
        EXPECT_TRUE(op->IsDone());
        EXPECT_FALSE(op->IsSuccessful());
        EXPECT_EQ(op->Error(), ReviewErrorCode::InvalidReviewInfo);
    }
    // Refused launches count as well: one success and two refusals make 3.
    EXPECT_EQ(ReviewService::Get().Launches(), 3);
}

TEST_F(ReviewManagerTest, ScriptedLaunchFailureAndHeldSteps) {
    // The first entry is the request, successful but held; the second is the launch, which fails
    // without being held.
    ReviewService::Get().Script({{ReviewErrorCode::NoError, std::nullopt, true},
                                 {ReviewErrorCode::InvalidRequest, std::nullopt, false}});
    ReviewManager client;
    auto request = client.RequestReviewFlow();
    engine::MainThread::Drain();
    EXPECT_FALSE(request->IsDone());
    // Returns how many held steps it finished. They are done on return, with no further Drain.
    EXPECT_EQ(ReviewService::Get().CompleteHeld(), 1);
    ASSERT_TRUE(request->IsDone() && request->IsSuccessful());

    auto launch = client.LaunchReviewFlow(*request->Result());
    engine::MainThread::Drain();
    EXPECT_FALSE(launch->IsSuccessful());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(ReviewService::Get().CompleteHeld(), 0);
}

TEST(ReviewErrorCodes, NamesAreTheEnumerationNames) {
    EXPECT_STREQ(ReviewErrorCodeName(ReviewErrorCode::NoError), "NoError");
    EXPECT_STREQ(ReviewErrorCodeName(ReviewErrorCode::ApiNotAvailable), "ApiNotAvailable");
    EXPECT_STREQ(ReviewErrorCodeName(ReviewErrorCode::InvalidReviewInfo), "InvalidReviewInfo");
}

}  // namespace
