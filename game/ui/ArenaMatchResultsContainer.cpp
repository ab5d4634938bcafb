/*
 * Builds the match results list by cloning one template row a fixed number of times under the
 * results container.
 */
#include "game/ui/ArenaMatchResultsContainer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "game/ui/ArenaMatchResultView.h"

void ArenaMatchResultsContainer::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(ResultsContainer);
    map.Remap(ArenaMatchResultTemplate);
}

void ArenaMatchResultsContainer::Initialize() {
    // The old rows' objects are destroyed before the list forgets them; otherwise they would stay
    // on screen beside the new ones.
    for (const auto& row : rows)
        if (row) engine::Destroy(row->gameObject());
    rows.clear();
    if (!ArenaMatchResultTemplate) return;
    for (int i = 0; i < RowCount; ++i) {
        auto* row = engine::Instantiate(*ArenaMatchResultTemplate, ResultsContainer.Get());
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->Initialize();
        rows.emplace_back(row);
    }
}
