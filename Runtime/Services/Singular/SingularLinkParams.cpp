#include "Runtime/Services/Singular/SingularLinkParams.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::singular {

void to_json(nlohmann::ordered_json& j, const SingularLinkParams& p) {
    j = nlohmann::ordered_json{{"deeplink", p.DeepLink},
                               {"passthrough", p.Passthrough},
                               {"is_deferred", p.IsDeferred},
                               {"url_parameters", p.UrlParameters}};
}

void from_json(const nlohmann::ordered_json& j, SingularLinkParams& p) {
    p.DeepLink = j.value("deeplink", std::string());
    p.Passthrough = j.value("passthrough", std::string());
    p.IsDeferred = j.value("is_deferred", false);
    p.UrlParameters = j.value("url_parameters", std::map<std::string, std::string>());
}

}  // namespace platform::singular
