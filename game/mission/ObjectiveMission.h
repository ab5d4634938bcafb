#pragma once

#include "game/mission/GameMissionBase.h"

// A mission won by completing its objectives one after another.
class ObjectiveMission : public GameMissionBase {};
