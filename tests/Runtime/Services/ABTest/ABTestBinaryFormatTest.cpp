/*
 * Checks the binary form in which the list of A/B tests is kept in the prefs, and the serializer
 * that wraps it in Base64. The reader is tried on a stream assembled by hand, which keeps that
 * check independent of the writer, then on the writer's own output, and last on damaged streams,
 * for which it must return an empty optional. The serializer case follows a list into the prefs
 * and back and watches the calls passed on to a second serializer.
 */
#include "Runtime/Services/ABTest/ABTestBinaryFormat.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/Base64.h"
#include "Runtime/Services/ABTest/DefaultSerializer.h"
#include "engine/io/Prefs.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::ABTest;

// Assembles a stream record by record.
struct Bytes {
    Bytes& B(std::uint8_t v) {
        s += static_cast<char>(v);
        return *this;
    }
    // Writes four bytes, lowest first. The value is made unsigned before the shift, so no negative
    // number is shifted: -2 goes out as FE FF FF FF.
    Bytes& I(std::int32_t v) {
        for (int i = 0; i < 4; ++i) B(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length is a count of bytes, not of characters, and is cut to a single byte, so the
    // method fits short texts only.
    Bytes& S(const std::string& text) {
        B(static_cast<std::uint8_t>(text.size()));
        s += text;
        return *this;
    }
    std::string s;
};

ABTestTest Membership(std::optional<std::string> name, std::int32_t version, std::optional<std::string> group,
                std::optional<std::string> state, bool kivra) {
    ABTestTest test;
    test.name = std::move(name);
    test.group = std::move(group);
    test.version = version;
    test.state = std::move(state);
    test.isKivraExperiment = kivra;
    return test;
}

// What the platform's own binary formatter writes for two tests sharing one group string, with
// null items in the array: references, a shared string and both kinds of null run.
std::string PlatformStream(std::int32_t secondRef = 4) {
    Bytes b;
    b.B(0).I(1).I(-1).I(1).I(0);
    b.B(12).I(2).S("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    b.B(7).I(1).B(0).I(1).I(4).B(4).S("Orvane.Platform.ABTestTest").I(2);
    // The array comes before its objects, so both references point forward and can be resolved
    // only after later records are read. The second object carries the id 4, the default of
    // secondRef. With 9 the reference hits no object, because no record in the stream has that id.
    b.B(9).I(3).B(10).B(9).I(secondRef).B(13).B(1);
    b.B(5).I(3).S("Orvane.Platform.ABTestTest").I(5);
    for (const char* name : {"name", "group", "version", "state", "isKivraExperiment"}) b.S(name);
    b.B(1).B(1).B(0).B(1).B(0).B(8).B(1).I(2);
    b.B(6).I(5).S("intro").B(6).I(6).S("B").I(3).B(10).B(1);
    b.B(1).I(4).I(3);
    // The group is given as a reference to id 6, which the string "B" received in the first
    // object. A reader that does not remember strings by id fails here.
    b.B(6).I(7).S("two").B(9).I(6).I(-2).B(6).I(8).S("finished").B(0);
    b.B(11);
    return b.s;
}

TEST(ABTestBinaryFormat, ReadsWhatThePlatformWrote) {
    const auto tests = ABTestBinaryFormat::Read(PlatformStream());
    ASSERT_TRUE(tests.has_value());
    // The null items of the array are left out of the result, and the null state of "intro"
    // arrives as nullopt.
    EXPECT_EQ(*tests, (std::vector<ABTestTest>{Membership("intro", 3, "B", std::nullopt, true),
                                               Membership("two", -2, "B", "finished", false)}));
}

TEST(ABTestBinaryFormat, WritesWhatItReadsBack) {
    // Covers what a round trip could lose: a null as against an empty group, text outside ASCII, a
    // negative version and a missing name.
    const std::vector<ABTestTest> tests = {Membership("intro", 3, "B", std::nullopt, true),
                                           Membership("ünï", -1, "", "finished", false), Membership(std::nullopt, 0, std::nullopt,
                                                                                      std::nullopt, false)};
    EXPECT_EQ(ABTestBinaryFormat::Read(ABTestBinaryFormat::Write(tests)), tests);
    EXPECT_EQ(ABTestBinaryFormat::Read(ABTestBinaryFormat::Write({})), std::vector<ABTestTest>{});
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again; `from` must not be empty. The cases below swap texts of equal length, which
// keeps the length bytes in the stream right and leaves the content as the only thing to refuse.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

TEST(ABTestBinaryFormat, RefusesEverythingElse) {
    const std::string good = ABTestBinaryFormat::Write({Membership("intro", 3, "B", std::nullopt, false)});
    std::string longer = good;
    longer += '\0';
    std::string badFlag = good;
    // The last byte closes the stream, and the one before it is the bool of the only test, the
    // last field written. It gets a 2 where only 0 or 1 may stand.
    badFlag[badFlag.size() - 2] = 2;
    // Patterns with zero bytes are built with an explicit length, because a std::string made from
    // a plain literal would end at the first zero.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 1)},
        {"trailing byte", longer},
        {"another class", Replace(good, "ABTestTest", "ABTestTesX")},
        {"another field", Replace(good, "isKivraExperiment", "isKivraExperimenT")},
        {"another field type", Replace(PlatformStream(), std::string("\x00\x08\x01", 3), std::string("\x00\x09\x01", 3))},
        {"dangling reference", PlatformStream(9)},
        {"bool out of range", badFlag},
        {"header version", Replace(good, std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x0c", 9),
                                   std::string("\x02\x00\x00\x00\x00\x00\x00\x00\x0c", 9))},
        {"bad UTF-8", Replace(good, "intro", "intr\xff")},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(ABTestBinaryFormat::Read(bytes).has_value()) << name;
}

// Takes the place of the second serializer. Its Load returns an empty list, so tests that come
// back from DefaultSerializer must stem from the prefs.
class RecordingSerializer : public ITestSerializer {
public:
    void Save(const std::vector<ABTestTest>& tests) override { saved.push_back(tests); }
    std::vector<ABTestTest> Load() override { return {}; }
    void Clear() override { ++clears; }
    std::vector<std::vector<ABTestTest>> saved;
    int clears = 0;
};

TEST(DefaultSerializer, StoresBase64AndClearsWhatItCannotRead) {
    TempFolder folder;
    auto second = std::make_shared<RecordingSerializer>();
    DefaultSerializer serializer(second);
    const std::vector<ABTestTest> tests = {Membership("intro", 3, "B", std::nullopt, false)};
    serializer.Save(tests);
    EXPECT_EQ(Base64Decode(engine::Prefs::GetString(DefaultSerializer::KnownTestsKey)), ABTestBinaryFormat::Write(tests));
    // The value that HashCalculator::CalculateTestsHash gives for this same list, so both places
    // have to change together.
    EXPECT_EQ(engine::Prefs::GetInt(DefaultSerializer::LastSavedHashKey), -1366543332);
    EXPECT_EQ(second->saved.size(), 1u);
    EXPECT_EQ(serializer.Load(), tests);

    // Two ways to be unreadable: the first text is not Base64, the second decodes but is no stream
    // of tests. Both times Load gives an empty list, removes the key and clears the second
    // serializer, which makes two clears in all.
    for (const std::string& stored : {std::string("not base64!"), Base64Encode("junk")}) {
        engine::Prefs::SetString(DefaultSerializer::KnownTestsKey, stored);
        EXPECT_TRUE(serializer.Load().empty());
        EXPECT_FALSE(engine::Prefs::HasKey(DefaultSerializer::KnownTestsKey));
    }
    EXPECT_EQ(second->clears, 2);

    // Without a second serializer no hash is written.
    engine::Prefs::DeleteKey(DefaultSerializer::LastSavedHashKey);
    DefaultSerializer().Save(tests);
    EXPECT_FALSE(engine::Prefs::HasKey(DefaultSerializer::LastSavedHashKey));
}

}  // namespace
