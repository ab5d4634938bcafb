/*
 * Builds the roster grid from PlayerManager's characters in the comparer's order and takes it down
 * on close or before a rebuild. CharThumbs and Ombry refer to the copies in the grid, so they are
 * reset whenever it is refilled or closed.
 */
#include "game/ui/CollectionMenu.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CharData.h"
#include "game/ui/CharThumb.h"
#include "game/ui/CharacterCollectionOrderComparer.h"
#include "game/ui/ScrollRectExtensions.h"

void CollectionMenu::Open() {
    MenuBase::Open();
    InitMenu();
}

void CollectionMenu::ReOpen() {
    // InitMenu only adds thumbnails to the container, so the old ones must be destroyed first or
    // each character would appear twice.
    DestroyGrid();
    InitMenu();
    MenuBase::ReOpen();
}

void CollectionMenu::Close() {
    DestroyGrid();
    CharThumbs = {};
    Ombry = nullptr;
    // This also covers the unlock modal's button, which opens this screen and skips the check
    // itself.
    if (CampaignManager::Instance) CampaignManager::Instance->CheckCampaignsUnlocked();
    MenuBase::Close();
}

void CollectionMenu::InitMenu() {
    if (TitleText) TitleText->SetKey("COLLECTION");
    std::vector<std::shared_ptr<CharData>> sorted;
    // The result goes into a local vector, so sorting leaves the manager's own roster order alone.
    if (PlayerManager::Instance) sorted = PlayerManager::Instance->AllChars();
    // The order's tolerance on shard progress is not transitive; a stable merge sort stays
    // within the list whatever the answers, and keeps the roster order among equals.
    std::stable_sort(sorted.begin(), sorted.end(), CharacterCollectionOrderComparer{});

    CharThumbs.clear();
    Ombry = nullptr;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const auto& character = sorted[i];
        if (!character) continue;
        const auto& source = character->ServerData.locked() ? LockedThumbTemplate : UnlockedThumbTemplate;
        // A missing template drops just the characters that need it; the rest of the grid is still
        // built.
        if (!source) continue;
        CharThumb* thumb = engine::Instantiate(*source, GridContainer.Get());
        if (!thumb) continue;
        // The flag alternates with the place in the sorted order: false for 0, true for 1, false
        // for 2.
        thumb->InitTapToOpen(character, i % 2 == 1);
        CharThumbs.emplace_back(thumb);
        if (character->BaseData && character->BaseData->InternalIdentifier == "Ombry") Ombry = thumb;
    }

    if (!ScrollView) return;
    // The new thumbnails change the content's size, so the layout is brought up to date before the
    // scroll position is set.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ScrollView.Get());
    ScrollRectExtensions::ScrollToTop(ScrollView->GetComponent<engine::ScrollRect>());
}

engine::Vector3 CollectionMenu::GetOmbryPosition() const {
    return Ombry ? Ombry->transform()->position() : engine::Vector3{};
}

// Every child goes, the designer's too, last first; the copies leave at the end of the frame.
void CollectionMenu::DestroyGrid() {
    if (!GridContainer) return;
    for (int i = GridContainer->childCount() - 1; i >= 0; --i) engine::Destroy(GridContainer->GetChild(i)->gameObject());
}

void CollectionMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(LockedThumbTemplate);
    map.Remap(UnlockedThumbTemplate);
    map.Remap(GridContainer);
    map.Remap(ScrollView);
    // Taken by reference, so that Remap works on the stored entry and not on a copy.
    for (auto& thumb : CharThumbs) map.Remap(thumb);
    map.Remap(Ombry);
}
