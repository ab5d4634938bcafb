#pragma once

#include <cstdint>
#include <vector>

#include "game/ui/MenuBase.h"

class ArenaSelectOpponentView;
class DKButton;
namespace engine {
class Text;
class Transform;
}  // namespace engine
namespace protos {
class ProtoGetArenaMatchesResponse;
}  // namespace protos

// The arena screen that lists the opponents to attack. The list is asked for at most once per
// 15 minutes; the player may buy a fresh one, the first refresh costing the designer's first price
// and so on, the last price repeating.
class ArenaSelectOpponentContainer : public engine::Cloneable<ArenaSelectOpponentContainer, MenuBase> {
public:
    // How long an opponent list is shown again without asking the server.
    static constexpr std::int32_t ListLifetimeSeconds = 900;
    // Which refresh price comes next; only grows during the process.
    static inline std::int32_t tempRefreshIndex = 0;

    // Designer references; each may be absent.
    engine::ObjRef<engine::Transform> OpponentViewContainer;
    engine::ObjRef<engine::Text> PowerText;
    engine::ObjRef<engine::Text> RefreshCostText;
    engine::ObjRef<DKButton> RefreshButton;
    engine::ObjRef<ArenaSelectOpponentView> SelectOpponentTemplate;

    // Drops the old rows, then shows the held list, or asks for a new one when it is missing or
    // stale; the refresh stays shut until the list shows.
    void Initialize();
    // The server's list: held with its expiry, then shown.
    void GotData(const protos::ProtoGetArenaMatchesResponse& reply);
    // One row per opponent, the attack squad's power and the refresh price.
    void DisplayData();
    // Asks the player to confirm the priced refresh.
    void RefreshButtonClicked();
    // The confirmed refresh: the list expires, the price is spent and the next price comes up.
    void ConfirmRefresh();

    // The stored attack squad's power, or that of the first five characters of the collection.
    static std::int64_t GetSquadPower();
    // The price of the next refresh in gems.
    static std::int32_t RefreshCost();

    const std::vector<engine::ObjRef<ArenaSelectOpponentView>>& OpponentViews() const { return opponentViews; }

    static void ResetForTests() { tempRefreshIndex = 0; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void DestroyViews();

    std::vector<engine::ObjRef<ArenaSelectOpponentView>> opponentViews;
};
