#pragma once

#include <vector>

#include "game/ui/MenuBase.h"

class ArenaMatchResultView;
namespace engine {
class Transform;
}  // namespace engine

// The arena screen of the player's recent matches.
class ArenaMatchResultsContainer : public engine::Cloneable<ArenaMatchResultsContainer, MenuBase> {
public:
    // The rows shown; the server keeps no match history yet.
    static constexpr int RowCount = 10;

    // Designer references; each may be absent.
    engine::ObjRef<engine::Transform> ResultsContainer;
    engine::ObjRef<ArenaMatchResultView> ArenaMatchResultTemplate;

    // Replaces the rows with fresh ones.
    void Initialize();

    const std::vector<engine::ObjRef<ArenaMatchResultView>>& Rows() const { return rows; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::ObjRef<ArenaMatchResultView>> rows;
};
