/*
 * Delivers a log line in two steps: first to stderr and the sinks, on whatever thread wrote it,
 * then to the subscribers of the message stream if that thread is the main one. The sink list, the
 * id counter and the echo flag share one mutex. Plain lines and exceptions take the same path and
 * differ in the type and stack trace they hand to the stream.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <exception>
#include <mutex>

#include "engine/async/MainThread.h"
#include "engine/events/Event.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

// Left alive at exit, as the stream below: holders destroyed in the static destructors still log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

using Stream = Event<const std::string&, const std::string&, LogType>;

// Left alive at exit: lines written during static destruction still find it.
Stream& MessageStream() {
    static Stream* stream = new Stream();
    return *stream;
}

LogType StreamType(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return LogType::Log;
        case LogLevel::Warning: return LogType::Warning;
        case LogLevel::Error: return LogType::Error;
    }
    // Reached only by a value outside the enum, which then counts as a plain line.
    return LogType::Log;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

// Writes to stderr and the sinks only.
void WriteToSinks(const LogEntry& entry) {
    // The sinks are copied under the lock and called after its release, so a sink may add or
    // remove sinks without deadlocking on the non-recursive mutex. A sink removed by another
    // thread in between can still get this one line.
    std::vector<Log::Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(State().mutex);
        for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
        echo = State().echo;
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", LevelName(entry.level), entry.text.c_str());
    for (auto& sink : sinks) sink(entry);
}

// A throwing watcher must not break the line's writer; its fault goes to the sinks only, so a
// watcher that throws on errors cannot loop.
void RaiseStream(const std::string& message, const std::string& stackTrace, LogType type) {
    // Lines from other threads stop here; the sinks already have them.
    if (!MainThread::IsMainThread()) return;
    try {
        MessageStream().Raise(message, stackTrace, type);
    } catch (const std::exception& e) {
        WriteToSinks({LogLevel::Error, std::string("Exception in a log stream handler: ") + e.what()});
    } catch (...) {
        WriteToSinks({LogLevel::Error, "Exception in a log stream handler"});
    }
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Write(LogLevel level, std::string text, const Object* context) {
    const LogEntry entry{level, std::move(text), context};
    WriteToSinks(entry);
    // Reads entry.text because text itself was moved into the entry above.
    RaiseStream(entry.text, {}, StreamType(level));
}

void Log::Exception(std::string message, std::string stackTrace, const Object* context) {
    const LogEntry entry{LogLevel::Error, std::move(message), context};
    // Sinks see an ordinary Error entry without the stack trace, which goes to the stream alone.
    WriteToSinks(entry);
    RaiseStream(entry.text, stackTrace, LogType::Exception);
}

Subscription Log::OnMessageReceived(MessageHandler handler) { return MessageStream().Subscribe(std::move(handler)); }

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids start at 1 and are not handed out again after a removal, so a stale id cannot remove a
    // newer sink.
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    // An unknown id matches nothing and leaves the list as it is.
    std::erase_if(State().sinks, [id](const auto& s) { return s.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

}  // namespace engine
