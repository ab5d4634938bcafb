/*
 * Checks the toggle, text input and scrolling controls through the events they raise. Each control
 * is built on a canvas scene and worked by taps, the on-screen keyboard or setters, while
 * listeners record what it reports. Comparing these records with the control's state shows a
 * missing, doubled or needless report as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "tests/support/UITestScene.h"

namespace {

using engine::InputField;
using engine::Object;
using engine::ScrollRect;
using engine::Toggle;
using engine::TouchScreenKeyboard;
using engine::Vector2;

class ControlsTest : public UITestScene {
protected:
    Toggle* MakeToggle(const char* name, Vector2 centre, std::vector<bool>* changes) {
        Object* o = Element(name, canvas->gameObject(), centre);
        auto* t = o->AddComponent<Toggle>();
        // The listener keeps the raw pointer, so the caller's vector must stay alive for as long
        // as the toggle may report.
        t->onValueChanged.AddListener([changes](bool on) { changes->push_back(on); });
        return t;
    }
};

TEST_F(ControlsTest, ToggleReportsEveryChangeWhetherTappedOrSetByCode) {
    std::vector<bool> changes;
    Toggle* sound = MakeToggle("Sound", {500, 500}, &changes);
    Object* check = Element("Check", sound->gameObject(), {500, 500}, {40, 40});
    sound->graphic = check->GetComponent<engine::Image>();

    sound->SetIsOn(true);
    sound->SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(check->GetComponent<engine::Image>()->fadeAlpha, 1.0f);
    eventSystem->Click(sound->gameObject());
    EXPECT_FALSE(sound->isOn());
    EXPECT_FLOAT_EQ(check->GetComponent<engine::Image>()->fadeAlpha, 0.0f);
    // Changes the state silently: the list below still holds only the first set and the tap.
    sound->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    std::vector<bool> a, b;
    auto* group = canvas->gameObject()->AddComponent<engine::ToggleGroup>();
    Toggle* low = MakeToggle("Low", {300, 500}, &a);
    Toggle* high = MakeToggle("High", {700, 500}, &b);
    low->SetGroup(group);
    high->SetGroup(group);
    low->SetIsOn(true);
    // Turning this one on makes the group turn the other off, and that forced change is reported
    // to the other's listener too.
    high->SetIsOn(true);
    EXPECT_FALSE(low->isOn());
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    high->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(high->isOn());
    // With this flag set, the same call that was refused above goes through and leaves no toggle
    // on.
    group->allowSwitchOff = true;
    high->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, InputFieldTakesTypingFromTheOnScreenKeyboard) {
    Object* o = Element("Email", canvas->gameObject(), {500, 1000});
    auto* field = o->AddComponent<InputField>();
    field->contentType = InputField::ContentType::EmailAddress;
    field->characterLimit = 12;
    Object* labelObject = Element("Label", o, {500, 1000});
    auto* label = labelObject->AddComponent<engine::Text>();
    field->textComponent = label;
    std::vector<std::string> changed, ended, submitted;
    field->onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    field->onSubmit.AddListener([&](std::string s) { submitted.push_back(s); });

    EXPECT_FALSE(TouchScreenKeyboard::visible());
    eventSystem->Click(o);
    // Ends the test on failure, because the lines after it read through current().
    ASSERT_TRUE(TouchScreenKeyboard::visible());
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(TouchScreenKeyboard::current()->type, engine::TouchScreenKeyboardType::EmailAddress);

    TouchScreenKeyboard::Type("ann@");
    // Four characters are already in, so 8 more fit: "example." is kept and "com" is dropped. The
    // whole call raises one change event, not one for each character.
    TouchScreenKeyboard::Type("example.com");  // cut at 12 characters
    TouchScreenKeyboard::Backspace();
    EXPECT_EQ(field->text(), "ann@example");
    EXPECT_EQ(label->text, "ann@example");
    EXPECT_EQ(changed, (std::vector<std::string>{"ann@", "ann@example.", "ann@example"}));

    // Submitting raises both the end-edit and the submit event, closes the keyboard and takes the
    // focus away.
    TouchScreenKeyboard::Submit();
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ann@example"});
    EXPECT_EQ(submitted, std::vector<std::string>{"ann@example"});

    // Cancelling ends the edit without a submit; typing after that reaches nothing.
    eventSystem->Click(o);
    TouchScreenKeyboard::Cancel();
    TouchScreenKeyboard::Type("x");
    EXPECT_EQ(field->text(), "ann@example");
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(ControlsTest, PasswordFieldMasksItsLabelAndCodeSetsNotify) {
    Object* o = Element("Pin", canvas->gameObject(), {500, 1000});
    auto* field = o->AddComponent<InputField>();
    field->contentType = InputField::ContentType::Password;
    auto* label = Element("Label", o, {500, 1000})->AddComponent<engine::Text>();
    field->textComponent = label;
    int changes = 0;
    field->onValueChanged.AddListener([&](std::string) { ++changes; });
    // This is seven bytes but six characters, as é takes two bytes, and the mask has one star for
    // each character.
    field->SetText("s3cr\xC3\xA9t");
    EXPECT_EQ(label->text, "******");
    field->SetTextWithoutNotify("x");
    EXPECT_EQ(changes, 1);
}

class ScrollRectTest : public UITestScene {
protected:
    // A 400 x 400 view with content 400 wide and 1400 tall, top-aligned.
    void SetUp() override {
        UITestScene::SetUp();
        Object* view = Element("Scroll", canvas->gameObject(), {500, 1000}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        Object* c = Object::Create("Content", view->transform());
        content = c->AddComponent<engine::RectTransform>();
        // The content is anchored along the view's whole top edge with its pivot at the top, so a
        // width delta of 0 means the view's own 400, and an anchored y of 0 shows the top. A
        // larger y moves the content up.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1400});
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v); });
    }
    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<Vector2> reported;
};

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndReportsChanges) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // starts at the top
    // Vertically 0 is the bottom and 1 the top. The content is 1400 - 400 = 1000 taller than the
    // view, so the bottom lies at y = 1000, and 0.25 lies at (1 - 0.25) * 1000 = 750.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 750.0f);
    scroll->SetVerticalNormalizedPosition(0.25f);  // unchanged: no report
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported[0].y, 0.0f);
    EXPECT_FLOAT_EQ(reported[1].y, 0.25f);
    // The content fits across: the horizontal axis does not move.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    // Content and view are both 400 wide, which leaves nothing to scroll, so the position stays at
    // 0 and no report is added.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
