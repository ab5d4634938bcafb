#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/mission/CampData.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/wallet.pb.h"

// Every campaign of the game: five story and six challenge campaigns, with the global tuning of
// attempt refreshes, patrols and rushes (designer asset).
class AllCampData {
public:
    enum class StoryCampaign : int32_t { Heros = 0, Villains = 1, Birds = 2, Tutorial = 3, Patrol = 4, Count = 5 };
    enum class ChallengeCampaign : int32_t {
        Challenge1 = 0, Challenge2 = 1, Challenge3 = 2, Challenge4 = 3, Challenge5 = 4, Challenge6 = 5, Count = 6,
    };

    // One campaign entry: the campaign and what kind it is.
    class CampaignStorageData {
    public:
        virtual ~CampaignStorageData() = default;

        virtual int32_t CampIndex() const = 0;
        virtual std::string CampTypeName() const = 0;
        virtual protos::ProtoCampaignType ProtoCampaignType() const = 0;
        int32_t CurrencyToPlayInt() const { return static_cast<int32_t>(CurrencyToPlay()); }
        virtual protos::ProtoCurrencyType CurrencyToPlay() const = 0;

        // The name hash of the kind and index ("StoryCampaign" followed by the digit 2, ...),
        // computed once.
        uint32_t GetHash32();

        std::shared_ptr<CampData> Campaign;

    private:
        std::optional<uint32_t> hash;
    };

    class StoryStorageData : public CampaignStorageData {
    public:
        int32_t CampIndex() const override { return static_cast<int32_t>(CampaignType); }
        std::string CampTypeName() const override { return "StoryCampaign"; }
        protos::ProtoCampaignType ProtoCampaignType() const override { return protos::Story; }
        protos::ProtoCurrencyType CurrencyToPlay() const override { return protos::ENERGY_CURRENCY; }

        StoryCampaign CampaignType = StoryCampaign::Heros;
    };

    class ChallengeStorageData : public CampaignStorageData {
    public:
        int32_t CampIndex() const override { return static_cast<int32_t>(CampaignType); }
        std::string CampTypeName() const override { return "ChallengeCampaign"; }
        protos::ProtoCampaignType ProtoCampaignType() const override { return protos::Challenge; }
        protos::ProtoCurrencyType CurrencyToPlay() const override { return Currency; }

        ChallengeCampaign CampaignType = ChallengeCampaign::Challenge1;
        protos::ProtoCurrencyType Currency = protos::CHALLENGE1_ENERGY;
    };

    // Indexes the designer lists by campaign type; of two entries of one type the later wins.
    void AwakeInit();
    // The first story, then challenge, entry whose hash matches; none when nothing matches.
    std::shared_ptr<CampaignStorageData> GetCampaignFromHash(uint32_t hash) const;

    std::array<std::shared_ptr<StoryStorageData>, 5> StoryCampaigns;
    std::array<std::shared_ptr<ChallengeStorageData>, 6> ChallengeCampaigns;
    std::vector<std::shared_ptr<StoryStorageData>> StoryCampaignData;
    std::vector<std::shared_ptr<ChallengeStorageData>> ChallengeCampaignData;
    // Export form of every campaign; the game does not read it.
    std::vector<std::vector<std::shared_ptr<CampaignStorageData>>> jsonAllCampaigns;
    std::vector<int32_t> AttemptRefreshCost;
    int32_t RushAttemptsPerDay = 0;
    int32_t QuickEarningCost = 0;
    int32_t RushMaxRefreshes = 0;
    int32_t IdleRewardDuration = 0;
    int32_t IdleRewardMaxDuration = 0;
    int32_t QuickEarnRewardTimeAmount = 18000;
    int32_t PatrolMaxRefreshes = 0;
};
