#pragma once

#include <memory>

#include "Core/Runtime/Social/FacebookLocalUser.h"
#include "Core/Runtime/Social/NotImplementedSocialPlatform.h"

// The Facebook SDK as the engine's social platform: only its local user is served.
class FacebookPlatform : public NotImplementedSocialPlatform {
public:
    explicit FacebookPlatform(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger)
        : user(std::move(logger)) {}

    FacebookLocalUser& localUser() override { return user; }

private:
    FacebookLocalUser user;
};
