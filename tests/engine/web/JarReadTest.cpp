/*
 * Reads files out of a zip archive through "jar:" addresses and checks the result, status code and
 * text of the request. The archives are assembled byte by byte in MakeZip and written to a
 * temporary folder before each test, next to an unpacked folder and a file that is no archive.
 * Requests finish through the main thread queue, so Read pumps that queue until the callback has
 * run.
 */
#include <zlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/async/MainThread.h"
#include "engine/web/WebRequest.h"
#include "tests/support/PumpUntil.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;

// Writes the low byte first and drops what lies above 16 bits. Le32 relies on this order and
// writes the low half before the high one: 0x04034b50 becomes 50 4b 03 04.
void Le16(std::string& out, uint32_t v) { out += {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
void Le32(std::string& out, uint32_t v) { Le16(out, v & 0xFFFF); Le16(out, v >> 16); }

struct Entry {
    std::string name;
    std::string content;
    bool deflate;
};

// A minimal zip archive, as an application package is.
std::string MakeZip(const std::vector<Entry>& entries) {
    // The central directory is collected alongside the entries, because it follows them all in the
    // archive but needs the offset of each.
    std::string zip, central;
    for (const Entry& e : entries) {
        std::string data = e.content;
        if (e.deflate) {
            z_stream z{};
            // Negative window bits produce raw deflate data without the zlib header and trailer,
            // which is the form zip entries hold.
            deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            // deflateBound gives the largest possible output size, so the single call with
            // Z_FINISH below can complete; the surplus is cut off afterwards.
            data.assign(deflateBound(&z, e.content.size()), '\0');
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.content.data()));
            z.avail_in = static_cast<uInt>(e.content.size());
            z.next_out = reinterpret_cast<Bytef*>(data.data());
            z.avail_out = static_cast<uInt>(data.size());
            deflate(&z, Z_FINISH);
            data.resize(z.total_out);
            deflateEnd(&z);
        }
        // The checksum covers the uncompressed content, also for a deflated entry.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.content.data()), static_cast<uInt>(e.content.size())));
        // Taken before the local header is appended, since the directory has to point at the start
        // of that header.
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        const uint16_t method = e.deflate ? 8 : 0;
        Le32(zip, 0x04034b50); Le16(zip, 20); Le16(zip, 0); Le16(zip, method); Le16(zip, 0); Le16(zip, 0);
        Le32(zip, crc); Le32(zip, static_cast<uint32_t>(data.size())); Le32(zip, static_cast<uint32_t>(e.content.size()));
        Le16(zip, static_cast<uint32_t>(e.name.size())); Le16(zip, 0);
        zip += e.name + data;
        Le32(central, 0x02014b50); Le16(central, 20); Le16(central, 20); Le16(central, 0); Le16(central, method);
        Le16(central, 0); Le16(central, 0); Le32(central, crc); Le32(central, static_cast<uint32_t>(data.size()));
        Le32(central, static_cast<uint32_t>(e.content.size())); Le16(central, static_cast<uint32_t>(e.name.size()));
        Le16(central, 0); Le16(central, 0); Le16(central, 0); Le16(central, 0); Le32(central, 0); Le32(central, offset);
        central += e.name;
    }
    // Has to be read before the directory is appended, as the end record stores where the
    // directory begins.
    const uint32_t at = static_cast<uint32_t>(zip.size());
    zip += central;
    Le32(zip, 0x06054b50); Le16(zip, 0); Le16(zip, 0);
    // The count appears twice: the entries on this disk and those in the whole archive, equal for
    // a single-part archive.
    Le16(zip, static_cast<uint32_t>(entries.size())); Le16(zip, static_cast<uint32_t>(entries.size()));
    Le32(zip, static_cast<uint32_t>(central.size())); Le32(zip, at); Le16(zip, 0);
    return zip;
}

class JarReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("jar_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "package" / "assets");
        // The stream is a temporary and closes at the end of the statement, so the archive is
        // fully on disk before a test reads it.
        std::ofstream(dir / "base.apk", std::ios::binary)
            << MakeZip({{"assets/Localization/meta.json", "{\"version\":\"2.1\"}", false},
                        {"assets/Localization/en.json", std::string(3000, 'e') + "end", true}});
        std::ofstream(dir / "package" / "assets" / "en.json", std::ios::binary) << "folder";
        std::ofstream(dir / "broken.apk", std::ios::binary) << "not a zip at all, just text";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::shared_ptr<WebRequest> Read(const std::string& url) {
        auto request = WebRequest::Get(url);
        bool completed = false;
        // The callback refers to a local flag, so the function must not return before it has run;
        // the pump below waits for that.
        request->SendWebRequest([&](WebRequest&) { completed = true; });
        EXPECT_TRUE(PumpUntil([&] { return completed; }, Pump::MainQueue));
        return request;
    }

    std::string Jar(const std::string& archive, const std::string& entry) const {
        // The "!/" separates the path of the archive from the path of the entry inside it.
        return "jar:file://" + (dir / archive).string() + "!/" + entry;
    }

    std::filesystem::path dir;
};

TEST_F(JarReadTest, ReadsStoredAndDeflatedEntriesOfTheArchive) {
    auto stored = Read(Jar("base.apk", "assets/Localization/meta.json"));
    EXPECT_EQ(stored->result(), WebRequestResult::Success);
    EXPECT_EQ(stored->responseCode(), 200);
    EXPECT_EQ(stored->text(), "{\"version\":\"2.1\"}");

    auto deflated = Read(Jar("base.apk", "assets/Localization/en.json"));
    EXPECT_EQ(deflated->result(), WebRequestResult::Success);
    EXPECT_EQ(deflated->text(), std::string(3000, 'e') + "end");
}

TEST_F(JarReadTest, MissingEntryOrArchiveIs404AndABrokenArchiveIsAnError) {
    // The third address climbs out of the package folder to base.apk, a file that does exist, so
    // its 404 shows that such a path is turned away and not merely absent.
    for (const std::string& url : {Jar("base.apk", "assets/Localization/de.json"), Jar("none.apk", "assets/a.json"),
                                   Jar("package", "assets/../../base.apk")}) {
        auto missing = Read(url);
        EXPECT_EQ(missing->responseCode(), 404) << url;
        EXPECT_EQ(missing->result(), WebRequestResult::ProtocolError) << url;
        EXPECT_EQ(missing->text(), "") << url;
    }
    auto broken = Read(Jar("broken.apk", "assets/a.json"));
    // This file exists but cannot be read as an archive, so it is reported as a data error and
    // kept apart from a missing one.
    EXPECT_EQ(broken->result(), WebRequestResult::DataProcessingError);
    EXPECT_NE(broken->responseCode(), 404);
}

TEST_F(JarReadTest, UnpackedPackageFolderReadsLikeAnArchive) {
    // The archive part names a directory here, and the entry is read as a plain file below it.
    auto request = Read(Jar("package", "assets/en.json"));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->text(), "folder");
}

}  // namespace
