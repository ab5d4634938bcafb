#pragma once

#include <string>

#include "Core/Runtime/PlayerLoginData.h"

// The settings modal: audio and haptics switches, and the links of the account to social sign-in
// providers.
class SettingsModal {
public:
    // The question of the "Account Recovery" confirmation after a provider turned out to be
    // linked to another account: by provider name, or by the found account's id when it has one
    // that is not blank.
    static std::string RecoveryConfirmationMessage(const std::string& providerName, const PlayerLoginData& found);
};
