#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The engine's key-value preferences: integers, floats and texts by key, kept in memory and
// written to the preferences file (Folders::PrefsFile) by Save. Read from that file on first use.
// A key holds one value; reading it as another type gives the default. Thread-safe.
class Prefs {
public:
    static bool HasKey(std::string_view key);

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);

    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to the preferences file; false when the write failed.
    static bool Save();

    // Forgets the values in memory; the next use reads the file again (a test's "restart").
    static void Reload();
    static void ResetForTests() { Reload(); }
};

}  // namespace engine
