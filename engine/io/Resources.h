#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Object;

// An asynchronous load of a scene object template. It is done at the main-thread queue's next
// drain, so code waiting for it resumes on a later frame.
class ResourceRequest {
public:
    bool isDone() const;
    // The template once done; null while loading and when no template has that name.
    Object* asset() const;

private:
    friend class Resources;
    struct State;
    std::shared_ptr<State> state;
};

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

    // Scene object templates (the designer's prefabs) by name, registered by the scene builders
    // and tests. A destroyed template counts as absent; registering a name again replaces it.
    static void RegisterObject(std::string name, Object* templateObject);
    static Object* LoadObject(std::string_view name);
    static ResourceRequest LoadObjectAsync(std::string name);
    static void ResetForTests();
};

}  // namespace engine
