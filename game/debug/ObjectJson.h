#pragma once

#include <string>

#include <google/protobuf/message.h>

// A message written as the general JSON library writes any object: every field under its
// property name (`opponent_id` -> "OpponentId"), in declared order, defaults included, an absent
// sub-message as null, enumerations as numbers, each oneof's case as a number after the fields;
// indented by two spaces. The debug panels log server replies this way.
std::string ToObjectJson(const google::protobuf::Message& message);
