#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Orvane::Platform {

// The deployment values a build runs with (app tokens, SDK keys, hosts), read from one JSON object
// such as config/deploy.json: {"adjust.app_token": "...", "platform_services": {...}, ...}. A key
// names a top-level member; when none has that name, "section.name" reaches into a section
// object. Values never live in code.
class DeploymentConfig {
public:
    // Where `Current` reads from unless a test override is set: the path in the environment
    // variable ORVANE_DEPLOY_CONFIG, else "config/deploy.json" under the install root.
    static constexpr const char* PathVariable = "ORVANE_DEPLOY_CONFIG";
    static constexpr const char* DefaultPath = "config/deploy.json";

    DeploymentConfig();
    DeploymentConfig(const DeploymentConfig& other);
    DeploymentConfig(DeploymentConfig&& other) noexcept;
    DeploymentConfig& operator=(const DeploymentConfig& other);
    DeploymentConfig& operator=(DeploymentConfig&& other) noexcept;
    ~DeploymentConfig();

    // The file's object; none when it is missing, is not JSON or is not a JSON object.
    static std::optional<DeploymentConfig> Load(const std::string& path);
    // The same, saying why there is none: "cannot read <path>: No such file or directory",
    // "<path> is not a JSON object".
    static std::optional<DeploymentConfig> Load(const std::string& path, std::string& error);
    // The file `Current` reads when no test override is set.
    static std::string DefaultFile();
    // The same from text.
    static std::optional<DeploymentConfig> Parse(const std::string& text);

    // A value of that key and type; none when the key is absent or holds another type.
    std::optional<std::string> String(const std::string& key) const;
    std::optional<std::int64_t> Int(const std::string& key) const;
    std::optional<bool> Bool(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }

    // Sets one value (tests and tools build configurations this way).
    void Set(const std::string& key, nlohmann::json value);

    // The process-wide configuration: the test override when set, else the file above, loaded
    // once; an unreadable file gives an empty configuration (and every lookup none). A shared
    // snapshot: a later test override replaces the current one, never the one a caller holds.
    static std::shared_ptr<const DeploymentConfig> Current();
    // Loads the default file now and makes it the process-wide configuration, so a program can
    // stop at start-up on a missing file instead of running without its values; false with the
    // reason of `Load` (and nothing changed) when it cannot.
    static bool LoadCurrent(std::string& error);
    static void SetForTests(DeploymentConfig config);
    static void ResetForTests();

private:
    const nlohmann::json* Find(const std::string& key) const;

    // Held by pointer so that this header needs only nlohmann's declarations; a moved-from
    // configuration holds none and reads as empty.
    std::unique_ptr<nlohmann::json> values;
};

}  // namespace Orvane::Platform
