/*
 * Loads translated texts and keeps them in one process-wide container. A read goes from a path
 * through FileUtils to a JsonApi parser, and Interpret turns a failure into a log line and an
 * empty result; DataLoader then merges what arrived into the container. Shipped metadata has to be
 * loaded before languages, because its version decides whether a downloaded file replaces shipped
 * texts and whether a remote file is worth fetching. The preferred and fallback languages must be
 * set before loading during play, since other languages are ignored then.
 */
#include "Runtime/Services/Localization/DataLoader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>

#include "Runtime/KMR/Modules/ModuleData.h"
#include "Runtime/Services/Localization/Localization.h"
#include "engine/core/Narrow.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace Orvane::Localization::Internal {

namespace {

// An empty string counts as blank too, because the search finds nothing in it.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

void PostLog(engine::LogLevel level, std::string prefix, std::string text) {
    // The line is formatted now and captured by value, so the posted task does not depend on the
    // caller's strings.
    MainThreadUtils::PostAsynchronously([level, line = engine::Format(prefix, text)] { engine::Log::Write(level, line); });
}

void ProviderLog(engine::LogLevel level, const std::string& text) {
    PostLog(level, "[Orvane.Localization.Internal.FileProvider] {0}", text);
}

void LoaderLog(engine::LogLevel level, const std::string& text) {
    PostLog(level, "[Orvane.Localization.Internal.DataLoader] {0}", text);
}

// A number member as a 64-bit integer, a float cut to its whole part; one outside the range is
// refused rather than cast. Not a number: the JSON library's type error.
int64_t ReadInt64(const nlohmann::json& value, const char* key) {
    if (!value.is_number()) return value.get<int64_t>();
    if (const auto number = engine::JsonIntegerChecked<int64_t>(value)) return *number;
    // This is not a JSON library exception, so it passes the catch in DeserializeLocalizationInfo
    // and is logged by Interpret, together with the path.
    throw std::out_of_range(std::string(key) + " is out of range");
}

// Splits "1.2.3" into {1, 2, 3}. Two to four parts are accepted, so "1" and "1.2.3.4.5" throw, as
// do the empty parts in "1..2" and "1.".
std::vector<int64_t> ParseVersion(const std::string& text) {
    std::vector<int64_t> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Eighteen digits always fit in 64 bits, so the length limit keeps stoll from overflowing.
        if (part.empty() || part.size() > 18 || part.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("Version string portion was not a non-negative integer: " + text);
        parts.push_back(std::stoll(part));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) throw std::invalid_argument("Version string is not valid: " + text);
    return parts;
}

// Turns a read into a record, logging the failure message with the path.
template <class Record>
std::optional<Record> Interpret(const std::string& path, const std::string& failureMessage,
                                const std::optional<std::string>& contents, const std::optional<std::string>& error,
                                const std::function<std::optional<Record>(const std::string&)>& parse) {
    if (error) {
        ProviderLog(engine::LogLevel::Error, engine::Format(failureMessage, path, *error));
        return std::nullopt;
    }
    // A missing file is an ordinary case, for example a language that was never downloaded, so it
    // gives no record and no log line.
    if (!contents) return std::nullopt;
    try {
        // The JsonApi parsers log a JSON error and rethrow it. Catching it here adds a second line
        // that names the file, and keeps the exception from reaching the completion's caller.
        return parse(*contents);
    } catch (const std::exception& e) {
        ProviderLog(engine::LogLevel::Error, engine::Format(failureMessage, path, e.what()));
        return std::nullopt;
    }
}

std::string LocalizationFolderFile(const std::string& root, const std::string& folder, const std::string& file) {
    return engine::PathCombine(engine::PathCombine(root, folder), file);
}

}  // namespace

