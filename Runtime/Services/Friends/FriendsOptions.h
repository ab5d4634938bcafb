#pragma once

#include <functional>

#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Friends/FriendEntities.h"

namespace Orvane::Platform::Friends {

// Switches friends on. The friends service reports the outcome of claiming an invite here.
struct FriendsOptions {
    std::function<void(const Result<FriendshipStarted>&)> OnInviteClaimed;
};

}  // namespace Orvane::Platform::Friends
