#pragma once

namespace Core {

// Keys of the engine's key-value preferences.
struct PreferenceKeys {
    static constexpr const char* QuelmoLogLevelKey = "quelmo_log_level";
    static constexpr const char* MetagamePort = "metagame_port";
    static constexpr const char* MetagameURL = "metagame_url";
    static constexpr const char* MetagameStack = "metagame_stack";
    // The stored A/B group.
    static constexpr const char* ABGroupOne = "ABGO";
    // The stored provider ids of account retrieval begin with this text.
    static constexpr const char* AccountProvider = "account_provider";
};

}  // namespace Core
