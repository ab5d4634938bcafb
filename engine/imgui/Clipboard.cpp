/*
 * Keeps one text and its write count under a shared mutex, so both change together; Text returns a
 * copy that later writes don't affect.
 */
#include "engine/imgui/Clipboard.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex mutex;
std::string text;
int writes = 0;

}  // namespace

std::string Clipboard::Text() {
    std::lock_guard lock(mutex);
    return text;
}

void Clipboard::SetText(std::string value) {
    std::lock_guard lock(mutex);
    text = std::move(value);
    ++writes;
}

int Clipboard::WriteCount() {
    std::lock_guard lock(mutex);
    return writes;
}

void Clipboard::ResetForTests() {
    std::lock_guard lock(mutex);
    text.clear();
    writes = 0;
}

}  // namespace engine
