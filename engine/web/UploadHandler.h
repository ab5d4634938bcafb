#pragma once

#include <string>
#include <utility>

namespace engine {

// A request body sent as it stands. An empty body is not sent.
class UploadHandlerRaw {
public:
    explicit UploadHandlerRaw(std::string data, std::string contentType = "application/octet-stream")
        : bytes(std::move(data)), type(std::move(contentType)) {}

    const std::string& data() const { return bytes; }
    const std::string& contentType() const { return type; }

private:
    std::string bytes;
    std::string type;
};

}  // namespace engine
