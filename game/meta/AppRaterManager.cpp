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

engine::Routine ReviewFlow(void (*logOutcome)(const ReviewOperation&)) {
    platform::review::ReviewManager manager;
    const std::shared_ptr<ReviewOperation> request = manager.RequestReviewFlow();
    engine::Log::Info("App rater: review flow requested");
    co_yield engine::WaitUntil([request] { return request->IsDone(); });
    logOutcome(*request);

    if (request->Error() == ReviewErrorCode::NoError) {
        if (const auto info = request->Result()) {
            const std::shared_ptr<ReviewOperation> launch = manager.LaunchReviewFlow(*info);
            engine::Log::Info("App rater: review flow launch started");
            co_yield engine::WaitUntil([launch] { return launch->IsDone(); });
            logOutcome(*launch);
            if (launch->Error() == ReviewErrorCode::NoError) co_return;
        }
    }
    engine::Application::OpenURL(AppRaterManager::StorePageUrl());
}

}  // namespace

std::string AppRaterManager::StorePageUrl() {
    return "market://details?id=" + platform::java::AndroidDevice::Get().State().packageName;
}

void AppRaterManager::LogOutcome(const ReviewOperation& operation) {
    const char* format = "App rater: {0} IsSuccessful: {1}, IsDone: {2}, Error: {3}";
    const std::string error = platform::review::ReviewErrorCodeName(operation.Error());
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
    engine::RoutineOwner owner{this, [] { return true; }};
    if (App::Instance) owner = engine::RoutineOwner::Of(*App::Instance);
    engine::StartRoutine(std::move(owner), ReviewFlow(&AppRaterManager::LogOutcome));
}
