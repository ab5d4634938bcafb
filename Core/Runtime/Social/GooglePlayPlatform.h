#pragma once

#include "Core/Runtime/Social/NotImplementedSocialPlatform.h"
#include "platform/gpg/PlayGames.h"

// The Google Play Games plug-in as the engine's social platform. Making it configures the
// plug-in for an identity token and the account's e-mail address and activates it. Only the
// local user is served: sign-in goes through it, and both authenticate forms of the platform
// object are refused like every other operation.
class GooglePlayPlatform : public NotImplementedSocialPlatform {
public:
    GooglePlayPlatform();

    platform::gpg::PlayGamesLocalUser& localUser() override { return user; }

private:
    platform::gpg::PlayGamesLocalUser& user;
};
