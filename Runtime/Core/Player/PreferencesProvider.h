#pragma once

#include <string>

namespace Orvane::Platform {

class IPreferencesProvider {
public:
    virtual ~IPreferencesProvider() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // Empty when the key is absent.
    virtual std::string GetString(const std::string& key) const = 0;
};

// The engine's key-value preferences.
class PreferencesProvider : public IPreferencesProvider {
public:
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
};

}  // namespace Orvane::Platform
