#pragma once

// What the fuzz targets share: a private data folder, and the dispatch of an input whose first
// byte picks the reader of the rest.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/MainThread.h"

namespace fuzz {

// On a memory file system when there is one, so that the atomic writes' flushes stay cheap;
// removed when the process ends normally.
inline const std::string& DataFolder() {
    // Never destroyed: the removal at exit runs after the destructors of function statics made
    // before it was registered.
    static const std::string* const folder = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        auto* made = new std::string(base + "/orvane-fuzz-XXXXXX");
        if (!mkdtemp(made->data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return made;
    }();
    return *folder;
}

// Puts `bytes` at `path` as they are (not through the atomic writer under test).
inline void PlaceFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using Reader = void (*)(const std::string& bytes);

// Hands the input after its first byte to the reader that byte picks; an empty input is skipped.
// What the reader left for the main thread (log lines, completions) runs before the next input,
// as the frame loop would run it: kept queued, it would pile up and look like a leak.
inline int Dispatch(const std::vector<Reader>& readers, const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    readers[data[0] % readers.size()](std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    engine::MainThread::Drain();
    return 0;
}

}  // namespace fuzz
