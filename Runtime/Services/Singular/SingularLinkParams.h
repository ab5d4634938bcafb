#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/singular/SingularSdk.h"

namespace Orvane::Platform::Singular {

// What a resolved link delivers, as the Singular SDK hands it over.
using SingularLinkParams = platform::singular::SingularLinkParams;
// Called with the parameters of a resolved link.
using SingularLinkHandler = platform::singular::SingularLinkHandler;
// Called with a deferred deep link as text.
using SingularDeferredDeepLinkHandler = platform::singular::SingularDeferredDeepLinkHandler;

}  // namespace Orvane::Platform::Singular

namespace platform::singular {

// Keys "deeplink", "passthrough", "is_deferred", "url_parameters"; missing keys keep defaults.
void to_json(nlohmann::ordered_json& j, const SingularLinkParams& p);
void from_json(const nlohmann::ordered_json& j, SingularLinkParams& p);

}  // namespace platform::singular
