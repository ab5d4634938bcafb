/*
 * Exercises storing one object as JSON in one file: reading, writing, deleting and the serializer
 * helpers used for it. Account and its to_json and from_json pair are the sample data. Bad
 * constructor parameters throw, while reads, writes and deletes return a result that carries
 * success, a value or an exception. The fixture gives each test its own folder and lists the
 * entries in it, so a test can also see files left behind by a write.
 */
#include "Runtime/Core/Persistency/FilePersistency.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Runtime/Core/Persistency/JsonHelpers.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Orvane::Persistency::FilePersistency;
using Orvane::Persistency::Exceptions::InvalidFilePersistencyParametersException;
using Orvane::Persistency::Json::ConcreteConverter;
using Orvane::Persistency::Json::JsonSerializer;
using Orvane::Persistency::Json::UpperCaseNamingStrategy;

struct Account {
    std::string id;
    // This default is visible in the tests: from_json leaves absent keys alone, so an account read
    // without a level has level 1.
    int level = 1;
    std::optional<std::string> token;
    friend bool operator==(const Account&, const Account&) = default;
};

void to_json(nlohmann::ordered_json& j, const Account& a) {
    // A missing token is written as an explicit null, not left out. ordered_json keeps the keys in
    // insertion order, which lets the tests compare the exact text.
    j = nlohmann::ordered_json{{"id", a.id}, {"level", a.level}, {"token", a.token ? nlohmann::ordered_json(*a.token) : nlohmann::ordered_json(nullptr)}};
}

void from_json(const nlohmann::ordered_json& j, Account& a) {
    // Needed because find on a JSON array or string just returns end(): without the check, `[1,2]`
    // would be read as a default Account instead of failing.
    if (!j.is_object()) throw std::invalid_argument("an account is a JSON object");
    // get_to throws on a value of the wrong type, which is how `{"id":5}` becomes a failed read.
    if (auto it = j.find("id"); it != j.end()) it->get_to(a.id);
    if (auto it = j.find("level"); it != j.end()) it->get_to(a.level);
    if (auto it = j.find("token"); it != j.end() && !it->is_null()) a.token = it->get<std::string>();
}

// Returns the file's bytes unchanged, or an empty string if it can't be opened.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FilePersistencyTest : public ::testing::Test {
protected:
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory iteration has no specified order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder temp{false};
    // Initialised from `temp`, so it must stay declared after it.
    fs::path folder{temp.Path()};
    std::shared_ptr<JsonSerializer> serializer = std::make_shared<JsonSerializer>();
};

