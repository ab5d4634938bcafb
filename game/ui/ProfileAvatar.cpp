/*
 * Shows a character's shard icon for a roster position and reports that position when tapped. The
 * one-argument Init only sets the picture; the other one also stores a callback and hooks up the
 * button, whose release reaches the callback through ButtonRelease. Level display and dimming are
 * separate and may be set in any order around Init.
 */
#include "game/ui/ProfileAvatar.h"

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/meta/PlayerManager.h"
#include "game/ui/DKButton.h"

namespace {

// The shard icon at that roster position; none when the roster has no character there.
engine::SpritePtr ShardIconAt(const PlayerManager& roster, int32_t position) {
    // The sign is tested before the cast, since a negative position would turn into a huge size_t.
    if (position < 0 || static_cast<size_t>(position) >= roster.chars.size()) return nullptr;
    const auto& character = roster.chars[static_cast<size_t>(position)];
    return character && character->BaseData ? character->BaseData->ShardIcon : nullptr;
}

bool InRoster(const PlayerManager& roster, int32_t position) {
    return position >= 0 && static_cast<size_t>(position) < roster.chars.size();
}

}  // namespace

engine::SpritePtr ProfileAvatar::Picture(int32_t avatar) {
    const PlayerManager* roster = PlayerManager::Instance.Get();
    if (!roster) return nullptr;
    // A position outside the roster falls back to 0: with 10 characters, 12 gives the icon of the
    // first. A position inside the roster whose slot is empty gets no fallback and yields no
    // picture.
    return ShardIconAt(*roster, InRoster(*roster, avatar) ? avatar : 0);
}

void ProfileAvatar::Init(int32_t inCharId) {
    // Keeps the number as given, even when the first picture is shown instead, so a tap reports
    // the original number.
    CharId = inCharId;
    const PlayerManager* roster = PlayerManager::Instance.Get();
    if (!roster || !ProfilePictureImage) return;
    if (!InRoster(*roster, inCharId))
        engine::Log::Warning("Avatar {0} is outside the roster of {1}, showing the first", inCharId,
                             static_cast<int32_t>(roster->chars.size()));
    ProfilePictureImage->sprite = Picture(inCharId);
}

void ProfileAvatar::Init(int32_t inCharId, std::function<void(int32_t)> inCallback) {
    Init(inCharId);
    callback = std::move(inCallback);
    if (!button) return;
    button->Interactable = true;
    // Init may run again on the same widget, for instance each time the profile opens. The
    // listener is added once and reads the current callback, so a tap fires one call, to the
    // latest callback.
    if (!bButtonBound) {
        bButtonBound = true;
        button->OnTouchUpSubscribe([self = engine::ObjRef<ProfileAvatar>(this)] {
            if (self) self->ButtonRelease();
        });
    }
}

void ProfileAvatar::ShowLevel(bool inShow, int32_t level) {
    LevelShown = inShow;
    Level = level;
    if (LevelObject) LevelObject->SetActive(inShow);
    // The text is set even while the level is hidden.
    if (LevelText) LevelText->SetText(engine::Format("{0:N0}", level));
}

void ProfileAvatar::Lock(bool inLock) {
    // Only the tint changes, to a quarter of the brightness; the button and its callback are
    // untouched.
    if (ProfilePictureImage) ProfilePictureImage->color = inLock ? engine::Color(0.25f, 0.25f, 0.25f, 1.0f) : engine::Color::white;
}

void ProfileAvatar::ButtonRelease() {
    // Without a callback a tap does nothing.
    if (callback) callback(CharId);
}

void ProfileAvatar::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ProfilePictureImage);
    map.Remap(LevelObject);
    map.Remap(LevelText);
    map.Remap(button);
    bButtonBound = false;  // the copy's button has no listener of this avatar yet
}