// Parts are compared as numbers, so "1.10" is above "1.9". "1.2" is below "1.2.0", since its
// missing third part counts as -1 against 0. A malformed version on either side throws
// std::invalid_argument, which callers have to catch.
int CompareVersions(const std::string& a, const std::string& b) {
    const auto x = ParseVersion(a);
    const auto y = ParseVersion(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        // A missing component ranks below any present one.
        const int64_t p = i < x.size() ? x[i] : -1;
        const int64_t q = i < y.size() ? y[i] : -1;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

// ---- LanguagesContainer

void LanguagesContainer::SetPreferredLanguage(const std::string& languageId, const std::string& fallback) {
    _preferredLanguageId = languageId;
    _fallbackLanguageId = fallback;
    // Outside play, languages that are already loaded stay; during play only the two chosen ones
    // are kept, as in AddLanguage.
    if (!IsPlaying) return;
    std::optional<LanguageData> preferred;
    std::optional<LanguageData> fallbackData;
    // Both languages are copied out before the map is cleared, because the iterators die with it.
    // One that was not loaded is not created either, so TryGetLanguage still reports it as absent.
    if (auto it = _languages.find(languageId); it != _languages.end()) preferred = it->second;
    if (auto it = _languages.find(fallback); it != _languages.end()) fallbackData = it->second;
    _languages.clear();
    if (preferred) _languages[languageId] = *preferred;
    // With equal ids the data was already put back by the line above.
    if (fallbackData && fallback != languageId) _languages[fallback] = *fallbackData;
}

// Merges into what is already there instead of replacing it, and later values win: {a: 1, b: 2}
// followed by {b: 3} leaves {a: 1, b: 3}. Loading relies on this to lay downloaded texts over
// shipped ones.
void LanguagesContainer::AddLanguage(const std::string& languageId, const LanguageData& languageData) {
    if (IsPlaying && languageId != _preferredLanguageId && languageId != _fallbackLanguageId) return;
    LanguageData& stored = _languages[languageId];
    for (const auto& [key, value] : languageData) stored[key] = value;
    // The version travels in the file as an ordinary entry. It is removed so that it cannot be
    // looked up as a text.
    stored.erase(LanguageData::VersionKey);
}

bool LanguagesContainer::TryGetLanguage(const std::string& languageId, LanguageData& data) const {
    const auto it = _languages.find(languageId);
    if (it == _languages.end()) return false;
    data = it->second;
    return true;
}

bool LanguagesContainer::TryGetRawValue(const std::string& requestedLanguageId, const std::string& key,
                                        std::optional<std::string>& rawValue,
                                        std::optional<std::string>& selectedLanguage) const {
    // Cleared first, so a false result never leaves values from an earlier call in the outputs.
    rawValue.reset();
    selectedLanguage.reset();
    auto it = _languages.find(requestedLanguageId);
    // The fallback stands in for a language that is not loaded, not for a single missing key: a
    // loaded language without the key gives false.
    if (it == _languages.end()) it = _languages.find(_fallbackLanguageId);
    if (it == _languages.end()) return false;
    const auto entry = it->second.find(key);
    if (entry == it->second.end()) return false;
    rawValue = entry->second;
    // Reports the language that supplied the text, which is the fallback's id when the requested
    // one was not loaded.
    selectedLanguage = it->first;
    return true;
}

// Looks in exactly the given language, with no fallback.
bool LanguagesContainer::TryGetRawValue(const std::string& languageId, const std::string& key,
                                        std::optional<std::string>& rawValue) const {
    rawValue.reset();
    const auto it = _languages.find(languageId);
    if (it == _languages.end()) return false;
    const auto entry = it->second.find(key);
    if (entry == it->second.end()) return false;
    rawValue = entry->second;
    return true;
}

bool LanguagesContainer::TrySetRawValue(const std::string& languageId, const std::string& key,
                                        const std::string& rawString) {
    // An empty text is refused, so this call cannot blank an entry. The language must already be
    // loaded, while the key may be new.
    if (languageId.empty() || key.empty() || rawString.empty()) return false;
    const auto it = _languages.find(languageId);
    if (it == _languages.end()) return false;
    it->second[key] = rawString;
    return true;
}

// ---- DataHolder and settings

namespace {
struct HolderState {
    std::unique_ptr<LanguagesContainer> container;
    std::vector<LanguageInfo> infos;
    std::string version;
};
HolderState& Holder() {
    // A function-local static is created on first use, so it works even when called while other
    // statics are being initialised.
    static HolderState state;
    return state;
}
std::unique_ptr<LocalizationData>& SettingsSlot() {
    static std::unique_ptr<LocalizationData> data;
    return data;
}
}  // namespace

LanguagesContainer& DataHolder::Container() {
    auto& holder = Holder();
    // Created on first use. The returned reference stays valid until ResetForTests replaces the
    // whole state.
    if (!holder.container) holder.container = std::make_unique<LanguagesContainer>(" ", " ");
    return *holder.container;
}
std::vector<LanguageInfo>& DataHolder::MetaDataLanguageInfos() { return Holder().infos; }
std::string& DataHolder::MetaDataVersion() { return Holder().version; }
// Both parts are required. Once this is true the metadata loaders skip the file, so a version
// without languages leads to another read.
bool DataHolder::HasMetaData() { return !Holder().infos.empty() && !IsBlank(Holder().version); }
void DataHolder::ResetForTests() { Holder() = HolderState(); }

const LocalizationData& LocalizationData::Data() {
    auto& slot = SettingsSlot();
    // The settings are read once and then kept. Missing text, invalid JSON or a member of the
    // wrong type leaves the defaults in place, each member being checked on its own.
    if (!slot) {
        slot = std::make_unique<LocalizationData>();
        if (const auto text = KMR::Modules::ModuleData::LoadText(SimpleName)) {
            // The false argument turns parse exceptions off; invalid text gives a discarded value,
            // which is_object() rejects.
            const auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object()) {
                if (json.contains("englishLangId") && json["englishLangId"].is_string())
                    slot->englishLangId = json["englishLangId"].get<std::string>();
                if (json.contains("languageSpecificSupportEnabled") && json["languageSpecificSupportEnabled"].is_boolean())
                    slot->languageSpecificSupportEnabled = json["languageSpecificSupportEnabled"].get<bool>();
            }
        }
    }
    return *slot;
}
// The next Data() call reads the settings again; references handed out before this point dangle.
void LocalizationData::ResetForTests() { SettingsSlot().reset(); }

// ---- JsonApi

void JsonApi::LogError(const std::string& message) {
    PostLog(engine::LogLevel::Error, "[Orvane.Localization.Internal.JsonApi] {0}", message);
}

namespace {
// Parses with the error hook: the message is logged and the error still propagates.
nlohmann::json ParseLogged(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        JsonApi::LogError(e.what());
        throw;
    }
}
}  // namespace

