#pragma once

#include <cstdint>

#include "protobuf/tasks.pb.h"

class TaskViewBase;

// The order of task rows: open before claimed, complete before running, further along first,
// then by a fixed rank of the task's kind.
class TaskOrderComparer {
public:
    // Negative when x goes first; a missing row goes last.
    static int Compare(const TaskViewBase* x, const TaskViewBase* y);
    static int32_t TaskTypeOrder(protos::ProtoSpecificTask task);
    bool operator()(const TaskViewBase* x, const TaskViewBase* y) const { return Compare(x, y) < 0; }
};
