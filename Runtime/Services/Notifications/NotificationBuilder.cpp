/*
 * Fills one shared notification step by step and validates it at the end. The With methods only
 * store values, so their order does not matter and a repeated call replaces the earlier value.
 * Build reports problems as error results, not exceptions, and changes nothing, so a caller can
 * correct a value and call it again.
 */
#include "Runtime/Services/Notifications/Notification.h"

#include "engine/text/Format.h"
#include "engine/text/Utf.h"

namespace Orvane::Platform::Notifications {

namespace {

// An absent text counts as 0 units, so it passes the size checks and is caught by the presence
// checks in Build.
std::size_t Units(const std::optional<std::string>& text) { return text ? engine::Utf16Length(*text) : 0; }

bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

const char* const kSizeExceeded = "{0} exceeded the maximum size of {1} characters.";

}  // namespace

NotificationBuilder NotificationBuilder::Create(std::optional<std::string> title, std::optional<std::string> description) {
    NotificationBuilder builder;
    builder._notification->SetTitle(std::move(title));
    builder._notification->SetDescription(std::move(description));
    // Gives the app icon id a present value from the start; WithAppIcon may still replace it with
    // an absent one.
    builder._notification->SetAppIconId(std::string());
    return builder;
}

NotificationBuilder& NotificationBuilder::WithDateTimeTrigger(DateTime dateTime) {
    _notification->SetFireTime(dateTime);
    // Any date is accepted, including one in the past; Build asks only whether this was called.
    _triggerSet = true;
    return *this;
}

NotificationBuilder& NotificationBuilder::WithCustomChannel(std::optional<std::string> channelId) {
    _notification->SetChannelId(std::move(channelId));
    return *this;
}

NotificationBuilder& NotificationBuilder::WithCampaign(std::optional<std::string> campaignId) {
    _notification->SetCampaignId(std::move(campaignId));
    return *this;
}

NotificationBuilder& NotificationBuilder::WithAppIcon(std::optional<std::string> iconId, NotificationColor color) {
    _notification->SetAppIconId(std::move(iconId));
    _notification->SetColor(color);
    return *this;
}

NotificationBuilder& NotificationBuilder::WithAdditionalIcon(std::optional<std::string> iconId) {
    _notification->SetAdditionalIconId(std::move(iconId));
    return *this;
}

Result<std::shared_ptr<INotification>> NotificationBuilder::Build() {
    using R = Result<std::shared_ptr<INotification>>;
    // Sizes come before presence, so a missing title together with a 151-unit description reports
    // the description's size first.
    if (Units(_notification->Title()) > MaxTitleSize) {
        return R::Error(MakeException<ConstraintException>(engine::Format(kSizeExceeded, "Title", MaxTitleSize)));
    }
    if (Units(_notification->Description()) > MaxDescriptionSize) {
        return R::Error(
            MakeException<ConstraintException>(engine::Format(kSizeExceeded, "Description", MaxDescriptionSize)));
    }
    if (IsNullOrEmpty(_notification->Title())) {
        return R::Error(MakeException<ConstraintException>("Title cannot be null or empty."));
    }
    if (IsNullOrEmpty(_notification->Description())) {
        return R::Error(MakeException<ConstraintException>("Description cannot be null or empty."));
    }
    if (!_triggerSet) {
        return R::Error(MakeException<InvalidOperationException>("Cannot create notification without a trigger"));
    }
    // Hands out the builder's own pointer, not a copy; use a new builder for each separate
    // notification.
    return R::Success(_notification);
}

}  // namespace Orvane::Platform::Notifications
