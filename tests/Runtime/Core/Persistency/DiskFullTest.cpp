/*
 * Checks that the SDK's different file writers report a failed write and keep the content they
 * had. Writers() puts six storage paths behind the same pair of functions, one giving the file's
 * path and one storing a numbered generation. The single test then takes each writer through
 * generation 1 with room, generation 2 on a full disk and generation 3 with room again, comparing
 * the file's content and the number of files between the steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Player/FileSaver.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Services/Configuration/FileUtils.h"
#include "Runtime/Services/Notifications/NotificationCache.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "tests/support/DiskFull.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace P = Orvane::Platform;
using Json = nlohmann::ordered_json;

size_t FilesIn(const std::string& folder) {
    size_t n = 0;
    // The bool adds 1 for a regular file and 0 for a directory. The walk is recursive because some
    // writers use a config subfolder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) n += entry.is_regular_file();
    return n;
}

// One writer of an SDK file: `write(generation)` stores the generation's content and returns
// whether it reported success (a throw counts as a reported failure).
struct Writer {
    std::string name;
    std::function<std::string(const TempFolder&)> path;
    std::function<bool(const TempFolder&, int generation)> write;
};

std::string NotificationsPath() { return P::Notifications::NotificationCache().FilePath(); }

// Turns an IOException into false, so writers that throw fit the same table as those that return a
// status. Exceptions of other types pass through and fail the test.
bool Reported(const std::function<bool()>& write) {
    try {
        return write();
    } catch (const P::IOException&) {
        return false;
    }
}

std::vector<Writer> Writers() {
    // The lambda below captures this pointer by value, which keeps the serializer alive after the
    // function returns.
    auto serializer = std::make_shared<const Orvane::Persistency::Json::JsonSerializer>();
    return {
        {"account and cache records", [](const TempFolder& t) { return t / "platform_account_manager.json"; },
         [serializer](const TempFolder& t, int g) {
             Orvane::Persistency::FilePersistency file(t / "platform_account_manager.json", serializer);
             return file.WriteDocument(Json{{"AccountId", "a" + std::to_string(g)}}).IsSuccessful();
         }},
        {"player and identification files", [](const TempFolder& t) { return t / "player_data.json"; },
         [](const TempFolder& t, int g) {
             return Reported([&] {
                 P::FileSaver(std::string("player_data.json"), t.Path()).Write("{\"name\":\"p" + std::to_string(g) + "\"}");
                 return true;
             });
         }},
        {"scheduled notifications", [](const TempFolder&) { return NotificationsPath(); },
         [](const TempFolder&, int g) {
             P::Notifications::NotificationCache cache;
             cache.Add(std::to_string(g), std::chrono::system_clock::now(), std::nullopt, std::nullopt);
             cache.Save();
             // Save's outcome is judged from the file: the generation must appear there as a
             // quoted string. After a failed save of generation 2 the file still holds "1" but no
             // "2", so this gives false. The quotes avoid a match on a digit inside a longer
             // number.
             const auto text = engine::ReadFile(cache.FilePath());
             return text && text->find("\"" + std::to_string(g) + "\"") != std::string::npos;
         }},
        {"configuration cache", [](const TempFolder& t) { return t / "config/scope.json"; },
         [](const TempFolder& t, int g) {
             // Here a null result means success, whereas TryWrite below returns a bool.
             return P::Configuration::FileUtils().TryWriteEncrypted(t / "config", "scope.json", Json{{"g", g}}) == nullptr;
         }},
        {"configuration settings", [](const TempFolder& t) { return t / "config/plain.json"; },
         [](const TempFolder& t, int g) {
             // An existing folder is no error for create_directories, so this can run for each
             // generation.
             std::filesystem::create_directories(t / "config");
             return P::Configuration::FileUtils().TryWrite(t / "config", "plain.json", Json{{"g", g}});
         }},
        {"preferences", [](const TempFolder&) { return engine::Folders::PrefsFile(); },
         [](const TempFolder&, int g) {
             // The value differs per generation, so a successful save changes the file, as the
             // test's last check needs.
             engine::Prefs::SetInt("generation", g);
             return engine::Prefs::Save();
         }},
    };
}

class DiskFullTest : public EngineFixture {};

TEST_F(DiskFullTest, AFailedWriteReportsTheFailureAndLeavesEverySdkFileAsItWas) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        TempFolder tmp;
        const std::string path = writer.path(tmp);
        ASSERT_TRUE(writer.write(tmp, 1));
        const auto before = engine::ReadFile(path);
        ASSERT_TRUE(before.has_value());
        const size_t files = FilesIn(tmp.Path());
        {
            // The full disk lasts for this scope only; the checks and the third write come after
            // it ends.
            const DiskFull full;
            EXPECT_FALSE(writer.write(tmp, 2));
        }
        // Both sides are optionals and `before` holds a value, so a file that has vanished fails
        // this check as well.
        EXPECT_EQ(engine::ReadFile(path), before);
        EXPECT_EQ(FilesIn(tmp.Path()), files);  // no temporary file left behind
        EXPECT_TRUE(writer.write(tmp, 3));       // the next write, with room again, goes through
        EXPECT_NE(engine::ReadFile(path), before);
    }
}

}  // namespace