std::optional<LocalizationInfo> JsonApi::DeserializeLocalizationInfo(const std::string& text) {
    const auto json = ParseLogged(text);
    // Valid JSON that is no object gives no record, and unlike the other two parsers this one does
    // not log it.
    if (!json.is_object()) return std::nullopt;
    LocalizationInfo info;
    try {
        // Null is treated like an absent member for these two strings. The numbers below may be
        // absent, but a null there throws a type error.
        if (json.contains("url") && !json["url"].is_null()) info.url = json["url"].get<std::string>();
        if (json.contains("language") && !json["language"].is_null()) info.language = json["language"].get<std::string>();
        if (json.contains("version")) info.version = ReadInt64(json["version"], "version");
        if (json.contains("assetSize")) info.assetSize = ReadInt64(json["assetSize"], "assetSize");
        // A metadata value that is not a string throws, and the whole record is lost with it.
        if (json.contains("metadata") && json["metadata"].is_object())
            info.metadata = json["metadata"].get<std::map<std::string, std::string>>();
    } catch (const nlohmann::json::exception& e) {
        LogError(e.what());
        throw;
    }
    return info;
}

std::string JsonApi::SerializeLocalizationInfo(const LocalizationInfo& record) {
    // The ordered type writes members in the order they are set here; the plain JSON type would
    // sort them by name.
    nlohmann::ordered_json json;
    json["url"] = record.url;
    json["language"] = record.language;
    json["version"] = record.version;
    json["assetSize"] = record.assetSize;
    // Set explicitly so that an empty map is written as {} and the member is still present.
    json["metadata"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : record.metadata) json["metadata"][key] = value;
    return json.dump(2);
}

