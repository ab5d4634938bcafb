#include "Runtime/Services/Notifications/AndroidNativeBridge.h"

#include <charconv>
#include <stdexcept>

#include "Runtime/Services/Notifications/ExtensionMethods.h"
#include "engine/log/Log.h"
#include "platform/services/AndroidNotifications.h"
#include "platform/services/AndroidPermissions.h"

namespace Orvane::Platform::Notifications {

namespace {

namespace pkg = platform::services;
using Android::ExtensionMethods;

std::optional<std::int32_t> ParseId(const std::string& id) {
    std::int32_t value = 0;
    const char* end = id.data() + id.size();
    const auto [ptr, ec] = std::from_chars(id.data(), end, value);
    if (id.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Equal in every field the system keeps; two vibration patterns only count as equal when both
// are absent, so a channel with a pattern is always registered afresh.
bool SameChannel(const pkg::PackageChannel& a, const pkg::PackageChannel& b) {
    return a.id == b.id && a.name == b.name && a.description == b.description && a.importance == b.importance &&
           a.canBypassDnd == b.canBypassDnd && a.canShowBadge == b.canShowBadge && a.enableLights == b.enableLights &&
           a.enableVibration == b.enableVibration && !a.vibrationPattern && !b.vibrationPattern &&
           a.lockScreenVisibility == b.lockScreenVisibility;
}

}  // namespace

AndroidNativeBridge::AndroidNativeBridge(const INotificationCenterOptions& options,
                                         std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                                         std::shared_ptr<NotificationAnalytics> analytics,
                                         std::shared_ptr<Logging::IPlatformLogger> logger)
    : deviceInfo(std::move(deviceInfo)), analytics(std::move(analytics)), logger(std::move(logger)) {
    pkg::AndroidNotifications::Initialize();
    packageReceived = pkg::AndroidNotifications::OnNotificationReceived().Subscribe([this](const pkg::PackageIntent& intent) {
        if (notificationReceived.Count() == 0) return;
        notificationReceived.Raise(ExtensionMethods::ToNotificationData(intent));
    });
    engine::Log::Info("[Notification] Android notification bridge initialized.");

    RemoveStaleChannels(options);
    for (const auto& channel : options.ChannelData()) {
        pkg::AndroidNotifications::RegisterNotificationChannel(ExtensionMethods::ToPackageChannel(channel));
    }
    if (options.SendNotificationAnalytics() && this->analytics) {
        std::vector<NotificationChannel> registered;
        for (const auto& channel : pkg::AndroidNotifications::GetNotificationChannels()) {
            registered.push_back(ExtensionMethods::ToNotificationChannel(channel));
        }
        this->analytics->ChannelStatus(registered);
    }
    engine::Log::Info("[Notification] Android channels registered.");
}

AndroidNativeBridge::~AndroidNativeBridge() { Dispose(); }

void AndroidNativeBridge::RemoveStaleChannels(const INotificationCenterOptions& options) {
    for (const auto& system : pkg::AndroidNotifications::GetNotificationChannels()) {
        bool kept = false;
        for (const auto& channel : options.ChannelData()) {
            if (SameChannel(system, ExtensionMethods::ToPackageChannel(channel))) {
                kept = true;
                break;
            }
        }
        if (!kept) pkg::AndroidNotifications::DeleteNotificationChannel(system.id);
    }
}

AuthorizationStatus AndroidNativeBridge::AuthorizationStatus() const {
    if (deviceInfo) {
        const auto android = deviceInfo->System().Android;
        if (android && android->APILevel < PermissionApiLevel) return Notifications::AuthorizationStatus::Authorized;
    }
    return pkg::AndroidPermissions::HasUserAuthorizedPermission(pkg::AndroidPermissions::kPostNotifications)
               ? Notifications::AuthorizationStatus::Authorized
               : Notifications::AuthorizationStatus::Denied;
}

void AndroidNativeBridge::RequestAuthorization() {
    if (AuthorizationStatus() == Notifications::AuthorizationStatus::Authorized) return;
    std::weak_ptr<bool> token = alive;
    auto answer = [this, token](Notifications::AuthorizationStatus status, bool dontAskAgain) {
        if (token.expired()) return;
        if (authorizationChanged.Count() > 0) authorizationChanged.Raise(status, dontAskAgain);
    };
    pkg::AndroidPermissions::Callbacks callbacks;
    callbacks.granted = [answer](const std::string&) { answer(Notifications::AuthorizationStatus::Authorized, false); };
    callbacks.denied = [answer](const std::string&) { answer(Notifications::AuthorizationStatus::Denied, false); };
    callbacks.deniedAndDontAskAgain = [answer](const std::string&) { answer(Notifications::AuthorizationStatus::Denied, true); };
    pkg::AndroidPermissions::RequestUserPermission(pkg::AndroidPermissions::kPostNotifications, std::move(callbacks));
}

std::string AndroidNativeBridge::ScheduleLocalNotification(const INotification& notification) {
    const auto id = pkg::AndroidNotifications::SendNotification(ExtensionMethods::ToAndroidNotification(notification),
                                                                 notification.ChannelId().value_or(""));
    return std::to_string(id);
}

void AndroidNativeBridge::CancelAllScheduledNotifications() { pkg::AndroidNotifications::CancelAllScheduledNotifications(); }

Result<> AndroidNativeBridge::CancelScheduledNotification(const std::string& id) {
    const auto parsed = ParseId(id);
    if (!parsed) return Result<>::Error(MakeException<ArgumentException>("The id parameter is invalid."));
    pkg::AndroidNotifications::CancelScheduledNotification(*parsed);
    return Result<>::Success();
}

NotificationStatus AndroidNativeBridge::CheckNotificationStatus(const std::string& id) {
    const auto parsed = ParseId(id);
    if (!parsed) throw std::invalid_argument("The id parameter is invalid.");
    return static_cast<NotificationStatus>(pkg::AndroidNotifications::CheckScheduledNotificationStatus(*parsed));
}

void AndroidNativeBridge::ClearNotificationsFromStatusBar() { pkg::AndroidNotifications::CancelAllDisplayedNotifications(); }

bool AndroidNativeBridge::TryToGetLastInteractedNotification(NotificationData& data) {
    const auto intent = pkg::AndroidNotifications::GetLastNotificationIntent();
    if (!intent) {
        data = NotificationData{};
        return false;
    }
    data = ExtensionMethods::ToNotificationData(*intent);
    return true;
}

void AndroidNativeBridge::OpenNotificationSettings() { pkg::AndroidNotifications::OpenNotificationSettings(); }

void AndroidNativeBridge::Dispose() { packageReceived.Unsubscribe(); }

}  // namespace Orvane::Platform::Notifications
