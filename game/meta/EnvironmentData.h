#pragma once

#include <cstdint>
#include <string>

namespace Core::Environment {

// One endpoint of the game server: the connector's host and port, and the server stack named in
// the connection handshake.
struct EnvironmentData {
    std::string MetagameUrl;
    std::int32_t MetagamePort = 0;
    std::string MetagameStack;

    // Every preset listens on this port.
    static constexpr std::int32_t connectorPort = 3250;

    // The presets. Hosts are deployment values read from config/deploy.json
    // ("game_server_presets": "local_host", "dev_host", "stag_host", "prod_host").
    static EnvironmentData Local();
    static EnvironmentData Dev();
    static EnvironmentData Stag();
    static EnvironmentData Prod();

    // The preset in use is fixed, so the stored choice is never read back.
    static EnvironmentData ReadEnv(const EnvironmentData& fallback) { return fallback; }
    static void SaveEnv(const EnvironmentData&) {}

    friend bool operator==(const EnvironmentData&, const EnvironmentData&) = default;
};

}  // namespace Core::Environment

namespace Core {

// The build's fixed choices.
class Defines {
public:
    // A copy of the production preset, taken on first use.
    static Environment::EnvironmentData& CurrentEnvironmentData();
};

}  // namespace Core
