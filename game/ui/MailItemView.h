#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/meta/InboxManager.h"

class DKButton;
namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// One row of the inbox: the message's header in the opened or unopened look, a letter or a box
// icon by whether it carries rewards, and while unread a countdown to its expiry. A tap opens the
// message; an expired row cannot be opened.
class MailItemView : public engine::Cloneable<MailItemView> {
public:
    static constexpr const char* ExpiredText = "EXPIRED";

    // The designer's look of a row.
    struct MailViewSpecs {
        engine::Color InnerBackgroundColor = engine::Color::white;
        engine::Color TitleTextColor = engine::Color::white;
        engine::Color ExpiresTextColor = engine::Color::white;
        engine::SpritePtr MailSprite;  // a plain message
        engine::SpritePtr BoxSprite;   // a message with rewards
    };

    // Designer parts; each may be absent.
    MailViewSpecs UnopenedSpecs;
    MailViewSpecs OpenedSpecs;
    engine::ObjRef<engine::Image> IconImage;
    engine::ObjRef<engine::Image> InnerBackgroundImage;
    engine::ObjRef<engine::Text> TitleText;
    engine::ObjRef<Orvane::Localization::LocalizedText> ExpiresText;
    engine::ObjRef<DKButton> Button;

    // The message shown, shared with the inbox holder.
    ::InboxMessage InboxMessage;

    double secondsRemaining = 0.0;
    int32_t lastUpdate = -1;  // the second of the minute of the last countdown step
    bool hasExpired = false;

    void Initialize(std::shared_ptr<protos::ProtoInboxMessage> message, std::shared_ptr<const InboxMessageData> config);
    void Refresh();
    // The mail message modal for a plain message, the reward mail modal for one with rewards.
    void OpenMail();

    const protos::ProtoInboxMessage* Message() const { return InboxMessage.ProtoInboxMessage.get(); }
    // Takes the inbox holder's current record of this message: a refresh of the inbox replaces
    // the records, and the row must show and act on the one the holder marks read.
    void SyncWithInbox();

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
