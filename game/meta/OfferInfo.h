#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/mission/RewardData.h"
#include "protobuf/offer.pb.h"
#include "protobuf/wallet.pb.h"

// The store's colour palettes; indexes into the offer configuration's colours.
enum class ColorPalette : int32_t { Red = 0, Yellow = 1, Purple = 2, Orange = 3 };

// The local presentation and default record of one offer (designer data, one per offer id). The
// server's record governs schedule, price, criteria and rewards; the client takes the colours and
// the built-in picture from here.
class OfferInfo {
public:
    struct UnlockCriteria {
        protos::ProtoOfferUnlockType Type = protos::PlayerLevelReached;
        int64_t Value = 0;
    };

    int64_t OfferId = 0;
    std::string OfferSKU;
    std::string OfferName;
    std::string Description;
    ::ColorPalette Color = ::ColorPalette::Red;
    protos::ProtoOfferStartTimeType OfferStartTime = protos::SpecificStartTime;
    protos::ProtoOfferDurationType OfferDuration = protos::ResetsDaily;
    int32_t StartMonth = 1;
    int32_t StartDay = 1;
    int32_t StartYear = 2024;
    int32_t StartHour = 0;
    int32_t EndMonth = 1;
    int32_t EndDay = 1;
    int32_t EndYear = 2024;
    int32_t EndHour = 0;
    int32_t EndDaysCount = 0;
    int32_t PurchasesAvailable = 0;
    protos::ProtoOfferImageType ImageType = protos::Internal;
    std::string OfferImageURL;
    engine::TexturePtr OfferTexture;  // the built-in picture
    engine::SpritePtr IconSprite;
    bool RealMoney = true;
    protos::ProtoCurrencyType CostCurrencyType{};
    int64_t Cost = 0;
    protos::ProtoOfferLocation UnlockLocation = protos::MainMenu;
    std::vector<UnlockCriteria> AllUnlockCriteria;
    std::vector<std::shared_ptr<RewardData>> Rewards;

    // Checks the record before it is exported for the server. An external-picture record drops
    // its built-in picture. False with `error` set when the record cannot go out.
    bool ExportPreCheckOffer(std::string& error);
};