std::optional<MetaData> JsonApi::DeserializeMetaData(const std::string& text) {
    const auto json = ParseLogged(text);
    if (!json.is_object()) {
        LogError("Failed to parse JSON into MetaData");
        return std::nullopt;
    }
    MetaData meta;
    try {
        // A member of the wrong type is skipped as if absent, but an array holding something other
        // than strings throws.
        if (json.contains("build_time_languages") && json["build_time_languages"].is_array())
            meta.build_time_languages = json["build_time_languages"].get<std::vector<std::string>>();
        if (json.contains("kmr_i18n_version") && json["kmr_i18n_version"].is_string())
            meta.kmr_i18n_version = json["kmr_i18n_version"].get<std::string>();
        if (json.contains("using_keep_file") && json["using_keep_file"].is_boolean())
            meta.using_keep_file = json["using_keep_file"].get<bool>();
    } catch (const nlohmann::json::exception& e) {
        LogError(e.what());
        throw;
    }
    // Checks the result rather than the JSON, so an absent member, one of the wrong type and an
    // empty list all end here.
    if (meta.build_time_languages.empty()) {
        LogError("MetaData JSON is incomplete (missing build_time_languages)");
        return std::nullopt;
    }
    if (meta.kmr_i18n_version.empty()) {
        LogError("MetaData JSON is incomplete (missing kmr_i18n_version)");
        return std::nullopt;
    }
    return meta;
}

std::optional<LanguageData> JsonApi::DeserializeLanguage(const std::string& text) {
    const auto json = ParseLogged(text);
    if (!json.is_object()) {
        LogError("Failed to parse JSON into Language");
        return std::nullopt;
    }
    LanguageData data;
    try {
        // Each value has to be a string: one number or nested object anywhere in the file throws
        // and rejects the whole language.
        data = LanguageData(json.get<std::map<std::string, std::string>>());
    } catch (const nlohmann::json::exception& e) {
        LogError(e.what());
        throw;
    }
    // The version is required because ReadDownloadedLanguageAsync compares it before the texts are
    // used.
    if (data.kmr_i18n_version().empty()) {
        LogError("Language JSON is incomplete (missing kmr_i18n_version)");
        return std::nullopt;
    }
    return data;
}

// ---- FileUtils

std::string FileUtils::AppendFileProtocol(const std::string& path) {
    if (path.rfind("file://", 0) == 0 || path.rfind("jar:", 0) == 0) return path;
    return "file://" + path;
}

// Calls the completion exactly once, before returning: with contents on success, with an error
// text on failure, and with neither when the file does not exist.
void FileUtils::ReadWithLoop(const std::string& path, const Completion& onComplete) {
    const std::string url = AppendFileProtocol(path);
    const auto local = engine::LocalPathOfUrl(url);
    if (!local) {
        onComplete(std::nullopt, std::string("Cannot read ") + url);
        return;
    }
    // Not found reads as neither contents nor error.
    if (!engine::FileExists(*local)) {
        onComplete(std::nullopt, std::nullopt);
        return;
    }
    const auto contents = engine::ReadFile(*local);
    if (!contents) {
        onComplete(std::nullopt, std::string("Cannot read ") + url);
        return;
    }
    onComplete(contents, std::nullopt);
}

// Both arguments are taken by value, so the coroutine holds its own copies.
engine::Task<void> FileUtils::ReadWithTask(std::string path, Completion onComplete) {
    // Local files are read in place, so the read is done at once.
    ReadWithLoop(path, onComplete);
    co_return;
}

// ---- FileProvider

bool FileProvider::IsSafeLanguageId(const std::string& langId) {
    // The id becomes part of a file name, so path separators, "..", a zero character and an empty
    // id are refused: "en-US" passes, "../en" does not.
    return !langId.empty() && langId.find('/') == std::string::npos && langId.find('\\') == std::string::npos &&
           langId.find("..") == std::string::npos && langId.find('\0') == std::string::npos;
}

