#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace platform::review {

enum class ReviewErrorCode : int32_t {
    NoError = 0,
    PlayStoreNotFound = 1,
    ApiNotAvailable = 2,
    InvalidRequest = 3,
    InvalidReviewInfo = 4,
    InternalError = 5,
};

// The code's enumeration name ("ApiNotAvailable").
const char* ReviewErrorCodeName(ReviewErrorCode code);

// What a granted review request hands to the launch.
struct ReviewInfo {
    int64_t id = 0;
};

// An operation of the review service, done at the next drain of engine::MainThread (the game
// polls it from a frame routine).
class ReviewOperation {
public:
    explicit ReviewOperation(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    bool IsDone() const;
    bool IsSuccessful() const;
    ReviewErrorCode Error() const;
    // The review info of a successful request; none for a launch or a failure.
    std::optional<ReviewInfo> Result() const;

    void Complete(bool successful, ReviewErrorCode error, std::optional<ReviewInfo> result);

private:
    std::string name;
    mutable std::mutex mutex;
    bool done = false;
    bool successful = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> result;
};

// How the next request and launch go. A step's `successful` defaults to "no error"; a step may
// also report success together with an error code.
struct ReviewStep {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<bool> successful;
    bool hold = false;  // stays open until ReviewService::CompleteHeld
};

struct ReviewScript {
    ReviewStep request;
    ReviewStep launch;
};

// A client of the Android in-app review service.
class ReviewManager {
public:
    ReviewManager();

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // Launching with review info the service did not grant, or one already launched, fails
    // with InvalidReviewInfo.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);
};

// The service side: scripted answers and what it was asked.
class ReviewService {
public:
    static ReviewService& Get();

    void Script(const ReviewScript& script);
    // Completes every held operation with its scripted answer; returns how many.
    int CompleteHeld();
    int ClientsCreated() const;
    int Launches() const;
    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests();

private:
    friend class ReviewManager;
    std::shared_ptr<ReviewOperation> Start(const std::string& name, const ReviewStep& step,
                                           std::optional<ReviewInfo> result);

    mutable std::mutex mutex;
    ReviewScript script;
    int clients = 0;
    int launches = 0;
    int64_t nextInfoId = 1;
    std::vector<int64_t> grantedInfos;
    struct Held {
        std::shared_ptr<ReviewOperation> operation;
        ReviewStep step;
        std::optional<ReviewInfo> result;
    };
    std::vector<Held> held;
    sdk::CallLog calls;
};

}  // namespace platform::review
