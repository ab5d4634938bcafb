#include "game/combat/SquadController.h"

float SquadController::TotalDamageDone = 0.0f;
