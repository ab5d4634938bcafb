/*
 * Captures log output in memory so that a test can read back what was logged. Write formats the
 * message, pairs it with the writing logger's own fields and appends it to a list behind a shared
 * pointer, so a record written through a derived logger also shows up in the logger it came from.
 * One mutex in that shared state guards the list, and readers get copies.
 */
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Logging/Utils/StringUtils.h"

// A logger that keeps every record with its level, text and the fields of the logger that wrote
// it; loggers made by WithField(s) share the record list.
class FieldLogger : public Orvane::Platform::Logging::IPlatformLogger {
public:
    struct Line {
        Orvane::Platform::PlatformLogLevel level;
        std::string text;
        std::map<std::string, std::string> fields;
    };

    FieldLogger() : lines(std::make_shared<Shared>()) {}

    Orvane::Platform::PlatformLogLevel LogLevel() const override { return Orvane::Platform::PlatformLogLevel::Trace; }
    std::shared_ptr<IPlatformLogger> WithField(std::string key, Orvane::Platform::Utilities::MetadataValue value) const override {
        // Copying duplicates the fields map but only the pointer to the shared state, so a new key
        // stays out of the parent logger. A key that is already there is overwritten in the copy.
        auto copy = std::make_shared<FieldLogger>(*this);
        copy->fields[key] = value.ToString();
        return copy;
    }
    std::shared_ptr<IPlatformLogger> WithFields(const Orvane::Platform::Logging::LogFields& more) const override {
        auto copy = std::make_shared<FieldLogger>(*this);
        for (const auto& [key, value] : more) copy->fields[key] = value.ToString();
        return copy;
    }
    void Write(Orvane::Platform::PlatformLogLevel level, const Orvane::Platform::Logging::LoggedException*,
               const Orvane::Platform::Logging::LogText& message, std::span<const engine::FormatArg> objects) override {
        std::lock_guard lock(lines->mutex);
        lines->all.push_back({level, Orvane::Platform::Logging::Utils::StringUtils::Format(message.Text, objects), fields});
    }

    std::vector<Line> Lines() const {
        std::lock_guard lock(lines->mutex);
        return lines->all;
    }
    std::vector<Line> At(Orvane::Platform::PlatformLogLevel level) const {
        std::vector<Line> out;
        // Filters the snapshot returned by Lines(), so the lock is not held during the loop.
        for (auto& l : Lines()) if (l.level == level) out.push_back(l);
        return out;
    }

private:
    // With the mutex behind a pointer FieldLogger stays copyable, which WithField and WithFields
    // rely on.
    struct Shared {
        std::mutex mutex;
        std::vector<Line> all;
    };
    std::shared_ptr<Shared> lines;
    std::map<std::string, std::string> fields;
};
