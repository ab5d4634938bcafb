#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

// Receives the body of a web request. The transfer feeds it on the request's worker thread;
// its results are read on the main thread once the request is done.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // Worker thread, before the first byte. False fails the request as a data-processing error.
    virtual bool Begin(std::string& /*error*/) { return true; }
    // Worker thread, once per chunk. False stops the transfer as a data-processing error.
    virtual bool Receive(const char* bytes, size_t count) = 0;
    // Worker thread, after the last byte. `succeeded` is false when the request failed; a false
    // return turns a successful request into a data-processing error.
    virtual bool Complete(bool succeeded, std::string& error) = 0;
    // Worker thread, when the request was aborted (disposed) before it ended.
    virtual void Abort() {}
    // Worker thread, once a reply passed the request's size limit: the body kept so far goes.
    void DropBody() { bytes = std::string(); }

    // The body kept in memory so far (a copy); empty for handlers that keep nothing. Safe to
    // read while the worker still appends (after a time-out or an abort).
    std::string data() const;
    std::string text() const { return data(); }

protected:
    // Worker thread: adds received bytes to the kept body.
    void Append(const char* data, size_t count);

private:
    mutable std::mutex mutex;
    std::string bytes;
};

// Keeps the whole body in memory.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    bool Receive(const char* data, size_t count) override;
    bool Complete(bool, std::string&) override { return true; }
};

// Streams the body into a file. The bytes go to "<path>.part" and replace the file at `path`
// only when the request succeeds, so a failed or aborted transfer leaves no partial file and
// keeps whatever was stored before.
class DownloadHandlerFile : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::string path);
    ~DownloadHandlerFile() override;

    bool Begin(std::string& error) override;
    bool Receive(const char* data, size_t count) override;
    bool Complete(bool succeeded, std::string& error) override;
    void Abort() override;

    const std::string& Path() const { return path; }
    // Bytes handed to the file so far; may be read while the transfer runs.
    int64_t BytesWritten() const { return written.load(); }

private:
    void Discard();

    std::string path;
    std::string partPath;
    std::FILE* file = nullptr;
    std::atomic<int64_t> written{0};
};

// Keeps the body of a picture with the dimensions read from its header (PNG or JPEG). A body
// that is neither fails the request as a data-processing error.
class DownloadHandlerTexture : public DownloadHandler {
public:
    bool Receive(const char* data, size_t count) override;
    bool Complete(bool succeeded, std::string& error) override;

    int32_t width() const { return imageWidth; }
    int32_t height() const { return imageHeight; }

private:
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
};

}  // namespace engine
