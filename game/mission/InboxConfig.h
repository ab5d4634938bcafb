#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/mission/InboxMessageData.h"

// The inbox template catalogue (designer data).
struct InboxConfig {
    std::string Path;
    std::vector<std::shared_ptr<InboxMessageData>> Data;
    int32_t DataCount = 0;
};
