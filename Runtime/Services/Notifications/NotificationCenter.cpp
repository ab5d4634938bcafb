/*
 * Coordinates the notification service: it passes requests to the native bridge, keeps the cache
 * of scheduled notifications in step with them and reports each step to analytics when that is
 * switched on. Initialize creates the bridge and cache and settles what happened while the
 * application was not running; before it, calls fail or do nothing. Afterwards the bridge's two
 * events drive the handlers at the end, which update the cache and preferences. Scheduling is all
 * or nothing, while cancelling goes through every id and gathers the errors. The cache must be
 * saved after each change, as it does not do so itself.
 */
#include "Runtime/Services/Notifications/NotificationCenter.h"

#include <exception>

#include "Runtime/Services/Notifications/AndroidNativeBridge.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"

namespace Orvane::Platform::Notifications {

namespace {

const char* const kUnauthorized =
    "Attempting to schedule local notifications without authorization, please call RequestAuthorization first.";

// A failure of the system side as a platform error.
ExceptionPtr FromStd(const std::exception& e) { return MakeException<Exception>(e.what()); }

}  // namespace

NotificationCenter::~NotificationCenter() {
    // Another center may have taken over instance since, and that one must stay registered.
    if (instance == this) instance = nullptr;
}

// The order matters: options and analytics must exist before the bridge that receives them, and
// the cache before the subscriptions whose handlers write to it.
void NotificationCenter::Initialize(std::shared_ptr<const INotificationCenterOptions> options,
                                    std::shared_ptr<Analytics::IAnalytics> analytics,
                                    std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                                    std::shared_ptr<Logging::IPlatformLogger> logger,
                                    std::shared_ptr<IPlatformIdentification> identification) {
    // A null argument is replaced by default options, because the pointer is dereferenced below
    // and again when scheduling.
    this->options = options ? std::move(options) : std::make_shared<const NotificationCenterOptions>();
    this->deviceInfo = std::move(deviceInfo);
    this->logger = std::move(logger);
    this->identification = std::move(identification);
    notificationAnalytics = std::make_shared<NotificationAnalytics>(std::move(analytics));

    cache = std::make_unique<NotificationCache>(NotificationCache::FileName);
    nativeBridge = std::make_unique<AndroidNativeBridge>(*this->options, this->deviceInfo, notificationAnalytics,
                                                         this->logger);

    permissionAnswers = nativeBridge->AuthorizationChanged().Subscribe(
        [this](Notifications::AuthorizationStatus status, bool dontAskAgain) { OnAuthorizationChanged(status, dontAskAgain); });
    receivedNotifications = nativeBridge->NotificationReceived().Subscribe(
        [this](const NotificationData& data) { OnNotificationReceived(data); });

    NotificationData opened;
    if (nativeBridge->TryToGetLastInteractedNotification(opened) && AnalyticsOn()) {
        // The last argument marks the opening as background, in contrast to
        // OnNotificationReceived, which passes false.
        notificationAnalytics->NotificationOpened(opened.Id, opened.ChannelId, opened.CampaignId, opened.FireDate, true);
    }

    // Notifications that came due since the last run: those the system calls delivered are
    // reported now, from the channel, campaign and date kept in the cache.
    for (const auto& id : cache->GetExpiredNotifications()) {
        NotificationStatus status = NotificationStatus::Unknown;
        try {
            status = nativeBridge->CheckNotificationStatus(id);
        } catch (const std::exception& e) {
            engine::Log::Warning("[NotificationCenter] Could not read the status of notification {0}: {1}", id, e.what());
            // A failed status read costs only this id its event; the remaining ids are still
            // examined.
            continue;
        }
        if (status == NotificationStatus::Delivered && AnalyticsOn()) {
            const auto& entry = cache->ScheduledNotifications().at(id);
            notificationAnalytics->NotificationDelivered(id, entry.channelId, entry.campaignId, entry.fireDate, true);
        }
    }
    // Must follow the loop, which still reads the entries. Expired entries go whatever their
    // status was, even if it could not be read.
    cache->ClearExpiredNotifications();
    cache->Save();

    engine::Log::Info("[NotificationCenter] Initialized.");
    // Set near the end, so instance does not point to a center whose setup threw earlier.
    instance = this;
    if (AnalyticsOn()) notificationAnalytics->PermissionStatus(AuthorizationStatus());
}

bool NotificationCenter::TryGetLastInteractedNotification(NotificationData& data) {
    if (!nativeBridge) {
        // Clears the output so that a caller who ignores the result does not keep old data.
        data = NotificationData{};
        return false;
    }
    return nativeBridge->TryToGetLastInteractedNotification(data);
}

engine::Event<const NotificationData&>& NotificationCenter::NotificationReceived() {
    return nativeBridge ? nativeBridge->NotificationReceived() : noBridgeEvent;
}

AuthorizationStatus NotificationCenter::AuthorizationStatus() const {
    // The enum is qualified because this member function has the same name and hides it.
    return nativeBridge ? nativeBridge->AuthorizationStatus() : Notifications::AuthorizationStatus::NotDetermined;
}

void NotificationCenter::RequestAuthorization() {
    engine::Log::Info("[NotificationCenter] Authorization requested.");
    if (nativeBridge) nativeBridge->RequestAuthorization();
}

Result<std::string> NotificationCenter::ScheduleLocalNotification(const std::shared_ptr<INotification>& notification) {
    const auto result = ScheduleLocalNotifications({notification});
    if (!result.IsSuccessful()) return Result<std::string>::Error(result.Exception());
    // A successful list call yields one id per notification, so front() exists here.
    return Result<std::string>::Success(result.Value().front());
}

// All or nothing: the first failure stops the loop and the notifications already scheduled are
// cancelled. An empty list succeeds with no ids once authorization is given.
Result<std::vector<std::string>> NotificationCenter::ScheduleLocalNotifications(
    const std::vector<std::shared_ptr<INotification>>& notifications) {
    using R = Result<std::vector<std::string>>;
    engine::Log::Info("[NotificationCenter] Scheduling {0} notification{1}.", notifications.size(),
                      notifications.size() >= 2 ? "s" : "");
    // Also covers a center that is not initialized, since the status is then NotDetermined; past
    // this point the bridge exists.
    if (AuthorizationStatus() != Notifications::AuthorizationStatus::Authorized) {
        return R::Error(MakeException<InvalidOperationException>(kUnauthorized));
    }

    std::vector<std::string> ids;
    ExceptionPtr failure;
    for (const auto& notification : notifications) {
        if (!notification) {
            failure = MakeException<InvalidOperationException>("Cannot schedule a notification that does not exist.");
            break;
        }
        if (!notification->ChannelId()) {
            // Without channels there is nothing to post on; refuse instead of guessing one.
            if (options->ChannelData().empty()) {
                failure = MakeException<InvalidOperationException>(
                    "Cannot schedule a notification without a channel: no notification channel is configured.");
                break;
            }
            // Writes the first configured channel into the caller's own notification, where it
            // remains even if scheduling fails.
            notification->SetChannelId(options->ChannelData().front().Id);
        }
        try {
            const std::string id = nativeBridge->ScheduleLocalNotification(*notification);
            // Recorded before the cache and analytics calls, so if one of them throws, this id is
            // among those rolled back.
            ids.push_back(id);
            cache->Add(id, notification->FireTime(), notification->ChannelId(), notification->CampaignId());
            if (AnalyticsOn()) {
                notificationAnalytics->NotificationScheduled(id, notification->ChannelId(), notification->CampaignId(),
                                                             notification->FireTime());
            }
        } catch (const std::exception& e) {
            failure = FromStd(e);
            break;
        }
    }

    if (failure) {
        engine::Log::Error("[NotificationCenter] Error scheduling notification: {0}", failure->ToString());
        // Undoes the earlier ones: if the third of three fails, the first two are cancelled. The
        // outcome is not checked, and the caller gets the original failure. This call also saves
        // the cache.
        CancelScheduledNotifications(ids);
        return R::Error(failure);
    }
    cache->Save();
    return R::Success(std::move(ids));
}

Result<> NotificationCenter::CancelScheduledNotification(const std::string& id) {
    return CancelScheduledNotifications({id});
}

// Tries every id even after an error, so one bad id does not keep the others scheduled.
Result<> NotificationCenter::CancelScheduledNotifications(const std::vector<std::string>& ids) {
    if (!nativeBridge) return Result<>::Error(MakeException<InvalidOperationException>("The notification center is not initialized."));
    std::vector<ExceptionPtr> errors;
    for (const auto& id : ids) {
        Result<> cancelled;
        try {
            // The bridge may report failure by a result or by a throw; both become an error
            // result.
            cancelled = nativeBridge->CancelScheduledNotification(id);
        } catch (const std::exception& e) {
            cancelled = Result<>::Error(FromStd(e));
        }
        if (!cancelled.IsSuccessful()) {
            errors.push_back(cancelled.Exception());
            // A failed id keeps its cache entry, since the notification may still be pending.
            continue;
        }
        // An id the cache does not know counts as cancelled but sends no event, so repeating a
        // cancel is not reported twice.
        if (cache->ScheduledNotifications().count(id) > 0) {
            cache->Remove(id);
            if (AnalyticsOn()) notificationAnalytics->NotificationCanceled(id);
        }
    }
    cache->Save();
    if (errors.empty()) return Result<>::Success();
    std::string message;
    // Joins the errors one per line; the successful cancels stand even when an error is returned.
    for (const auto& error : errors) message += (error ? error->ToString() : std::string()) + "\n";
    return Result<>::Error(MakeException<Exception>(message));
}

void NotificationCenter::CancelAllScheduledNotifications() {
    if (!nativeBridge) return;
    nativeBridge->CancelAllScheduledNotifications();
    // Has to come before the cache is cleared, because the ids to report are read from it.
    if (AnalyticsOn()) {
        for (const auto& [id, entry] : cache->ScheduledNotifications()) notificationAnalytics->NotificationCanceled(id);
    }
    cache->Clear();
}

void NotificationCenter::ClearNotificationsFromStatusBar() {
    if (nativeBridge) nativeBridge->ClearNotificationsFromStatusBar();
}

void NotificationCenter::OpenSettings() {
    if (nativeBridge) nativeBridge->OpenNotificationSettings();
}

void NotificationCenter::Dispose() {
    receivedNotifications.Unsubscribe();
    if (nativeBridge) nativeBridge->Dispose();
}

void NotificationCenter::OnNotificationReceived(const NotificationData& data) {
    // Only local notifications are in the cache and tracked here; those of another source are left
    // to other subscribers.
    if (data.Source != NotificationSource::Local) return;
    cache->Remove(data.Id);
    cache->Save();
    if (AnalyticsOn()) {
        // A notification arriving through this event is reported as delivered and opened together,
        // both as not in the background.
        notificationAnalytics->NotificationDelivered(data.Id, data.ChannelId, data.CampaignId, data.FireDate, false);
        notificationAnalytics->NotificationOpened(data.Id, data.ChannelId, data.CampaignId, data.FireDate, false);
    }
}

void NotificationCenter::OnAuthorizationChanged(Notifications::AuthorizationStatus status, bool dontAskAgain) {
    // Stored first because PermissionStatus reads this flag back from the preferences; the other
    // way round it would report the previous answer. Subscribers are told last, when the stored
    // flag is up to date.
    engine::Prefs::SetInt(NotificationAnalytics::DontAskAgainKey, dontAskAgain ? 1 : 0);
    if (AnalyticsOn()) notificationAnalytics->PermissionStatus(status);
    authorizationChanged.Raise(status);
}

}  // namespace Orvane::Platform::Notifications
