#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/debug/OnScreenDebug.h"
#include "tests/support/GameServerFixture.h"

// The game-server fixture with an empty debug menu. A panel built before `LiveMenu()` only queues
// its controls (as at start-up, which shows their order); one built after adds them to the live
// menu, where the test types into inputs and presses buttons.
class DebugPanelFixture : public GameServerFixture {
public:
    // Group, name, button (false: text input), closes the menu.
    using Row = std::tuple<std::string, std::string, bool, bool>;

protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        OnScreenDebug::ResetForTests();
    }
    void TearDown() override {
        OnScreenDebug::ResetForTests();
        GameServerFixture::TearDown();
    }

    static std::vector<Row> Queued() {
        std::vector<Row> rows;
        for (const auto& b : OnScreenDebug::QueuedButtons())
            rows.emplace_back(b.Group, b.Name, static_cast<bool>(b.Callback), b.ShouldClose);
        return rows;
    }

    void LiveMenu() {
        menu = engine::Object::Create("Debug")->AddComponent<OnScreenDebug>();
        menu->Menu = engine::Object::Create("Menu");
        auto* field = engine::Object::CreateTemplate("Field");
        field->AddComponent<engine::Image>();
        menu->BaseInputField = field->AddComponent<engine::InputField>();
        OnScreenDebug::instance = menu;
    }
    engine::Object* Element(const std::string& group, const std::string& name) const {
        engine::Object* found = nullptr;
        EXPECT_TRUE(menu->ComponentExists(group, name, found)) << group << " / " << name;
        return found;
    }
    void Press(const std::string& group, const std::string& name) const {
        if (auto* node = Element(group, name)) node->GetComponent<engine::Button>()->onClick.Invoke();
    }
    void Type(const std::string& group, const std::string& name, const std::string& text) const {
        if (auto* node = Element(group, name)) node->GetComponent<engine::InputField>()->SetText(text);
    }

    OnScreenDebug* menu = nullptr;
};
