#include "Core/Runtime/Social/GooglePlayPlatform.h"

using platform::gpg::PlayGamesClientConfiguration;
using platform::gpg::PlayGamesPlatform;

namespace {

platform::gpg::PlayGamesLocalUser& SetUpPlugin() {
    PlayGamesPlatform::InitializeInstance(PlayGamesClientConfiguration::Builder().RequestIdToken().RequestEmail().Build());
    PlayGamesPlatform::Activate();
    return PlayGamesPlatform::Instance().localUser();
}

}  // namespace

GooglePlayPlatform::GooglePlayPlatform() : user(SetUpPlugin()) {}
