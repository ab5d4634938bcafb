/*
 * Runs a TutorialSpeechBubble frame by frame and checks its typing, its message types, its
 * starting message and its position. Each test queues messages with Data(), then calls Init() and
 * Enable(), and counts frames from there. Typing n letters takes n + 1 frames, after which a
 * message stands for its set time and its type decides what follows. The frame length of 1/64 s is
 * a power of two, so sums of frames are exact in a float and the counts do not drift.
 */
#include "game/presentation/TutorialSpeechBubble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/TrappedChar.h"
#include "game/presentation/CanvasGroupFader.h"
#include "tests/support/EngineFixture.h"

namespace {

using Type = TutorialSpeechBubble::MessageType;
using Locks = PlayerLocks::Locks;

// Frames of 1/64 s, one letter per frame; a message stands 8 frames and a fade takes 13.
constexpr float kFrame = 1.0f / 64.0f;

class TutorialSpeechBubbleTest : public EngineFixture {
protected:
    // Player locks and the A/B group are shared state, so both are reset before the group is
    // chosen; the tests then start with no lock set by a previous one.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerLocks::ResetForTests();
        ABTestManager::ResetForTests();
        ABTestManager::SetABTestOne(ABTestManager::TestValue::GroupB);
        // A fixed seed keeps the random choice of looping messages the same from run to run.
        engine::Random::InitState(7);

        engine::Object* object = engine::Object::Create("Bubble");
        object->AddComponent<engine::Text>();
        bubble = object->AddComponent<TutorialSpeechBubble>();
        bubble->DelayBetweenLetters = kFrame;
        bubble->BubbleText = object->AddComponent<Orvane::Localization::LocalizedText>();
        bubble->Fader = object->AddComponent<CanvasGroupFader>();
        bubble->Fader->CanvasGroupToFade = object->AddComponent<engine::CanvasGroup>();
        bubble->BubbleContainer = engine::Object::Create("Container")->transform();
        bubble->BubbleImage = engine::Object::Create("Image")->AddComponent<engine::Image>();
        bubble->BubbleImageFlipped = engine::Object::Create("Flipped")->AddComponent<engine::Image>();
    }
    void TearDown() override {
        PlayerLocks::ResetForTests();
        ABTestManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // Appends one entry to the bubble's data. Both ends of the delay range are the same, which
    // leaves no randomness in how long a message stands: 8 frames, or 0.125 s, by default. The
    // cooldown of 0.5 s is 32 frames and matters to the repeating type.
    void Data(Type type, std::vector<std::string> messages, float stands = 8 * kFrame) {
        TutorialSpeechBubble::MessageData data;
        data.Type = type;
        data.Messages = std::move(messages);
        data.DelayRangeToChangeMessage = {stands, stands};
        data.CooldownForRepeating = 0.5f;
        bubble->MessagesData.push_back(data);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Tick(kFrame);
    }

    // The typed part of the message is read back as the localized text's key, so a half-typed
    // "Hello" gives "Hell".
    const std::string& Shown() const { return bubble->BubbleText->Key(); }
    bool Active() const { return bubble->gameObject()->activeSelf(); }

    TutorialSpeechBubble* bubble = nullptr;
};

TEST_F(TutorialSpeechBubbleTest, FiveLetterMessageIsCompleteAfterSixTypingSteps) {
    Data(Type::Single, {"Hello"});
    bubble->Init();
    bubble->Enable();
    EXPECT_EQ(Shown(), "");
    // The first typing step shows zero letters, which is why five letters need six frames.
    Frames(1);
    EXPECT_EQ(Shown(), "");
    Frames(4);
    EXPECT_EQ(Shown(), "Hell");
    EXPECT_TRUE(bubble->IsTyping());
    Frames(1);
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_FALSE(bubble->IsTyping());
}

TEST_F(TutorialSpeechBubbleTest, SingleMessageFadesTheBubbleOutAndMovesToTheNextData) {
    Data(Type::Single, {"Hi"});
    Data(Type::Single, {"Next"});
    bubble->Init();
    bubble->Enable();
    Frames(3 + 8);  // typed, then the time it stands
    // The index moves on as soon as the standing time ends, while the bubble is still visible and
    // about to fade.
    EXPECT_EQ(bubble->CurrentDataIndex(), 1);
    EXPECT_TRUE(Active());
    // Twelve frames are 0.1875 s, just short of the fade; the thirteenth brings it to 0.203 s and
    // the bubble switches itself off.
    Frames(13);  // the 0.2 s fade-out
    EXPECT_FALSE(Active());

    bubble->Disable();  // already off: nothing advances
    EXPECT_EQ(bubble->CurrentDataIndex(), 1);
    bubble->Enable();
    EXPECT_TRUE(Active());
    Frames(5);
    EXPECT_EQ(Shown(), "Next");
}

TEST_F(TutorialSpeechBubbleTest, ProgressingDataStartsTheNextDataAfterItsTime) {
    Data(Type::ProgressToNextAfterTime, {"Go"});
    Data(Type::Single, {"Stop"});
    bubble->Init();
    bubble->Enable();
    Frames(3 + 8);
    // Unlike the single type, this one does not fade or wait for another Enable(): the next entry
    // is already being typed on the frame the time runs out.
    EXPECT_EQ(bubble->CurrentDataIndex(), 1);
    EXPECT_TRUE(bubble->IsTyping());
    Frames(5);
    EXPECT_EQ(Shown(), "Stop");
}

TEST_F(TutorialSpeechBubbleTest, TwoLoopingMessagesAlwaysAlternate) {
    Data(Type::LoopingRandom, {"A", "B"});
    bubble->Init();
    bubble->Enable();
    std::vector<int> shown{bubble->CurrentMessageIndex()};
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        // Only changes of index are recorded, so drawing the same message twice in a row would
        // make the list shorter.
        if (bubble->CurrentMessageIndex() != shown.back()) shown.push_back(bubble->CurrentMessageIndex());
    }
    // A new text every 10 frames (typed in two steps, then standing 8): each one the other message.
    EXPECT_EQ(shown.size(), 21u);
}

