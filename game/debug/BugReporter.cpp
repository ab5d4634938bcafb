/*
 * Collects log messages and sends exceptions as web forms. HandleLog sorts the stream: ordinary
 * lines pile up in OldLog, while an exception passes the ignore list and the duplicate check, is
 * built into a form and joins the queue. Queuing enables the component, and Update then works on
 * the head of the queue, frame by frame, until the queue is empty and it disables itself again.
 * Because the form is built when queued, it carries the log as it stood at the exception, not at
 * sending.
 */
#include "game/debug/BugReporter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "game/debug/ReportText.h"
#include "game/meta/SessionData.h"
#include "game/mission/Consts.h"
#include "game/mission/Hash32.h"
#include "platform/java/AndroidDevice.h"

namespace {

// Log text is outside input in an HTML page: markup in a message must stay text.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each input character is looked at once, so the ampersand of a fresh escape is not
        // escaped again. The bytes of multi-byte UTF-8 characters pass through unchanged.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// A JSON string; text that is not valid UTF-8 gets U+FFFD rather than failing the report.
std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonBlock() {
    std::string json = "{";
    const auto pair = [&json](const char* key, const std::string& value) {
        // Before the first pair the text holds only the opening brace, so a size above 1 means a
        // comma is due.
        if (json.size() > 1) json += ",";
        json += JsonString(key) + ":" + JsonString(value);
    };
    pair("Game", Consts::Game);
    pair("Retail Build", "True");
    pair("ReleaseTag", Consts::ReleaseTag);
    pair("Version", ReportText::ClientVersion());
    if (SessionData::ServerPlayerData) pair("Player Name", SessionData::ServerPlayerData->name());
    pair("Player ID", SessionData::JSONPlayerIdentifier);
    return json + "}";
}

}  // namespace

std::string BugReporter::URL() {
    const auto base = Orvane::Platform::DeploymentConfig::Current()->String("bug_reporter.base_url");
    if (!base || base->empty()) return {};
    return *base + "/bugs/";
}

void BugReporter::Awake() {
    logStream = engine::Log::OnMessageReceived(
        [this](const std::string& logString, const std::string& stackTrace, engine::LogType type) {
            HandleLog(logString, stackTrace, type);
        });
    // No report is waiting yet; HandleLog turns the per-frame step on when it queues one.
    SetEnabled(false);
}

std::string BugReporter::OldLogLine(const std::string& message, engine::LogType type) {
    const char* open = "";
    const char* close = "";
    if (type == engine::LogType::Error) {
        open = "<span style='color:#CC0000;'>";
        close = "</span>";
    } else if (type == engine::LogType::Warning) {
        open = "<span style='color:#FFA000;'>";
        close = "</span>";
    }
    return engine::Format("{0}{1}{2} -- {3}", open, engine::LogTypeName(type), close, HtmlEscape(message));
}

bool BugReporter::Ignored(const std::string& logString, const std::string& stackTrace) const {
    for (const auto& item : IgnoreList) {
        // Searching for an empty text succeeds in any string, so without this check a half-filled
        // item would suppress on its other half alone.
        if (ReportText::IsBlank(item.BugContains) || ReportText::IsBlank(item.StackContains)) continue;
        if (logString.find(item.BugContains) == std::string::npos) continue;
        if (stackTrace.find(item.StackContains) == std::string::npos) continue;
        return true;
    }
    return false;
}

void BugReporter::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    const bool reported = logString == ReportedBug;
    if (type != engine::LogType::Exception) {
        OldLog.push_back(OldLogLine(logString, type));
        return;
    }
    if (Ignored(logString, stackTrace)) {
        engine::Log::Info("Error tracking bypassed {0}\n{1}", logString, stackTrace);
        return;
    }
    // The stack trace is part of the hash, so the same message thrown from two places counts as
    // two bugs.
    const int32_t hash = Hash32::Compute(logString + stackTrace).GetHashCode();
    if (!reported) {
        if (std::find(logged.begin(), logged.end(), hash) != logged.end()) return;
        logged.push_back(hash);
        if (ErrorCount) ErrorCount->SetText(std::to_string(logged.size()));
    }
    // The form reads `index` before it advances. After one automatic report `index` is 1, so a
    // report by hand sends bug number 2, and the next automatic one sends 2 as well.
    queue.push_back(Bug{hash, index, ReportForm(logString, stackTrace), nullptr});
    // A bug reported by hand shares its number with the next automatic report.
    if (!reported && index < INT32_MAX) ++index;
    SetEnabled(true);
    engine::Log::Info("Handler Function Complete");
}

engine::WebForm BugReporter::ReportForm(const std::string& logString, const std::string& stackTrace) const {
    std::string logs = "<ol>\n";
    // The lines were escaped when they were stored; escaping them here would spoil their colour
    // spans.
    for (const auto& line : OldLog) logs += "<li>" + line + "</li>\n";
    logs += "</ol>\n";

    engine::WebForm form;
    form.AddField("newbug", logString);
    form.AddField("stacktrace", stackTrace);
    // Widened first, since adding 1 to the largest int32_t would overflow, and `index` can reach
    // that value.
    form.AddField("bugsthissession", std::to_string(int64_t{index} + 1));
    form.AddField("json", JsonBlock());
    form.AddField("logs", std::move(logs));
    form.AddField("deviceModel", platform::java::AndroidDevice::Get().State().deviceModel + " - Retail Build");
    return form;
}

void BugReporter::Update() {
    if (queue.empty()) {
        SetEnabled(false);
        return;
    }
    Bug& head = queue.front();
    if (!head.request) {
        const std::string url = URL();
        // With no endpoint configured there is nowhere to send the report.
        if (url.empty()) {
            queue.pop_front();
            return;
        }
        head.request = engine::WebRequest::Post(url, head.Form);
        head.request->SendWebRequest();
    }
    // The request stays at the head while it runs, so later reports wait across frames for their
    // turn.
    if (!head.request->isDone()) return;
    if (head.request->result() != engine::WebRequestResult::Success) {
        engine::Log::Error("Bug Handler Error from Server: " + head.request->error());
    }
    // Reached on success and failure alike: a failed report is logged and not sent again.
    queue.pop_front();
}
