/*
 * Models the Android notification package and the system behind it in one process-wide record
 * guarded by a mutex. A send puts a notification among the scheduled ones, delivery moves or
 * copies it to the displayed ones, and a tap on a displayed one makes it the last intent.
 * Deliveries made while the app runs also enter a queue, which a task on the main thread drains
 * into the received event. Sending needs an earlier Initialize and an existing channel. The mutex
 * is not recursive, so code holding it must not call back into the public methods.
 */
#include "platform/services/AndroidNotifications.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/async/MainThread.h"
#include "platform/services/AndroidPermissions.h"

namespace platform::services {
namespace {

// Kept apart from the mutex so that ResetForTests can assign a fresh value over all of it; a
// struct containing a std::mutex could not be assigned.
struct PackageData {
    int initializations = 0;
    std::vector<PackageChannel> channels;
    std::map<int32_t, AndroidNotifications::Scheduled> scheduled;
    std::map<int32_t, AndroidNotifications::Scheduled> displayed;
    // A history of sends: cancelling or delivering a notification removes nothing from it.
    std::vector<AndroidNotifications::Scheduled> sent;
    int32_t nextId = 1;
    // Absent means no failure is scripted, while 0 means the next send that passes the other
    // checks fails.
    std::optional<int> failAfter;  // successful sends left before the scripted failure
    std::string failMessage;
    std::map<int32_t, PackageNotificationStatus> statusScript;
    std::optional<PackageIntent> lastIntent;
    std::vector<PackageIntent> received;  // queued for the main thread
    uint64_t generation = 0;  // a reset drops a handover already posted
    // Ids passed to the single cancel, including ids that were not scheduled. Cancelling all
    // raises cancelAll instead and adds no ids here.
    std::vector<int32_t> cancelled;
    int cancelAll = 0;
    int clearDisplayed = 0;
    std::vector<std::string> deleted;
    std::vector<std::optional<std::string>> settings;
};

struct Package : PackageData {
    std::mutex mutex;
};

Package& State() {
    // Allocated once and never deleted, so it stays usable by code that runs during static
    // destruction at exit.
    static Package* package = new Package();
    return *package;
}

engine::Event<const PackageIntent&>& ReceivedEvent() {
    static auto* event = new engine::Event<const PackageIntent&>();
    return *event;
}

// Call with the package lock held. The pointer leads into the channel vector, so it must not be
// used after a channel is added or erased, nor after the lock is released.
PackageChannel* FindChannel(Package& p, const std::string& id) {
    for (auto& c : p.channels)
        if (c.id == id) return &c;
    return nullptr;
}

void HandOver(uint64_t generation) {
    std::vector<PackageIntent> batch;
    {
        std::lock_guard lock(State().mutex);
        // A reset since the posting has raised the generation, so this task leaves the queue
        // alone, which may by now hold arrivals from after the reset.
        if (generation != State().generation) return;
        batch.swap(State().received);
    }
    // Handlers run with the lock released, so they can send, cancel or query notifications without
    // deadlocking. What they cause to arrive goes into the emptied queue and has its own posted
    // task.
    for (const auto& intent : batch) ReceivedEvent().Raise(intent);
}

// Under the package lock. Every arrival posts a handover; the first one of a drain takes the
// whole queue, so one frame delivers all that arrived before it (and a dropped main-thread queue
// cannot leave arrivals stranded).
void QueueReceived(Package& p, PackageIntent intent) {
    p.received.push_back(std::move(intent));
    engine::MainThread::Post([generation = p.generation] { HandOver(generation); });
}

bool MayPost() {
    // Below API level 33 the permission is not looked up at all.
    return AndroidPermissions::ApiLevel() < 33 ||
           AndroidPermissions::HasUserAuthorizedPermission(AndroidPermissions::kPostNotifications);
}

}  // namespace

// Only the count changes, so repeated calls are harmless to channels and notifications, and
// InitializeCount shows how many there were.
void AndroidNotifications::Initialize() {
    std::lock_guard lock(State().mutex);
    ++State().initializations;
}

bool AndroidNotifications::IsInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initializations > 0;
}

