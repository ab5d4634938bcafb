#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/web/WebRequest.h"
#include "game/meta/OfferCalendar.h"
#include "game/meta/OfferInfo.h"
#include "protobuf/offer.pb.h"

// The client's view of the player's special offers: sorted by where they may appear, linked to
// their local presentation records, with their pictures, their availability (purchase limit,
// unlock criteria, schedule on the player's local clock) and the first-received report to the
// server. Pops the special-offer modal and its main-menu button when a screen asks for one.
// One per main-menu scene; main thread only.
class OfferManager : public engine::Cloneable<OfferManager> {
public:
    // The client's state of one server offer.
    struct OfferManagerLocalData {
        // The server's record, shared with the start-up reply; its received time is written here.
        std::shared_ptr<protos::ProtoOffer> OfferProto;
        bool ShownThisSession = false;
        engine::TexturePtr offerTexture;
        // The picture download of an external picture; none when no download was started.
        std::shared_ptr<engine::WebRequest> request;
        ::ColorPalette ColorPalette = ::ColorPalette::Red;
        // The end of availability on the player's local clock; MinDate until computed.
        int64_t LocalEndDate = OfferCalendar::MinDate;
        std::shared_ptr<::OfferInfo> OfferInfo;

        // The picture made from a finished download.
        engine::TexturePtr downloadedTexture;
        // Set while this offer's unlock criteria are being evaluated, so that criteria that lead
        // back to the offer itself end instead of recursing.
        bool checkingCriteria = false;
        bool criteriaCycleLogged = false;
        bool invalidScheduleLogged = false;
    };
    using OfferPtr = std::shared_ptr<OfferManagerLocalData>;

    // Answer of GetOfferSecondsRemaining for an offer that has not started or has ended.
    static constexpr double NotAvailableSeconds = -99.0;
    static constexpr const char* FirstLossKey = "OfferFirstLoss";
    // A picture download that takes longer than this fails, so the offer is not held back for ever.
    static constexpr int32_t PictureTimeoutSeconds = 30;

    OfferManager() = default;
    OfferManager(const OfferManager& other);
    OfferManager& operator=(const OfferManager&) = delete;

    // Rebuilds everything from the start-up reply's offers; nothing for an absent list.
    void SetupOffers(std::shared_ptr<protos::ProtosOffers> offers);

    // Pops the first eligible offer of the location not shown since the last set-up; true when
    // one was popped.
    bool CheckForOfferToShow(protos::ProtoOfferLocation location);
    void PopOffer(const OfferPtr& offer, bool debugOverride);

    std::vector<OfferPtr> GetStoreOffers();
    // The OnTrigger offers, then the MainMenu offers.
    std::vector<OfferPtr> GetMenuOffers();
    // The available offers of the location.
    std::vector<OfferPtr> GetOffersFromLocation(protos::ProtoOfferLocation location);
    std::vector<std::shared_ptr<::OfferInfo>> GetAllOffers();

    bool IsOfferPurchasable(OfferManagerLocalData& offer);
    // Seconds left as of now, or NotAvailableSeconds when the offer has not started or has ended.
    double GetOfferSecondsRemaining(OfferManagerLocalData& offer);
    bool CheckUnlockCriteria(OfferManagerLocalData& offer);
    // Marks the offer received and reports it, once.
    void SetOfferValid(OfferManagerLocalData& offer);

    bool IsReady(const OfferManagerLocalData& offer) const;
    engine::TexturePtr GetTexture(OfferManagerLocalData& offer) const;
    // True when the offer's picture is in place (it may be none when its download failed).
    bool OfferTextureHelper(OfferManagerLocalData& offer) const;

    // The offer of that id; null when the player has none.
    OfferPtr Find(int64_t offerId) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr std::size_t LocationCount = 3;

    bool IsAvailable(OfferManagerLocalData& offer);
    void StartPictureDownload(OfferManagerLocalData& offer);
    void DisposeDownloads();
    // Logs once per offer that its schedule cannot be read; the offer then stays unavailable.
    static void LogInvalidSchedule(OfferManagerLocalData& offer, const char* what);

    std::array<std::shared_ptr<std::vector<OfferPtr>>, LocationCount> loadedOffers{};
    std::unordered_map<int64_t, OfferPtr> offerDict;
};
