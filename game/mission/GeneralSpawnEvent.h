#pragma once

#include "game/mission/MissionEventBase.h"

// A timeline event that spawns enemies of one type; a bomb pickup clears every active one.
class GeneralSpawnEvent : public MissionEventKind<GeneralSpawnEvent> {};
