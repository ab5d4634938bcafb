/*
 * Builds the inbox rows from the manager's shared message list, which is sorted in place, so a
 * message's index in that list doubles as its row's sibling index. Initialize makes the rows,
 * RefreshUI sorts again and moves one of them, and OnClose destroys them.
 */
#include "game/ui/InboxModal.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/InboxManager.h"
#include "game/mission/App.h"
#include "game/ui/InboxMessageComparer.h"
#include "game/ui/MailItemView.h"
#include "game/ui/ScrollRectExtensions.h"

namespace {

void SortMessages() {
    if (!App::Menu.InboxManager) return;
    auto& messages = App::Menu.InboxManager->Messages;
    // The sort is stable: messages with equal read state and expiry keep their earlier order, so a
    // new sort does not shuffle their rows.
    std::stable_sort(messages.begin(), messages.end(), InboxMessageComparer());
}

}  // namespace

void InboxModal::Initialize() {
    Instance = this;
    SortMessages();
    if (!App::Menu.InboxManager || !MailItemTemplate) return;
    engine::Transform* parent = MailContainer ? MailContainer.Get() : transform();
    for (const InboxMessage& message : App::Menu.InboxManager->Messages) {
        MailItemView* row = engine::Instantiate(*MailItemTemplate, parent);
        if (!row) continue;
        // Each copy is switched on explicitly, so the template itself can stay inactive.
        row->gameObject()->SetActive(true);
        row->Initialize(message.ProtoInboxMessage, message.InboxMessageConfigData);
        mailItemViews.emplace_back(row);
    }
}

void InboxModal::Update() {
    // Scrolls on the first update only; later frames must not undo the player's own scrolling.
    if (bOnce) return;
    bOnce = true;
    ScrollRectExtensions::ScrollToTop(MailboxScrollRect.Get());
}

void InboxModal::RefreshUI(MailItemView* mailItem) {
    if (!mailItem || !mailItem->Message() || !App::Menu.InboxManager) return;
    SortMessages();
    const auto& messages = App::Menu.InboxManager->Messages;
    const std::string& id = mailItem->Message()->message_id();
    const auto found = std::find_if(messages.begin(), messages.end(), [&id](const InboxMessage& message) {
        return message.ProtoInboxMessage && message.ProtoInboxMessage->message_id() == id;
    });
    // The sort may have moved the message, so it is looked up by id; a message no longer listed
    // leaves its row untouched.
    if (found == messages.end()) return;
    mailItem->transform()->SetSiblingIndex(static_cast<int>(found - messages.begin()));
    mailItem->Refresh();
}

void InboxModal::OnClose() {
    ModalBase::OnClose();
    for (auto it = mailItemViews.rbegin(); it != mailItemViews.rend(); ++it)
        if (*it) engine::Destroy((*it)->gameObject());
    mailItemViews.clear();
}

void InboxModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(MailContainer);
    map.Remap(MailboxScrollRect);
    map.Remap(MailItemTemplate);
    for (auto& row : mailItemViews) map.Remap(row);
}
