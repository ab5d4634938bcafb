#include "Runtime/Core/Player/FileSaver.h"

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"

namespace Orvane::Platform {

namespace {

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return engine::Utf16ToUtf8(units);
}

}  // namespace

FileSaver::FileSaver(std::string fileName, std::string filePath)
    : fileName(std::move(fileName)), filePath(std::move(filePath)) {}

std::string FileSaver::FullPath() const { return engine::PathCombine(filePath, fileName); }

bool FileSaver::Exists() const { return !fileName.empty() && engine::FileExists(FullPath()); }

std::string FileSaver::Read() const {
    const std::string path = FullPath();
    const std::optional<std::string> bytes = engine::ReadFile(path);
    if (!bytes) throw IOException(engine::Format("Could not read '{0}'", path));
    const std::string_view text = *bytes;
    if (text.starts_with("\xEF\xBB\xBF")) return std::string(text.substr(3));
    if (text.starts_with("\xFF\xFE")) return FromUtf16(text.substr(2), false);
    if (text.starts_with("\xFE\xFF")) return FromUtf16(text.substr(2), true);
    return *bytes;
}

void FileSaver::Write(const std::string& content) {
    const std::string path = FullPath();
    if (!engine::CreateFolder(filePath)) throw IOException(engine::Format("Could not create the folder '{0}'", filePath));
    if (!engine::AtomicWrite(path, content)) throw IOException(engine::Format("Could not write '{0}'", path));
}

}  // namespace Orvane::Platform
