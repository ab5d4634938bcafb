#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string text, const Object* context) {
    LogEntry entry{level, std::move(text), context};
    std::vector<Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(State().mutex);
        for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
        echo = State().echo;
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    for (auto& sink : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().sinks, [id](const auto& s) { return s.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

}  // namespace engine
