#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Quelmo {

// A failed request as the framework reports it: the server's code and message (or the
// framework's own "QLM-LIB-INT"), with the server's metadata when it sent any.
class QuelmoError {
public:
    using MetadataMap = std::map<std::string, std::string>;

    QuelmoError(std::string code, std::string msg, std::optional<MetadataMap> metadata = std::nullopt)
        : code(std::move(code)), msg(std::move(msg)), metadata(std::move(metadata)) {}

    const std::string& Code() const { return code; }
    const std::string& Msg() const { return msg; }
    // Absent for the framework's own failures; a server error always has one, maybe empty.
    const std::optional<MetadataMap>& Metadata() const { return metadata; }

private:
    std::string code;
    std::string msg;
    std::optional<MetadataMap> metadata;
};

// A connection-level failure, with the two texts the native library gave with its event.
class NetworkError {
public:
    NetworkError(std::string error, std::string description)
        : error(std::move(error)), description(std::move(description)) {}

    const std::string& Error() const { return error; }
    const std::string& Description() const { return description; }

private:
    std::string error;
    std::string description;
};

}  // namespace Quelmo