TEST_F(FilePersistencyTest, BadParametersNameBothValues) {
    // The third path passes its length of 3 because a plain literal would end at the NUL and give
    // "a". The expected message shows that the path is reported whole, with the NUL in it.
    const std::vector<std::pair<std::string, std::shared_ptr<JsonSerializer>>> table{
        {"", serializer}, {"a", nullptr}, {std::string("a\0b", 3), serializer}};
    const std::vector<std::string> expected{
        "Error trying to create new FilePersistency with parameters: filepath: ``, serializer: "
        "`Orvane::Persistency::Json::JsonSerializer`",
        "Error trying to create new FilePersistency with parameters: filepath: `a`, serializer: ``",
        std::string("Error trying to create new FilePersistency with parameters: filepath: `a") + '\0' +
            "b`, serializer: `Orvane::Persistency::Json::JsonSerializer`"};
    for (std::size_t i = 0; i < table.size(); ++i) {
        try {
            FilePersistency(table[i].first, table[i].second);
            ADD_FAILURE() << "expected a throw for case " << i;
        } catch (const InvalidFilePersistencyParametersException& e) {
            EXPECT_EQ(e.Message(), expected[i]) << i;
        }
    }
    // A refused construction must not have created a file.
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(FilePersistencyTest, WriteThenReadGivesAnEqualObjectAsCompactJson) {
    FilePersistency file((folder / "platform_account_manager.json").string(), serializer);
    auto none = file.Read<Account>();
    ASSERT_TRUE(none.IsSuccessful());
    // A file that doesn't exist is a successful read without a value, not an error.
    EXPECT_FALSE(none.Value().has_value());

    const Account account{"a-1", 7, std::nullopt};
    ASSERT_TRUE(file.Write(account).IsSuccessful());
    EXPECT_EQ(Slurp(folder / "platform_account_manager.json"), R"({"id":"a-1","level":7,"token":null})");
    auto back = file.Read<Account>();
    ASSERT_TRUE(back.IsSuccessful());
    EXPECT_EQ(back.Value(), account);

    // Missing keys keep their defaults; unknown keys are ignored.
    std::ofstream(folder / "platform_account_manager.json") << R"({"id":"b","extra":[1,2]})";
    EXPECT_EQ(file.Read<Account>().Value(), (Account{"b", 1, std::nullopt}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"platform_account_manager.json"});
}

TEST_F(FilePersistencyTest, BadInputIsAnErrorValue) {
    FilePersistency file((folder / "f.json").string(), serializer);
    // In order: cut-off JSON, an id of the wrong type, an array in place of an object, an empty
    // file, and a string whose byte 0xFF is not valid UTF-8.
    const std::vector<std::string> contents{"{\"id\":", R"({"id":5})", "[1,2]", "", "\"\xff\""};
    for (const auto& content : contents) {
        std::ofstream(folder / "f.json", std::ios::binary | std::ios::trunc) << content;
        const auto r = file.Read<Account>();
        EXPECT_FALSE(r.IsSuccessful()) << content;
        EXPECT_NE(r.Exception(), nullptr) << content;
    }
    // A JSON null reads as no value, just like a missing file, while the empty file above counts
    // as an error.
    std::ofstream(folder / "f.json", std::ios::trunc) << "null";
    EXPECT_FALSE(file.Read<Account>().Value().has_value());

    // Text that is no valid UTF-8 is refused on write and leaves the file as it was.
    EXPECT_FALSE(file.Write(Account{"\xc3", 1, std::nullopt}).IsSuccessful());
    EXPECT_EQ(Slurp(folder / "f.json"), "null");
}

TEST_F(FilePersistencyTest, WriteIntoMissingFolderFailsAndDeleteIsIdempotent) {
    FilePersistency missing((folder / "nope" / "f.json").string(), serializer);
    const auto r = missing.Write(Account{});
    EXPECT_FALSE(r.IsSuccessful());
    // The cast gives null if the stored exception has another type, so this checks the kind of
    // failure as well as its presence.
    EXPECT_TRUE(std::dynamic_pointer_cast<const Orvane::Platform::IOException>(r.Exception()));
    // Write does not create missing parent folders.
    EXPECT_FALSE(fs::exists(folder / "nope"));

    FilePersistency file((folder / "f.json").string(), serializer);
    ASSERT_TRUE(file.Write(Account{"x", 1, std::nullopt}).IsSuccessful());
    EXPECT_TRUE(file.Delete().IsSuccessful());
    // The file is already gone here, and deleting it again still counts as success.
    EXPECT_TRUE(file.Delete().IsSuccessful());
    EXPECT_FALSE(fs::exists(folder / "f.json"));

    std::ofstream(folder / "other.json") << "{}";
    // Given a path, Delete removes that file instead of the object's own.
    EXPECT_TRUE(file.Delete((folder / "other.json").string()).IsSuccessful());
    EXPECT_TRUE(FolderEntries().empty());
}

// A reader that opened the file before a rewrite still sees the old content whole: the new content
// replaces the file instead of overwriting it in place.
TEST_F(FilePersistencyTest, RewriteReplacesTheFileInsteadOfOverwritingIt) {
    FilePersistency file((folder / "f.json").string(), serializer);
    ASSERT_TRUE(file.Write(Account{"old", 1, std::nullopt}).IsSuccessful());
    // Opened but not read before the rewrite. On POSIX systems an open file keeps its old content
    // when another file takes over its name, whereas writing in place would show the new text
    // here.
    std::ifstream before(folder / "f.json", std::ios::binary);
    ASSERT_TRUE(file.Write(Account{std::string(5000, 'n'), 2, "t"}).IsSuccessful());
    std::ostringstream seen;
    seen << before.rdbuf();
    EXPECT_EQ(seen.str(), R"({"id":"old","level":1,"token":null})");
    EXPECT_EQ(file.Read<Account>().Value()->level, 2);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"f.json"});
}

