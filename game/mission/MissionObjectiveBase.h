#pragma once

// The base of every objective of the objective mission kinds (designer asset).
class MissionObjectiveBase {
public:
    virtual ~MissionObjectiveBase() = default;
};
