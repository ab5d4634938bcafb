// The store screen's purchase of special offers, from the store's cards and the offer modal.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/meta/IAPManager.h"
#include "game/meta/OfferManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/MenuOfferHandler.h"
#include "game/ui/StoreMenu.h"
#include "protobuf/common.pb.h"
#include "protobuf/offer.pb.h"

namespace {

// Clamps instead of truncating: a cost of 3000000000 becomes 2147483647, where a plain cast would
// give a negative amount to spend.
int32_t ToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

void ClosePurchasingModal() {
    if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
}

// 0 stands for an offer without a record; the callers below only put it in log lines.
int64_t OfferId(const OfferManager::OfferPtr& offer) {
    return offer && offer->OfferProto ? offer->OfferProto->offer_id() : 0;
}

std::vector<protos::ProtoReward> OfferRewards(const OfferManager::OfferPtr& offer) {
    if (!offer || !offer->OfferProto) return {};
    return StaticUtils::RepeatedFieldToList(offer->OfferProto->rewards());
}

}  // namespace

void StoreMenu::OnPurchaseOfferClicked(const OfferManager::OfferPtr& offer, const std::string& purchaseLocation) {
    if (!offer || !offer->OfferProto) return;
    // Both members are set before the purchasable test, because the later steps run from modal and
    // payment callbacks and read the offer from here, not from a parameter. A rejected offer is
    // therefore held too, until the next tap.
    offerToPurchase = offer;
    offerPurchaseLocation = purchaseLocation;
    if (App::Menu.OfferManager && App::Menu.OfferManager->IsOfferPurchasable(*offer)) {
        if (offer->OfferProto->real_money())
            TryOfferPurchase();
        else
            SpawnOfferConfirmationModal();
        return;
    }
    engine::Log::Warning("Offer is not purchasable {0}", offer->OfferProto->offer_id());
    if (ModalManager::Instance) ModalManager::Instance->SpawnGameErrorModal();
}

void StoreMenu::SpawnOfferConfirmationModal() {
    if (!offerToPurchase || !ModalManager::Instance) return;
    // Dereferenced without a test: OnPurchaseOfferClicked returns before storing an offer that has
    // no record.
    const protos::ProtoOffer& offer = *offerToPurchase->OfferProto;
    engine::ObjRef<StoreMenu> self(this);
    ModalManager::Instance->SpawnGenericConfirmModal(
        "Purchase?", "Are you sure you want to purchase this offer pack?",
        engine::Format("Buy\n{0}{1}", Consts::GetInlineIcon(offer.cost_currency_type()), offer.cost()), "Cancel",
        [self] {
            if (self) self->TryOfferPurchase();
        },
        nullptr, false);
}

void StoreMenu::TryOfferPurchase() {
    if (!offerToPurchase) return;
    // Holds the offer locally, so `proto` keeps referring to the same record even if a call below
    // changes offerToPurchase.
    const OfferManager::OfferPtr offer = offerToPurchase;
    const protos::ProtoOffer& proto = *offer->OfferProto;
    if (ModalManager::Instance) ModalManager::Instance->SpawnStorePurchasingModal();
    engine::ObjRef<StoreMenu> self(this);

    // Real money waits for the payment: nothing is counted or granted until OnOfferIAPSuccess. The
    // currency path below works the other way round and grants first, then asks the server.
    if (proto.real_money()) {
        if (!App::Menu.IAPManager) {
            OnOfferIAPFailure();
            return;
        }
        const std::map<std::string, std::string> metadata{{"offerID", std::to_string(proto.offer_id())}};
        App::Menu.IAPManager->TryPurchase(
            offerPurchaseLocation, proto.offer_sku(), OfferRewards(offer),
            [self] {
                if (self) self->OnOfferIAPSuccess();
            },
            [self] {
                if (self) self->OnOfferIAPFailure();
            },
            metadata);
        return;
    }

    // The spend's answer does not stop the purchase: the server decides, and a refusal resets.
    Wallet::Spend(proto.cost_currency_type(), ToInt32(proto.cost()), false, "");
    // Grants before the server has answered, so the reply handlers have no rewards to give and a
    // refusal ends in a game reset.
    UpdateLocalOfferAndGrantRewards(OfferRewards(offer));
    protos::ProtoGeneric request;
    // The server is sent the offer's id alone, not its price or rewards.
    request.set_int64_val(proto.offer_id());
    ServerWrapper::ServerCall<protos::ProtoPurchaseOfferResponse>(
        "offers", "purchaseOffer", request,
        [self](const protos::ProtoPurchaseOfferResponse& reply) {
            if (self) self->OnOfferPurchaseSuccessCallback(reply);
        },
        [self](const ServerWrapper::Error& error) {
            if (self) self->OnOfferPurchaseFailedCallback(error);
        },
        false);
    ClosePurchasingModal();
}

// Common end of both payment paths. The count is raised first, since the sold-out test made by the
// cards during the refresh depends on it; the refresh event comes last, after the rewards have
// been processed.
void StoreMenu::UpdateLocalOfferAndGrantRewards(const std::vector<protos::ProtoReward>& rewards) {
    ClosePurchasingModal();
    if (offerToPurchase && offerToPurchase->OfferProto)
        offerToPurchase->OfferProto->set_purchase_count(offerToPurchase->OfferProto->purchase_count() + 1);
    if (App::Menu.MenuOfferHandler) App::Menu.MenuOfferHandler->OnOfferPurchased();
    if (App::Menu.OfferManager) App::Menu.OfferManager->CheckForOfferToShow(protos::OnTrigger);
    StaticUtils::RewardList list;
    for (const auto& reward : rewards) *list.Add() = reward;
    StaticUtils::ProcessRewards(&list, false, false);
    if (App::TaskConfig) App::TaskConfig->UpdateTask(protos::PurchaseItem, 1);
    if (OnPurchaseRefresh.Count() > 0) OnPurchaseRefresh.Raise();
}

void StoreMenu::OnOfferIAPSuccess() { UpdateLocalOfferAndGrantRewards(OfferRewards(offerToPurchase)); }

// Nothing was granted or spent locally on this path. It also runs when there is no IAPManager at
// all.
void StoreMenu::OnOfferIAPFailure() {
    engine::Log::Error("IAP Failed to purchase offer. ID:{0}", OfferId(offerToPurchase));
    ClosePurchasingModal();
    App::ResetGame(true);
}

void StoreMenu::OnOfferPurchaseSuccessCallback(const protos::ProtoPurchaseOfferResponse& reply) {
    // Success needs no work here, as the count and rewards were applied before the request went
    // out.
    if (reply.success()) return;
    ClosePurchasingModal();
    App::ResetGame(true);
    engine::Log::Error("Error in purchasing offer. ID:{0}", OfferId(offerToPurchase));
}

// Runs when the call itself fails, while the success callback also receives replies that refuse;
// both end in a reset because the rewards are already granted locally.
void StoreMenu::OnOfferPurchaseFailedCallback(const ServerWrapper::Error& /*error*/) {
    engine::Log::Error("Error in purchasing offer. ID:{0}", OfferId(offerToPurchase));
    ClosePurchasingModal();
    App::ResetGame(true);
}