std::string FileProvider::BuiltMetaDataPath() {
    return LocalizationFolderFile(engine::Folders::StreamingAssetsPath(), "Localization", "localization_metadata.json");
}
std::string FileProvider::BuiltLanguagePath(const std::string& langId) {
    return LocalizationFolderFile(engine::Folders::StreamingAssetsPath(), "Localization",
                                  engine::Format("{0}.json", langId));
}
std::string FileProvider::DownloadedLanguagesPath() {
    return engine::PathCombine(engine::Folders::PersistentDataPath(), "RemoteLocalization");
}
std::string FileProvider::DownloadedLanguagePath(const std::string& langId) {
    return engine::PathCombine(DownloadedLanguagesPath(), engine::Format("{0}.json", langId));
}
std::string FileProvider::DownloadedLanguageMetaDataPath(const std::string& langId) {
    // Sits beside the language file: "fr" has its texts in fr.json and its download record in
    // fr_meta.json.
    return engine::PathCombine(DownloadedLanguagesPath(), engine::Format("{0}_meta.json", langId));
}

namespace {
// True means the id was refused and logged. The caller must then still run its completion with an
// empty result.
bool RefuseUnsafe(const std::string& langId) {
    if (FileProvider::IsSafeLanguageId(langId)) return false;
    ProviderLog(engine::LogLevel::Error, engine::Format("Refused language id {0}", langId));
    return true;
}
}  // namespace

engine::Task<void> FileProvider::ReadBuiltMetaDataAsync(std::function<void(std::optional<MetaData>)> onComplete) {
    const std::string path = BuiltMetaDataPath();
    // The path and the callback are captured by copy, because the lambda is kept in the coroutine
    // and must not refer to this function's locals.
    return FileUtils::ReadWithTask(path, [path, onComplete](const auto& contents, const auto& error) {
        onComplete(Interpret<MetaData>(path, "Failed to read built MetaData at {0}: {1}", contents, error,
                                       JsonApi::DeserializeMetaData));
    });
}

// Reads without a task: the completion has run by the time this returns, which LoadMetaData
// depends on.
void FileProvider::ReadBuiltMetaDataSynchronously(std::function<void(std::optional<MetaData>)> onComplete) {
    const std::string path = BuiltMetaDataPath();
    FileUtils::ReadWithLoop(path, [path, onComplete](const auto& contents, const auto& error) {
        onComplete(Interpret<MetaData>(path, "Failed to read built MetaData at {0}: {1}", contents, error,
                                       JsonApi::DeserializeMetaData));
    });
}

engine::Task<void> FileProvider::ReadBuiltLanguageAsync(const std::string& langId,
                                                        std::function<void(std::optional<LanguageData>)> onComplete) {
    // A refusal looks like a missing file to the caller: the completion gets nothing and the
    // returned task is already finished.
    if (RefuseUnsafe(langId)) {
        onComplete(std::nullopt);
        return engine::CompletedTask();
    }
    const std::string path = BuiltLanguagePath(langId);
    return FileUtils::ReadWithTask(path, [path, onComplete](const auto& contents, const auto& error) {
        onComplete(Interpret<LanguageData>(path, "Failed to read built language at {0}: {1}", contents, error,
                                           JsonApi::DeserializeLanguage));
    });
}

