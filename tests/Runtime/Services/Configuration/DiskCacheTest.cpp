/*
 * Follows scopes through the encrypted disk cache: the writer wraps each one with the game
 * version, encrypts it and stores it under its name, and the provider reads it back, checks the
 * version and unwraps it. The work runs on a thread pool and finishes through the main queue, so
 * tests pump that queue until a task is done. Other tests plant files of their own to reach the
 * error paths, telling problems of the whole call from those of a single scope. Each test has its
 * own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <openssl/evp.h>

#include "Runtime/Services/Configuration/DiskCacheProvider.h"
#include "Runtime/Services/Configuration/DiskCacheWriter.h"
#include "engine/io/File.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform::Configuration;
using Json = nlohmann::ordered_json;
using Level = RecordingLogger::Level;

// The test deployment's key (bytes 0..31) and IV (bytes 0..15).
std::string Decrypt(const std::string& ciphertext) {
    unsigned char key[32], iv[16];
    for (int i = 0; i < 32; ++i) key[i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 16; ++i) iv[i] = static_cast<unsigned char>(i);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // One block of spare room, as OpenSSL may write up to a block more than the input while
    // decrypting.
    std::string out(ciphertext.size() + 16, '\0');
    int length = 0, tail = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &length,
                      reinterpret_cast<const unsigned char*>(ciphertext.data()), static_cast<int>(ciphertext.size()));
    // The final step checks the padding and writes what is left behind the bytes already produced.
    // A wrong key or a damaged file usually shows up here, which the caller sees as "<bad
    // padding>".
    const bool ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + length, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return "<bad padding>";
    // Padding is gone from the plain text, so the real size is the sum of both steps.
    out.resize(static_cast<size_t>(length + tail));
    return out;
}

// Makes the running game's version changeable, so one test can play several versions against
// stored files.
class GameVersionIdentification : public IdentificationStub {
public:
    std::string GameVersion() const override { return version; }
    std::string version = "1.0.1";
};

class DiskCacheTest : public EngineFixture {
protected:
    // The key and IV come from the test deployment, which the engine fixture installs.
    void SetUp() override {
        // The base set-up has to come first, because the default FileUtils takes its key and IV
        // from the deployment installed there.
        EngineFixture::SetUp();
        files = std::make_shared<FileUtils>();
        writer = std::make_unique<DiskCacheWriter>(folder, "1.0.1", logger, files, threads);
    }
    std::shared_ptr<const ConfigScope> Scope(const std::string& name, Json raw) {
        return std::make_shared<const ConfigScope>(name, std::move(raw), ConfigSource::Remote, 1);
    }
    template <class T>
    T Await(engine::Task<T> task) {
        // Blocking here would hang, since the completion is delivered through the main queue that
        // this thread has to run.
        EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
        return task.Get();
    }
    void Save(std::vector<std::shared_ptr<const ConfigScope>> scopes) { Await(writer->SaveScopes(std::move(scopes))); }
    GetScopesResponse Read(const ScopeNames& names) {
        // A new provider is built for each read, so nothing is carried over from an earlier one
        // and the result comes from the files.
        DiskCacheProvider provider(identification, folder, logger, files, threads,
                                   std::make_shared<ConfigurationTimestamp>());
        return Await(provider.GetScopes(names, GetScopesArguments()));
    }
    // A plain object written as the writer would, with its own content.
    void Store(const std::string& name, const Json& content) {
        // A null pointer means success; otherwise the exception that stopped the write is
        // returned. Going round the writer allows content it would not produce, such as an array
        // or a foreign version.
        ASSERT_EQ(files->TryWriteEncrypted(folder, name, content), nullptr);
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }

    TempFolder temp;
    // This path does not exist at first. The first save creates it, which several tests check or
    // depend on.
    std::string folder = temp / "configuration-data/production/acc-1";
    std::shared_ptr<GameVersionIdentification> identification = std::make_shared<GameVersionIdentification>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<FileUtils> files;
    std::shared_ptr<ThreadUtils> threads = std::make_shared<ThreadUtils>();
    std::unique_ptr<DiskCacheWriter> writer;
};

TEST_F(DiskCacheTest, AScopeIsStoredAsEncryptedCompactJsonWithTheGameVersion) {
    Save({Scope("client-config", Json::parse(R"({"b": 1, "a": [true, null]})"))});
    const auto bytes = engine::ReadFile(Path("client-config"));
    ASSERT_TRUE(bytes);
    // AES in CBC mode with padding gives whole blocks of 16 bytes.
    EXPECT_EQ(bytes->size() % 16, 0u);
    // Member b stays ahead of a because the JSON type keeps insertion order, and the spaces of the
    // source text are gone.
    EXPECT_EQ(Decrypt(*bytes), R"({"rawScope":{"b":1,"a":[true,null]},"version":"1.0.1"})");
    EXPECT_EQ(logger->Texts(Level::Debug), std::vector<std::string>{"Created " + folder});
    EXPECT_EQ(logger->Texts(Level::Info),
              std::vector<std::string>{"[Configuration][Source=DiskCache] Stored config of scope client-config"});

    // Without a game version the member is still written, as null, so the file keeps both members
    // and is read as a wrapped scope.
    DiskCacheWriter unversioned{folder, std::nullopt, logger, files, threads};
    Await(unversioned.SaveScopes({Scope("client-config", Json::object())}));
    EXPECT_EQ(Decrypt(*engine::ReadFile(Path("client-config"))), R"({"rawScope":{},"version":null})");
}

TEST_F(DiskCacheTest, ScopesReadBackUnchangedIncludingNonAsciiText) {
    const auto raw = Json::parse(R"({"title":"Café 東京 🧟","n":[1,2.5]})");
    Save({Scope("texts", raw), Scope("other", Json{{"x", 1}})});
    const auto response = Read({"texts", "other"});
    EXPECT_TRUE(response.Errors().empty()) << response.ErrorMessages();
    ASSERT_EQ(response.ScopesFound(), (std::vector<std::string>{"texts", "other"}));
    const auto& scope = *response.ConfigScopesMap().at("texts");
    EXPECT_EQ(*scope.RawScope(), raw);
    EXPECT_EQ(scope.GetConfigSource(), ConfigSource::DiskCache);
    // The file holds no creation time, so a scope read back carries the time of reading; the 1 it
    // was built with is lost.
    EXPECT_EQ(scope.CreatedAt(), kFixedNow / 1000);
    EXPECT_EQ(logger->Texts(Level::Info).back(), "[Configuration][Source=DiskCache] scope 'other' found.");
}

TEST_F(DiskCacheTest, AnEmptySaveTouchesNothingAndACleanAlwaysLogs) {
    auto task = writer->SaveScopes({});
    EXPECT_TRUE(task.IsCompleted());  // no hop to the pool
    EXPECT_FALSE(std::filesystem::exists(folder));

    // The folder does not exist yet, and cleaning still succeeds and logs. Together with the clean
    // after the save that makes the two entries counted below.
    Await(writer->DeleteDirectory());
    Save({Scope("a", Json::object())});
    Await(writer->DeleteDirectory());
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Just the account's own folder goes; the one above it stays.
    EXPECT_TRUE(std::filesystem::exists(temp / "configuration-data/production"));
    const auto infos = logger->Texts(Level::Info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "[Configuration] Disk Cache Cleaned"), 2);
}

TEST_F(DiskCacheTest, AFailedWriteKeepsThePreviousFileWhole) {
    Save({Scope("a", Json{{"v", 1}})});
    // The gate refuses file changes, so the second save fails on its way to the disk. It is global
    // and has to be lifted again before the test goes on.
    engine::SetFileChangeGate([](const std::string&) { return false; });
    Save({Scope("a", Json{{"v", 2}})});
    engine::SetFileChangeGate(nullptr);
    const auto errors = logger->Texts(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[Configuration][Source=DiskCache] TryWriteEncoded Failed. Exception: ")) << errors[0];
    // The failed save is logged and not thrown, and the old value 1 is still complete and
    // readable.
    EXPECT_EQ(*Read({"a"}).ConfigScopesMap().at("a")->RawScope(), (Json{{"v", 1}}));
}

TEST_F(DiskCacheTest, UnreadableFilesComeBackAsExceptionsAndStayInPlace) {
    Save({Scope("cut", Json{{"long", std::string(40, 'x')}})});
    auto bytes = *engine::ReadFile(Path("cut"));
    // Five bytes less leave a length that is no multiple of 16, so decryption cannot succeed.
    ASSERT_TRUE(engine::AtomicWrite(Path("cut"), bytes.substr(0, bytes.size() - 5)));
    // This one decrypts and parses well but is an array, and the reader insists on an object.
    Store("list", Json::array({1, 2}));
    // Plain JSON of 33 bytes, which is not a whole number of blocks either.
    ASSERT_TRUE(engine::AtomicWrite(Path("plain"), R"({"rawScope":{},"version":"1.0.1"})"));

    for (const char* name : {"cut", "list", "plain"}) {
        const auto [object, exception] = files->TryReadEncrypted(folder, name);
        EXPECT_FALSE(object) << name;
        EXPECT_NE(exception, nullptr) << name;
    }
    const auto response = Read({"cut", "list", "plain"});
    EXPECT_TRUE(response.ScopesFound().empty());
    for (const auto& error : response.Errors()) {
        EXPECT_EQ(error.ErrorType, "DeserializationFailedOnDiskCache");
        EXPECT_TRUE(error.Message.starts_with("[Configuration][Source=DiskCache] Scope '" + error.ScopeName +
                                              "' deserialization Failed. Exception: "))
            << error.Message;
    }
    // The loop above would pass with no errors at all, so the count makes sure each of the three
    // files was reported.
    EXPECT_EQ(response.Errors().size(), 3u);
    // An unreadable file is left where it is, unlike one from another game version, which the
    // provider deletes.
    EXPECT_TRUE(std::filesystem::exists(Path("cut")));
}

TEST_F(DiskCacheTest, AMissingOrMalformedKeyFailsEveryEncryptedReadAndWrite) {
    const FileUtils noKey("", "");
    const FileUtils shortKey("AAECAwQFBgcICQoLDA0ODw==", "AAECAwQFBgcICQoLDA0ODw==");
    // Neither key setup throws on construction; the failure comes back from the write, and no file
    // may be left behind.
    for (const FileUtils* utils : {&noKey, &shortKey}) {
        EXPECT_NE(utils->TryWriteEncrypted(folder, "a", Json::object()), nullptr);
        EXPECT_FALSE(std::filesystem::exists(Path("a")));
    }
}

struct VersionCase {
    const char* game;
    // Held as JSON and not as text, so that null and a bare number can be stored too.
    Json stored;  // the "version" member
    bool deleted;
};

TEST_F(DiskCacheTest, AFileOfAnotherGameVersionIsDeleted) {
    // Versions are compared part by part, not by meaning: 1.2.0 and 1.2 differ, so that file goes.
    // Stored values "abc", null and the five-part 1.0.1.7.9 do not count as a mismatch and the
    // scope is kept. A game version that is no number, such as "beta", does not match a stored
    // 1.0, and a stored bare number 1.5 is compared as well.
    const VersionCase cases[] = {
        {"1.0.1", "1.0.0", true},   {"1.2.0", "1.2", true},       {"1.2", "1.2", false},
        {"1.0.1", "abc", false},    {"1.0.1", nullptr, false},    {"1.0.1", "1.0.1.7.9", false},
        {"beta", "1.0", true},      {"1.0", 1.5, true},           {"1.0.1", "1.0.1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " / " + c.stored.dump());
        identification->version = c.game;
        // Written afresh each round, since the round before may have deleted the file.
        Store("s", Json{{"rawScope", {{"k", 1}}}, {"version", c.stored}});
        const auto response = Read({"s"});
        if (c.deleted) {
            // A mismatch is reported as an error for the scope, so a caller with other sources can
            // look further, and the file is already gone when the read completes.
            EXPECT_EQ(response.Errors(),
                      std::vector<ErrorMetadata>({{"[Configuration][Source=DiskCache] Scope 's' found but the game "
                                                   "version does not match. To be deleted.",
                                                   "GameVersionDoesNotMatch", "s", "DiskCache"}}));
            EXPECT_FALSE(std::filesystem::exists(Path("s")));
        } else {
            EXPECT_TRUE(response.Errors().empty()) << response.ErrorMessages();
            EXPECT_EQ(*response.ConfigScopesMap().at("s")->RawScope(), (Json{{"k", 1}}));
        }
    }
}

TEST_F(DiskCacheTest, AFileWithoutBothMembersIsTakenWhole) {
    Store("old", Json{{"rawScope", {{"k", 1}}}});
    const auto response = Read({"old"});
    // Without a version member the file does not count as wrapped, so the whole object, its
    // "rawScope" member included, becomes the content. No version check happens.
    EXPECT_EQ(*response.ConfigScopesMap().at("old")->RawScope(), (Json{{"rawScope", {{"k", 1}}}}));
    EXPECT_EQ(logger->Texts(Level::Info).back(), "[Configuration][Source=DiskCache] scope 'old' found");
}

TEST_F(DiskCacheTest, MissingFilesAndFoldersAreReportedPerCallOrPerScope) {
    // A missing folder gives one error for the whole call, under UnspecifiedScope, and not one per
    // name.
    EXPECT_EQ(Read({"a"}).Errors(), std::vector<ErrorMetadata>({{"[Configuration][Source=DiskCache] Directory Not Found",
                                                                 "DirectoryNotFound", "UnspecifiedScope", "DiskCache"}}));
    Save({Scope("a", Json::object())});
    // The empty and the null name are passed over silently; just b, a real name without a file, is
    // reported, and a is still delivered.
    const auto response = Read({"", "b", std::nullopt, "a"});
    EXPECT_EQ(response.ScopesFound(), std::vector<std::string>{"a"});
    EXPECT_EQ(response.Errors(), std::vector<ErrorMetadata>({{"[Configuration][Source=DiskCache] File not found. FileName:b",
                                                              "FileNotFound", "b", "DiskCache"}}));
    // An empty list is rejected as an argument, although the folder exists by now.
    EXPECT_EQ(Read({}).ErrorTypes(), std::vector<std::string>{"InvalidScopeArgument"});
}

TEST_F(DiskCacheTest, AStoredScopeThatIsNoObjectFailsTheWholeRead) {
    // Decrypts, parses and has the right version, but the wrapped content is text where an object
    // is needed.
    Store("bad", Json{{"rawScope", "text"}, {"version", "1.0.1"}});
    DiskCacheProvider provider(identification, folder, logger, files, threads, std::make_shared<ConfigurationTimestamp>());
    // The task is polled directly because Read would go on to take a result that a faulted task
    // does not have.
    auto task = provider.GetScopes({"bad"}, GetScopesArguments());
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    // This case ends in a faulted task and not in an error entry, so other names asked for in the
    // same call would get no answer either.
    EXPECT_TRUE(task.IsFaulted());
}

}  // namespace
