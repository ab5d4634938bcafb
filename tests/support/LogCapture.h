#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

// Records every engine log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogEntry> Entries() const;
    std::vector<std::string> Infos() const { return Texts(engine::LogLevel::Info); }
    std::vector<std::string> Warnings() const { return Texts(engine::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Texts(engine::LogLevel::Error); }
    bool Contains(const std::string& text) const;
    void Clear();

private:
    std::vector<std::string> Texts(engine::LogLevel level) const;

    mutable std::mutex mutex;
    std::vector<engine::LogEntry> entries;
    int sinkId = 0;
};
