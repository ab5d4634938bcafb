#include "Runtime/Core/OrvanePlatform.h"

#include <mutex>

#include "Runtime/Services/Metagame/MetagameConnection.h"

namespace Orvane::Platform {

namespace {
std::mutex sharedLock;
std::shared_ptr<OrvanePlatform> sharedInstance;
}  // namespace

std::shared_ptr<OrvanePlatform> OrvanePlatform::Create(const IOrvanePlatformOptions& options) {
    std::shared_ptr<OrvanePlatform> facade(new OrvanePlatform(options.Environment()));
    std::lock_guard lock(sharedLock);
    sharedInstance = facade;
    return facade;
}

std::shared_ptr<OrvanePlatform> OrvanePlatform::SharedInstance() {
    std::lock_guard lock(sharedLock);
    return sharedInstance;
}

void OrvanePlatform::ClearSharedInstance(const std::shared_ptr<OrvanePlatform>& facade) {
    std::lock_guard lock(sharedLock);
    if (sharedInstance == facade) sharedInstance.reset();
}

void OrvanePlatform::ResetForTests() {
    std::lock_guard lock(sharedLock);
    sharedInstance.reset();
}

void OrvanePlatform::Dispose() {
    if (analytics) analytics->Dispose();
    if (notificationCenter) notificationCenter->Dispose();
    if (remoteConfig) remoteConfig->Dispose();
    if (auto connection = std::dynamic_pointer_cast<Metagame::MetagameConnection>(metagameConnection)) {
        connection->Dispose();
    }
    if (deepLink) deepLink->Dispose();
    if (applicationEvents) applicationEvents->Dispose();
    std::lock_guard lock(sharedLock);
    sharedInstance.reset();
}

}  // namespace Orvane::Platform
