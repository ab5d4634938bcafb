#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/ui/MenuBase.h"

class CharThumb;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// The roster screen: a scrolling grid with a thumbnail for every character of the game, locked
// ones included, the strongest and those about to unlock first. A tap opens the character
// screen, whose arrows step through this screen's order.
class CollectionMenu : public engine::Cloneable<CollectionMenu, MenuBase> {
public:
    // Designer references.
    engine::ObjRef<CharThumb> LockedThumbTemplate;
    engine::ObjRef<CharThumb> UnlockedThumbTemplate;
    engine::ObjRef<engine::Transform> GridContainer;  // parent of the thumbnails
    engine::ObjRef<engine::RectTransform> ScrollView;  // the scrolling view, with its scroll rect

    // The thumbnails in display order; empty while the screen is closed.
    std::vector<engine::ObjRef<CharThumb>> CharThumbs;

    void Open() override;
    // Back from the character screen: the grid is built afresh, so power, stars, badges and the
    // order are current.
    void ReOpen() override;
    void Close() override;

    void InitMenu();
    // Where the new-player pointer points: the thumbnail of "Ombry"; (0, 0, 0) without it.
    engine::Vector3 GetOmbryPosition() const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void DestroyGrid();

    engine::ObjRef<CharThumb> Ombry;
};
