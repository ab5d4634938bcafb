// Reads of "file://" and "jar:" URLs for the web worker. Files shipped inside the application
// package are reached through "jar:file://<archive>!/<entry>"; the archive is a zip file (stored
// or deflated entries) or, in a development tree, a plain folder.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/web/WebWorker.h"

namespace engine::web_detail {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// "file:///a/b" and "file://localhost/a/b" -> "/a/b"; "file://a/b" -> "a/b" (relative).
std::string FilePath(const std::string& url) {
    std::string rest = url.substr(std::strlen("file://"));
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(std::strlen("localhost"));
    return PercentDecode(rest);
}

void SetNotFound(Job& job) {
    job.code = 404;
    job.result = WebRequestResult::ProtocolError;
    job.error = "HTTP/1.1 404 Not Found";
}

bool Deliver(Job& job, const char* data, size_t size) {
    if (job.handler && size > 0 && !job.handler->Receive(data, size)) {
        job.result = WebRequestResult::DataProcessingError;
        job.error = "Failed to receive data";
        return false;
    }
    return true;
}

void ReadPlainFile(Job& job, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetNotFound(job);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        job.result = WebRequestResult::ConnectionError;
        job.error = "Cannot read file";
        return;
    }
    char chunk[64 * 1024];
    while (in) {
        if (job.aborted.load()) return;
        in.read(chunk, sizeof chunk);
        if (!Deliver(job, chunk, static_cast<size_t>(in.gcount()))) return;
    }
    if (in.bad()) {
        job.result = WebRequestResult::ConnectionError;
        job.error = "Cannot read file";
        return;
    }
    job.code = 200;
    job.result = WebRequestResult::Success;
}

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Finds `entry` in a zip archive held in memory and returns its uncompressed bytes; none when
// the entry is missing, with `corrupt` set when the archive itself cannot be read.
std::optional<std::string> ZipEntry(const std::string& zip, const std::string& entry, bool& corrupt) {
    corrupt = false;
    const auto* base = reinterpret_cast<const unsigned char*>(zip.data());
    const size_t size = zip.size();
    if (size < 22) { corrupt = true; return std::nullopt; }
    size_t eocd = std::string::npos;
    const size_t lowest = size > 22 + 65535 ? size - 22 - 65535 : 0;
    for (size_t i = size - 22 + 1; i-- > lowest;) {
        if (Le32(base + i) == 0x06054b50) { eocd = i; break; }
    }
    if (eocd == std::string::npos) { corrupt = true; return std::nullopt; }
    const uint16_t count = Le16(base + eocd + 10);
    size_t at = Le32(base + eocd + 16);
    for (uint16_t n = 0; n < count; ++n) {
        if (at + 46 > size || Le32(base + at) != 0x02014b50) { corrupt = true; return std::nullopt; }
        const uint16_t method = Le16(base + at + 10);
        const uint32_t packed = Le32(base + at + 20);
        const uint32_t unpacked = Le32(base + at + 24);
        const uint16_t nameLen = Le16(base + at + 28);
        const uint16_t extraLen = Le16(base + at + 30);
        const uint16_t commentLen = Le16(base + at + 32);
        const uint32_t local = Le32(base + at + 42);
        if (at + 46 + nameLen > size) { corrupt = true; return std::nullopt; }
        const std::string name(zip.data() + at + 46, nameLen);
        at += 46 + size_t{nameLen} + extraLen + commentLen;
        if (name != entry) continue;

        if (size_t{local} + 30 > size || Le32(base + local) != 0x04034b50) { corrupt = true; return std::nullopt; }
        const size_t data = size_t{local} + 30 + Le16(base + local + 26) + Le16(base + local + 28);
        if (data + packed > size) { corrupt = true; return std::nullopt; }
        if (method == 0) return zip.substr(data, packed);
        if (method != 8) { corrupt = true; return std::nullopt; }
        std::string out(unpacked, '\0');
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) { corrupt = true; return std::nullopt; }
        z.next_in = const_cast<Bytef*>(base + data);
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = unpacked;
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END || z.total_out != unpacked) { corrupt = true; return std::nullopt; }
        return out;
    }
    return std::nullopt;
}

void ReadJar(Job& job) {
    // jar:file://<archive>!/<entry>
    const std::string inner = job.url.substr(std::strlen("jar:"));
    const size_t bang = inner.find("!/");
    if (inner.rfind("file://", 0) != 0 || bang == std::string::npos) {
        SetNotFound(job);
        return;
    }
    const std::string archive = FilePath(inner.substr(0, bang));
    const std::string entry = PercentDecode(inner.substr(bang + 2));
    std::error_code ec;
    if (std::filesystem::is_directory(archive, ec)) {
        const std::filesystem::path full = std::filesystem::path(archive) / entry;
        // An entry may not climb out of the package folder.
        const auto rel = std::filesystem::weakly_canonical(full, ec).lexically_relative(
            std::filesystem::weakly_canonical(archive, ec));
        if (rel.empty() || *rel.begin() == "..") {
            SetNotFound(job);
            return;
        }
        ReadPlainFile(job, full.string());
        return;
    }
    std::ifstream in(archive, std::ios::binary);
    if (!in) {
        SetNotFound(job);
        return;
    }
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool corrupt = false;
    const auto bytes = ZipEntry(zip, entry, corrupt);
    if (!bytes) {
        if (corrupt) {
            job.result = WebRequestResult::DataProcessingError;
            job.error = "Cannot read archive";
        } else {
            SetNotFound(job);
        }
        return;
    }
    if (!Deliver(job, bytes->data(), bytes->size())) return;
    job.code = 200;
    job.result = WebRequestResult::Success;
}

}  // namespace

bool IsLocalUrl(const std::string& url) { return url.rfind("file://", 0) == 0 || url.rfind("jar:", 0) == 0; }

void ReadLocal(Job& job) {
    if (job.url.rfind("jar:", 0) == 0) {
        ReadJar(job);
    } else {
        ReadPlainFile(job, FilePath(job.url));
    }
    if (job.handler) {
        std::string error;
        const bool ok = job.handler->Complete(job.result == WebRequestResult::Success, error);
        if (!ok && job.result == WebRequestResult::Success) {
            job.result = WebRequestResult::DataProcessingError;
            job.error = error;
        }
    }
}

}  // namespace engine::web_detail
