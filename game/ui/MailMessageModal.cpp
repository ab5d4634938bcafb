/*
 * Marks the message read first, then fills the modal and refreshes the row, whose Refresh picks up
 * the read state for its look.
 */
#include "game/ui/MailMessageModal.h"

#include "game/meta/InboxManager.h"
#include "game/mission/App.h"
#include "game/ui/MailItemView.h"

void MailMessageModal::Initialize(MailItemView* row) {
    const protos::ProtoInboxMessage* message = row ? row->Message() : nullptr;
    if (message && App::Menu.InboxManager) App::Menu.InboxManager->ReadMessage(message->message_id());
    MailMessageBase::Initialize(row);
    if (row) row->Refresh();
}
