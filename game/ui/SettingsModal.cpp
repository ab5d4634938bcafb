#include "game/ui/SettingsModal.h"

#include <algorithm>
#include <cctype>

std::string SettingsModal::RecoveryConfirmationMessage(const std::string& providerName, const PlayerLoginData& found) {
    const bool blank = !found.Id || std::all_of(found.Id->begin(), found.Id->end(),
                                                [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return "Would you like to recover your " + providerName + " account?";
    return "Would you like to recover your account with id " + *found.Id + "?";
}
