/*
 * Encrypts short secrets with AES-256-GCM under a random key kept in a file in the given folder.
 * `Protect` yields a prefix followed by the Base64 of nonce, cipher text and tag; `Unprotect`
 * takes that apart and returns the secret only when the tag matches. Both get the key through
 * `LoadKey`, which reads or creates the file on first use and then keeps the key in memory. The
 * mutex guards that cached key, and failures come back as an empty optional.
 */
#include "Runtime/Core/Security/TokenProtector.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/io/File.h"
#include "engine/io/Folders.h"

namespace Orvane::Platform::Security {

namespace {

constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// Binds the cipher text to its use, so a value cut from another kind of record does not open.
constexpr std::string_view kAad = "orvane-platform-token";

// Frees the context on every early return of the cipher code.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

std::string Base64Encode(const std::vector<unsigned char>& bytes) {
    // Every started group of 3 bytes takes 4 characters, so 28 bytes give 4 * (30 / 3) = 40. The
    // NUL that `EVP_EncodeBlock` adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::vector<unsigned char>> Base64Decode(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out(3 * (text.size() / 4));
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // `EVP_DecodeBlock` counts padding as zero bytes. "QQ==" decodes to n = 3 with padding 2,
    // leaving the 1 real byte; keeping the extra zeros would shift the tag, which is taken from
    // the end.
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    // `write` may take only part of the data: after 20 of 32 bytes the next round offers the
    // remaining 12. An interrupted call is simply repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The key file's 32 bytes when it is a regular file of exactly that size; its mode is narrowed to
// the owner when it was opened wider.
template <class Key>
std::optional<Key> ReadKeyFile(const std::string& path) {
    // `O_NOFOLLOW` makes a symbolic link at this path count as no key. The checks below use the
    // open descriptor, so they apply to the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<Key> key;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(Key().size())) {
        Key bytes{};
        if (::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) key = bytes;
        if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    }
    ::close(fd);
    return key;
}

}  // namespace

TokenProtector::TokenProtector(std::string folder) : folder(std::move(folder)) {}

// `substr` cuts at the end of the text, so a value shorter than the prefix compares unequal and
// does not throw.
bool TokenProtector::IsProtected(std::string_view stored) { return stored.substr(0, Prefix.size()) == Prefix; }

std::string TokenProtector::KeyFilePath() const { return engine::PathCombine(folder, KeyFileName); }

// Callers hold the mutex. The key is cached only once it has been read from the file or its own
// file is in place, so nothing is encrypted under a key that was not stored.
bool TokenProtector::LoadKey() {
    if (key) return true;
    const std::string path = KeyFilePath();
    if ((key = ReadKeyFile<Key>(path))) return true;

    Key fresh{};
    if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1) return false;
    if (!engine::CreateFolder(folder)) return false;
    // Made under a temporary name with the owner-only mode from the start, then put in place: a
    // reader never sees a half-written key, and a key another process made first wins.
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // Synced before the file gets its final name, so that name does not appear ahead of the
    // contents.
    const bool written = WriteAll(fd, fresh.data(), fresh.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // `link` refuses to replace an existing name, unlike `rename`, so of two processes creating a
    // key at once the second gets `EEXIST` and adopts the first one's key.
    if (::link(temp.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST && (key = ReadKeyFile<Key>(path))) {
            ::unlink(temp.c_str());
            return true;
        }
        // An unusable key file (wrong size, not a file) is replaced: nothing it protected can be
        // opened anyway.
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
    } else {
        ::unlink(temp.c_str());
    }
    key = fresh;
    return true;
}

std::optional<std::string> TokenProtector::Protect(std::string_view secret) {
    std::lock_guard lock(mutex);
    if (!LoadKey()) return std::nullopt;

    // One buffer holds nonce, cipher text and tag in that order: a 10-byte secret takes 12 + 10 +
    // 16 = 38 bytes. The nonce is drawn anew for each call, since GCM must not reuse one under the
    // same key.
    std::vector<unsigned char> out(kNonceSize + secret.size() + kTagSize);
    if (RAND_bytes(out.data(), static_cast<int>(kNonceSize)) != 1) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kAad.data()),
                          static_cast<int>(kAad.size())) != 1) {
        return std::nullopt;
    }
    unsigned char* body = out.data() + kNonceSize;
    if (!secret.empty() &&
        EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char*>(secret.data()),
                          static_cast<int>(secret.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // In GCM the final step writes no bytes, so the cipher text is as long as the secret and the
    // tag goes directly behind it. The tag can be read only after this step.
    if (EVP_EncryptFinal_ex(ctx.get(), body + secret.size(), &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            body + secret.size()) != 1) {
        return std::nullopt;
    }
    return std::string(Prefix) + Base64Encode(out);
}

std::optional<std::string> TokenProtector::Unprotect(std::string_view stored) {
    // A value without the prefix is taken as plain text and returned unchanged.
    if (!IsProtected(stored)) return std::string(stored);
    const auto bytes = Base64Decode(stored.substr(Prefix.size()));
    // An empty secret still takes 12 + 16 = 28 bytes; anything shorter would make `bodySize` below
    // wrap around.
    if (!bytes || bytes->size() < kNonceSize + kTagSize) return std::nullopt;

    std::lock_guard lock(mutex);
    // With no usable key file this makes a new key, and the tag check then rejects values sealed
    // under the old one.
    if (!LoadKey()) return std::nullopt;
    const size_t bodySize = bytes->size() - kNonceSize - kTagSize;
    std::string secret(bodySize, '\0');
    std::vector<unsigned char> tag(bytes->end() - static_cast<std::ptrdiff_t>(kTagSize), bytes->end());
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), bytes->data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kAad.data()),
                          static_cast<int>(kAad.size())) != 1) {
        return std::nullopt;
    }
    if (bodySize > 0 && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(secret.data()), &len,
                                          bytes->data() + kNonceSize, static_cast<int>(bodySize)) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // The tag has to be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so `secret` is returned only afterwards.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(secret.data()) + bodySize, &tail) != 1) {
        return std::nullopt;
    }
    return secret;
}

}  // namespace Orvane::Platform::Security