TEST_F(TutorialSpeechBubbleTest, OneLoopingMessageIsShownAgainWithoutADraw) {
    Data(Type::LoopingRandom, {"Solo"});
    bubble->Init();
    bubble->Enable();
    // After 5 + 8 = 13 frames the message starts over; the fourteenth is its empty first step, so
    // four more frames complete "Solo".
    Frames(5 + 8 + 1);  // typed, stood, and started again
    EXPECT_EQ(bubble->CurrentMessageIndex(), 0);
    EXPECT_TRUE(bubble->IsTyping());
    Frames(4);
    EXPECT_EQ(Shown(), "Solo");
}

TEST_F(TutorialSpeechBubbleTest, RepeatingMessageFadesOutAndComesBackAfterItsCooldown) {
    Data(Type::Repeating, {"Tap"});
    bubble->Init();
    bubble->Enable();
    Frames(4 + 8);  // typed and standing: the fade-out starts
    Frames(13);
    EXPECT_TRUE(bubble->Fader->IsFadedOut());
    EXPECT_TRUE(Active());  // kept active, only transparent
    // The cooldown runs from the start of the fade-out, not its end: 13 + 20 = 33 frames, which is
    // the 32 of the cooldown and one more.
    Frames(20);             // the rest of the 0.5 s cooldown, and a frame of the new fade-in
    EXPECT_FALSE(bubble->Fader->IsFadedOut());
    EXPECT_TRUE(bubble->IsTyping());
    EXPECT_EQ(bubble->CurrentDataIndex(), 0);
}