engine::Task<void> FileProvider::ReadDownloadedLanguageAsync(const std::string& langId, const std::string& builtVersion,
                                                             std::function<void(std::optional<LanguageData>)> onComplete) {
    if (RefuseUnsafe(langId)) {
        onComplete(std::nullopt);
        return engine::CompletedTask();
    }
    const std::string path = DownloadedLanguagePath(langId);
    const std::string failure = "Failed to read downloaded language at {0}: {1}";
    return FileUtils::ReadWithTask(path, [path, failure, builtVersion, onComplete](const auto& contents,
                                                                                     const auto& error) {
        auto data = Interpret<LanguageData>(path, failure, contents, error, JsonApi::DeserializeLanguage);
        if (data) {
            const std::string downloaded = data->kmr_i18n_version();
            try {
                // An equal version is dropped as well, since it brings nothing new. With "1.4.0"
                // shipped, a downloaded "1.4.0" compares as 0 and is discarded, while "1.5.0"
                // compares as -1 and is kept.
                if (CompareVersions(builtVersion, downloaded) >= 0) {
                    ProviderLog(engine::LogLevel::Info,
                                engine::Format("Downloaded language was not newer than built version (dowloaded = {0}, "
                                               "built = {1})",
                                               downloaded, builtVersion));
                    // From here on the caller cannot tell an outdated download from one that does
                    // not exist.
                    data.reset();
                }
            } catch (const std::exception& e) {
                // Without a comparable built version the download is used.
                ProviderLog(engine::LogLevel::Error, engine::Format(failure, path, e.what()));
            }
        }
        onComplete(std::move(data));
    });
}

engine::Task<void> FileProvider::ReadDownloadedLanguageMetaDataAsync(
    const std::string& langId, std::function<void(std::optional<LocalizationInfo>)> onComplete) {
    if (RefuseUnsafe(langId)) {
        onComplete(std::nullopt);
        return engine::CompletedTask();
    }
    // No version check applies here; the record is returned as read.
    const std::string path = DownloadedLanguageMetaDataPath(langId);
    return FileUtils::ReadWithTask(path, [path, onComplete](const auto& contents, const auto& error) {
        onComplete(Interpret<LocalizationInfo>(path, "Failed to read downloaded language MetaData at {0}: {1}", contents,
                                               error, JsonApi::DeserializeLocalizationInfo));
    });
}

// ---- DataLoader

engine::Event<>& DataLoader::StringsLoaded() {
    static engine::Event<> event;
    return event;
}
engine::Event<>& DataLoader::LanguageChanged() {
    static engine::Event<> event;
    return event;
}

void DataLoader::ReadLocalizationMetadata(const std::optional<MetaData>& metaData) {
    if (!metaData) return;
    // Stored before the list is examined, so the version is available even if no language is
    // accepted.
    DataHolder::MetaDataVersion() = metaData->kmr_i18n_version;
    if (metaData->build_time_languages.empty()) return;
    auto& infos = DataHolder::MetaDataLanguageInfos();
    // The list is rebuilt from scratch, so reading the metadata twice adds no duplicates.
    infos.clear();
    for (const auto& id : metaData->build_time_languages) {
        if (!FileProvider::IsSafeLanguageId(id)) {
            LoaderLog(engine::LogLevel::Error, engine::Format("Refused language id {0}", id));
            // Only the refused id is skipped. If none is left, HasMetaData stays false and the
            // next load reads the file again.
            continue;
        }
        if (auto known = LanguageInfo::FindLanguageInfo(&LanguageInfo::KnownLanguages(), id)) {
            infos.emplace_back(id, *known);
        } else {
            // An id without a known entry is still listed, with its fields derived from the id:
            // "xx" gets the enum value Unknown and the text "^xx".
            infos.emplace_back(id, LanguageEnum::Unknown, id, engine::Format("^{0}", id),
                               LanguageInfo::GetCultureNameFromId(id));
        }
    }
}

engine::Task<void> DataLoader::LoadMetaDataAsync(Callback onComplete) {
    if (!DataHolder::HasMetaData()) {
        std::optional<MetaData> result;
        // Capturing a local by reference works because the read is awaited before result goes out
        // of scope.
        co_await FileProvider::ReadBuiltMetaDataAsync([&result](std::optional<MetaData> meta) { result = std::move(meta); });
        ReadLocalizationMetadata(result);
    }
    // Runs whether the metadata was already there, was read now or could not be read, so it does
    // not signal success.
    if (onComplete) onComplete->Call();
}

void DataLoader::LoadMetaData() {
    if (DataHolder::HasMetaData()) return;
    FileProvider::ReadBuiltMetaDataSynchronously([](std::optional<MetaData> meta) { ReadLocalizationMetadata(meta); });
}

