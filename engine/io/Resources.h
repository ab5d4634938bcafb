#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Built-in resources by name, from the data folder (content/). A name may hold sub-folders
// ("Configs/Energy") and leaves out the extension: the first of name, name.json, name.txt and
// name.bytes that exists is taken. The engine runs as the Android build, so the variant
// name + "_Android" is tried before the plain name.
class Resources {
public:
    static constexpr std::string_view PlatformSuffix = "_Android";

    // The text of the resource, platform variant first; none when neither exists.
    static std::optional<std::string> Load(std::string_view name);
    // Exactly this name, no platform variant.
    static std::optional<std::string> LoadExact(std::string_view name);
    // The file a name resolves to (platform variant first), or none.
    static std::optional<std::string> PathOf(std::string_view name);
};

}  // namespace engine
