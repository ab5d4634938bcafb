#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Utilities/NotImplementedException.h"
#include "engine/social/SocialPlatform.h"

// A Facebook user as the social platform's user profile. The picture is never loaded here.
class FacebookUserProfile : public virtual engine::social::IUserProfile {
public:
    FacebookUserProfile() = default;
    FacebookUserProfile(std::string id, std::string userName, bool isFriend)
        : _userName(std::move(userName)), _id(std::move(id)), _isFriend(isFriend) {}

    void SetId(std::string id) { _id = std::move(id); }
    void SetUserName(std::string userName) { _userName = std::move(userName); }
    void SetImage(std::shared_ptr<const engine::Texture> image) { _image = std::move(image); }
    void SetIsFriend(bool isFriend) { _isFriend = isFriend; }

    std::string userName() const override { return _userName; }
    std::string id() const override { return _id; }
    bool isFriend() const override { return _isFriend; }
    // Facebook gives no presence.
    engine::social::UserState state() const override { throw Orvane::Platform::NotImplementedException(); }
    std::shared_ptr<const engine::Texture> image() const override { return _image; }

private:
    std::string _userName;
    std::string _id;
    std::shared_ptr<const engine::Texture> _image;
    bool _isFriend = false;
};
