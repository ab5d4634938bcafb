/*
 * Collects the scopes and errors of a fetch and converts the backend's answer from and to JSON.
 * The setters add to one map of scopes and one list of errors, and the getters build fresh lists
 * from them, so a returned list does not follow later changes. The JSON functions are the hooks
 * nlohmann::json finds by argument type, and they check the answer's shape before storing any of
 * it.
 */
#include "Runtime/Services/Configuration/GetScopesResponse.h"

namespace Orvane::Platform::Configuration {

std::vector<std::shared_ptr<const ConfigScope>> GetScopesResponse::ConfigScopes() const {
    std::vector<std::shared_ptr<const ConfigScope>> list;
    list.reserve(scopes.size());
    for (const auto& [name, scope] : scopes) list.push_back(scope);
    return list;
}

// Walks the same map as `ConfigScopes`, so names and scopes match by index as long as nothing is
// set between the two calls.
std::vector<std::string> GetScopesResponse::ScopesFound() const {
    std::vector<std::string> names;
    names.reserve(scopes.size());
    for (const auto& [name, scope] : scopes) names.push_back(name);
    return names;
}

std::string GetScopesResponse::ErrorMessages() const {
    std::string text;
    for (const auto& error : errors) {
        // The line break goes before each entry but the first, so the text never ends in one; two
        // errors give `[FileNotFound:'a']`, a break, `[TimeoutException:'b']`.
        if (!text.empty()) text += "\n";
        text += "[" + error.ErrorType + ":'" + error.Message + "']";
    }
    return text;
}

std::vector<std::string> GetScopesResponse::ErrorTypes() const {
    std::vector<std::string> types;
    types.reserve(errors.size());
    for (const auto& error : errors) types.push_back(error.ErrorType);
    return types;
}

void GetScopesResponse::SetError(std::string errorMessage, std::string errorType, std::string scopeName,
                                 std::string configProvider) {
    // The braces fill `ErrorMetadata` by position, and all four members are strings, so reordering
    // them there would mix up the values without a compile error.
    errors.push_back({std::move(errorMessage), std::move(errorType), std::move(scopeName), std::move(configProvider)});
}

void GetScopesResponse::SetErrors(const std::vector<ErrorMetadata>& errorsMetadata) {
    errors.insert(errors.end(), errorsMetadata.begin(), errorsMetadata.end());
}

void GetScopesResponse::SetScopes(const std::vector<std::shared_ptr<const ConfigScope>>& configScopes) {
    for (const auto& scope : configScopes) {
        // Null entries and scopes without a name are skipped, as there is no key to store them
        // under.
        if (scope && scope->ScopeName()) scopes[*scope->ScopeName()] = scope;
    }
}

// Uses the caller's name as the key and does not check the pointer, unlike `SetScopes`.
void GetScopesResponse::SetScope(const std::string& scope, std::shared_ptr<const ConfigScope> configScope) {
    scopes[scope] = std::move(configScope);
}

void from_json(const nlohmann::ordered_json& j, GetScopesApiResponse& response) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "the answer is not a JSON object", &j);
    // Clears what a reused response held before, so an answer without the member does not keep old
    // scopes.
    response.Configurations.reset();
    const auto it = j.find("configurations");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) {
        throw nlohmann::ordered_json::type_error::create(302, "\"configurations\" is not a JSON object", &*it);
    }
    // One bad entry rejects the whole answer: `{"a": {}, "b": 1}` throws for `b`, and `a` is not
    // kept either.
    for (const auto& [name, scope] : it->items()) {
        if (!scope.is_object()) {
            throw nlohmann::ordered_json::type_error::create(302, "the scope '" + name + "' is not a JSON object", &scope);
        }
    }
    response.Configurations = *it;
}

void to_json(nlohmann::ordered_json& j, const GetScopesApiResponse& response) {
    j = nlohmann::ordered_json::object();
    // None leaves the member out, while an empty object is written as `{}`, so reading the result
    // back keeps the two apart.
    if (response.Configurations) j["configurations"] = *response.Configurations;
}

}  // namespace Orvane::Platform::Configuration
