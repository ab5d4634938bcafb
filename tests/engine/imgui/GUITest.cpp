/*
 * Runs GUI passes over a small dialog and inspects the list of commands each pass records. OnGUI
 * issues the calls, RunPass collects them, and the tests then look up commands by kind or text to
 * check style, nesting, options and screen rectangle. Typing and clicks are queued before a pass
 * and take effect while the controls are drawn in it. The fixture creates a new dialog for each
 * test, so its text and click count start empty.
 */
#include "engine/imgui/GUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GUI;
using engine::GUICommand;
using engine::GUILayout;
using engine::Matrix4x4;
using engine::Rect;
using engine::Vector3;
using Kind = engine::GUICommand::Kind;

// A small dialog drawn on a 1024 x 768 virtual canvas fitted to the screen.
class Dialog : public engine::GUIBehaviour {
public:
    std::string email;
    int confirmed = 0;

    void OnGUI() override {
        const Matrix4x4 saved = GUI::matrix;
        const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
        float scale, x = 0, y = 0;
        // A screen narrower than 4:3 is limited by its width, any other by its height; the space
        // left over is split evenly. At 768 x 1024 the scale is 0.75 and y is (1024 - 576) / 2 =
        // 224. At 1536 x 768 the scale is 1 and x is (1536 - 1024) / 2 = 256.
        if (w / h < 1024.0f / 768.0f) {
            scale = w / 1024.0f;
            y = (h - 768.0f * scale) / 2.0f;
        } else {
            scale = h / 768.0f;
            x = (w - 1024.0f * scale) / 2.0f;
        }
        // Scale applies first and the offset second, so the offset is in screen pixels and is not
        // scaled itself.
        GUI::matrix = saved * Matrix4x4::Translate({x, y, 0}) * Matrix4x4::Scale({scale, scale, 1});

        // A copy, so that the larger bold title does not change the shared label style for other
        // labels.
        engine::GUIStyle title(GUI::skin().label);
        title.fontSize = 36;
        title.fontStyle = engine::FontStyle::Bold;
        GUILayout::BeginArea(Rect(212, 184, 600, 400));
        GUILayout::BeginVertical(GUI::skin().box, {GUILayout::ExpandHeight(true)});
        GUILayout::Label("Login into Dummy Email", title);
        GUILayout::BeginHorizontal({GUILayout::MinHeight(50)});
        GUILayout::Label("Email:", {GUILayout::Width(120)});
        email = GUILayout::TextField(email, {GUILayout::ExpandWidth(true)});
        GUILayout::EndHorizontal();
        if (GUILayout::Button("Log in")) ++confirmed;
        GUILayout::EndVertical();
        GUILayout::EndArea();
        // The matrix is shared by all drawers, so it goes back to what it was before this one ran.
        GUI::matrix = saved;
    }
};

class GUITest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, before any object is created.
        EngineFixture::SetUp();
        dialog = engine::Object::Create("Dialog")->AddComponent<Dialog>();
    }
    Dialog* dialog = nullptr;
};

TEST_F(GUITest, APassRecordsEveryCallWithItsStyleNestingAndOptions) {
    GUI::RunPass();
    const auto& c = GUI::commands();
    // Begin and end calls count as commands too: three begins, three ends, two labels, the text
    // field and the button.
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::BeginArea);
    EXPECT_EQ(c[1].style.name, "Box");
    EXPECT_TRUE(c[1].HasOption(engine::GUILayoutOption::Type::ExpandHeight, 1.0f));
    EXPECT_EQ(c[2].text, "Login into Dummy Email");
    EXPECT_EQ(c[2].style.name, "Label");
    EXPECT_EQ(c[2].style.fontSize, 36);
    EXPECT_EQ(c[2].style.fontStyle, engine::FontStyle::Bold);
    // Nesting counts the groups open around a command: the area and the vertical group here, plus
    // the horizontal group for the "Email:" label below.
    EXPECT_EQ(c[2].nesting, 2);
    const GUICommand* label = GUI::Find(Kind::Label, "Email:");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->HasOption(engine::GUILayoutOption::Type::Width, 120));
    EXPECT_EQ(label->nesting, 3);
    EXPECT_EQ(GUI::Find(Kind::TextField)->style.name, "TextField");
    EXPECT_EQ(c.back().kind, Kind::EndArea);
    EXPECT_EQ(c.back().nesting, 0);
    // The skin's own styles are untouched by the copy.
    EXPECT_EQ(GUI::skin().label.fontSize, 0);
}

