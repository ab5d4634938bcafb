#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DKButton;

// A player's avatar picture with its level badge. An avatar number is a position in the roster
// (`PlayerManager::chars`), and its picture is the shard icon of the character there.
class ProfileAvatar : public engine::Cloneable<ProfileAvatar> {
public:
    // Designer references, all optional.
    engine::ObjRef<engine::Image> ProfilePictureImage;
    engine::ObjRef<engine::Object> LevelObject;
    engine::ObjRef<engine::Text> LevelText;
    engine::ObjRef<DKButton> button;

    // Shows the picture of roster position `inCharId`. A number outside the roster (it comes
    // from the server) shows the first position's picture instead.
    void Init(int32_t inCharId);
    // The same; the button then takes taps and hands the number to `inCallback`.
    void Init(int32_t inCharId, std::function<void(int32_t)> inCallback);
    // Shows or hides the level badge; the level in grouped digits.
    void ShowLevel(bool inShow, int32_t level);
    // Dims the picture while locked.
    void Lock(bool inLock);
    // Bound to the button's touch up.
    void ButtonRelease();

    // The picture of avatar `avatar`: the shard icon at that roster position, or the first
    // position's for a number outside the roster (numbers come from the server); none without a
    // roster.
    static engine::SpritePtr Picture(int32_t avatar);

    int32_t CharId = 0;
    bool LevelShown = false;
    int32_t Level = 0;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::function<void(int32_t)> callback;
    bool bButtonBound = false;
};
