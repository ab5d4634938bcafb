#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// The main menu's chat line: a button carrying a local text. At creation it registers with the
// application and shows the application's current chat text.
class ChatContainer : public engine::Cloneable<ChatContainer> {
public:
    // A blank text hides the line; any other shows it with that text.
    void SetChatText(const std::string& text);

    engine::ObjRef<engine::Object> ChatButton;  // designer-set
    engine::ObjRef<engine::Text> ChatText;      // designer-set

protected:
    void Awake() override;
};
