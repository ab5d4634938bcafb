/*
 * Registers the chat line with App, then shows App's current chat text.
 */
#include "game/ui/ChatContainer.h"

#include <algorithm>
#include <cctype>

#include "game/mission/App.h"

void ChatContainer::Awake() {
    App::ChatContainer = this;
    SetChatText(App::chatBoxValue);
}

void ChatContainer::SetChatText(const std::string& text) {
    // An empty text counts as blank, and unsigned char keeps isspace defined for bytes above 127.
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (ChatButton) ChatButton->SetActive(!blank);
    if (!blank && ChatText) ChatText->SetText(text);
}
