/*
 * Reads the time over HTTP as a routine: Sync sends a GET, waits for it, parses the body as epoch
 * seconds and publishes milliseconds. Ready turns true only on success, so a caller that polls it
 * sees a failed request as one still waiting.
 */
#include "Runtime/KMR/Core/Ntp/HTTPClock.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "Runtime/Core/Time/HttpClock.h"
#include "Runtime/KMR/DateTimeExtensions.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/web/WebRequest.h"

namespace KMR::Core::Ntp {

namespace {

void Warn(const std::string& error) {
    engine::Log::Write(engine::LogLevel::Warning, engine::Format("Core: error while getting remote clock: {0}", error));
}

}  // namespace

HTTPClock::HTTPClock(std::optional<std::string> address)
    : url(Orvane::Platform::Time::HttpClock::ResolveUrl({std::move(address)})) {
    if (!Orvane::Platform::Time::HttpClock::IsAllowedUrl(url))
        throw std::invalid_argument("The time endpoint must be an https address: " + url);
}

engine::Routine HTTPClock::Sync() {
    Ready = false;
    // held lives in the routine's frame and keeps the request alive across the wait, while the
    // plain pointer only borrows it.
    const auto held = engine::WebRequest::Get(url);
    // A plain pointer in the wait: g++ 12 may destroy a co_yield operand's captures twice.
    engine::WebRequest* const request = held.get();
    request->SendWebRequest();
    co_yield engine::WaitUntil([request] { return request->isDone(); });

    const engine::WebRequestResult result = request->result();
    if (result == engine::WebRequestResult::ProtocolError || result == engine::WebRequestResult::ConnectionError) {
        Warn(request->error());
        co_return;
    }
    const std::string text = request->text();
    std::optional<int64_t> time;
    if (const auto seconds = Orvane::Platform::Time::HttpClock::ParseSeconds(text)) {
        try {
            // A body of 1700000000 becomes 1700000000000. A number out of range leaves time empty
            // and ends in the same warning as text that is no number.
            time = DateTimeExtensions::FromEpoch(*seconds);
        } catch (const std::out_of_range&) {
        }
    }
    if (!time) {
        Warn(engine::Format("failed to parse text to date {0}", text));
        co_return;
    }
    // The time is stored before Ready and the event, so whoever reacts to either reads the new
    // value.
    ServerTime = *time;
    Ready = true;
    OnReady.Raise();
}

}  // namespace KMR::Core::Ntp
