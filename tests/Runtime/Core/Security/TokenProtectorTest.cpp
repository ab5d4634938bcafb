/*
 * Checks TokenProtector with real key files: protected values open again only with the key of the
 * same folder, damaged values give nullopt, and plain ones come back unchanged. The key is a
 * 32-byte file in the given folder, so a second protector on that folder acts as a restart and one
 * on another folder as a stranger.
 */
#include "Runtime/Core/Security/TokenProtector.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Platform::Security::TokenProtector;

class TokenProtectorTest : public ::testing::Test {
protected:
    std::string Folder() const { return folder / "Production-Data"; }
    TempFolder folder;
};

TEST_F(TokenProtectorTest, ProtectedValuesOpenWithTheSameKeyOnlyAndNeverShowTheSecret) {
    TokenProtector protector(Folder());
    const auto a = protector.Protect("my-secret-token");
    const auto b = protector.Protect("my-secret-token");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(TokenProtector::IsProtected(*a));
    EXPECT_EQ(a->rfind("pv1:", 0), 0u);
    EXPECT_EQ(a->find("my-secret-token"), std::string::npos);
    EXPECT_NE(*a, *b);  // a fresh nonce each time
    EXPECT_EQ(protector.Unprotect(*a), "my-secret-token");
    // A second protector (a restart) reads the same key file.
    EXPECT_EQ(TokenProtector(Folder()).Unprotect(*b), "my-secret-token");
    // Another SDK folder has another key.
    EXPECT_EQ(TokenProtector(folder / "Staging-Data").Unprotect(*a), std::nullopt);
    // An empty secret round-trips to an empty string, distinct from the nullopt that signals
    // failure.
    EXPECT_EQ(protector.Unprotect(*protector.Protect("")), "");
}

TEST_F(TokenProtectorTest, TheKeyFileIsOwnerOnly) {
    TokenProtector protector(Folder());
    ASSERT_TRUE(protector.Protect("x"));
    // The struct keyword is needed because the function of the same name hides the type.
    struct stat st {};
    ASSERT_EQ(::stat(protector.KeyFilePath().c_str(), &st), 0);
    // The mask removes the file type bits from st_mode, leaving the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST_F(TokenProtectorTest, AlteredOrMalformedValuesDoNotOpenAndPlainValuesPassThrough) {
    TokenProtector protector(Folder());
    const std::string good = *protector.Protect("secret");
    std::string flipped = good;
    // Index 8 is the first character of the second base64 group after the 4-character prefix, so
    // the change reaches the decoded bytes.
    flipped[8] = flipped[8] == 'A' ? 'B' : 'A';
    // Besides the altered value: a prefix without payload, characters outside base64, and a cut
    // that leaves 16 base64 characters, or 12 bytes.
    for (const std::string& bad : {flipped, std::string("pv1:"), std::string("pv1:!!!!"), good.substr(0, 20)}) {
        EXPECT_EQ(protector.Unprotect(bad), std::nullopt) << bad;
    }
    EXPECT_FALSE(TokenProtector::IsProtected("legacy-plain"));
    EXPECT_EQ(protector.Unprotect("legacy-plain"), "legacy-plain");
}

TEST_F(TokenProtectorTest, AnUnusableKeyFileIsReplacedAndAnUnwritableFolderGivesNoProtection) {
    ASSERT_TRUE(engine::AtomicWrite(Folder() + "/platform_key_store.bin", "short"));
    TokenProtector protector(Folder());
    const auto value = protector.Protect("secret");
    ASSERT_TRUE(value);
    EXPECT_EQ(std::filesystem::file_size(protector.KeyFilePath()), 32u);
    // Opening the value with a new protector shows that the replacement key reached the disk.
    EXPECT_EQ(TokenProtector(Folder()).Unprotect(*value), "secret");

    // The folder's place is taken by a file: no key can be made.
    ASSERT_TRUE(engine::AtomicWrite(folder / "blocked", "x"));
    EXPECT_EQ(TokenProtector(folder / "blocked").Protect("secret"), std::nullopt);
}

}  // namespace
