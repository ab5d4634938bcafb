#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Platform::Security {

// Keeps secrets (authentication tokens) out of the clear in the SDK's files. A protected value is
// "pv1:" + base64 of nonce (12 bytes), AES-256-GCM cipher text and tag (16 bytes). The key is
// 32 random bytes in a key file readable by the owner only (0600) in the SDK folder, made on
// first use; it stands in for the phone's protected key storage.
class TokenProtector {
public:
    static constexpr std::string_view Prefix = "pv1:";
    static constexpr std::string_view KeyFileName = "platform_key_store.bin";

    // The key file lives in `folder`; nothing is touched until the first Protect / Unprotect.
    explicit TokenProtector(std::string folder);

    // Whether a stored value is in the protected form (anything else is a legacy plain value).
    static bool IsProtected(std::string_view stored);

    // The protected form of the secret; none when no key can be read or made.
    std::optional<std::string> Protect(std::string_view secret);
    // The secret behind a protected value; none when the key is missing or the value was altered
    // or made with another key. A value not in the protected form is returned as it stands.
    std::optional<std::string> Unprotect(std::string_view stored);

    std::string KeyFilePath() const;

private:
    using Key = std::array<unsigned char, 32>;
    // Reads the key file, or makes it when absent or unusable.
    bool LoadKey();

    std::string folder;
    std::mutex mutex;
    std::optional<Key> key;
};

}  // namespace Orvane::Platform::Security
