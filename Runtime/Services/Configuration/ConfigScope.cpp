/*
 * Supplies the helpers that fetches and lookups share: source names for messages, the blank test,
 * the warning for a scope that doesn't fit its type, and the search for a scope by name.
 */
#include "Runtime/Services/Configuration/ConfigScope.h"

#include <algorithm>

#include "Runtime/Core/Persistency/JsonHelpers.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::Configuration {

std::string SourceName(ConfigSource source) {
    switch (source) {
        case ConfigSource::Remote: return "Remote";
        case ConfigSource::DiskCache: return "DiskCache";
        case ConfigSource::ResourceJsonFiles: return "ResourceJsonFiles";
    }
    // Reached for a number outside the enum, as a cast can produce: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(source));
}

bool IsBlank(const std::optional<std::string>& text) {
    if (!text) return true;
    // An empty range satisfies all_of, so an empty text counts as blank.
    return std::all_of(text->begin(), text->end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// Parse swaps its atomic flag before calling this, so one scope object warns at most once.
void ConfigScope::LogUnreadable(const std::exception& error) const {
    engine::Log::Warning("[Configuration] Scope {0} from {1} could not be read and is ignored: {2}",
                         scopeName.value_or(""), SourceName(configSource), Orvane::Persistency::Json::UnreadableReason(error));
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
