/*
 * Runs the in-app review as a coroutine in two stages, request and launch, waiting on the frame
 * loop for each. The launch needs the result of the request, and a failure at either stage leads
 * to the store page. Both outcomes go through LogOutcome.
 */
#include "game/meta/AppRaterManager.h"

#include "engine/async/Routines.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/mission/App.h"
#include "platform/java/AndroidDevice.h"
#include "platform/review/ReviewManager.h"

namespace {

using platform::review::ReviewErrorCode;
using platform::review::ReviewOperation;

// Every local lives at the routine's outer scope and the routine ends by running off its end, and
// the wait predicates capture plain pointers to operations those locals keep alive: g++ 12
// destroys the captures of a temporary in a co_yield expression twice.
engine::Routine ReviewFlow(void (*logOutcome)(const ReviewOperation&)) {
    platform::review::ReviewManager manager;
    std::shared_ptr<ReviewOperation> request = manager.RequestReviewFlow();
    std::shared_ptr<ReviewOperation> launch;
    std::optional<platform::review::ReviewInfo> info;
    bool launched = false;
    engine::Log::Info("App rater: review flow requested");
    co_yield engine::WaitUntil([op = request.get()] { return op->IsDone(); });
    logOutcome(*request);

    // The result is read only after a request without error. Otherwise info stays empty and the
    // launch is skipped.
    if (request->Error() == ReviewErrorCode::NoError) info = request->Result();
    if (info) {
        launch = manager.LaunchReviewFlow(*info);
        engine::Log::Info("App rater: review flow launch started");
        co_yield engine::WaitUntil([op = launch.get()] { return op->IsDone(); });
        logOutcome(*launch);
        launched = launch->Error() == ReviewErrorCode::NoError;
    }
    // Covers a failed request, a request without a result and a failed launch alike.
    if (!launched) engine::Application::OpenURL(AppRaterManager::StorePageUrl());
}

}  // namespace

std::string AppRaterManager::StorePageUrl() {
    return "market://details?id=" + platform::java::AndroidDevice::Get().State().packageName;
}

void AppRaterManager::LogOutcome(const ReviewOperation& operation) {
    const char* format = "App rater: {0} IsSuccessful: {1}, IsDone: {2}, Error: {3}";
    const std::string error = platform::review::ReviewErrorCodeName(operation.Error());
    // An unsuccessful operation is logged as an error, one that succeeded but carries an error
    // code as a warning, and the rest as information.
    if (!operation.IsSuccessful()) {
        engine::Log::Error(format, operation.Name(), operation.IsSuccessful(), operation.IsDone(), error);
    } else if (operation.Error() != ReviewErrorCode::NoError) {
        engine::Log::Warning(format, operation.Name(), operation.IsSuccessful(), operation.IsDone(), error);
    } else {
        engine::Log::Info(format, operation.Name(), operation.IsSuccessful(), operation.IsDone(), error);
    }
}

void AppRaterManager::TriggerNativeAppRaterFlow() {
    engine::Log::Info("Starting app rater flow");
    // This owner counts as alive at all times and serves when there is no application object. The
    // routine uses static functions and its own locals, not this object's members.
    engine::RoutineOwner owner{this, [] { return true; }};
    if (App::Instance) owner = engine::RoutineOwner::Of(*App::Instance);
    // LogOutcome is private, so the free function ReviewFlow receives it as a pointer.
    engine::StartRoutine(std::move(owner), ReviewFlow(&AppRaterManager::LogOutcome));
}
