#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/AllCampData.h"
#include "game/mission/RewardData.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/inbox.pb.h"

// One rule the server checks before it sends a message of a template.
struct MessageSendCriteria {
    protos::ProtoMessageSendCriteria CriteriaType = protos::MscPlayerLevel;
    int32_t Level = 0;
    protos::ProtoCampaignType CampaignType = protos::Story;
    AllCampData::StoryCampaign StoryCampaign = AllCampData::StoryCampaign::Heros;
    AllCampData::ChallengeCampaign ChallengeCampaign = AllCampData::ChallengeCampaign::Challenge1;
    int32_t Campaign = 0;  // export form of the campaign of its kind
    int32_t Mission = 0;
};

// A local inbox template (designer data), matched to server messages by `MessageKey`. The client
// hands header, body, picture and rewards to the screens; the sending rules are for the server.
// Messages driven by events carry no rewards and no times.
struct InboxMessageData {
    // Fills the export fields: the reward ids in order, and the campaign of every mission
    // completion rule from the campaign of its kind.
    void PrepareExport() {
        RewardIds.clear();
        for (const auto& reward : Rewards) RewardIds.push_back(reward ? reward->Id : std::string());
        for (auto& criteria : AllSendCriteria) {
            if (criteria.CriteriaType != protos::MscMissionCompletion) continue;
            if (criteria.CampaignType == protos::Challenge) criteria.Campaign = static_cast<int32_t>(criteria.ChallengeCampaign);
            else if (criteria.CampaignType == protos::Story) criteria.Campaign = static_cast<int32_t>(criteria.StoryCampaign);
        }
    }

    std::string MessageKey;
    std::string Header;
    std::string Body;
    engine::SpritePtr KeyArt;
    std::vector<std::shared_ptr<RewardData>> Rewards;
    std::vector<std::string> RewardIds;  // export form

    int64_t StartTime = 0;       // Unix seconds
    int64_t ExpiryTime = 0;      // 0: runs forever
    int64_t Duration = 0;        // seconds
    int32_t MaxNumMessages = 1;  // per player; 0: unlimited
    std::vector<MessageSendCriteria> AllSendCriteria;
};