// Shipped texts go in first and downloaded ones second, because AddLanguage lets the later value
// win. A download that covers only some keys therefore leaves the other shipped texts in place.
engine::Task<void> DataLoader::LoadBuiltAndDownloadedLanguageAsync(std::string langId) {
    std::optional<LanguageData> built;
    co_await FileProvider::ReadBuiltLanguageAsync(langId, [&built](std::optional<LanguageData> d) { built = std::move(d); });
    // Empty data is skipped because AddLanguage would create an entry for it, and a language that
    // exists without texts hides the fallback in TryGetRawValue.
    if (built && !built->empty()) DataHolder::Container().AddLanguage(langId, *built);
    std::optional<LanguageData> downloaded;
    // Needs the metadata to be loaded already. With an empty version the comparison fails and the
    // download is used whatever its age.
    const std::string builtVersion = DataHolder::MetaDataVersion();
    co_await FileProvider::ReadDownloadedLanguageAsync(
        langId, builtVersion, [&downloaded](std::optional<LanguageData> d) { downloaded = std::move(d); });
    if (downloaded && !downloaded->empty()) DataHolder::Container().AddLanguage(langId, *downloaded);
}

engine::Task<void> DataLoader::LoadLanguageStringsAsync(Callback onComplete) {
    LoaderLog(engine::LogLevel::Info,
              engine::Format("Loading language strings for {0}, with fallback {1}",
                             SelectedLanguageCache::GetSelectedLanguageId(), LocalizationData::EnglishLangId()));
    co_await LoadMetaDataAsync(nullptr);
    // Both ids are held in locals, so a selection that changes during the awaits below does not
    // alter which pair is loaded.
    const std::string defaultId = SelectedLanguageCache::GetDefaultLanguageId();
    const std::string selectedId = SelectedLanguageCache::GetSelectedLanguageId();
    co_await LoadBuiltAndDownloadedLanguageAsync(defaultId);
    // When the selected language is the default one, it has just been loaded.
    if (selectedId != defaultId) co_await LoadBuiltAndDownloadedLanguageAsync(selectedId);
    // The callback comes before the StringsLoaded event, so its work is done when the event's
    // handlers run.
    if (onComplete) onComplete->Call();
    MainThreadUtils::RunSynchronously([] { StringsLoaded().Raise(); });
}

engine::Task<void> DataLoader::SetPreferredLanguageAsync(std::optional<std::string> languageId, Callback onComplete) {
    if (!languageId) throw std::invalid_argument("Value cannot be null. (Parameter 'languageId')");
    co_await LoadMetaDataAsync(nullptr);
    const std::string selectedId = SelectedLanguageCache::GetSelectedLanguageId();
    const std::string defaultId = SelectedLanguageCache::GetDefaultLanguageId();
    LanguageData existing;
    // Selecting the current language again is a no-op only if its texts are loaded. Neither event
    // is raised then, but the callback still runs.
    if (selectedId == *languageId && DataHolder::Container().TryGetLanguage(*languageId, existing)) {
        if (onComplete) onComplete->Call();
        co_return;
    }
    LoaderLog(engine::LogLevel::Info, engine::Format("Selecting language {0}", *languageId));
    // The order matters: LoadLanguageStringsAsync reads the selection from this cache, and during
    // play the container ignores texts for languages that were not announced through
    // SetPreferredLanguage first.
    SelectedLanguageCache::SetSelectedLanguageId(*languageId);
    DataHolder::Container().SetPreferredLanguage(*languageId, defaultId);
    co_await LoadLanguageStringsAsync(nullptr);
    (void)MainThreadUtils::RunAsynchronously([] { LanguageChanged().Raise(); });
    // The LanguageChanged task is not awaited, so this callback may run before that event's
    // handlers. StringsLoaded was raised inside the load above.
    if (onComplete) onComplete->Call();
}

// ---- remote download

