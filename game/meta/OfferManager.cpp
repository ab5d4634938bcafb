/*
 * Holds the offers received from the server, decides which of them the player can get now, and
 * hands them to the store, the menu and the offer modal. SetupOffers builds one local record per
 * offer, files it by id and by location, and starts the download of web pictures. Availability is
 * worked out again on each query from the picture, the purchase count, the unlock criteria and the
 * schedule. These queries also write: they can stamp an offer's received time, tell the server
 * about it and keep the computed end date. Schedules are compared on the player's local clock,
 * using the time zone offset in the server's player data.
 */
#include "game/meta/OfferManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/web/DownloadHandler.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/OfferConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/MenuOfferHandler.h"
#include "protobuf/common.pb.h"

namespace {

// Without player data the offset is 0, so schedules then run on UTC.
int64_t PlayerOffsetMinutes() {
    return SessionData::ServerPlayerData ? SessionData::ServerPlayerData->timezone_offset() : 0;
}

// Now on the player's local clock, in milliseconds of a zero-offset date.
int64_t LocalNowMilliseconds() { return engine::Clock::UtcNowMilliseconds() + PlayerOffsetMinutes() * 60000; }

// Rounds down for negative values too: -1500 ms gives -2, where plain division would give -1.
int64_t FloorSeconds(int64_t milliseconds) {
    int64_t s = milliseconds / 1000;
    if (milliseconds % 1000 < 0) --s;
    return s;
}

double SecondsUntil(int64_t date, int64_t nowMs) { return static_cast<double>(date * 1000 - nowMs) / 1000.0; }

// Only pictures on the web are fetched: the address comes from the server and must not reach
// local files or the application package.
bool IsWebAddress(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

// The location is used as an index into loadedOffers, and the server may send a value outside it.
bool IsListedLocation(int32_t location) { return location >= 0 && location < 3; }

}  // namespace

// Copies the base part only. If the offer records were shared, DisposeDownloads in one manager
// would stop the downloads of the other; a copy gets its offers from its own SetupOffers call.
OfferManager::OfferManager(const OfferManager& other) : engine::Cloneable<OfferManager>(other) {}

void OfferManager::Awake() { App::Menu.OfferManager = this; }

void OfferManager::OnDestroy() {
    DisposeDownloads();
    // Another manager may have registered itself in its Awake since, and its entry must stay.
    if (App::Menu.OfferManager.Get() == this) App::Menu.OfferManager.Reset();
}

// Replaces the whole set of offers; null leaves the current one in place. Running downloads are
// stopped first, because the requests are reached through the records that are cleared next.
void OfferManager::SetupOffers(std::shared_ptr<protos::ProtosOffers> offers) {
    if (!offers) return;
    DisposeDownloads();
    offerDict.clear();
    for (auto& list : loadedOffers)
        if (list) list->clear();

    for (int i = 0; i < offers->offers_size(); ++i) {
        auto local = std::make_shared<OfferManagerLocalData>();
        // This shared_ptr points at one offer but shares ownership of the whole message, so the
        // message lives as long as any record does. Changes made through it, such as the received
        // time, are written into that message.
        local->OfferProto = std::shared_ptr<protos::ProtoOffer>(offers, offers->mutable_offers(i));
        const protos::ProtoOffer& proto = *local->OfferProto;

        const int32_t location = proto.unlock_location();
        // An offer with another location goes into no list but is still filed by id, so the
        // criteria of other offers can refer to it.
        if (IsListedLocation(location)) {
            auto& list = loadedOffers[static_cast<std::size_t>(location)];
            if (!list) list = std::make_shared<std::vector<OfferPtr>>();
            list->push_back(local);
        }

        if (App::OfferConfig) {
            const auto& all = App::OfferConfig->AllOffers;
            auto it = std::find_if(all.begin(), all.end(),
                                   [&](const auto& info) { return info && info->OfferId == proto.offer_id(); });
            if (it != all.end()) {
                local->OfferInfo = *it;
                local->ColorPalette = (*it)->Color;
            }
        }

        // Has to follow the lookup above, since a built-in picture is taken from the OfferInfo
        // found there.
        if (proto.image_type() == protos::External)
            StartPictureDownload(*local);
        else
            OfferTextureHelper(*local);

        // On a duplicate id the first record keeps the dictionary entry, while the later one stays
        // in its location list.
        if (!offerDict.emplace(proto.offer_id(), local).second) engine::Log::Error("Wrong");
    }
}

void OfferManager::StartPictureDownload(OfferManagerLocalData& offer) {
    const int64_t id = offer.OfferProto->offer_id();
    const std::string& url = offer.OfferProto->image_url();
    if (!IsWebAddress(url)) {
        // No download is started, so the offer counts as ready and goes without its picture.
        engine::Log::Error("Offer {0} has no web address for its picture", id);
        return;
    }
    offer.request = engine::WebRequest::GetTexture(url);
    offer.request->timeout = PictureTimeoutSeconds;
    // The callback captures the id alone, so it does not depend on the manager or the offer record
    // still being there when the download ends.
    offer.request->SendWebRequest([id](engine::WebRequest& done) {
        if (done.result() != engine::WebRequestResult::Success)
            engine::Log::Error("Offer {0} picture could not be downloaded: {1}", id, done.error());
    });
}

// Goes through both containers because neither holds every offer: the lists lack offers with an
// unlisted location, and the dictionary lacks the later records of a duplicate id.
void OfferManager::DisposeDownloads() {
    for (auto& [id, offer] : offerDict)
        if (offer->request && !offer->request->isDone()) offer->request->Dispose();
    for (auto& list : loadedOffers) {
        if (!list) continue;
        for (auto& offer : *list)
            if (offer->request && !offer->request->isDone()) offer->request->Dispose();
    }
}

bool OfferManager::IsReady(const OfferManagerLocalData& offer) const {
    if (offer.OfferProto->image_type() != protos::External) return true;
    return !offer.request || offer.request->isDone();
}

// A downloaded picture becomes a texture on the first call after success and is kept in the
// record. Null means that the picture is still loading, its download did not succeed, or there is
// none.
engine::TexturePtr OfferManager::GetTexture(OfferManagerLocalData& offer) const {
    if (offer.OfferProto->image_type() != protos::External)
        return offer.OfferInfo ? offer.OfferInfo->OfferTexture : nullptr;
    if (!IsReady(offer) || !offer.request) return nullptr;
    if (!offer.downloadedTexture && offer.request->result() == engine::WebRequestResult::Success) {
        const auto* handler = dynamic_cast<const engine::DownloadHandlerTexture*>(offer.request->downloadHandler.get());
        if (handler)
            offer.downloadedTexture = std::make_shared<engine::Texture>(
                "Offer " + std::to_string(offer.OfferProto->offer_id()), handler->width(), handler->height());
    }
    return offer.downloadedTexture;
}

// True means that there is nothing left to wait for, not that a texture exists: an offer whose
// download failed passes with a null texture.
bool OfferManager::OfferTextureHelper(OfferManagerLocalData& offer) const {
    if (offer.offerTexture) return true;
    if (!IsReady(offer)) return false;
    offer.offerTexture = GetTexture(offer);
    return true;
}

// The picture is tested first because IsOfferPurchasable can stamp the received time, and an offer
// still waiting for its picture should not start running.
bool OfferManager::IsAvailable(OfferManagerLocalData& offer) { return OfferTextureHelper(offer) && IsOfferPurchasable(offer); }

bool OfferManager::IsOfferPurchasable(OfferManagerLocalData& offer) {
    const protos::ProtoOffer& proto = *offer.OfferProto;
    // A limit of 0 means unlimited purchases. With a limit of 1, the offer is refused once the
    // count reaches 1.
    if (proto.purchases_available() > 0 && proto.purchase_count() >= proto.purchases_available()) return false;
    if (!CheckUnlockCriteria(offer)) return false;
    if (GetOfferSecondsRemaining(offer) < 0) return false;
    SetOfferValid(offer);
    return true;
}

// A received time of 0 means not received yet. The time is set locally before the call goes out,
// so later queries return early and the server is told once per record.
void OfferManager::SetOfferValid(OfferManagerLocalData& offer) {
    protos::ProtoOffer& proto = *offer.OfferProto;
    if (proto.received_time_unix() != 0) return;
    proto.set_received_time_unix(engine::Clock::UtcNowSeconds());
    protos::ProtoGeneric request;
    request.set_int64_val(proto.offer_id());
    ServerWrapper::ServerCall<protos::ProtoGeneric>("offers", "setOfferReceivedTime", request);
}

// Availability is queried again and again, so the flag limits the log to one line per offer. It is
// shared by all the reasons, so the first one found is the one logged.
void OfferManager::LogInvalidSchedule(OfferManagerLocalData& offer, const char* what) {
    if (offer.invalidScheduleLogged) return;
    offer.invalidScheduleLogged = true;
    engine::Log::Error("Offer {0} has an invalid {1}; it stays unavailable", offer.OfferProto->offer_id(),
                       std::string(what));
}

// Finds the start, then derives the end from it or from today, and returns the seconds from now to
// that end. NotAvailableSeconds is returned when the offer has not started, is over or has an
// invalid schedule.
double OfferManager::GetOfferSecondsRemaining(OfferManagerLocalData& offer) {
    const int64_t nowMs = LocalNowMilliseconds();
    const protos::ProtoOffer& proto = *offer.OfferProto;

    // Once the offer is received, the end computed earlier is final: daily and weekly offers do
    // not roll on to the next period, and the offer is over when that end passes.
    if (proto.received_time_unix() > 0 && offer.LocalEndDate != OfferCalendar::MinDate) {
        if (offer.LocalEndDate * 1000 <= nowMs) return NotAvailableSeconds;
        return SecondsUntil(offer.LocalEndDate, nowMs);
    }

    int64_t start = 0;
    switch (proto.start_time_type()) {
        case protos::SpecificStartTime: {
            const auto at = OfferCalendar::At(proto.start_year(), proto.start_month(), proto.start_day(),
                                              proto.start_hour());
            if (!at) {
                LogInvalidSchedule(offer, "start date");
                return NotAvailableSeconds;
            }
            if (*at * 1000 > nowMs) return NotAvailableSeconds;
            start = *at;
            break;
        }
        // Eligibility only adds a condition; once it is met, the offer starts when it is received,
        // as with Immediately.
        case protos::UponEligibility:
            if (!CheckUnlockCriteria(offer)) return NotAvailableSeconds;
            [[fallthrough]];
        case protos::Immediately: {
            // Must come before the conversion below, which would otherwise read a received time of
            // 0 as 1970.
            SetOfferValid(offer);
            const auto at = OfferCalendar::FromUnix(proto.received_time_unix(), PlayerOffsetMinutes());
            if (!at) {
                LogInvalidSchedule(offer, "received time");
                return NotAvailableSeconds;
            }
            start = *at;
            break;
        }
        default:
            LogInvalidSchedule(offer, "start time type");
            return NotAvailableSeconds;
    }

    const int64_t today = OfferCalendar::StartOfDay(FloorSeconds(nowMs));
    int64_t end = 0;
    switch (proto.duration_type()) {
        case protos::ResetsDaily:
            end = today + OfferCalendar::SecondsPerDay;
            break;
        case protos::ResetsWeekly: {
            // The week ends at 00:00 on Sunday. Wednesday is 3 and gives 4 days; Sunday gives 0,
            // which is raised to 7 so that the offer does not end at the start of today.
            int64_t days = (7 - OfferCalendar::DayOfWeek(today)) % 7;
            if (days == 0) days = 7;
            end = today + days * OfferCalendar::SecondsPerDay;
            break;
        }
        case protos::ResetsMonthly: {
            // Counted from the start, not from today: an offer that started on 31 January ends at
            // 00:00 on 1 February.
            const auto next = OfferCalendar::StartOfNextMonth(start);
            if (!next) {
                LogInvalidSchedule(offer, "end date");
                return NotAvailableSeconds;
            }
            end = *next;
            break;
        }
        case protos::SpecificEndTime: {
            const auto at = OfferCalendar::At(proto.end_year(), proto.end_month(), proto.end_day(), proto.end_hour());
            if (!at) {
                LogInvalidSchedule(offer, "end date");
                return NotAvailableSeconds;
            }
            if (*at * 1000 <= nowMs) return NotAvailableSeconds;
            end = *at;
            break;
        }
        case protos::NumberOfDays:
            // Keeps the hour of the start: 3 days from 1 January 05:00 end on 4 January 05:00. The
            // clamp also keeps the multiplication by 1000 below from overflowing on a huge day
            // count.
            end = OfferCalendar::AddDaysClamped(start, proto.end_days_count());
            if (end * 1000 <= nowMs) return NotAvailableSeconds;
            break;
        case protos::Unlimited:
            end = OfferCalendar::MaxDate;
            break;
        default:
            LogInvalidSchedule(offer, "duration type");
            return NotAvailableSeconds;
    }

    offer.LocalEndDate = end;
    return SecondsUntil(end, nowMs);
}

// All criteria must hold, and an empty list passes. A DidNotPurchase criterion can lead through
// GetOfferSecondsRemaining into the check of another offer and from there back to this one; the
// flag detects that and ends the recursion with false.
bool OfferManager::CheckUnlockCriteria(OfferManagerLocalData& offer) {
    if (offer.checkingCriteria) {
        if (offer.criteriaCycleLogged) return false;
        offer.criteriaCycleLogged = true;
        engine::Log::Error("Offer {0} has unlock criteria that lead back to itself", offer.OfferProto->offer_id());
        return false;
    }
    offer.checkingCriteria = true;
    // Clears the flag on every way out, including the early returns below. If it stayed set, the
    // next check of this offer would be taken for a cycle.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{offer.checkingCriteria};

    const protos::ProtoOffer& proto = *offer.OfferProto;
    for (const auto& criterion : proto.all_unlock_criteria()) {
        switch (criterion.type()) {
            case protos::PlayerLevelReached: {
                const int64_t level = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0;
                if (level < criterion.value()) return false;
                break;
            }
            case protos::Loss:
                // The stored loss counts only until the offer is received; after that the
                // criterion holds regardless of the preference.
                if (proto.received_time_unix() == 0 && engine::Prefs::GetInt(FirstLossKey, 0) < 1) return false;
                engine::Prefs::SetInt(FirstLossKey, 2);
                break;
            case protos::Victory:
                return false;
            case protos::Purchase: {
                const auto other = Find(criterion.value());
                // An id that is not among the current offers counts as not purchased.
                if (!other || other->OfferProto->purchase_count() == 0) return false;
                break;
            }
            case protos::DidNotPurchase: {
                const auto other = Find(criterion.value());
                if (!other || other->OfferProto->purchase_count() != 0) return false;
                // Has to come before the next line: GetOfferSecondsRemaining can itself stamp the
                // received time, so asking about an offer the player never received could start
                // it.
                if (other->OfferProto->received_time_unix() == 0) return false;
                if (GetOfferSecondsRemaining(*other) > 0) return false;
                break;
            }
            default:
                break;
        }
    }
    return true;
}

// Shows at most one offer per call, the first in the server's order that is available and not yet
// shown.
bool OfferManager::CheckForOfferToShow(protos::ProtoOfferLocation location) {
    if (!IsListedLocation(location)) return false;
    const auto list = loadedOffers[static_cast<std::size_t>(location)];
    if (!list) return false;
    // Loops over a copy, so the loop stays valid if the list changes while an offer is being
    // checked.
    for (const auto& offer : std::vector<OfferPtr>(*list)) {
        if (offer->ShownThisSession || !IsAvailable(*offer)) continue;
        PopOffer(offer, false);
        if (App::Menu.MenuOfferHandler) App::Menu.MenuOfferHandler->SpawnMenuOffer(offer);
        return true;
    }
    return false;
}

void OfferManager::PopOffer(const OfferPtr& offer, bool debugOverride) {
    // Returning before the mark below leaves the offer unshown, so a later check can pick it again
    // once the tutorial is completed.
    if (PlayerLocks::AreLocked(PlayerLocks::Locks::TutorialCompleted)) return;
    offer->ShownThisSession = true;
    if (ModalManager::Instance) ModalManager::Instance->SpawnSpecialOfferModal(offer, debugOverride);
}

// Not a plain read: each offer goes through IsAvailable, which can mark it as received and so
// start its time.
std::vector<OfferManager::OfferPtr> OfferManager::GetOffersFromLocation(protos::ProtoOfferLocation location) {
    std::vector<OfferPtr> available;
    if (!IsListedLocation(location)) return available;
    const auto list = loadedOffers[static_cast<std::size_t>(location)];
    if (!list) return available;
    for (const auto& offer : std::vector<OfferPtr>(*list))
        if (IsAvailable(*offer)) available.push_back(offer);
    return available;
}

std::vector<OfferManager::OfferPtr> OfferManager::GetStoreOffers() { return GetOffersFromLocation(protos::Store); }

// Offers shown on a trigger come before those of the main menu.
std::vector<OfferManager::OfferPtr> OfferManager::GetMenuOffers() {
    auto offers = GetOffersFromLocation(protos::OnTrigger);
    auto menu = GetOffersFromLocation(protos::MainMenu);
    offers.insert(offers.end(), menu.begin(), menu.end());
    return offers;
}

// Returns the local records of the offers available now, not of all that were loaded. An entry is
// null when no configured OfferInfo matches the offer's id.
std::vector<std::shared_ptr<OfferInfo>> OfferManager::GetAllOffers() {
    std::vector<std::shared_ptr<::OfferInfo>> infos;
    for (auto location : {protos::MainMenu, protos::Store, protos::OnTrigger})
        for (const auto& offer : GetOffersFromLocation(location)) infos.push_back(offer->OfferInfo);
    return infos;
}

OfferManager::OfferPtr OfferManager::Find(int64_t offerId) const {
    const auto it = offerDict.find(offerId);
    return it == offerDict.end() ? nullptr : it->second;
}
