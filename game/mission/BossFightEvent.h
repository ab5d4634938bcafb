#pragma once

#include "game/mission/MissionEventBase.h"

// The timeline event of a boss fight.
class BossFightEvent : public MissionEventKind<BossFightEvent> {};