TEST_F(GUITest, TheMatrixFitsTheVirtualCanvasCentredOnTheScreen) {
    struct Case { int w, h; Rect area; };
    // The expected area is the dialog's Rect(212, 184, 600, 400) scaled and then shifted. The wide
    // case gives 212 + 256 = 468; the tall one gives 212 * 0.75 = 159 and 184 * 0.75 + 224 = 362.
    for (const Case& k : {Case{1536, 768, Rect(468, 184, 600, 400)},     // 2:1, bars left and right
                          Case{768, 1024, Rect(159, 362, 450, 300)}}) {  // 3:4, bars above and below
        engine::Screen::SetResolution(k.w, k.h);
        GUI::RunPass();
        const Rect r = GUI::Find(Kind::BeginArea)->ScreenRect();
        EXPECT_FLOAT_EQ(r.x, k.area.x) << k.w;
        EXPECT_FLOAT_EQ(r.y, k.area.y) << k.w;
        EXPECT_FLOAT_EQ(r.width, k.area.width) << k.w;
        EXPECT_FLOAT_EQ(r.height, k.area.height) << k.w;
        // Equal margins on both sides of the long axis.
        EXPECT_FLOAT_EQ(r.xMin() + r.xMax(), static_cast<float>(k.w)) << k.w;
    }
    EXPECT_EQ(GUI::matrix, Matrix4x4::identity());
}

TEST_F(GUITest, ScriptedTypingAndClicksReachTheControlsOnce) {
    GUI::QueueTyping(0, "ann@example.com");
    GUI::QueueClick("Log in");
    GUI::RunPass();
    EXPECT_EQ(dialog->email, "ann@example.com");
    EXPECT_EQ(dialog->confirmed, 1);
    // A second pass with nothing queued shows that the click was used up by the first, while the
    // typed text stays because the dialog stores it.
    GUI::RunPass();
    EXPECT_EQ(dialog->email, "ann@example.com");
    EXPECT_EQ(GUI::Find(Kind::TextField)->text, "ann@example.com");
    EXPECT_EQ(dialog->confirmed, 1);
    GUI::QueueClick("Cancel");  // no such button: nothing happens
    GUI::RunPass();
    EXPECT_EQ(dialog->confirmed, 1);
}

TEST_F(GUITest, InactiveDrawersAreSkippedAndTheFrameHookRunsPasses) {
    dialog->gameObject()->SetActive(false);
    GUI::RunPass();
    EXPECT_TRUE(GUI::commands().empty());
    dialog->gameObject()->SetActive(true);
    GUI::InstallFrameHook();
    GUI::QueueClick("Log in");
    // No RunPass call here: the installed hook has to run the pass from within the tick.
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(dialog->confirmed, 1);
    EXPECT_FALSE(GUI::commands().empty());
}

class Unbalanced : public engine::GUIBehaviour {
public:
    void OnGUI() override {
        // Closes a group when none is open, which gives the first error; the area opened next is
        // never closed and gives the second.
        GUILayout::EndVertical();
        GUILayout::BeginArea(Rect(0, 0, 10, 10));
    }
};

TEST_F(GUITest, UnbalancedGroupsAreReported) {
    // Keeps the dialog's own commands out of this pass, leaving only the unbalanced drawer.
    dialog->SetEnabled(false);
    engine::Object::Create("Bad")->AddComponent<Unbalanced>();
    LogCapture log;
    GUI::RunPass();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"GUI group closed that was never opened",
                                                      "GUI pass ended with 1 groups left open"}));
}

}  // namespace