void AndroidNotifications::RegisterNotificationChannel(const PackageChannel& channel) {
    if (channel.id.empty()) throw NotificationPackageError("a notification channel needs an id");
    if (channel.name.empty()) throw NotificationPackageError("notification channel '" + channel.id + "' needs a name");
    std::lock_guard lock(State().mutex);
    if (PackageChannel* existing = FindChannel(State(), channel.id)) {
        // Importance, vibration and the other settings stay as first registered: registering an id
        // again with High importance leaves a Low channel at Low.
        existing->name = channel.name;
        existing->description = channel.description;
        return;
    }
    State().channels.push_back(channel);
}

std::vector<PackageChannel> AndroidNotifications::GetNotificationChannels() {
    std::lock_guard lock(State().mutex);
    return State().channels;
}

std::optional<PackageChannel> AndroidNotifications::GetNotificationChannel(const std::string& id) {
    std::lock_guard lock(State().mutex);
    if (PackageChannel* c = FindChannel(State(), id)) return *c;
    return std::nullopt;
}

void AndroidNotifications::DeleteNotificationChannel(const std::string& id) {
    std::lock_guard lock(State().mutex);
    auto& channels = State().channels;
    // Notifications already scheduled on the channel stay scheduled; Deliver refuses them when
    // they fire, unless the channel exists again by then.
    channels.erase(std::remove_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == id; }),
                   channels.end());
    // Recorded even when no channel had this id.
    State().deleted.push_back(id);
}

int32_t AndroidNotifications::SendNotification(const PackageNotification& notification, const std::string& channelId) {
    std::lock_guard lock(State().mutex);
    Package& p = State();
    if (p.initializations == 0) throw NotificationPackageError("the notification package is not initialized");
    if (!FindChannel(p, channelId)) throw NotificationPackageError("no notification channel with id '" + channelId + "'");
    // Runs after the initialization and channel checks, so a send refused by those does not use up
    // the countdown. With failAfter at 2, two sends succeed and the third throws.
    if (p.failAfter) {
        if (*p.failAfter == 0) {
            // Cleared before the throw so that the failure happens once and the next send goes
            // through.
            p.failAfter.reset();
            throw NotificationPackageError(p.failMessage);
        }
        --*p.failAfter;
    }
    // Taken only after every refusal has been ruled out, so a failed send leaves no gap in the
    // ids.
    const int32_t id = p.nextId++;
    Scheduled s{id, channelId, notification};
    // An id reused after SetNextId replaces the waiting entry, while the sent history keeps both.
    p.scheduled[id] = s;
    p.sent.push_back(std::move(s));
    return id;
}

void AndroidNotifications::CancelScheduledNotification(int32_t id) {
    std::lock_guard lock(State().mutex);
    // Affects only the waiting entry. A notification already on display stays there until
    // CancelDisplayedNotification, and an unknown id erases nothing.
    State().scheduled.erase(id);
    State().cancelled.push_back(id);
}

void AndroidNotifications::CancelAllScheduledNotifications() {
    std::lock_guard lock(State().mutex);
    State().scheduled.clear();
    ++State().cancelAll;
}

void AndroidNotifications::CancelDisplayedNotification(int32_t id) {
    std::lock_guard lock(State().mutex);
    State().displayed.erase(id);
}

void AndroidNotifications::CancelAllDisplayedNotifications() {
    std::lock_guard lock(State().mutex);
    State().displayed.clear();
    ++State().clearDisplayed;
}

