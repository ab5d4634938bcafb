#pragma once

#include <string>

// The main menu's player label.
class PlayerInfo {
public:
    // Stores the label's text; a label shows it when it exists.
    static void SetUser(std::string text) { user = std::move(text); }

    static inline std::string user;

    static void ResetForTests() { user.clear(); }
};
