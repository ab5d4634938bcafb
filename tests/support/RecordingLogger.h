#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Logging/Remote/IRemoteLogger.h"
#include "Runtime/Core/Logging/Utils/StringUtils.h"

// A logger that keeps every record with its level, its formatted text and the fields of the
// logger that wrote it; loggers made by WithField(s) add their fields and share the record list.
// Safe from any thread.
class RecordingLogger : public Orvane::Platform::Logging::IPlatformLogger {
public:
    using Level = Orvane::Platform::PlatformLogLevel;

    struct Line {
        Level level;
        std::string text;
        std::map<std::string, std::string> fields;
        std::string caller;  // the member name the record carries
    };

    RecordingLogger() : lines(std::make_shared<Shared>()) {}

    Level LogLevel() const override { return Level::Trace; }
    std::shared_ptr<IPlatformLogger> WithField(std::string key,
                                               Orvane::Platform::Utilities::MetadataValue value) const override {
        auto copy = std::make_shared<RecordingLogger>(*this);
        copy->fields[key] = value.ToString();
        return copy;
    }
    std::shared_ptr<IPlatformLogger> WithFields(const Orvane::Platform::Logging::LogFields& more) const override {
        auto copy = std::make_shared<RecordingLogger>(*this);
        for (const auto& [key, value] : more) copy->fields[key] = value.ToString();
        return copy;
    }
    void Write(Level level, const Orvane::Platform::Logging::LoggedException*,
               const Orvane::Platform::Logging::LogText& message, std::span<const engine::FormatArg> objects) override {
        std::lock_guard lock(lines->mutex);
        lines->all.push_back({level, Orvane::Platform::Logging::Utils::StringUtils::Format(message.Text, objects), fields,
                              message.Site().Caller.value_or("")});
    }

    std::vector<Line> Lines() const {
        std::lock_guard lock(lines->mutex);
        return lines->all;
    }
    // The records of one level, in order.
    std::vector<Line> At(Level level) const {
        std::vector<Line> out;
        for (auto& line : Lines())
            if (line.level == level) out.push_back(line);
        return out;
    }
    // Their texts.
    std::vector<std::string> Texts(Level level) const {
        std::vector<std::string> out;
        for (auto& line : At(level)) out.push_back(line.text);
        return out;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::vector<Line> all;
    };
    std::shared_ptr<Shared> lines;
    std::map<std::string, std::string> fields;
};

// A remote logger that keeps every record handed to it.
class RecordingRemoteLogger : public Orvane::Platform::Logging::Remote::IRemoteLogger {
public:
    void Log(const Orvane::Platform::Logging::LogMessage& m) override {
        std::lock_guard lock(mutex);
        records.push_back(m);
    }
    void Pause() override {}
    void Resume() override {}
    std::vector<Orvane::Platform::Logging::LogMessage> Records() const {
        std::lock_guard lock(mutex);
        return records;
    }

private:
    mutable std::mutex mutex;
    std::vector<Orvane::Platform::Logging::LogMessage> records;
};