PackageNotificationStatus AndroidNotifications::CheckScheduledNotificationStatus(int32_t id) {
    const bool available = AndroidPermissions::ApiLevel() >= 23;
    std::lock_guard lock(State().mutex);
    const Package& p = State();
    auto scripted = p.statusScript.find(id);
    // A scripted status wins over everything, including the API level check that follows.
    if (scripted != p.statusScript.end()) return scripted->second;
    if (!available) return PackageNotificationStatus::Unavailable;
    // Checked before the scheduled map because a repeating notification can be in both; it reports
    // Delivered while it is shown.
    if (p.displayed.count(id)) return PackageNotificationStatus::Delivered;
    if (p.scheduled.count(id)) return PackageNotificationStatus::Scheduled;
    return PackageNotificationStatus::Unknown;
}

std::optional<PackageIntent> AndroidNotifications::GetLastNotificationIntent() {
    std::lock_guard lock(State().mutex);
    // Reading does not consume the intent, so repeated calls return the same one until another
    // tap, script or reset changes it.
    return State().lastIntent;
}

void AndroidNotifications::OpenNotificationSettings(const std::optional<std::string>& channelId) {
    std::lock_guard lock(State().mutex);
    State().settings.push_back(channelId);
}

engine::Event<const PackageIntent&>& AndroidNotifications::OnNotificationReceived() { return ReceivedEvent(); }

// ---- the system side -------------------------------------------------------------------------

void AndroidNotifications::SeedSystemChannel(const PackageChannel& channel) {
    std::lock_guard lock(State().mutex);
    // Overwrites the whole channel, unlike RegisterNotificationChannel, and does not check for an
    // empty id or name.
    if (PackageChannel* existing = FindChannel(State(), channel.id)) *existing = channel;
    else State().channels.push_back(channel);
}

void AndroidNotifications::SetNextId(int32_t id) {
    std::lock_guard lock(State().mutex);
    // The id is not checked against those in use.
    State().nextId = id;
}

void AndroidNotifications::ScriptSendFailure(int successesFirst, std::string message) {
    std::lock_guard lock(State().mutex);
    // Negative counts become 0, since the countdown tests for exactly 0 and would otherwise step
    // past it: -1 would go to -2 and never fail.
    State().failAfter = std::max(0, successesFirst);
    State().failMessage = std::move(message);
}

void AndroidNotifications::ScriptStatus(int32_t id, PackageNotificationStatus status) {
    std::lock_guard lock(State().mutex);
    State().statusScript[id] = status;
}

void AndroidNotifications::ClearScriptedStatus(int32_t id) {
    std::lock_guard lock(State().mutex);
    State().statusScript.erase(id);
}

bool AndroidNotifications::Deliver(int32_t id, bool appRunning) {
    // Asked before the package lock is taken, so the permission code is not called while the lock
    // is held.
    const bool mayPost = MayPost();
    std::lock_guard lock(State().mutex);
    Package& p = State();
    auto it = p.scheduled.find(id);
    if (it == p.scheduled.end()) return false;
    // Copied before the entry is advanced or erased, so what is shown and handed over keeps the
    // time at which it fired. With fireTime 100 and an interval of 60, the displayed copy says 100
    // and the waiting one says 160.
    Scheduled s = it->second;
    // An absent, zero or negative interval means one firing, after which the entry is gone.
    if (s.notification.repeatInterval && *s.notification.repeatInterval > 0)
        it->second.notification.fireTime += *s.notification.repeatInterval;
    else
        p.scheduled.erase(it);
    const PackageChannel* channel = FindChannel(p, s.channel);
    // By now the notification has been used up or moved to its next time, so one that may not be
    // shown is not tried again for this firing.
    if (!mayPost || !channel || channel->importance == ChannelImportance::None) return false;
    // Keyed by id, so a repeat replaces its earlier showing instead of adding a second one.
    p.displayed[id] = s;
    if (appRunning) QueueReceived(p, PackageIntent{s.id, s.channel, s.notification});
    return true;
}

