/*
 * Turns the designer's campaign lists into tables indexed by campaign type and finds campaigns by
 * name hash. AwakeInit must run before GetCampaignFromHash, which searches the tables, not the
 * lists.
 */
#include "game/mission/AllCampData.h"

#include "game/mission/Hash32.h"

uint32_t AllCampData::CampaignStorageData::GetHash32() {
    // A story entry of type Birds hashes "StoryCampaign2". The result is kept, so changing the
    // entry's type after the first call no longer changes its hash.
    if (!hash) hash = Hash32::Compute(CampTypeName() + std::to_string(CampIndex())).GetHashAsUint();
    return *hash;
}

namespace {

template <class Slots, class Entries>
void IndexByType(Slots& slots, const Entries& entries) {
    slots = {};
    for (const auto& entry : entries) {
        if (!entry) continue;
        const int32_t index = entry->CampIndex();
        // later entries of one type win; a type outside the table has no slot
        if (index >= 0 && static_cast<size_t>(index) < slots.size()) slots[static_cast<size_t>(index)] = entry;
    }
}

}  // namespace

void AllCampData::AwakeInit() {
    IndexByType(StoryCampaigns, StoryCampaignData);
    IndexByType(ChallengeCampaigns, ChallengeCampaignData);
}

std::shared_ptr<AllCampData::CampaignStorageData> AllCampData::GetCampaignFromHash(uint32_t hash) const {
    for (const auto& entry : StoryCampaigns) {
        if (entry && entry->GetHash32() == hash) return entry;
    }
    for (const auto& entry : ChallengeCampaigns) {
        if (entry && entry->GetHash32() == hash) return entry;
    }
    return nullptr;
}
