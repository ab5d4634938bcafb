#pragma once

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "engine/async/MainThread.h"
#include "platform/adjust/AdjustSdk.h"
#include "platform/java/JavaVm.h"
#include "platform/services/AndroidNotifications.h"
#include "platform/services/AndroidPermissions.h"
#include "platform/singular/SingularSdk.h"

// Back to a process that has never built the SDK: no shared facade, an empty main-thread queue
// bound to this thread, and fresh Java bridge, notification, permission and attribution fakes.
inline void ResetPlatformSdkState() {
    Orvane::Platform::OrvanePlatform::ResetForTests();
    engine::MainThread::ResetForTests();
    engine::MainThread::BindToCurrentThread();
    platform::java::JavaVm::ResetForTests();
    Orvane::Platform::AndroidActivityAccessor::ResetForTests();
    platform::services::AndroidNotifications::ResetForTests();
    platform::services::AndroidPermissions::ResetForTests();
    platform::adjust::AdjustSdk::ResetForTests();
    platform::singular::SingularSdk::ResetForTests();
    Orvane::Platform::Networking::PlatformServices::ResetForTests();
}
