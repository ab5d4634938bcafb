#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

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
inline void to_json(nlohmann::ordered_json& j, const SingularLinkParams& p) {
    j = nlohmann::ordered_json{{"deeplink", p.DeepLink},
                               {"passthrough", p.Passthrough},
                               {"is_deferred", p.IsDeferred},
                               {"url_parameters", p.UrlParameters}};
}

inline void from_json(const nlohmann::ordered_json& j, SingularLinkParams& p) {
    p.DeepLink = j.value("deeplink", std::string());
    p.Passthrough = j.value("passthrough", std::string());
    p.IsDeferred = j.value("is_deferred", false);
    p.UrlParameters = j.value("url_parameters", std::map<std::string, std::string>());
}

}  // namespace platform::singular
