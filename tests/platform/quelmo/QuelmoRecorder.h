/*
 * Turns C callbacks into Call values and appends them to one process-wide Recorder, which tests
 * query or wait on afterwards. The free functions take the callbacks' arguments and copy text and
 * buffers into strings, so a record doesn't depend on the caller's memory. A mutex guards the
 * list, because a callback may run on another thread than the test. The recorder outlives a single
 * test, so earlier calls stay in the counts until Clear.
 */
#pragma once

// Records what the client library hands its C callbacks, for the library's tests.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/quelmo/QuelmoLibrary.h"
#include "platform/quelmo/QuelmoNative.h"

namespace quelmo_test {

// The callbacks below fill this by position, so a field inserted or moved here shifts the values
// in each of those initialisers.
struct Call {
    enum Kind { Response, Error, Push, Event, LogLine, Assert } kind;
    qc_client_t* client = nullptr;
    uint32_t requestId = 0;
    // An Assert call keeps its source line here, its expression in bytes and its file in route.
    int32_t code = 0;          // error code, event code or log level
    std::string bytes;         // body, error payload, log text
    std::string route;         // push route
    std::optional<std::string> first;
    std::optional<std::string> second;
    void* exData = nullptr;
    int32_t stateSeen = -1;    // qc_client_state read inside an event callback
    bool onLibraryThread = false;
};

class Recorder {
public:
    static Recorder& Get() {
        static Recorder recorder;
        return recorder;
    }
    void Add(Call call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        changed.notify_all();
    }
    // Returns a copy taken under the lock, so the caller can iterate while callbacks go on
    // appending.
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
    std::vector<Call> Of(Call::Kind kind) {
        std::vector<Call> out;
        for (auto& call : Calls()) {
            if (call.kind == kind)
                out.push_back(call);
        }
        return out;
    }
    // Bounded wait until `count` calls of the kind were recorded.
    bool WaitFor(Call::Kind kind, size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex);
        // The predicate is checked before the first sleep, so calls recorded earlier count too. On
        // timeout the result is its last value, hence false when too few calls arrived.
        return changed.wait_for(lock, limit, [&] {
            size_t n = 0;
            for (const auto& call : calls)
                n += call.kind == kind ? 1 : 0;
            return n >= count;
        });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        calls.clear();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Call> calls;
};

inline bool OnLib() { return platform::quelmo::QuelmoLibrary::OnLibraryThread(); }

inline void OnResponse(qc_client_t* client, uint32_t id, const QuelmoBuffer* buffer) {
    // The explicit length keeps zero bytes inside the body.
    Recorder::Get().Add({Call::Response, client, id, 0, std::string(buffer->Data, static_cast<size_t>(buffer->Len)),
                         {}, {}, {}, nullptr, -1, OnLib()});
}

inline void OnError(qc_client_t* client, uint32_t id, const QuelmoBindingError* error) {
    Recorder::Get().Add({Call::Error, client, id, error->Code,
                         std::string(error->Buffer.Data, static_cast<size_t>(error->Buffer.Len)), {}, {}, {}, nullptr,
                         -1, OnLib()});
}

inline void OnPush(qc_client_t* client, const char* route, const QuelmoBuffer* buffer) {
    Recorder::Get().Add({Call::Push, client, 0, 0, std::string(buffer->Data, static_cast<size_t>(buffer->Len)), route,
                         {}, {}, nullptr, -1, OnLib()});
}

inline void OnEvent(qc_client_t* client, int32_t ev, void* exData, const char* a, const char* b) {
    // The state has to be read here, during the callback, because it may have moved on by the time
    // a test looks at the record.
    Call call{Call::Event, client, 0, ev, {}, {}, {}, {}, exData, qc_client_state(client), OnLib()};
    // A null argument leaves the optional empty, which a test can tell apart from an empty string.
    if (a != nullptr)
        call.first = a;
    if (b != nullptr)
        call.second = b;
    Recorder::Get().Add(std::move(call));
}

inline void OnLog(int32_t level, const char* msg) {
    Recorder::Get().Add({Call::LogLine, nullptr, 0, level, msg, {}, {}, {}, nullptr, -1, OnLib()});
}

inline void OnAssert(const char* expression, const char* file, int32_t line) {
    Recorder::Get().Add({Call::Assert, nullptr, 0, line, expression, file, {}, {}, nullptr, -1, OnLib()});
}

}  // namespace quelmo_test
