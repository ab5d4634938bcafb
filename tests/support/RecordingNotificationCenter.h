/*
 * Scheduling appends to a public list and hands back an id made from the list's length, and
 * cancelling everything empties that list. Authorization is a plain field set by the test:
 * requests are counted but don't change it. The class raises neither of its events itself; a test
 * can do so through the references the accessors return.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Notifications/NotificationCenter.h"

// A notification service that keeps what it is asked to schedule, cancel and request.
class RecordingNotificationCenter : public Orvane::Platform::Notifications::INotificationCenter {
public:
    using Status = Orvane::Platform::Notifications::AuthorizationStatus;

    bool TryGetLastInteractedNotification(Orvane::Platform::Notifications::NotificationData&) override { return false; }
    engine::Event<const Orvane::Platform::Notifications::NotificationData&>& NotificationReceived() override {
        return received;
    }
    engine::Event<Status>& AuthorizationChanged() override { return authorizationChanged; }
    Status AuthorizationStatus() const override { return status; }
    // Only counts the call; the status stays as it is and AuthorizationChanged isn't raised.
    void RequestAuthorization() override { ++authorizationRequests; }
    Orvane::Platform::Result<std::string> ScheduleLocalNotification(
        const std::shared_ptr<Orvane::Platform::Notifications::INotification>& notification) override {
        scheduled.push_back(notification);
        // The id is the list's size after the append: the first notification gets "1", the second
        // "2". Once everything is cancelled the numbering starts at "1" again.
        return Orvane::Platform::Result<std::string>::Success(std::to_string(scheduled.size()));
    }
    Orvane::Platform::Result<std::vector<std::string>> ScheduleLocalNotifications(
        const std::vector<std::shared_ptr<Orvane::Platform::Notifications::INotification>>& notifications) override {
        std::vector<std::string> ids;
        // Goes through the single form, so ids continue from what is already scheduled: with one
        // in the list, two more get "2" and "3". Value() can be read unchecked because that form
        // always succeeds.
        for (const auto& n : notifications) ids.push_back(ScheduleLocalNotification(n).Value());
        return Orvane::Platform::Result<std::vector<std::string>>::Success(ids);
    }
    void CancelAllScheduledNotifications() override {
        ++cancelAllCalls;
        // The call count stays, so a test can tell a cleared list from one that was never filled.
        scheduled.clear();
    }
    // Cancelling by id returns a default result and leaves `scheduled` untouched; only cancelling
    // everything removes entries.
    Orvane::Platform::Result<> CancelScheduledNotification(const std::string&) override { return {}; }
    Orvane::Platform::Result<> CancelScheduledNotifications(const std::vector<std::string>&) override { return {}; }
    void ClearNotificationsFromStatusBar() override {}
    void OpenSettings() override {}
    void Dispose() override {}

    Status status = Status::NotDetermined;
    std::vector<std::shared_ptr<Orvane::Platform::Notifications::INotification>> scheduled;
    int cancelAllCalls = 0;
    int authorizationRequests = 0;

private:
    engine::Event<const Orvane::Platform::Notifications::NotificationData&> received;
    engine::Event<Status> authorizationChanged;
};
