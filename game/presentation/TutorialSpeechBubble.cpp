/*
 * Runs the tutorial bubble as a small state machine over MessagesData, with iDataIdx as the
 * current entry. Enable fades the bubble in and starts a text; from then on LateUpdate places it,
 * types the letters, lets the finished message stand and then acts by the entry's type. Disable
 * fades it out and moves to the next entry, so the following Enable speaks that one. A character
 * has to be set before Place can move the bubble.
 */
#include "game/presentation/TutorialSpeechBubble.h"

#include "Runtime/Services/Localization/Localization.h"
#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/text/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/GameManager.h"
#include "game/mission/TrappedChar.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/GameplayCam.h"

namespace {

// A survivor standing this close under the bubble's place gets the bubble with its tail up.
constexpr float kFlipMargin = 0.05f;

bool InGroupA() { return ABTestManager::ABTestOne() == ABTestManager::TestValue::GroupA; }

const GameplayCam* GameCam() {
    const GameManager* root = GameManager::Instance.Get();
    return root ? root->GameCam.Get() : nullptr;
}

void SetShown(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

void TutorialSpeechBubble::Init() {
    // Group A, or a player who has the virtual controller but not yet the crystal message, starts
    // at the crystal entry; otherwise the index stays as it is.
    if (InGroupA() || (PlayerLocks::AreUnlocked(PlayerLocks::Locks::VirtualController) &&
                       PlayerLocks::AreLocked(PlayerLocks::Locks::CollectCrystalsMessage)))
        iDataIdx = MessageIdxCollectCrystals;
    const GameplayCam* cam = GameCam();
    const engine::Camera* camera = cam ? cam->TheCamera.Get() : nullptr;
    const int pixelHeight = camera ? camera->pixelHeight() : 0;
    // Scales the height by the screen to a view two units high: 270 on 1080 pixels gives 0.5.
    // Without a container or camera it is zero, and Place then caps the bubble at the HUD edge
    // itself.
    fBubbleHeight = BubbleContainerRectTransform && pixelHeight > 0
                        ? BubbleContainerRectTransform->rect().height / static_cast<float>(pixelHeight) * 2.0f
                        : 0.0f;
}

void TutorialSpeechBubble::Enable() {
    gameObject()->SetActive(true);
    SetEnabled(true);
    if (Fader) Fader->StartFadeIn(kFadeTime);
    StartText(false);
    Place();
}

void TutorialSpeechBubble::Disable() {
    // A second call must not get through, because it would advance the index again and skip an
    // entry.
    if (!enabled()) return;
    if (Fader) {
        engine::Object* bubble = gameObject();
        // The object stays active until the fade has ended, otherwise the bubble would vanish at
        // once.
        Fader->StartFadeOut(kFadeTime, [bubble](engine::Object*) { bubble->SetActive(false); });
    }
    SetEnabled(false);
    ++iDataIdx;
}

// Both overloads keep their own reference; the flag set by the last call decides which one Place
// reads.
void TutorialSpeechBubble::SetTrappedChar(TrappedChar* character) {
    trappedChar = character;
    bUsePlayableChar = false;
}

void TutorialSpeechBubble::SetTrappedChar(PlayableChar* character) {
    trappedPlayableChar = character;
    bUsePlayableChar = true;
}

const TutorialSpeechBubble::MessageData* TutorialSpeechBubble::CurrentData() const {
    // Past the last message data the bubble has nothing more to say.
    if (iDataIdx < 0 || static_cast<size_t>(iDataIdx) >= MessagesData.size()) return nullptr;
    return &MessagesData[iDataIdx];
}

bool TutorialSpeechBubble::InTutorialPan() const {
    const GameplayCam* cam = GameCam();
    return cam && cam->InTutorialPan;
}

void TutorialSpeechBubble::StartText(bool instant) {
    const MessageData* data = CurrentData();
    // With nothing to say, the shown text and the countdown keep their former values.
    if (!data || data->Messages.empty()) {
        bShowingWord = false;
        return;
    }
    const auto count = static_cast<int32_t>(data->Messages.size());
    // A single message must take this branch: the loop below looks for a different index and would
    // never end. A tutorial pan also gets the first message.
    if (count < 2 || InTutorialPan()) {
        iMessageIdx = 0;
    } else {
        // Prevents the same index twice in a row: after 0 of three messages, only 1 or 2 can
        // follow. The index carries over between entries, so the last one of the previous entry is
        // excluded too.
        iLastMessageIdx = iMessageIdx;
        while (iMessageIdx == iLastMessageIdx) iMessageIdx = engine::Random::Range(0, count);
    }
    const std::string& message = data->Messages[iMessageIdx];
    if (instant) {
        if (BubbleText) BubbleText->SetKey(message);
        bShowingWord = false;
    } else {
        // Typing cuts the text at a growing length; in UTF-8 a cut could fall inside a letter such
        // as é, which is one unit in UTF-16.
        typedText = engine::Utf8ToUtf16(Orvane::Localization::Localizer::Localize(message).Text);
        if (BubbleText) BubbleText->SetKey("");
        bShowingWord = true;
        iCharIdx = 0;
        fCharDelay = 0.0f;
    }
    // Drawn now but counted down only after typing has ended, so long texts stand as long as short
    // ones.
    fTextCountdown = engine::Random::Range(data->DelayRangeToChangeMessage.x, data->DelayRangeToChangeMessage.y);
}

void TutorialSpeechBubble::Place() {
    // Once the virtual controller is unlocked, and for group A, the bubble stays where it is.
    if (!bUpdatePos || PlayerLocks::AreUnlocked(PlayerLocks::Locks::VirtualController) || InGroupA()) return;
    engine::Vector3 target;
    const TrappedChar* survivor = nullptr;
    if (bUsePlayableChar) {
        const PlayableChar* member = trappedPlayableChar.Get();
        if (!member) return;
        target = engine::Vector3(member->Pos.x + OffsetForBubbleOnPlayableChar.x,
                                 member->Pos.y + OffsetForBubbleOnPlayableChar.y, 0.0f);
    } else {
        survivor = trappedChar.Get();
        if (!survivor || !survivor->SpeechBubblePos) return;
        target = survivor->SpeechBubblePos->position();
    }
    if (EndUpperHUD) {
        const float highest = EndUpperHUD->position().y - fBubbleHeight;
        // Leaves room for the bubble under the HUD: with the edge at 0.9 and a height of 0.5, a
        // target at 0.6 is lowered to 0.4.
        if (target.y > highest) target.y = highest;
    }
    // Tested after the cap, since lowering the bubble can bring it down onto the survivor. With
    // the target at 0.4, a survivor at 0.37 is above 0.35 and flips it. For a squad member
    // survivor is null, so the tail stays down.
    const bool flipped = survivor && survivor->transform()->position().y > target.y - kFlipMargin;
    SetShown(BubbleImageFlipped, flipped);
    SetShown(BubbleImage, !flipped);
    if (BubbleContainer) BubbleContainer->SetPosition(target);
}

void TutorialSpeechBubble::LateUpdate() {
    dt = engine::Time::deltaTime;
    // Placed before the pause check, so the bubble keeps its spot even while the game is paused.
    Place();
    if (GameManager::Paused()) return;
    if (bShowingWord) {
        StepTyping();
        return;
    }
    // A tutorial pan holds the countdown, while typing above goes on.
    if (InTutorialPan()) return;
    const MessageData* data = CurrentData();
    if (!data) return;
    fTextCountdown -= dt;
    if (fTextCountdown <= 0.0f) ActOnMessageEnd(*data);
}

void TutorialSpeechBubble::StepTyping() {
    fCharDelay -= dt;
    if (fCharDelay > 0.0f) return;
    // The length shown lags the index by one step: "Hi" appears as an empty text, "H" and "Hi",
    // and the third step raises the index to 3, past the size, which ends typing. At most one
    // letter is added per frame.
    if (BubbleText) BubbleText->SetKey(engine::Utf16ToUtf8(typedText.substr(0, static_cast<size_t>(iCharIdx))));
    ++iCharIdx;
    if (static_cast<size_t>(iCharIdx) > typedText.size()) bShowingWord = false;
    else fCharDelay = DelayBetweenLetters;
}

void TutorialSpeechBubble::ActOnMessageEnd(const MessageData& data) {
    switch (data.Type) {
        case MessageType::Single:
            Disable();
            break;
        case MessageType::ProgressToNextAfterTime:
            // Past the last entry StartText types nothing and LateUpdate stops at the missing
            // data, so the last text remains.
            ++iDataIdx;
            StartText(false);
            break;
        case MessageType::LoopingRandom:
            StartText(false);
            break;
        case MessageType::Repeating:
            // The countdown stays at or below zero, so this case runs again every frame. The first
            // pass starts the fade and the cooldown, later ones count it down while the fader
            // reports fading out, and Enable then repeats the same entry. Unlike in Disable, the
            // fade does not deactivate the object, because the cooldown needs further updates.
            if (Fader && Fader->IsFadingOut()) {
                fCooldown -= dt;
                if (fCooldown <= 0.0f) Enable();
            } else {
                if (Fader) Fader->StartFadeOut(kFadeTime);
                fCooldown = data.CooldownForRepeating;
            }
            break;
    }
}

void TutorialSpeechBubble::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BubbleText);
    map.Remap(BubbleContainer);
    map.Remap(BubbleContainerRectTransform);
    map.Remap(BubbleImage);
    map.Remap(BubbleImageFlipped);
    map.Remap(EndUpperHUD);
    map.Remap(Fader);
}
