#pragma once

#include <cstdint>
#include <vector>

#include "protobuf/tasks.pb.h"

// Task and achievement progress. Every countable game action is reported through UpdateTask.
class Tasks {
public:
    struct Update {
        protos::ProtoSpecificTask kind;
        int64_t delta;
    };

    // Counts `delta` steps of the task kind.
    static void UpdateTask(protos::ProtoSpecificTask kind, int64_t delta);

    // The updates reported so far, in order.
    static const std::vector<Update>& Updates() { return updates; }
    static void ResetForTests() { updates.clear(); }

private:
    static std::vector<Update> updates;
};
