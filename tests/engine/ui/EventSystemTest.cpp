/*
 * Sends pointer input through an event system and compares what the UI objects hear with an exact,
 * ordered list. PointerLog components write into the one vector held by the fixture, so events of
 * several objects interleave in a single sequence, while buttons count their clicks through a
 * listener. Input enters directly at an object, at a screen position that has to be resolved to an
 * object first, or through the input feed followed by an engine tick. The canvas and the event
 * system come from the UITestScene base, and later tests disable or destroy them on purpose.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "tests/support/UITestScene.h"

namespace {

using engine::Button;
using engine::EventSystem;
using engine::Object;
using engine::PointerEventData;
using engine::Vector2;

// Writes every pointer event it hears as "<object>:<event>".
class PointerLog : public engine::Cloneable<PointerLog>,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
public:
    // Add writes through this pointer without a check, so a component that will hear events needs
    // a log passed in, and that vector has to outlive it.
    explicit PointerLog(std::vector<std::string>* out = nullptr) : out(out) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }

private:
    // The name comes from the object that carries this component, not from the object the pointer
    // hit. An event that bubbled up is therefore logged under its handler: a click on Left shows
    // up as "Card:click".
    void Add(const char* what) { out->push_back(gameObject()->name + ":" + what); }
    std::vector<std::string>* out;
};

class EventSystemTest : public UITestScene {
protected:
    // The listener keeps the raw counter pointer, so the counter must live as long as the button
    // can still be clicked. Two buttons may share one counter, as Play and Shop do.
    Button* MakeButton(const char* name, Vector2 centre, int* clicks) {
        Object* o = Element(name, canvas->gameObject(), centre);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Grows over a whole test; a test that checks several gestures clears it between them so that
    // each list starts empty.
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, PointerEventsArriveInOrderAndAClickNeedsTheSameTarget) {
    Object* a = Element("A", canvas->gameObject(), {300, 1000});
    Object* b = Element("B", canvas->gameObject(), {700, 1000});
    a->AddComponent<PointerLog>(&log);
    b->AddComponent<PointerLog>(&log);

    // One call runs the whole gesture, including the enter before the press and the exit after the
    // click. The return value tells that the click was handled.
    EXPECT_TRUE(eventSystem->Click(a));
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

    log.clear();
    // The press belongs to A, so A gets the up and the exit even though the pointer is lifted over
    // B. B logs nothing at all, not even an enter.
    eventSystem->PointerDown(a);
    eventSystem->PointerUp(b);  // slid off before lifting: no click
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:exit"}));

    log.clear();
    // The point is 10 units off the centre of A on both axes, so this passes only if the position
    // is matched against the element's area.
    EXPECT_TRUE(eventSystem->Tap({310, 990}));  // by screen position
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitStopAtTheCommonParent) {
    // The card spans x 200..800 and y 800..1200, so both children lie inside it. Only Card and
    // Right carry a log; Left has to pass its events on.
    Object* card = Element("Card", canvas->gameObject(), {500, 1000}, {600, 400});
    card->AddComponent<PointerLog>(&log);
    Object* left = Element("Left", card, {350, 1000});
    Object* right = Element("Right", card, {650, 1000});
    right->AddComponent<PointerLog>(&log);

    eventSystem->PointerEnter(left);
    // Card is a parent of both Left and Right, so going from one to the other neither exits nor
    // enters it again; just Right logs an enter. Once the pointer has left altogether, the exits
    // run from the child to the parent.
    eventSystem->PointerEnter(right);
    eventSystem->PointerExit(right);
    eventSystem->PointerEnter(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Card:enter", "Right:enter", "Right:exit", "Card:exit"}));

    log.clear();
    eventSystem->Click(left);  // no handler on Left: its parent takes it
    EXPECT_EQ(log, (std::vector<std::string>{"Card:enter", "Card:down", "Card:up", "Card:click", "Card:exit"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    int clicks = 0;
    Button* button = MakeButton("Play", {500, 500}, &clicks);
    eventSystem->Click(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eventSystem->selectedName(), "Play");

    button->SetInteractable(false);
    // The counter is not checked here. The later check for a count of 1 covers this click and the
    // one made under the blocking group.
    eventSystem->Click(button->gameObject());
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Disabled);
    engine::Engine::Tick(button->colors.fadeDuration);  // the tint fades in over the fade time
    EXPECT_EQ(button->targetGraphic->tintColor, button->colors.disabledColor);

    button->SetInteractable(true);
    // The button's own flag is on again by now, so it is the group on its parent canvas alone that
    // refuses the next click. Switching the group back is enough to let the button work again.
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    eventSystem->Click(button->gameObject());
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    eventSystem->Click(button->gameObject());
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PressTintsTheTargetGraphicUntilRelease) {
    int clicks = 0;
    Button* button = MakeButton("Play", {500, 500}, &clicks);
    eventSystem->PointerDown(button->gameObject());
    // The state changes with the press itself, while the tint needs the tick below to reach its
    // final colour.
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Pressed);
    engine::Engine::Tick(button->colors.fadeDuration);
    EXPECT_EQ(button->targetGraphic->tintColor, button->colors.pressedColor);
    eventSystem->PointerUp(button->gameObject());
    // The press also selected the button, so releasing it leads to Selected and not back to a
    // neutral state.
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Selected);
    EXPECT_EQ(button->targetGraphic->color, engine::Color::white);  // the designer colour stays
}

TEST_F(EventSystemTest, TheTopCanvasTakesTheTouchAndBlocksWhatLiesBelow) {
    int clicks = 0;
    MakeButton("Play", {500, 500}, &clicks);
    // The second argument is the sorting order, which puts the popup above the canvas that holds
    // the button.
    engine::Canvas* popup = MakeCanvas("Popup", 1);
    // Centred at (500, 1000) with a size of 1000 x 2000, the image covers x 0..1000 and y 0..2000,
    // and so the button as well.
    auto* dim = Element("Dim", popup->gameObject(), {500, 1000}, {1000, 2000});
    dim->GetComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.3f);

    // The raycast reports both elements with the topmost first, and a tap goes to the first hit
    // only. The button is found but gets no click.
    auto hits = eventSystem->RaycastAll({500, 500});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "Dim");
    eventSystem->Tap({500, 500});
    EXPECT_EQ(clicks, 0);

    // Lower the popup under the game's canvas: the button takes the tap.
    popup->sortingOrder = -1;
    eventSystem->Tap({500, 500});
    EXPECT_EQ(clicks, 1);

    popup->sortingOrder = 1;
    auto* group = popup->gameObject()->AddComponent<engine::CanvasGroup>();
    // The popup is on top again, yet its group takes all of its content out of the raycast, so the
    // tap falls through to the button.
    group->blocksRaycasts = false;
    eventSystem->Tap({500, 500});
    EXPECT_EQ(clicks, 2);
    group->blocksRaycasts = true;
    // The same effect for a single image, with the group blocking again. The flag stays off to the
    // end, which is why (900, 1900), a point inside Dim, gives no hit below.
    dim->GetComponent<engine::Image>()->raycastTarget = false;
    eventSystem->Tap({500, 500});
    EXPECT_EQ(clicks, 3);
    // Outside every element nothing is hit.
    EXPECT_TRUE(eventSystem->RaycastAll({900, 1900}).empty());
}

TEST_F(EventSystemTest, NothingIsDeliveredWhileTheEventSystemIsOff) {
    int clicks = 0;
    Button* button = MakeButton("Play", {500, 500}, &clicks);
    // Switching the component off also withdraws it as the current event system, and direct calls
    // on it return false instead of delivering anything.
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_FALSE(eventSystem->Click(button->gameObject()));
    EXPECT_FALSE(eventSystem->Tap({500, 500}));
    EXPECT_EQ(clicks, 0);
    eventSystem->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), eventSystem);
    EXPECT_TRUE(eventSystem->Click(button->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SelectionFollowsPressesAndClearsOnEmptySpace) {
    int clicks = 0;
    MakeButton("Play", {500, 500}, &clicks);
    MakeButton("Shop", {500, 1500}, &clicks);
    EXPECT_EQ(eventSystem->selectedName(), "");
    eventSystem->Tap({500, 1500});
    EXPECT_EQ(eventSystem->selectedName(), "Shop");
    eventSystem->Tap({500, 500});
    EXPECT_EQ(eventSystem->selectedName(), "Play");
    // Nothing lies at this point, and a press on nothing drops the selection. The name then reads
    // as an empty string, the same as before the first press.
    eventSystem->Tap({50, 50});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(eventSystem->selectedName(), "");
}

TEST_F(EventSystemTest, TouchesFromTheInputFeedPressButtons) {
    int clicks = 0;
    MakeButton("Play", {500, 500}, &clicks);
    engine::InputFeed::TouchDown(0, {500, 500});
    // Down and up get a frame each, so the check in between shows that a press alone does not
    // click.
    engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 0);
    engine::InputFeed::TouchUp(0);
    engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    // A cancelled touch never clicks.
    engine::InputFeed::TouchDown(1, {500, 500});
    engine::Engine::Tick(1.0f / 60.0f);
    engine::InputFeed::TouchCancel(1);
    engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, APressedObjectDestroyedBeforeReleaseIsSkipped) {
    Object* a = Element("A", canvas->gameObject(), {300, 1000});
    a->AddComponent<PointerLog>(&log);
    eventSystem->PointerDown(a);
    // The event system still has a press open on this object. The release must then neither reach
    // it nor report success, so the log ends at the down, with no up, click or exit.
    engine::DestroyImmediate(a);
    EXPECT_TRUE(!eventSystem->PointerUp(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));
}

}  // namespace

namespace {

// A button whose click tears down the screen it sits on, as a "close" button does.
TEST_F(EventSystemTest, AClickMayDestroyTheButtonItsScreenOrTheEventSystem) {
    int clicks = 0;
    Button* close = MakeButton("Close", {500, 500}, &clicks);
    // Destroys the parent of the button while the button's own click event is still being
    // dispatched. The counting listener from MakeButton was added earlier and must still have
    // counted once.
    close->onClick.AddListener([this] { engine::DestroyImmediate(canvas->gameObject()); });
    EXPECT_TRUE(eventSystem->Tap({500, 500}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::Object::Find("Close"), nullptr);

    // The old canvas is gone and MakeButton reads this member, so it has to point to a new canvas
    // before the next button is made.
    canvas = MakeCanvas("Canvas", 0);
    Button* quit = MakeButton("Quit", {500, 500}, &clicks);
    // Here the event system is destroyed inside its own Click call. From then on the member must
    // not be used, so the last check goes through the static accessor.
    quit->onClick.AddListener([this] { engine::DestroyImmediate(eventSystem->gameObject()); });
    eventSystem->Click(quit->gameObject());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
