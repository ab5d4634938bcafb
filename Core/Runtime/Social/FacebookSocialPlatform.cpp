#include "Core/Runtime/Social/FacebookSocialPlatform.h"

#include "platform/facebook/FacebookSdk.h"

FacebookSocialPlatform::FacebookSocialPlatform(std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger)
    : SocialPlatform(std::make_unique<FacebookPlatform>(std::move(logger))) {}

std::string FacebookSocialPlatform::GetAccessToken() const {
    const auto token = platform::facebook::FacebookSdk::Get().CurrentAccessToken();
    return token ? token->TokenString : "";
}
