#include "game/ui/MenuManager.h"

int32_t MenuManager::refreshCount = 0;

void MenuManager::RefreshRedBadges(bool /*force*/) { ++refreshCount; }
