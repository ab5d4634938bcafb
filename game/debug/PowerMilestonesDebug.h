#pragma once

// A developer panel of the debug menu, group "Power Milestones": asks for the power-milestone
// progress, and for each milestone of the configured track reports its goal as the player's power
// and claims it by position.
class PowerMilestonesDebug {
public:
    // Registers the buttons with the debug menu, from the track configured at this moment.
    PowerMilestonesDebug();
};
