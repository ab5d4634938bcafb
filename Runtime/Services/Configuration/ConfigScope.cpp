#include "Runtime/Services/Configuration/ConfigScope.h"

#include <algorithm>

namespace Orvane::Platform::Configuration {

bool IsBlank(const std::optional<std::string>& text) {
    if (!text) return true;
    return std::all_of(text->begin(), text->end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

std::shared_ptr<const ConfigScope> Scopes::GetConfigScope(const std::optional<std::string>& scopeName) const {
    if (IsBlank(scopeName)) return nullptr;
    const auto it = scopes.find(*scopeName);
    return it == scopes.end() ? nullptr : it->second;
}

std::vector<std::string> Scopes::ScopesFound() const {
    std::vector<std::string> names;
    names.reserve(scopes.size());
    for (const auto& [name, scope] : scopes) names.push_back(name);
    return names;
}

}  // namespace Orvane::Platform::Configuration
