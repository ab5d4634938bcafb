/*
 * Adds three store buttons to the debug menu, each bound to a function that builds one request for
 * the Main location and passes it to LoggedServerCall. The functions share no state and do not
 * call one another, so the buttons can be pressed in any order.
 */
#include "game/debug/StoreDebug.h"

#include "game/debug/LoggedServerCall.h"
#include "game/debug/OnScreenDebug.h"
#include "protobuf/store.pb.h"

namespace {

void GetStoreData() {
    protos::ProtoGetStoreRequest request;
    request.set_location(protos::Main);
    // The template argument is the type the reply is read as, so it has to change together with
    // the method name.
    LoggedServerCall<protos::ProtoGetStoreResponse>("store", "getStore", request, "GetStore Response: ",
                                                    "GetStore Error: ");
}

// The first slot of the first section; cost, fallback, count and ad flag stay at their defaults.
void PurchaseSlot() {
    protos::ProtoPurchaseSlotRequest request;
    request.set_location(protos::Main);
    request.set_section_index(0);
    request.set_slot_index(0);
    LoggedServerCall<protos::ProtoPurchaseSlotResponse>("store", "purchaseSlot", request, "PurchaseSlot Response: ",
                                                        "PurchaseSlot Error: ");
}

void RefreshStore() {
    protos::ProtoRefreshStoreRequest request;
    request.set_location(protos::Main);
    LoggedServerCall<protos::ProtoRefreshStoreResponse>("store", "refreshStore", request, "RefreshStore Response: ",
                                                        "RefreshStore Error: ");
}

}  // namespace

StoreDebug::StoreDebug() {
    // Plain functions are passed, so the buttons refer to nothing in this object and do not depend
    // on its lifetime.
    OnScreenDebug::NewButton("Store", "Get Store Data", GetStoreData, false);
    OnScreenDebug::NewButton("Store", "Purchase Slot", PurchaseSlot, false);
    OnScreenDebug::NewButton("Store", "Refresh Store", RefreshStore, false);
}
