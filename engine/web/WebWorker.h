#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/DownloadHandler.h"
#include "engine/web/WebRequestResult.h"

namespace engine::web_detail {

// One transfer as the worker sees it: a copy of the request taken when it was sent, and the
// outcome the worker fills in before posting `deliver` to the main thread.
struct Job {
    std::string url;
    std::string method;
    std::string body;
    int32_t timeout = 0;
    bool verify = true;
    int32_t redirectLimit = 32;
    int64_t maxResponseBytes = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::shared_ptr<DownloadHandler> handler;

    std::atomic<bool> aborted{false};

    WebRequestResult result = WebRequestResult::InProgress;
    int64_t code = 0;
    std::string error;
    std::vector<std::pair<std::string, std::string>> responseHeaders;

    std::function<void(Job&)> deliver;  // runs on the main thread
};

// The one worker thread that runs every transfer (libcurl multi interface for HTTP, plain
// reads for file:// and jar:). Started on first use, stopped and joined at exit.
class Worker {
public:
    static Worker& Instance();
    void Submit(std::shared_ptr<Job> job);
    // Asks the worker to look at aborted jobs now rather than at its next poll.
    void Wake();

    ~Worker();

private:
    Worker();
    struct State;
    std::unique_ptr<State> state;
};

// Reads a "file://" or "jar:file://archive!/entry" URL into the job's handler and sets its outcome.
void ReadLocal(Job& job);
bool IsLocalUrl(const std::string& url);

}  // namespace engine::web_detail