// A disk that fills up during the write keeps the previous content and leaves no partial file.
TEST_F(FilePersistencyTest, FailedWriteKeepsThePreviousContent) {
    FilePersistency file((folder / "f.json").string(), serializer);
    ASSERT_TRUE(file.Write(Account{"kept", 3, std::nullopt}).IsSuccessful());

    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // The 4096-character id alone exceeds 512 bytes, so the write must fail. Only the soft limit
    // is lowered, which lets the process raise it again without privileges.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto r = file.Write(Account{std::string(4096, 'z'), 4, std::nullopt});
    // The limit and the signal handling apply to the whole process, so both are restored before
    // the checks, and later tests can write normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(r.IsSuccessful());
    EXPECT_EQ(file.Read<Account>().Value(), (Account{"kept", 3, std::nullopt}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"f.json"});
}

// The virtual destructor makes the type polymorphic, which the dynamic_cast checks below need.
struct IAccountData {
    virtual ~IAccountData() = default;
};
struct PlayerAccountData : IAccountData {
    std::string name;
};
void to_json(nlohmann::ordered_json& j, const PlayerAccountData& d) { j = nlohmann::ordered_json{{"name", d.name}}; }
void from_json(const nlohmann::ordered_json& j, PlayerAccountData& d) {
    if (auto it = j.find("name"); it != j.end()) it->get_to(d.name);
}

TEST(JsonHelpers, ConcreteConverterAndUpperCaseNames) {
    std::shared_ptr<IAccountData> data;
    // The target is a pointer to the interface, which doesn't say what to build; the converter's
    // template argument supplies the concrete type.
    ConcreteConverter<PlayerAccountData>::ReadJson(nlohmann::ordered_json::parse(R"({"name":"n"})"), data);
    ASSERT_NE(dynamic_cast<PlayerAccountData*>(data.get()), nullptr);
    EXPECT_EQ(dynamic_cast<PlayerAccountData*>(data.get())->name, "n");
    nlohmann::ordered_json out;
    ConcreteConverter<PlayerAccountData>::WriteJson(out, data);
    EXPECT_EQ(out.dump(), R"({"name":"n"})");
    // The pointer still holds the object read above, so this shows that a JSON null clears an
    // earlier value.
    ConcreteConverter<PlayerAccountData>::ReadJson(nlohmann::ordered_json(nullptr), data);
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(ConcreteConverter<PlayerAccountData>::CanConvert());

    // Only the case changes; no separator goes in between the words.
    EXPECT_EQ(UpperCaseNamingStrategy().ResolvePropertyName("accountData"), "ACCOUNTDATA");
}

TEST(JsonSerializer, IndentSettingAndTypedRead) {
    // The setting is the number of spaces per level, as the expected text shows.
    const JsonSerializer pretty(Orvane::Persistency::Json::JsonSerializerSettings{2});
    EXPECT_EQ(pretty.SerializeObject(Account{"a", 2, std::nullopt}).Value(),
              "{\n  \"id\": \"a\",\n  \"level\": 2,\n  \"token\": null\n}");
    const JsonSerializer compact;
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before parsing.
    EXPECT_EQ(compact.DeserializeObject<Account>("\xEF\xBB\xBF{\"id\":\"b\"}").Value()->id, "b");
    EXPECT_FALSE(compact.DeserializeObject<Account>("{").IsSuccessful());
}

}  // namespace
