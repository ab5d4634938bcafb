/*
 * Fetches the remote time with one GET request per sync and keeps the last good answer in memory.
 * Sync starts SyncRoutine on the host component; the routine sends the request, waits until it is
 * done, parses the body and converts it to milliseconds. IsReady turns true only after a usable
 * answer and drops again when the next routine begins. Either outcome goes through Report to
 * OnFinishSync, while a routine stopped midway reports nothing.
 */
#include "Runtime/Core/Time/HttpClock.h"

#include <charconv>
#include <memory>
#include <stdexcept>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Time/DateTimeExtensions.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"

namespace Orvane::Platform::Time {

namespace {

const char* const kFailurePrefix = "[SafeDateTime] HttpClock - error while getting remote clock: ";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

// Plain prefix matching, case included. The ':' or '/' after the loopback host is part of the
// prefix, so a longer name that merely begins with localhost does not match.
bool HttpClock::IsAllowedUrl(std::string_view url) {
    return StartsWith(url, "https://") || StartsWith(url, "http://127.0.0.1:") || StartsWith(url, "http://127.0.0.1/") ||
           StartsWith(url, "http://localhost:") || StartsWith(url, "http://localhost/");
}

namespace {

// Ends a request whose routine was stopped before it completed.
struct RequestGuard {
    std::shared_ptr<engine::WebRequest> request;
    ~RequestGuard() {
        if (request && !request->isDone()) request->Dispose();
    }
};

}  // namespace

std::string HttpClock::ResolveUrl(const HttpClockOptions& options) {
    if (options.url) return *options.url;
    return DeploymentConfig::Current()->String(UrlSetting).value_or("");
}

HttpClock::HttpClock(HttpClockOptions options) : url(ResolveUrl(options)) {
    // An unset address resolves to an empty string and is refused here too, before Host() creates
    // an engine object.
    if (!IsAllowedUrl(url)) throw std::invalid_argument("The time endpoint must be an https address: " + url);
    Host();
}

HttpClock::~HttpClock() {
    // The routine works on this object's fields, so it must not be stepped once they are gone.
    if (running) engine::StopRoutine(running);
}

EmptyRoutineHost* HttpClock::Host() {
    if (!routineHost) {
        engine::Object* object = engine::Object::Create("HttpClock");
        engine::DontDestroyOnLoad(object);
        routineHost = object->AddComponent<EmptyRoutineHost>();
    }
    return routineHost.Get();
}

std::optional<int64_t> HttpClock::ParseSeconds(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, hence the strip by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12ab" stops after 12 and gives none. A number
    // too large for int64 sets the error and gives none as well.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void HttpClock::Sync() {
    // A sync replaces one still waiting for its answer.
    if (running) engine::StopRoutine(running);
    running = engine::StartRoutine(*Host(), SyncRoutine());
}

engine::Routine HttpClock::SyncRoutine() {
    _ready = false;
    RequestGuard guard{engine::WebRequest::Get(url)};
    // The guard keeps the request alive; the wait holds only a plain pointer, since g++ 12 may
    // destroy a co_yield operand's captures twice.
    engine::WebRequest* const request = guard.request.get();
    request->SendWebRequest();
    co_yield engine::WaitUntil([request] { return request->isDone(); });

    const engine::WebRequestResult result = request->result();
    SafeDateTimeClockSyncData data;
    if (result == engine::WebRequestResult::ProtocolError || result == engine::WebRequestResult::ConnectionError) {
        data.Message = kFailurePrefix + request->error();
        data.ExceptionData = std::make_exception_ptr(std::runtime_error(request->error()));
        Report(std::move(data));
        co_return;
    }
    const std::string text = request->text();
    std::optional<int64_t> time;
    // A number outside the years 1 to 9999 leaves time empty and is reported like unreadable text;
    // 1700000000 becomes 1700000000000.
    if (const auto seconds = ParseSeconds(text)) {
        try {
            time = DateTimeExtensions::FromEpoch(*seconds);
        } catch (const std::out_of_range&) {
        }
    }
    if (!time) {
        data.Message = std::string(kFailurePrefix) + "failed to parse text to date " + text;
        Report(std::move(data));
        co_return;
    }
    // Value and flag are set before Report, so an observer can read the new time at once. A failed
    // sync leaves the old value in place with the flag false.
    _serverTime = *time;
    _ready = true;
    data.Success = true;
    Report(std::move(data));
}

void HttpClock::Report(SafeDateTimeClockSyncData data) {
    if (!OnFinishSync) return;
    try {
        OnFinishSync(data);
    } catch (const std::exception& e) {
        engine::Log::Error("[SafeDateTime] sync observer failed: {0}", e.what());
    }
}

}  // namespace Orvane::Platform::Time
