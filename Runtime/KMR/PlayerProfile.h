#pragma once

#include <string>

#include "engine/events/Event.h"

namespace KMR {

// The library's legacy player id, kept in the key-value preferences.
class PlayerProfile {
public:
    // One preference-backed text with a cache.
    class PlayerInfo {
    public:
        explicit PlayerInfo(std::string key) : Key(std::move(key)) {}

        // The cached value, read from the preferences when the cache is empty.
        const std::string& Info();
        // Ignores the empty text and the cached value; otherwise caches, writes, saves the
        // preferences at once and raises Changed.
        void SetInfo(const std::string& value);
        bool InfoAsBool() { return Info() == "True"; }
        void SetInfoAsBool(bool value) { SetInfo(value ? "True" : "False"); }

        const std::string Key;
        engine::Event<> Changed;

    private:
        std::string currentInfo;
    };

    static std::string PlayerId() { return playerId().Info(); }
    static void SetPlayerId(const std::string& value) { playerId().SetInfo(value); }
    static engine::Event<>& PlayerIdChanged();

    // Forgets the cached id (the preferences stay as they are).
    static void ResetForTests();

private:
    static PlayerInfo& playerId();
};

}  // namespace KMR
