#include "engine/random/Random.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

// Held while a call reads or steps the state. Nearly every draw comes from the frame thread with
// no one else asking, so a flag taken and given back inline costs far less than a mutex's two calls.
std::atomic_flag busy;

class Hold {
public:
    Hold() {
        while (busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    ~Hold() { busy.clear(std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

Random::State SeedState(int32_t seed) {
    // the usual linear-congruential spread of one seed over four words
    Random::State s{};
    s.x = static_cast<uint32_t>(seed);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

Random::State& Current() {
    static Random::State state = SeedState(0);
    return state;
}

uint32_t Next(Random::State& s) {
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void Random::InitState(int32_t seed) {
    const Hold hold;
    Current() = SeedState(seed);
}

Random::State Random::GetState() {
    const Hold hold;
    return Current();
}

void Random::SetState(State state) {
    const Hold hold;
    Current() = state;
}

uint32_t Random::NextUInt() {
    const Hold hold;
    return Next(Current());
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come out
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    float t = value();
    return t >= 1.0f ? max : min + (max - min) * t;  // exactly max at the top, whatever the rounding
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    const uint32_t r = NextUInt();
    if (min < max) {
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(static_cast<int64_t>(min) + r % span);
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int32_t>(static_cast<int64_t>(min) - r % span);
}

}  // namespace engine
