/*
 * Reads and writes JSON objects as plain or encrypted files and manages the folders they lie in.
 * An encrypted write dumps the object to text, runs it through the cipher and replaces the file;
 * an encrypted read takes the same steps backwards and ends in a check that the JSON is an object.
 * The helpers in the unnamed namespace throw, and the `Try` methods catch everything at the
 * boundary and turn it into a returned value. Key and IV are decoded once, at construction.
 */
#include "Runtime/Services/Configuration/FileUtils.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <openssl/evp.h>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Persistency/FilePersistency.h"
#include "engine/io/File.h"

namespace Orvane::Platform::Configuration {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Lets a `unique_ptr` own the context, so that each throw in `Crypt` still frees it.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Exactly `size` bytes of Base64 text, or none.
std::optional<std::vector<unsigned char>> DecodeBase64(const std::string& text, std::size_t size) {
    // Base64 comes in groups of four characters that stand for three bytes, so text with its `=`
    // padding left off is refused here.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t length = static_cast<std::size_t>(n);
    // `EVP_DecodeBlock` counts padding as zero bytes, so they are taken off again. A 32-byte key
    // is 44 characters ending in one `=`: 33 bytes decoded, less 1. A 16-byte IV is 24 characters
    // ending in `==`: 18 less 2.
    if (text.ends_with("==")) length -= 2; else if (text.ends_with("=")) length -= 1;
    if (length != size) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::string PathOf(const std::string& directory, const std::string& fileName) {
    return (fs::path(directory) / fileName).string();
}

// One routine for both directions, chosen by `encrypt`; OpenSSL applies PKCS#7 padding by default.
// Throws on any failure, so callers that must not throw need a catch around it.
std::string Crypt(bool encrypt, const std::optional<std::vector<unsigned char>>& key,
                  const std::optional<std::vector<unsigned char>>& iv, const std::string& input) {
    // The constructor accepts a key or IV that did not decode, so this is where such a value first
    // shows, on each call.
    if (!key || !iv) throw std::runtime_error("The disk cache key or IV is missing or not valid Base64 of its size");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key->data(), iv->data(), encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("The cipher could not be set up");
    }
    // Padding adds 1 to 16 bytes, a full block when the input already fills its blocks: 20 bytes
    // become 32, and 32 become 48. The buffer must not be resized before the final call, because
    // `out` points into it.
    std::string output(input.size() + 16, '\0');
    int length = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(ctx.get(), out, &length, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        throw std::runtime_error("The data could not be run through the cipher");
    }
    int tail = 0;
    // The last block is written behind what the update produced. Decrypting 32 bytes that hold 20,
    // the update yields 16 and holds the last block back, then this call checks its padding and
    // yields 4. Ciphertext that is empty or not a multiple of 16 bytes fails here too.
    if (EVP_CipherFinal_ex(ctx.get(), out + length, &tail) != 1) {
        throw std::runtime_error(encrypt ? "The final block could not be written"
                                         : "Padding is invalid and cannot be removed");
    }
    output.resize(static_cast<std::size_t>(length + tail));
    return output;
}

// Text that is not JSON makes `parse` throw, which the callers catch; valid JSON of another kind,
// such as an array, comes back as a returned exception instead.
JsonReadResult ReadObject(const std::string& text) {
    Json value = Json::parse(text);
    if (!value.is_object()) {
        return {std::nullopt, MakeException<InvalidCastException>("Unable to cast a JSON " + std::string(value.type_name()) +
                                                                  " to a JSON object.")};
    }
    return {std::move(value), nullptr};
}

// The bytes of the file, or a folder-not-found or file-not-found exception.
std::string ReadAll(const std::string& directory, const std::string& fileName) {
    const std::string path = PathOf(directory, fileName);
    std::error_code error;
    // The folder is tested before the file, since a missing folder would otherwise be reported as
    // a missing file. The parent is taken from the joined path, so a file name with a subfolder
    // has that subfolder checked.
    if (!fs::is_directory(fs::path(path).parent_path(), error)) {
        throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
    }
    if (!fs::is_regular_file(path, error)) throw FileNotFoundException("Could not find file '" + path + "'.");
    auto bytes = engine::ReadFile(path);
    if (!bytes) throw IOException("The file '" + path + "' could not be read.");
    return *bytes;
}

}  // namespace

