#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"

class CharData;
class DKButton;
class RedBadgeComponent;
class UIProgressBar;
namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The thumbnail of one character, shared by the collection, the squad select, the item popup's
// list of characters and the arena screens, each through its own initialisation. It shows the
// picture, power, stars and shard progress, greys out locked characters and those the current
// mission does not accept, and marks a picked one.
class CharThumb : public engine::Cloneable<CharThumb> {
public:
    // The thumbnail and whether the call comes from loading a saved squad.
    using TapCallback = std::function<void(CharThumb*, bool)>;

    CharThumb() : maskVector(1.0f, -1.0f, 1.0f) {}

    // Designer references; each may be absent.
    engine::ObjRef<engine::Text> PowerText;
    engine::ObjRef<engine::Image> CharImage;
    engine::ObjRef<engine::Image> CharBorderImage;  // mirrored on flipped thumbnails
    engine::ObjRef<engine::RectTransform> CharImageTransform;  // where the new-player pointer points
    engine::ObjRef<UIProgressBar> ProgressBar;
    std::vector<engine::ObjRef<engine::Object>> EnabledStars;  // star 0 first
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<engine::Object> Checkmark;
    engine::ObjRef<engine::CanvasGroup> CanvasGroup;
    engine::ObjRef<RedBadgeComponent> RedBadge;
    engine::ObjRef<engine::Object> LockIcon;
    engine::ObjRef<engine::Object> StarsContainer;
    // Designer values.
    engine::Color UnlockedColor = engine::Color::white;
    engine::Color LockedColor = engine::Color::white;
    float SelectedAlpha = 0.5f;
    float SoftLockedAlpha = 0.5f;
    // The grey-scale picture material; its "_BW" is the grey amount, 0 in colour, 1 fully grey.
    engine::MaterialPtr BlackAndWhiteMaterial;

    // The character shown.
    std::shared_ptr<::CharData> CharData;
    // Unlocked but not accepted by the current mission.
    bool SoftLocked = false;

    // A tap opens the character screen, then runs `extraAction` when given.
    void InitTapToOpen(std::shared_ptr<::CharData> character, bool bMaskFlipped);
    void InitTapToOpen(std::shared_ptr<::CharData> character, bool bMaskFlipped, std::function<void()> extraAction);
    // A tap picks the character for the mission's squad and a hold opens the character screen;
    // characters the mission does not accept are soft-locked.
    void InitTapToSelect(std::shared_ptr<::CharData> character, TapCallback callback, bool bMaskFlipped);
    // A tap picks the character; no hold.
    void InitTapToSelectNoHold(std::shared_ptr<::CharData> character, TapCallback callback, bool bMaskFlipped);
    // An opponent's character: shown in full colour whatever its state, and not tappable.
    void InitForOpponent(std::shared_ptr<::CharData> character, TapCallback callback, bool bMaskFlipped);

    // Shows `inChar`. With `forMission` the current mission decides `SoftLocked`, otherwise it
    // keeps its value; `alwaysEnabled` draws the character in colour with no lock or badge.
    void Init(std::shared_ptr<::CharData> inChar, bool bMaskFlipped, bool forMission, bool alwaysEnabled);
    // Redraws power, grey level, border, lock icon, mirror and stars from the current record.
    void RefreshCharThumb(bool bMaskFlipped);

    // Hands the thumbnail to the tap callback; ignored for a locked or soft-locked character.
    void SelectCharacter(bool bFromLoadSquad);
    void InternalSelectCharacter() { SelectCharacter(false); }
    // Toggles the picked look; the add or remove sound plays unless the squad is being loaded.
    void ShowSelected(bool bFromLoadSquad);
    void RefreshRedBadge();
    void OpenCharacterMenu();

    bool Selected() const { return bSelected; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool Locked() const;
    void SetGreyAmount(float amount);
    void DrawPower();
    void DrawLockState(bool withRedBadge);
    void DrawMirror(bool bMaskFlipped);
    void DrawStars();
    void Subscribe(std::function<void()> onTouchUp, std::function<void()> onTouchHeld);

    TapCallback onTapCallback;
    bool bSelected = false;
    bool bFromSquadSelect = false;
    engine::Vector3 maskVector;
};
