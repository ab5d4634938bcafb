#pragma once

#include <cstdint>
#include <memory>

#include <google/protobuf/empty.pb.h>

// Helpers shared by the whole game.
class StaticUtils {
public:
    // The one empty message sent for every request without a body.
    static inline const std::shared_ptr<const google::protobuf::Empty> EmptyProto =
        std::make_shared<const google::protobuf::Empty>();

    // The current Unix time in whole seconds.
    static int64_t UTCNow();
    // The UTC time shifted by the player record's time-zone offset in minutes (none held: UTC).
    static int64_t GetPlayersLocalTime();
};
