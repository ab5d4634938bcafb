#include "tests/support/Gzip.h"

#include <zlib.h>

#include <cstdint>

namespace {

// Raw deflate output of `input` with the given flush.
std::string Deflate(z_stream& z, const std::string& input, int flush) {
    std::string out;
    char buffer[64 * 1024];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        deflate(&z, flush);
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
    return out;
}

void AppendLe32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string GzipOfZeros(size_t mebibytes) {
    const std::string zeros(size_t{1} << 20, '\0');
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // After a full flush the compressor forgets what came before, so one such block stands for
    // every MiB.
    const std::string block = Deflate(z, zeros, Z_FULL_FLUSH);
    const std::string last = Deflate(z, std::string(), Z_FINISH);
    deflateEnd(&z);

    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    uLong crc = crc32(0L, Z_NULL, 0);
    const uLong blockCrc = crc32(0L, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    for (size_t i = 0; i < mebibytes; ++i) {
        out += block;
        crc = crc32_combine(crc, blockCrc, static_cast<z_off_t>(zeros.size()));
    }
    out += last;
    AppendLe32(out, static_cast<uint32_t>(crc));
    AppendLe32(out, static_cast<uint32_t>((mebibytes << 20) & 0xFFFFFFFFu));
    return out;
}
