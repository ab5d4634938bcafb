#pragma once

#include <cstdint>
#include <string>

#include "engine/loop/Clock.h"
#include "game/mission/StaticUtils.h"
#include "protobuf/inbox.pb.h"

// The expiry countdown of a mail row and of the reward mail modal: at most one step per second,
// keyed by the second of the minute.
struct MailCountdown {
    enum class Result { None, Running, Expired };

    // One step; `lastUpdate` and `secondsRemaining` are the caller's state. A message without an
    // expiry time never expires and shows no countdown.
    static Result Step(const protos::ProtoInboxMessage& message, int32_t& lastUpdate, double& secondsRemaining) {
        if (message.expiry() <= 0) return Result::None;
        const int64_t nowMs = engine::Clock::UtcNowMilliseconds();
        const auto second = static_cast<int32_t>((nowMs / 1000) % 60);
        if (second == lastUpdate) return Result::None;
        lastUpdate = second;
        secondsRemaining = static_cast<double>(message.expiry()) - static_cast<double>(nowMs) / 1000.0;
        return secondsRemaining <= 0.0 ? Result::Expired : Result::Running;
    }

    static std::string Text(Result result, double secondsRemaining) {
        if (result == Result::Expired) return "EXPIRED";
        return "Expires in: " + StaticUtils::SecondsToTwoHighest(static_cast<int64_t>(secondsRemaining));
    }
};
