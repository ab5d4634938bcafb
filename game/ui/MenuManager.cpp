#include "game/ui/MenuManager.h"

int32_t MenuManager::refreshCount = 0;

void MenuManager::RefreshRedBadges(bool /*force*/) { ++refreshCount; }

void MenuManager::InitializePlayerXP(int32_t goalAmount) {
    xpBarCalls.push_back("InitializePlayerXP(" + std::to_string(goalAmount) + ")");
}

void MenuManager::UpdatePlayerXP(bool bIsMaxed) {
    xpBarCalls.push_back(std::string("UpdatePlayerXP(") + (bIsMaxed ? "True" : "False") + ")");
}
