#pragma once

// The local squad of the running mission.
class SquadController {
public:
    // Damage the local squad has done in the running mission.
    static float TotalDamageDone;
};
