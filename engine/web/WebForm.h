#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Text fields of a form post, sent url-encoded (application/x-www-form-urlencoded, UTF-8) in
// the order they were added. A name may be added more than once.
class WebForm {
public:
    void AddField(std::string name, std::string value);

    // "name=value&name=value", each part escaped by the form rules (space as "+").
    std::string Data() const;
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }

    static constexpr const char* ContentType = "application/x-www-form-urlencoded";
    static std::string Escape(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

}  // namespace engine
