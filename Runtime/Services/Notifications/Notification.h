/*
 * Holds the data of one local notification and the fluent builder that fills and checks it.
 * Callers start with NotificationBuilder::Create, chain the With calls in any order and finish
 * with Build, which hands out the notification only when its texts and trigger pass. The builder
 * and its results share one object through a shared_ptr, so a later With call also changes a
 * notification already handed out. The setters on INotification check nothing, so a notification
 * edited after Build can break the limits that Build enforced.
 */
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Utilities/Result.h"

namespace Orvane::Platform::Notifications {

// A colour as four floats, red, green, blue, alpha.
struct NotificationColor {
    // The default is all zeros, alpha included, so a colour that was not set is fully transparent
    // black.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    // Compares the floats exactly, without a tolerance.
    friend bool operator==(const NotificationColor&, const NotificationColor&) = default;
};

using DateTime = std::chrono::system_clock::time_point;

// A local notification. Texts that may be missing are optional.
class INotification {
public:
    virtual ~INotification() = default;
    // The getters for texts return references into the notification: they show later changes by
    // the setters and must not outlive the object.
    virtual const std::optional<std::string>& Title() const = 0;
    virtual void SetTitle(std::optional<std::string> value) = 0;
    virtual const std::optional<std::string>& Description() const = 0;
    virtual void SetDescription(std::optional<std::string> value) = 0;
    virtual const NotificationColor& Color() const = 0;
    virtual void SetColor(NotificationColor value) = 0;
    virtual const std::optional<std::string>& ChannelId() const = 0;
    virtual void SetChannelId(std::optional<std::string> value) = 0;
    virtual DateTime FireTime() const = 0;
    virtual void SetFireTime(DateTime value) = 0;
    virtual const std::optional<std::string>& CampaignId() const = 0;
    virtual void SetCampaignId(std::optional<std::string> value) = 0;
    virtual const std::optional<std::string>& AppIconId() const = 0;
    virtual void SetAppIconId(std::optional<std::string> value) = 0;
    virtual const std::optional<std::string>& AdditionalIconId() const = 0;
    virtual void SetAdditionalIconId(std::optional<std::string> value) = 0;
};

// Plain storage behind INotification; the setters take their text by value and move it in, so an
// rvalue argument is not copied.
class Notification : public INotification {
public:
    const std::optional<std::string>& Title() const override { return title; }
    void SetTitle(std::optional<std::string> value) override { title = std::move(value); }
    const std::optional<std::string>& Description() const override { return description; }
    void SetDescription(std::optional<std::string> value) override { description = std::move(value); }
    const NotificationColor& Color() const override { return color; }
    void SetColor(NotificationColor value) override { color = value; }
    const std::optional<std::string>& ChannelId() const override { return channelId; }
    void SetChannelId(std::optional<std::string> value) override { channelId = std::move(value); }
    DateTime FireTime() const override { return fireTime; }
    void SetFireTime(DateTime value) override { fireTime = value; }
    const std::optional<std::string>& CampaignId() const override { return campaignId; }
    void SetCampaignId(std::optional<std::string> value) override { campaignId = std::move(value); }
    const std::optional<std::string>& AppIconId() const override { return appIconId; }
    void SetAppIconId(std::optional<std::string> value) override { appIconId = std::move(value); }
    const std::optional<std::string>& AdditionalIconId() const override { return additionalIconId; }
    void SetAdditionalIconId(std::optional<std::string> value) override { additionalIconId = std::move(value); }

private:
    std::optional<std::string> title;
    std::optional<std::string> description;
    NotificationColor color;
    std::optional<std::string> channelId;
    // Starts at the clock's epoch, which is also a legal date, so the value alone cannot tell
    // whether a trigger was given.
    DateTime fireTime{};
    std::optional<std::string> campaignId;
    std::optional<std::string> appIconId;
    std::optional<std::string> additionalIconId;
};

// Fluent interface; each With call returns the builder itself so calls can be chained, and
// problems surface only in Build.
class INotificationBuilder {
public:
    virtual ~INotificationBuilder() = default;
    virtual INotificationBuilder& WithDateTimeTrigger(DateTime dateTime) = 0;
    virtual INotificationBuilder& WithCustomChannel(std::optional<std::string> channelId) = 0;
    virtual INotificationBuilder& WithCampaign(std::optional<std::string> campaignId) = 0;
    virtual INotificationBuilder& WithAppIcon(std::optional<std::string> iconId, NotificationColor color) = 0;
    virtual INotificationBuilder& WithAdditionalIcon(std::optional<std::string> iconId) = 0;
    virtual Result<std::shared_ptr<INotification>> Build() = 0;
};

// Builds one notification and checks it. Every call changes the same record, also after `Build`:
// a successful result holds the builder's own notification.
class NotificationBuilder : public INotificationBuilder {
public:
    // Both limits are inclusive: a title of 50 units passes and one of 51 fails. A character
    // outside the basic plane takes two units, so 25 such emoji fill a title.
    static constexpr std::size_t MaxTitleSize = 50;         // UTF-16 units
    static constexpr std::size_t MaxDescriptionSize = 150;  // UTF-16 units

    // The only way to get a new builder, since the constructor is private. Invalid texts are
    // accepted here and refused in Build.
    static NotificationBuilder Create(std::optional<std::string> title, std::optional<std::string> description);

    // The overrides narrow the return type to NotificationBuilder, which keeps the one-argument
    // WithAppIcon reachable in a chain.
    NotificationBuilder& WithDateTimeTrigger(DateTime dateTime) override;
    NotificationBuilder& WithCustomChannel(std::optional<std::string> channelId) override;
    NotificationBuilder& WithCampaign(std::optional<std::string> campaignId) override;
    NotificationBuilder& WithAppIcon(std::optional<std::string> iconId, NotificationColor color) override;
    // Passes a default colour, so it also overwrites a colour set by an earlier WithAppIcon call.
    NotificationBuilder& WithAppIcon(std::optional<std::string> iconId) { return WithAppIcon(std::move(iconId), {}); }
    NotificationBuilder& WithAdditionalIcon(std::optional<std::string> iconId) override;

    // Checks the sizes, then presence of title and description, then the trigger; the first
    // failure comes back as the result's exception.
    Result<std::shared_ptr<INotification>> Build() override;

private:
    NotificationBuilder() = default;

    // Copying a builder copies only this pointer, so both copies edit the same notification.
    std::shared_ptr<INotification> _notification = std::make_shared<Notification>();
    // Records that WithDateTimeTrigger was called, whatever date it was given.
    bool _triggerSet = false;
};

}  // namespace Orvane::Platform::Notifications