// An exception of ours as it is, anything else as a platform exception with its message.
ExceptionPtr CapturedException(const std::exception_ptr& failure) {
    // Rethrowing is the way to get at the type behind an `exception_ptr`. The first matching
    // handler wins, so the two not-found types must stay above `Exception`, or they would lose the
    // type by which callers tell them apart.
    try {
        std::rethrow_exception(failure);
    } catch (const DirectoryNotFoundException& e) {
        return MakeException<DirectoryNotFoundException>(e);
    } catch (const FileNotFoundException& e) {
        return MakeException<FileNotFoundException>(e);
    } catch (const Exception& e) {
        return MakeException<Exception>(e);
    } catch (const std::exception& e) {
        return MakeException<Exception>(e.what());
    } catch (...) {
        return MakeException<Exception>("Unknown failure");
    }
}

FileUtils::FileUtils()
    : FileUtils(DeploymentConfig::Current()->String(KeySetting).value_or(""),
                DeploymentConfig::Current()->String(IvSetting).value_or("")) {}

// Never fails on a bad value: the member stays empty, and plain reads, plain writes and folder
// operations still work.
FileUtils::FileUtils(const std::string& keyBase64, const std::string& ivBase64)
    : key(DecodeBase64(keyBase64, 32)), iv(DecodeBase64(ivBase64, 16)) {}

std::string FileUtils::Encrypt(const std::string& plaintext) const { return Crypt(true, key, iv, plaintext); }

std::string FileUtils::Decrypt(const std::string& ciphertext) const { return Crypt(false, key, iv, ciphertext); }

JsonReadResult FileUtils::TryRead(const std::string& directory, const std::string& fileName) const {
    try {
        return ReadObject(ReadAll(directory, fileName));
    } catch (...) {
        return {std::nullopt, CapturedException(std::current_exception())};
    }
}

bool FileUtils::TryWrite(const std::string& directory, const std::string& fileName, const Json& jObj,
                         std::optional<Persistency::Json::JsonSerializerSettings> settings) const {
    try {
        auto serializer = std::make_shared<const Persistency::Json::JsonSerializer>(
            settings.value_or(Persistency::Json::JsonSerializerSettings{}));
        Persistency::FilePersistency file(PathOf(directory, fileName), serializer);
        // Failures reported by the persistence layer and exceptions thrown on the way both end as
        // false.
        return file.WriteDocument(jObj).IsSuccessful();
    } catch (...) {
        return false;
    }
}

JsonReadResult FileUtils::TryReadEncrypted(const std::string& directory, const std::string& fileName) const {
    try {
        return ReadObject(Decrypt(ReadAll(directory, fileName)));
    } catch (...) {
        return {std::nullopt, CapturedException(std::current_exception())};
    }
}

ExceptionPtr FileUtils::TryWriteEncrypted(const std::string& directory, const std::string& fileName,
                                          const Json& jObj) const {
    try {
        const std::string path = PathOf(directory, fileName);
        // With the `replace` handler, invalid UTF-8 in a string is written as U+FFFD; the default
        // handler would throw and the object would not be stored.
        const std::string text = jObj.dump(-1, ' ', false, Json::error_handler_t::replace);
        // Encryption finishes before the write begins, so a cipher failure leaves the existing
        // file untouched. A false result is thrown to reach the same catch as the other failures.
        if (!engine::AtomicWrite(path, Encrypt(text))) throw IOException("The file '" + path + "' could not be written.");
        return nullptr;
    } catch (...) {
        return CapturedException(std::current_exception());
    }
}

bool FileUtils::CreateDirectoryIfNotExists(const std::string& directory) const {
    std::error_code error;
    if (fs::is_directory(directory, error)) return false;
    // False can also mean that creation failed, for instance because a plain file has that name;
    // the `error_code` overload reports this without throwing.
    return fs::create_directories(directory, error);
}

bool FileUtils::DirectoryExists(const std::string& directory) const {
    std::error_code error;
    return fs::is_directory(directory, error);
}

void FileUtils::DeleteFile(const std::string& directory, const std::string& fileName) const {
    engine::DeleteFile(PathOf(directory, fileName));
}

void FileUtils::DeleteDirectory(const std::string& directory) const {
    std::error_code error;
    // A missing folder is no error to `remove_all`, so repeated calls are harmless.
    fs::remove_all(directory, error);
}

}  // namespace Orvane::Platform::Configuration
