#include "tests/support/LogCapture.h"

LogCapture::LogCapture() {
    sinkId = engine::Log::AddSink([this](const engine::LogEntry& e) {
        std::lock_guard lock(mutex);
        entries.push_back(e);
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveSink(sinkId); }

std::vector<engine::LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(mutex);
    for (const auto& e : entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}