std::vector<int32_t> AndroidNotifications::DeliverDue(int64_t nowSeconds, bool appRunning) {
    // The due ids are collected first because Deliver takes the lock itself and changes the
    // scheduled map, which must not happen while looping over it.
    std::vector<std::pair<int64_t, int32_t>> due;
    {
        std::lock_guard lock(State().mutex);
        for (const auto& [id, s] : State().scheduled)
            if (s.notification.fireTime <= nowSeconds) due.emplace_back(s.notification.fireTime, id);
    }
    // Pairs sort by time, then id: (50,3), (50,1) and (40,7) fire as 7, 1, 3.
    std::sort(due.begin(), due.end());
    std::vector<int32_t> shown;
    // Each id fires at most once per call. A repeat with fireTime 100 and interval 60 at time 300
    // fires once and moves to 160, so it is still due on the next call.
    for (const auto& [time, id] : due)
        if (Deliver(id, appRunning)) shown.push_back(id);
    return shown;
}

bool AndroidNotifications::Tap(int32_t id) {
    std::lock_guard lock(State().mutex);
    Package& p = State();
    auto it = p.displayed.find(id);
    if (it == p.displayed.end()) return false;
    // Copied before the erase below, which invalidates the iterator. Without shouldAutoCancel the
    // notification stays displayed and can be tapped again.
    p.lastIntent = PackageIntent{it->second.id, it->second.channel, it->second.notification};
    if (it->second.notification.shouldAutoCancel) p.displayed.erase(it);
    return true;
}

void AndroidNotifications::ScriptLastIntent(std::optional<PackageIntent> intent) {
    std::lock_guard lock(State().mutex);
    // Passing nullopt clears the last intent, as if no tap had opened the application.
    State().lastIntent = std::move(intent);
}

std::vector<AndroidNotifications::Scheduled> AndroidNotifications::ScheduledNotifications() {
    std::lock_guard lock(State().mutex);
    std::vector<Scheduled> out;
    for (const auto& [id, s] : State().scheduled) out.push_back(s);
    return out;
}

std::vector<AndroidNotifications::Scheduled> AndroidNotifications::DisplayedNotifications() {
    std::lock_guard lock(State().mutex);
    std::vector<Scheduled> out;
    for (const auto& [id, s] : State().displayed) out.push_back(s);
    return out;
}

std::vector<AndroidNotifications::Scheduled> AndroidNotifications::SentNotifications() {
    std::lock_guard lock(State().mutex);
    return State().sent;
}

int AndroidNotifications::InitializeCount() {
    std::lock_guard lock(State().mutex);
    return State().initializations;
}

std::vector<int32_t> AndroidNotifications::CancelledIds() {
    std::lock_guard lock(State().mutex);
    return State().cancelled;
}

int AndroidNotifications::CancelAllCount() {
    std::lock_guard lock(State().mutex);
    return State().cancelAll;
}

int AndroidNotifications::ClearDisplayedCount() {
    std::lock_guard lock(State().mutex);
    return State().clearDisplayed;
}

std::vector<std::string> AndroidNotifications::DeletedChannels() {
    std::lock_guard lock(State().mutex);
    return State().deleted;
}

std::vector<std::optional<std::string>> AndroidNotifications::SettingsOpened() {
    std::lock_guard lock(State().mutex);
    return State().settings;
}

// Removes the event's subscribers and returns the record to its defaults, so ids start at 1 again
// and Initialize is needed before the next send.
void AndroidNotifications::ResetForTests() {
    ReceivedEvent().Clear();
    std::lock_guard lock(State().mutex);
    // The generation has to outlive the wipe. If it fell back to 0, a handover posted at
    // generation 0 would match again and drain arrivals of the next test; going from 0 to 1 makes
    // it return early.
    const uint64_t generation = State().generation + 1;
    // Assigns only the base part, leaving the mutex, which is locked at this moment, untouched.
    static_cast<PackageData&>(State()) = PackageData();
    State().generation = generation;
}

}  // namespace platform::services
