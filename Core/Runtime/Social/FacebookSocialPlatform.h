#pragma once

#include <memory>
#include <string>

#include "Core/Runtime/Social/FacebookPlatform.h"
#include "Core/Runtime/Social/SocialPlatform.h"

// The Facebook sign-in of the account providers.
class FacebookSocialPlatform : public SocialPlatform {
public:
    explicit FacebookSocialPlatform(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger);

    FacebookLocalUser& localUser() override { return static_cast<FacebookPlatform&>(*socialPlatform).localUser(); }
    // The token text of the SDK's current access token; empty while there is none.
    std::string GetAccessToken() const;
};
