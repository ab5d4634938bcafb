/*
 * Plays an in-app review service whose answers come from a script. A manager asks for a review
 * info and then launches with it, and each call returns an operation that finishes later, either
 * from a task posted to the main thread or, when its step is held, from CompleteHeld. All managers
 * share the one ReviewService, which counts clients and launches and remembers which infos may
 * still be launched. The service mutex guards that state, while each operation has its own mutex.
 */
#include "platform/review/ReviewManager.h"

#include <algorithm>

#include "engine/async/MainThread.h"

namespace platform::review {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::ApiNotAvailable: return "ApiNotAvailable";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
        case ReviewErrorCode::InvalidReviewInfo: return "InvalidReviewInfo";
        case ReviewErrorCode::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enumeration, for example one cast from an integer.
    return "InternalError";
}

bool ReviewOperation::IsDone() const {
    std::lock_guard lock(mutex);
    return done;
}

bool ReviewOperation::IsSuccessful() const {
    std::lock_guard lock(mutex);
    return successful;
}

// Reads NoError while the operation is still open, so check IsDone first; IsSuccessful is likewise
// false until then.
ReviewErrorCode ReviewOperation::Error() const {
    std::lock_guard lock(mutex);
    return error;
}

std::optional<ReviewInfo> ReviewOperation::Result() const {
    std::lock_guard lock(mutex);
    return result;
}

void ReviewOperation::Complete(bool ok, ReviewErrorCode code, std::optional<ReviewInfo> info) {
    std::lock_guard lock(mutex);
    // The first completion wins; a later one changes nothing.
    if (done) return;
    done = true;
    successful = ok;
    error = code;
    // A failure drops the info even when one was passed in, which RequestReviewFlow does for
    // failed steps too.
    result = ok ? info : std::nullopt;
}

ReviewManager::ReviewManager() {
    auto& service = ReviewService::Get();
    service.calls.Add("CreateClient()");
    std::lock_guard lock(service.mutex);
    ++service.clients;
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    auto& service = ReviewService::Get();
    service.calls.Add("RequestReviewFlow()");
    ReviewStep step;
    ReviewInfo info;
    {
        std::lock_guard lock(service.mutex);
        step = service.script.request;
        // Failed requests use up an id as well: if the first request fails with id 1, the next
        // gets 2.
        info.id = service.nextInfoId++;
        // Must use the same success rule as Start, so that an info readable from a successful
        // result is also one the launch accepts. The grant is recorded now, before the operation
        // completes.
        if (step.successful.value_or(step.error == ReviewErrorCode::NoError)) service.grantedInfos.push_back(info.id);
    }
    return service.Start("RequestReviewFlow", step, info);
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    auto& service = ReviewService::Get();
    service.calls.Add("LaunchReviewFlow(" + std::to_string(info.id) + ")");
    ReviewStep step;
    {
        std::lock_guard lock(service.mutex);
        // Counts attempts, including those refused below.
        ++service.launches;
        step = service.script.launch;
        auto it = std::find(service.grantedInfos.begin(), service.grantedInfos.end(), info.id);
        if (it == service.grantedInfos.end()) {
            // Replaces the scripted step entirely, so a refused launch is never held, even if the
            // script asks for it.
            step = ReviewStep{ReviewErrorCode::InvalidReviewInfo, false, false};
        } else {
            service.grantedInfos.erase(it);  // a review info launches once
        }
    }
    return service.Start("LaunchReviewFlow", step, std::nullopt);
}

ReviewService& ReviewService::Get() {
    static ReviewService instance;
    return instance;
}

std::shared_ptr<ReviewOperation> ReviewService::Start(const std::string& name, const ReviewStep& step,
                                                      std::optional<ReviewInfo> result) {
    auto op = std::make_shared<ReviewOperation>(name);
    if (step.hold) {
        std::lock_guard lock(mutex);
        held.push_back({op, step, result});
        return op;
    }
    // An explicit outcome beats the error code: ApiNotAvailable with successful set to true
    // completes as a success that still reports ApiNotAvailable.
    const bool ok = step.successful.value_or(step.error == ReviewErrorCode::NoError);
    // The task shares ownership of the operation, so it completes even if the caller has let go of
    // it.
    engine::MainThread::Post([op, ok, step, result] { op->Complete(ok, step.error, result); });
    return op;
}

void ReviewService::Script(const ReviewScript& s) {
    std::lock_guard lock(mutex);
    script = s;
}

int ReviewService::CompleteHeld() {
    // Taking the list out under the lock lets the operations complete without holding the service
    // mutex. Anything held after the swap waits for the next call.
    std::vector<Held> open;
    {
        std::lock_guard lock(mutex);
        open.swap(held);
    }
    for (auto& h : open) {
        h.operation->Complete(h.step.successful.value_or(h.step.error == ReviewErrorCode::NoError), h.step.error,
                              h.result);
    }
    return static_cast<int>(open.size());
}

int ReviewService::ClientsCreated() const {
    std::lock_guard lock(mutex);
    return clients;
}

int ReviewService::Launches() const {
    std::lock_guard lock(mutex);
    return launches;
}

// Held operations are dropped without being completed, so a caller still keeping one sees it stay
// open. Completions already posted to the main thread still run.
void ReviewService::ResetForTests() {
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    s.script = ReviewScript{};
    s.clients = 0;
    s.launches = 0;
    s.nextInfoId = 1;
    s.grantedInfos.clear();
    s.held.clear();
    s.calls.Clear();
}

}  // namespace platform::review
