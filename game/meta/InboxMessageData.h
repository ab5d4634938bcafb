#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/RewardData.h"
#include "protobuf/inbox.pb.h"

// One rule the server checks before it sends a message of a template.
struct MessageSendCriteria {
    protos::ProtoMessageSendCriteria CriteriaType = protos::MscPlayerLevel;
    int32_t Level = 0;
    int32_t CampaignType = 0;
    int32_t Campaign = 0;
    int32_t Mission = 0;
};

// A local inbox template (designer data), matched to server messages by `MessageKey`. The client
// hands header, body, picture and rewards to the screens; the sending rules are for the server.
struct InboxMessageData {
    std::string MessageKey;
    std::string Header;
    std::string Body;
    engine::SpritePtr KeyArt;
    std::vector<std::shared_ptr<RewardData>> Rewards;

    int64_t StartTime = 0;    // Unix seconds
    int64_t ExpiryTime = 0;   // 0: no end
    int64_t Duration = 0;     // seconds
    int32_t MaxNumMessages = 1;  // per player; 0: unlimited
    std::vector<MessageSendCriteria> AllSendCriteria;
};
