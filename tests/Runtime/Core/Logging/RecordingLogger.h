#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Logging/Remote/IRemoteLogger.h"
#include "Runtime/Core/Logging/Utils/StringUtils.h"
#include "tests/support/IdentificationStub.h"

// A logger that keeps (level, formatted text) of every record it is given.
class RecordingLogger : public Orvane::Platform::Logging::IPlatformLogger {
public:
    struct Line {
        Orvane::Platform::PlatformLogLevel level;
        std::string text;
    };

    Orvane::Platform::PlatformLogLevel LogLevel() const override { return Orvane::Platform::PlatformLogLevel::Trace; }
    std::shared_ptr<IPlatformLogger> WithField(std::string, Orvane::Platform::Utilities::MetadataValue) const override {
        return nullptr;
    }
    std::shared_ptr<IPlatformLogger> WithFields(const Orvane::Platform::Logging::LogFields&) const override {
        return nullptr;
    }
    void Write(Orvane::Platform::PlatformLogLevel level, const Orvane::Platform::Logging::LoggedException*,
               const Orvane::Platform::Logging::LogText& message, std::span<const engine::FormatArg> objects) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, Orvane::Platform::Logging::Utils::StringUtils::Format(message.Text, objects)});
    }
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex);
        return lines;
    }

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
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

class FakePlayer : public Orvane::Platform::IPlatformPlayer {
public:
    explicit FakePlayer(std::string accountId) : accountId(std::move(accountId)) {}
    std::string AccountId() const override { return accountId; }
    std::string Name() const override { return {}; }
    std::string PrivatePlayerId() const override { return {}; }
    std::string PublicPlayerId() const override { return accountId; }
    std::optional<std::string> AuthenticationToken() const override { return std::nullopt; }
    std::chrono::system_clock::time_point BannedUntil() const override { return {}; }
    std::optional<std::string> BanReason() const override { return std::nullopt; }

private:
    std::string accountId;
};

class FakeIdentification : public IdentificationStub {
public:
    std::shared_ptr<Orvane::Platform::IPlatformPlayer> Player() const override { return player; }
    std::string BundleId() const override { return "com.orvaneworks.game"; }
    std::string GameTokenId() const override { return gameTokenId; }
    std::string GameVersion() const override { return "3.0"; }

    std::shared_ptr<Orvane::Platform::IPlatformPlayer> player = std::make_shared<FakePlayer>("acc-1");
    std::string gameTokenId = "token-1";
};
