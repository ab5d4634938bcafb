#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}
class CanvasGroupFader;
class PlayableChar;
class TrappedChar;

// The tutorial's speech bubble: it follows a trapped survivor or a squad member and types its
// messages letter by letter; each message data says what follows once a message has stood.
class TutorialSpeechBubble : public engine::Cloneable<TutorialSpeechBubble> {
public:
    enum class MessageType : int32_t { LoopingRandom = 0, Single = 1, ProgressToNextAfterTime = 2, Repeating = 3 };

    struct MessageData {
        MessageType Type = MessageType::LoopingRandom;
        std::vector<std::string> Messages;  // localization keys
        engine::Vector2 DelayRangeToChangeMessage{2.0f, 2.0f};  // seconds a message stands
        float CooldownForRepeating = 2.0f;
    };

    // Designer values and references.
    std::vector<MessageData> MessagesData;  // in the order the tutorial uses them
    float DelayBetweenLetters = 0.02f;
    engine::Vector2 OffsetForBubbleOnPlayableChar{0.32f, 0.4f};
    int32_t MessageIdxCollectCrystals = 8;
    Orvane::Localization::LocalizedText* BubbleText = nullptr;
    engine::Transform* BubbleContainer = nullptr;
    engine::RectTransform* BubbleContainerRectTransform = nullptr;
    engine::Image* BubbleImage = nullptr;         // tail down
    engine::Image* BubbleImageFlipped = nullptr;  // tail up
    engine::Transform* EndUpperHUD = nullptr;     // optional: the lowest edge of the upper HUD
    CanvasGroupFader* Fader = nullptr;
    // The bubble follows its character.
    bool bUpdatePos = true;

    void Init();
    void Enable();
    void Disable();
    void SkipNextMessage() { ++iDataIdx; }
    void SetTrappedChar(TrappedChar* character);
    void SetTrappedChar(PlayableChar* character);

    int32_t CurrentDataIndex() const { return iDataIdx; }
    int32_t CurrentMessageIndex() const { return iMessageIdx; }
    bool IsTyping() const { return bShowingWord; }

protected:
    void Awake() override { SetEnabled(false); }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static constexpr float kFadeTime = 0.2f;

    const MessageData* CurrentData() const;
    void StartText(bool instant);
    void Place();
    void StepTyping();
    void ActOnMessageEnd(const MessageData& data);
    bool InTutorialPan() const;

    float dt = 0.0f;
    engine::ObjRef<TrappedChar> trappedChar;
    engine::ObjRef<PlayableChar> trappedPlayableChar;
    bool bUsePlayableChar = false;
    float fTextCountdown = 0.0f;
    float fBubbleHeight = 0.0f;  // world units
    int32_t iDataIdx = 0;
    int32_t iCharIdx = 0;
    bool bShowingWord = false;
    int32_t iMessageIdx = 0;
    int32_t iLastMessageIdx = 0;
    float fCharDelay = 0.0f;
    float fCooldown = 0.0f;
    std::u16string typedText;  // the localized message being typed
};
