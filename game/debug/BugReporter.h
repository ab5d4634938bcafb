#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/events/Subscription.h"
#include "engine/log/Log.h"
#include "engine/web/WebForm.h"

namespace engine {
class Text;
class WebRequest;
}  // namespace engine

// Turns each exception that reaches the engine's log into a bug report for the studio's bug
// endpoint: the exception, a JSON block naming the game and player, and every earlier log line
// as an HTML list. A repeated automatic exception is reported once; a bug reported by hand
// ("Exception: Reported Bug") always is. Reports are posted one at a time, oldest first, from
// the per-frame step, which runs only while reports wait.
class BugReporter : public engine::Cloneable<BugReporter> {
public:
    struct Bug {
        int32_t Hash = 0;   // of message + stack trace
        int32_t Index = 0;  // `index` when queued
        engine::WebForm Form;
        std::shared_ptr<engine::WebRequest> request;  // once started
    };

    // Suppresses an exception whose message holds `BugContains` and whose stack trace holds
    // `StackContains`; an item with either text blank matches nothing.
    struct IgnoreItem {
        std::string BugContains;
        std::string StackContains;
    };

    BugReporter() = default;
    // Copies the designer settings; the copy starts with no reports or log of its own.
    BugReporter(const BugReporter& other)
        : engine::Cloneable<BugReporter>(other), ErrorCount(other.ErrorCount), IgnoreList(other.IgnoreList) {}

    static constexpr const char* ReportedBug = "Exception: Reported Bug";

    engine::ObjRef<engine::Text> ErrorCount;  // designer value, optional: distinct automatic exceptions
    int32_t index = 0;                        // automatic reports made so far
    std::deque<Bug> queue;                    // the head is the one in flight
    std::vector<int32_t> logged;              // hashes of automatic exceptions already reported
    std::vector<std::string> OldLog;          // every non-exception line, oldest first
    std::vector<IgnoreItem> IgnoreList;       // designer value, tried in order

    // The endpoint: the deployment's "bug_reporter.base_url" + "/bugs/"; empty when not configured.
    static std::string URL();

    // The log-stream handler.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // The report of one exception, with the current `index` and `OldLog`.
    engine::WebForm ReportForm(const std::string& logString, const std::string& stackTrace) const;
    // A line as `OldLog` keeps it: the type's name, coloured for errors and warnings, then
    // " -- " and the message, escaped for the HTML list it is sent in.
    static std::string OldLogLine(const std::string& message, engine::LogType type);

protected:
    void Awake() override;
    void Update() override;

private:
    bool Ignored(const std::string& logString, const std::string& stackTrace) const;

    engine::Subscription logStream;
};
