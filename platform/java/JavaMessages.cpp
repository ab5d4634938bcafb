#include "platform/java/JavaMessages.h"

#include <map>
#include <mutex>

#include "engine/async/MainThread.h"
#include "engine/log/Log.h"

namespace platform::java {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, JavaMessages::Receiver> receivers;
    int sent = 0;
    int undelivered = 0;
};

Registry& State() {
    static Registry* registry = new Registry();
    return *registry;
}

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    JavaMessages::Receiver receiver;
    {
        std::lock_guard lock(State().mutex);
        auto it = State().receivers.find(objectName);
        if (it != State().receivers.end()) receiver = it->second;
    }
    if (!receiver) {
        {
            std::lock_guard lock(State().mutex);
            ++State().undelivered;
        }
        engine::Log::Warning("SendMessage: object {0} not found!", objectName);
        return;
    }
    if (!receiver(method, text)) {
        {
            std::lock_guard lock(State().mutex);
            ++State().undelivered;
        }
        engine::Log::Warning("SendMessage: {0} has no receiver for {1}!", objectName, method);
    }
}

}  // namespace

void JavaMessages::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    {
        std::lock_guard lock(State().mutex);
        ++State().sent;
    }
    engine::MainThread::Post([objectName, method, text] { Deliver(objectName, method, text); });
}

void JavaMessages::RegisterReceiver(const std::string& objectName, Receiver receiver) {
    std::lock_guard lock(State().mutex);
    State().receivers[objectName] = std::move(receiver);
}

void JavaMessages::UnregisterReceiver(const std::string& objectName) {
    std::lock_guard lock(State().mutex);
    State().receivers.erase(objectName);
}

bool JavaMessages::HasReceiver(const std::string& objectName) {
    std::lock_guard lock(State().mutex);
    return State().receivers.count(objectName) != 0;
}

int JavaMessages::SentCount() {
    std::lock_guard lock(State().mutex);
    return State().sent;
}

int JavaMessages::UndeliveredCount() {
    std::lock_guard lock(State().mutex);
    return State().undelivered;
}

void JavaMessages::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().receivers.clear();
    State().sent = 0;
    State().undelivered = 0;
}

}  // namespace platform::java
