#include "Runtime/Services/Store/Entities/Product.h"

#include <string>

#include "engine/loop/Clock.h"

namespace Orvane::Platform::Store::Entities {

namespace {

constexpr std::int64_t TicksPerMinute = 60LL * 10'000'000;

// The text without its zone: a trailing "Z" or "+hh:mm" / "-hh:mm".
std::string_view WithoutZone(std::string_view text) {
    if (!text.empty() && text.back() == 'Z') return text.substr(0, text.size() - 1);
    const size_t n = text.size();
    if (n >= 6 && (text[n - 6] == '+' || text[n - 6] == '-') && text[n - 3] == ':') return text.substr(0, n - 6);
    return text;
}

}  // namespace

std::optional<DateTimeOffset> DateTimeOffset::Parse(std::string_view text) {
    const auto utc = engine::ParseRoundTripTicks(text);
    if (!utc) return std::nullopt;
    // The same wall-clock time read as UTC: its distance from the instant is the offset.
    const auto wall = engine::ParseRoundTripTicks(std::string(WithoutZone(text)) + "Z");
    if (!wall) return std::nullopt;
    DateTimeOffset value;
    value.UtcTime = std::chrono::sys_time<Ticks>(Ticks(*utc));
    value.Offset = std::chrono::minutes((*wall - *utc) / TicksPerMinute);
    return value;
}

}  // namespace Orvane::Platform::Store::Entities
