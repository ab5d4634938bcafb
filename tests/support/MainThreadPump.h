#pragma once

#include <chrono>
#include <functional>

// Drains the main-thread queue until `done` holds or `limit` of real time has passed (work on
// worker threads needs real time to finish). Returns whether `done` held.
bool PumpMainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
