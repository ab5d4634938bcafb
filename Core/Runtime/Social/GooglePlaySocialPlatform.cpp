#include "Core/Runtime/Social/GooglePlaySocialPlatform.h"

#include <memory>


GooglePlaySocialPlatform::GooglePlaySocialPlatform() : SocialPlatform(std::make_unique<GooglePlayPlatform>()) {}

void GooglePlaySocialPlatform::SignOut() { platform::gpg::PlayGamesPlatform::Instance().SignOut(); }

std::string GooglePlaySocialPlatform::GetAccessToken() const {
    return platform::gpg::PlayGamesPlatform::Instance().GetIdToken();
}