// Each case sets an A/B group and a mask of unlocked locks, and names the entry Init() must
// select. With the joystick unlocked, group B starts at entry 8 until the crystals bit is set as
// well, whereas group A starts there even with that bit set. With nothing unlocked, group B starts
// at 0.
TEST_F(TutorialSpeechBubbleTest, InitSelectsTheCollectCrystalsMessageWhenItIsDue) {
    struct Case { ABTestManager::TestValue group; int32_t unlocked; int32_t expected; };
    const int32_t joystick = static_cast<int32_t>(Locks::VirtualController);
    const int32_t crystals = static_cast<int32_t>(Locks::CollectCrystalsMessage);
    const std::vector<Case> cases = {{ABTestManager::TestValue::GroupA, joystick | crystals, 8},
                                     {ABTestManager::TestValue::GroupB, joystick, 8},
                                     {ABTestManager::TestValue::GroupB, joystick | crystals, 0},
                                     {ABTestManager::TestValue::GroupB, 0, 0}};
    for (const Case& c : cases) {
        // Clears what the previous case stored, so that its group and locks cannot decide this
        // one.
        ABTestManager::ResetForTests();
        ABTestManager::SetABTestOne(c.group);
        PlayerLocks::SetLocksFromServer(c.unlocked);
        // This bubble has no message data, so the expected 8 is checked purely as the selected
        // index.
        TutorialSpeechBubble fresh;
        fresh.Init();
        EXPECT_EQ(fresh.CurrentDataIndex(), c.expected) << c.unlocked;
    }
}

TEST_F(TutorialSpeechBubbleTest, BubbleFollowsItsCharacterBelowTheUpperHUD) {
    // The long standing time keeps the message from changing while the position is checked.
    Data(Type::LoopingRandom, {"Help"}, 10.0f);
    auto* member = engine::Object::Create("Member")->AddComponent<PlayableChar>();
    member->Pos = {1.0f, 2.0f};
    bubble->SetTrappedChar(member);
    bubble->Init();
    bubble->Enable();
    // The bubble sits at a fixed offset from the member: 1 + 0.32 across and 2 + 0.4 up.
    EXPECT_FLOAT_EQ(bubble->BubbleContainer->position().x, 1.32f);
    EXPECT_FLOAT_EQ(bubble->BubbleContainer->position().y, 2.4f);
    EXPECT_TRUE(bubble->BubbleImage->gameObject()->activeSelf());

    // A survivor standing right under its bubble's place flips the bubble's tail up; the upper
    // HUD's edge caps the place.
    auto* survivor = engine::Object::Create("Survivor")->AddComponent<TrappedChar>();
    // The survivor is 0.02 below the capped place at y = 5, near enough to need the flipped image.
    survivor->transform()->SetPosition(engine::Vector3(0.0f, 4.98f, 0.0f));
    survivor->SpeechBubblePos = engine::Object::Create("Anchor")->transform();
    survivor->SpeechBubblePos->SetPosition(engine::Vector3(0.0f, 6.0f, 0.0f));
    bubble->EndUpperHUD = engine::Object::Create("HUD edge")->transform();
    bubble->EndUpperHUD->SetPosition(engine::Vector3(0.0f, 5.0f, 0.0f));
    bubble->SetTrappedChar(survivor);
    Frames(1);
    // The anchor asks for y = 6, but the HUD edge at 5 is lower and wins.
    EXPECT_EQ(bubble->BubbleContainer->position(), engine::Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(bubble->BubbleImageFlipped->gameObject()->activeSelf());
    EXPECT_FALSE(bubble->BubbleImage->gameObject()->activeSelf());

    // Once the joystick is unlocked the bubble stays where it is.
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(Locks::VirtualController));
    // An anchor at y = 1 is well under the cap, so a bubble that still followed it would have to
    // move.
    survivor->SpeechBubblePos->SetPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(bubble->BubbleContainer->position(), engine::Vector3(0.0f, 5.0f, 0.0f));
}

}  // namespace
