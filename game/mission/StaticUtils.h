#pragma once

#include <memory>

#include <google/protobuf/empty.pb.h>

// Helpers shared by the whole game.
class StaticUtils {
public:
    // The one empty message sent for every request without a body.
    static inline const std::shared_ptr<const google::protobuf::Empty> EmptyProto =
        std::make_shared<const google::protobuf::Empty>();
};
