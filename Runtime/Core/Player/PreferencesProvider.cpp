/*
 * Forwards both lookups straight to the engine's preferences, behind an interface that lets
 * callers supply another source.
 */
#include "Runtime/Core/Player/PreferencesProvider.h"

#include "engine/io/Prefs.h"

namespace Orvane::Platform {

bool PreferencesProvider::HasKey(const std::string& key) const { return engine::Prefs::HasKey(key); }

std::string PreferencesProvider::GetString(const std::string& key) const { return engine::Prefs::GetString(key); }

}  // namespace Orvane::Platform
