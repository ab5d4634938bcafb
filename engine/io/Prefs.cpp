/*
 * Keeps typed key-value preferences in one process-wide map and stores them as a single JSON file.
 * Each accessor takes the state mutex and then calls LoadLocked, so the first use reads the file
 * and later ones work from memory. Setters and deletions change only the map; nothing reaches the
 * disk until Save, which copies the map to text under the lock and writes it after letting go.
 */
#include "engine/io/Prefs.h"

#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    // The variant remembers which type was stored, and std::less<> lets find take a string_view
    // without building a std::string.
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// File form: {"key": {"int": 1}, "other": {"string": "x"}, "f": {"float": 0.5}}, so a value keeps
// its type across a reload.
void LoadLocked(PrefsState& s) {
    // The caller must already hold s.mutex; it is not recursive, so locking it here would
    // deadlock.
    if (s.loaded) return;
    // Set before the read, so a missing or unreadable file is tried once and not again on every
    // access until Reload.
    s.loaded = true;
    s.values.clear();
    const std::string path = Folders::PrefsFile();
    std::optional<std::string> text = ReadFile(path);
    if (!text) return;
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("Preferences file {0} is unreadable; starting with empty preferences", path);
        return;
    }
    for (auto& [key, entry] : doc.items()) {
        // A malformed entry is passed over by itself; the remaining keys still load.
        if (!entry.is_object() || entry.size() != 1) continue;
        if (auto it = entry.find("int"); it != entry.end() && it->is_number_integer()) {
            if (const auto v = JsonIntegerChecked<int32_t>(*it)) s.values[key] = *v;
        } else if (auto f = entry.find("float"); f != entry.end() && f->is_number()) {
            s.values[key] = f->get<float>();
        } else if (auto t = entry.find("string"); t != entry.end() && t->is_string()) {
            s.values[key] = t->get<std::string>();
        }
    }
}

template <class T>
T GetValue(std::string_view key, T fallback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    // get_if gives null on a type mismatch: after SetInt("a", 1), GetFloat("a", 0.5f) returns 0.5.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void SetValue(std::string_view key, Value v) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    // The key string is built only for a new key; an existing one has its value replaced, along
    // with its type.
    if (it == s.values.end()) s.values.emplace(std::string(key), std::move(v));
    else it->second = std::move(v);
}

}  // namespace

bool Prefs::HasKey(std::string_view key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return s.values.find(key) != s.values.end();
}

int32_t Prefs::GetInt(std::string_view key, int32_t d) { return GetValue<int32_t>(key, d); }
void Prefs::SetInt(std::string_view key, int32_t v) { SetValue(key, v); }
float Prefs::GetFloat(std::string_view key, float d) { return GetValue<float>(key, d); }
void Prefs::SetFloat(std::string_view key, float v) { SetValue(key, v); }
std::string Prefs::GetString(std::string_view key, std::string_view d) {
    return GetValue<std::string>(key, std::string(d));
}
void Prefs::SetString(std::string_view key, std::string_view v) { SetValue(key, std::string(v)); }

void Prefs::DeleteKey(std::string_view key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

void Prefs::DeleteAll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = true;  // whatever the file holds is gone too once saved
    s.values.clear();
}

bool Prefs::Save() {
    // one save at a time, so a later snapshot is never overwritten by an earlier one
    static std::mutex saveMutex;
    // Taken before the state mutex and held through the write; no other function here takes both.
    std::lock_guard saving(saveMutex);
    auto& s = State();
    std::string text;
    std::string path;
    {
        // This scope ends before the file is written, so readers and setters don't wait for the
        // disk.
        std::lock_guard lock(s.mutex);
        LoadLocked(s);
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        for (const auto& [key, v] : s.values) {
            if (auto i = std::get_if<int32_t>(&v)) doc[key] = {{"int", *i}};
            else if (auto f = std::get_if<float>(&v)) doc[key] = {{"float", *f}};
            else doc[key] = {{"string", std::get<std::string>(v)}};
        }
        // The replace handler substitutes invalid UTF-8 in a key or text, where the default
        // handler would throw.
        text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        path = Folders::PrefsFile();
    }
    if (AtomicWrite(path, text)) return true;
    Log::Error("Saving preferences to {0} failed", path);
    return false;
}

void Prefs::Reload() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Changes not yet saved are lost here, since the next access refills the map from the file.
    s.loaded = false;
    s.values.clear();
}

}  // namespace engine
