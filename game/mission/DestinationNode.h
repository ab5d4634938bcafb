#pragma once

#include "engine/core/Object.h"

// A destination marker placed in a map; objectives send the squad to it. The map sets every
// node of its list up when the map is made.
class DestinationNode : public engine::Cloneable<DestinationNode> {
public:
    virtual void Init() {}
};
