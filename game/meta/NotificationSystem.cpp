#include "game/meta/NotificationSystem.h"

std::optional<NotificationSystem::CachedNotification> NotificationSystem::EnergyNotification;
