#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Orvane::Localization::Internal {

// The remote-assets service's answer about a language file, and the record the download stores
// beside that file. "metadata" carries "kmr_i18n_version", the version of the texts in the file.
struct LocalizationInfo {
    std::string url;
    std::string language;
    int64_t version = 0;
    int64_t assetSize = 0;
    std::map<std::string, std::string> metadata;
};

}  // namespace Orvane::Localization::Internal
