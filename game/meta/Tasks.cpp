#include "game/meta/Tasks.h"

std::vector<Tasks::Update> Tasks::updates;

void Tasks::UpdateTask(protos::ProtoSpecificTask kind, int64_t delta) { updates.push_back({kind, delta}); }
