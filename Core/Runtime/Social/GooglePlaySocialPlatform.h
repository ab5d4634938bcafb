#pragma once

#include <string>

#include "Core/Runtime/Social/GooglePlayPlatform.h"
#include "Core/Runtime/Social/SocialPlatform.h"

// The Google Play Games sign-in of the account providers.
class GooglePlaySocialPlatform : public SocialPlatform {
public:
    GooglePlaySocialPlatform();

    platform::gpg::PlayGamesLocalUser& localUser() override {
        return static_cast<GooglePlayPlatform&>(*socialPlatform).localUser();
    }
    // Signs out of the plug-in.
    void SignOut();
    // The plug-in's identity token; empty while nobody is signed in.
    std::string GetAccessToken() const;
};
