#include "engine/web/DownloadHandler.h"

#include <unistd.h>

#include <filesystem>

#include "engine/web/ImageHeader.h"

namespace engine {

std::string DownloadHandler::data() const {
    std::lock_guard lock(mutex);
    return bytes;
}

void DownloadHandler::Append(const char* data, size_t count) {
    std::lock_guard lock(mutex);
    bytes.append(data, count);
}

bool DownloadHandlerBuffer::Receive(const char* data, size_t count) {
    Append(data, count);
    return true;
}

DownloadHandlerFile::DownloadHandlerFile(std::string target) : path(std::move(target)), partPath(path + ".part") {}

DownloadHandlerFile::~DownloadHandlerFile() { Discard(); }

bool DownloadHandlerFile::Begin(std::string& error) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file = std::fopen(partPath.c_str(), "wb");
    if (file == nullptr) {
        error = "Cannot open file for writing: " + path;
        return false;
    }
    written = 0;
    return true;
}

bool DownloadHandlerFile::Receive(const char* data, size_t count) {
    if (file == nullptr || std::fwrite(data, 1, count, file) != count) return false;
    written.fetch_add(static_cast<int64_t>(count));
    return true;
}

bool DownloadHandlerFile::Complete(bool succeeded, std::string& error) {
    if (!succeeded || file == nullptr) {
        Discard();
        return false;
    }
    const bool flushed = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    std::error_code ec;
    if (flushed && closed) std::filesystem::rename(partPath, path, ec);
    if (!flushed || !closed || ec) {
        std::filesystem::remove(partPath, ec);
        error = "Cannot write file: " + path;
        return false;
    }
    return true;
}

void DownloadHandlerFile::Abort() { Discard(); }

void DownloadHandlerFile::Discard() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
        std::error_code ec;
        std::filesystem::remove(partPath, ec);
    }
}

bool DownloadHandlerTexture::Receive(const char* data, size_t count) {
    Append(data, count);
    return true;
}

bool DownloadHandlerTexture::Complete(bool succeeded, std::string& error) {
    if (!succeeded) return false;
    const auto size = ReadImageSize(data());
    if (!size) {
        error = "Unable to decode image";
        return false;
    }
    imageWidth = size->width;
    imageHeight = size->height;
    return true;
}

}  // namespace engine