namespace {

// The download check: only texts newer than the shipped ones are worth a download.
bool IsNewerThanShipped(const LocalizationInfo& remote) {
    const auto entry = remote.metadata.find(LanguageData::VersionKey);
    if (entry == remote.metadata.end()) {
        LoaderLog(engine::LogLevel::Error,
                  "File metadata does not contain the kmr_i18n_version key, it means it was updated without the i18n "
                  "command line tool, ignoring download");
        return false;
    }
    const std::string& local = DataHolder::MetaDataVersion();
    // Without a shipped version there is nothing to compare with, so the remote file is accepted.
    if (local.empty()) {
        LoaderLog(engine::LogLevel::Warning,
                  "Local language version was not found, this implies that the language is not available locally or "
                  "it is incomplete (.localization.keep), will download it from the server.");
        return true;
    }
    try {
        // The remote version comes first, so a positive result means it is newer: remote "2.0"
        // against local "1.9" gives 1 and is downloaded.
        const int order = CompareVersions(entry->second, local);
        if (order == 0) {
            LoaderLog(engine::LogLevel::Info,
                      engine::Format("Remote version is the same as local one, ignoring download (version: {0})", local));
            return false;
        }
        if (order < 0) {
            LoaderLog(engine::LogLevel::Info,
                      engine::Format("Remote version is the SMALLER than local one, ignoring download (local: {0}, "
                                     "remote: {1})",
                                     local, entry->second));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        // A version that cannot be parsed prevents the download, whereas
        // ReadDownloadedLanguageAsync uses a file already on disk in the same situation.
        LoaderLog(engine::LogLevel::Error,
                  engine::Format("Failed to create version objects from strings {0} and {1}, ignoring remote download: {2}",
                                 local, entry->second, e.what()));
        return false;
    }
}

}  // namespace

engine::Task<void> DataLoader::DownloadFromRemoteAssetsAsync(std::shared_ptr<RemoteAssetsClient> client,
                                                             DownloadCallback onCompleteCallback,
                                                             int32_t requestTimeout) {
    using Status = RemoteAssetsClient::LocalizationStatus;
    if (!client) throw std::invalid_argument("Value cannot be null. (Parameter 'client')");
    LoaderLog(engine::LogLevel::Info, "Requesting download for " + SelectedLanguageCache::GetSelectedLanguageId());
    // IsNewerThanShipped compares against the metadata version, so the metadata has to be loaded
    // before the request.
    co_await LoadMetaDataAsync(nullptr);

    // The starting value stands unless the client reports something else, so silence from the
    // client counts as a failure.
    Status status = Status::ServerError;
    std::optional<RemoteAssetsClient::DownloadInfo> downloadInfo;
    // The lambda writes to this coroutine's locals by reference, which is valid because the
    // download is awaited here.
    co_await client->DownloadLocalizationFile(
        SelectedLanguageCache::GetSelectedLanguageId(),
        [&](Status given, std::optional<RemoteAssetsClient::DownloadInfo> info) {
            status = given;
            downloadInfo = std::move(info);
        },
        IsNewerThanShipped, requestTimeout);
    LoaderLog(engine::LogLevel::Info, "Download finished: " + ToString(status));

    if (status == Status::SameLanguageDownloaded && downloadInfo) {
        // The selection can change while the download runs. Texts for a language that is no longer
        // selected are not merged.
        if (SelectedLanguageCache::GetSelectedLanguageId() != downloadInfo->language) {
            LoaderLog(engine::LogLevel::Warning, "The language was changed before it was finished being downloaded!");
            co_return;
        }
        std::optional<LanguageData> downloaded;
        // The texts are read back from the downloaded file, which repeats the version check; a
        // file that is not newer than the shipped texts gives nothing.
        co_await FileProvider::ReadDownloadedLanguageAsync(
            downloadInfo->language, DataHolder::MetaDataVersion(),
            [&downloaded](std::optional<LanguageData> data) { downloaded = std::move(data); });
        if (downloaded) {
            DataHolder::Container().AddLanguage(downloadInfo->language, *downloaded);
            // Raised only when texts were merged, so listeners are not told to refresh for an
            // unchanged container.
            MainThreadUtils::RunSynchronously([] { StringsLoaded().Raise(); });
        }
    }
    if (onCompleteCallback) onCompleteCallback->Call(status, downloadInfo);
}

}  // namespace Orvane::Localization::Internal
