/*
 * Declares how localized texts get from files or a remote service into memory. FileProvider and
 * FileUtils read the files, JsonApi turns JSON text into typed records, and DataLoader offers the
 * tasks that load metadata and languages. DataHolder gives static access to the shared
 * LanguagesContainer and metadata, so loaders and lookups can work on the same state. Results
 * travel through callbacks, with an empty optional standing for no value, while the tasks
 * themselves return nothing. MainThreadUtils carries completion callbacks to the main thread.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LanguageInfo.h"
#include "Runtime/Services/Localization/LocalizationInfo.h"
#include "Runtime/Services/Localization/RemoteAssetsClient.h"
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"

namespace Orvane::Localization::Internal {

// The texts of one language: text key to raw text.
class LanguageData : public std::map<std::string, std::string> {
public:
    // The version sits in the same map as the texts, under this key, so size() and iteration
    // include it as if it were one more text.
    static constexpr const char* VersionKey = "kmr_i18n_version";
    LanguageData() = default;
    // Copies the whole map, so later edits to the source do not reach this object. Being explicit,
    // it keeps a plain map from turning into a LanguageData unnoticed.
    explicit LanguageData(const std::map<std::string, std::string>& other) : std::map<std::string, std::string>(other) {}
    // Looks up with find rather than operator[], which is not available on a const map and would
    // insert a missing key. A language without the entry yields an empty string, which is not a
    // version text that CompareVersions accepts, so check for it before comparing.
    std::string kmr_i18n_version() const {
        const auto it = find(VersionKey);
        return it == end() ? std::string() : it->second;
    }
};

struct MetaData {
    std::vector<std::string> build_time_languages;
    std::string kmr_i18n_version;
    // Stays false for a default-constructed record; the other constructor sets it from its last
    // argument.
    bool using_keep_file = false;
    MetaData() = default;
    MetaData(std::vector<std::string> languages, std::string version, bool keepFile)
        : build_time_languages(std::move(languages)), kmr_i18n_version(std::move(version)), using_keep_file(keepFile) {}
};

class LanguagesContainer {
public:
    LanguagesContainer(std::string preferredLanguageId, std::string fallbackLanguageId)
        : _preferredLanguageId(std::move(preferredLanguageId)), _fallbackLanguageId(std::move(fallbackLanguageId)) {}

    // Hands out the map itself, not a copy: edits through this reference take effect at once and
    // do not pass through AddLanguage.
    std::map<std::string, LanguageData>& AllLanguages() { return _languages; }
    // Drops the texts only. The preferred and fallback ids stay set, so languages can be added
    // again without choosing them anew.
    void Clear() { _languages.clear(); }
    void SetPreferredLanguage(const std::string& languageId, const std::string& fallback);
    void AddLanguage(const std::string& languageId, const LanguageData& languageData);
    bool TryGetLanguage(const std::string& languageId, LanguageData& data) const;
    // Unlike the shorter overload, this one also has an output for the language selected. The
    // optional text lets a caller tell a missing value from a text that is present but empty.
    bool TryGetRawValue(const std::string& requestedLanguageId, const std::string& key, std::optional<std::string>& rawValue,
                        std::optional<std::string>& selectedLanguage) const;
    bool TryGetRawValue(const std::string& languageId, const std::string& key, std::optional<std::string>& rawValue) const;
    bool TrySetRawValue(const std::string& languageId, const std::string& key, const std::string& rawString);

    // Editor tools keep every language; the running game keeps only the preferred and fallback.
    static inline bool IsPlaying = true;

private:
    std::map<std::string, LanguageData> _languages;
    std::string _preferredLanguageId;
    std::string _fallbackLanguageId;
};

class DataHolder {
public:
    static LanguagesContainer& Container();
    static std::vector<LanguageInfo>& MetaDataLanguageInfos();
    static std::string& MetaDataVersion();
    static bool HasMetaData();
    static void ResetForTests();
};

// The library's settings asset.
class LocalizationData {
public:
    static constexpr const char* SimpleName = "LocalizationData";
    std::string englishLangId;
    bool languageSpecificSupportEnabled = true;

    // Returned as const, so callers can read the shared settings but not change them; the two
    // static getters below are shortcuts through it.
    static const LocalizationData& Data();
    static std::string EnglishLangId() { return Data().englishLangId; }
    static bool LanguageSpecificSupportEnabled() { return Data().languageSpecificSupportEnabled; }
    static void ResetForTests();
};

// Version texts of two to four non-negative integers; comparing one that is not such a text throws.
int CompareVersions(const std::string& a, const std::string& b);

class JsonApi {
public:
    static std::optional<LocalizationInfo> DeserializeLocalizationInfo(const std::string& text);
    static std::string SerializeLocalizationInfo(const LocalizationInfo& record);
    // An empty optional is distinct from a record with default fields, so test the result before
    // using it.
    static std::optional<MetaData> DeserializeMetaData(const std::string& text);
    static std::optional<LanguageData> DeserializeLanguage(const std::string& text);
    static void LogError(const std::string& message);
};

class FileUtils {
public:
    using Completion = std::function<void(const std::optional<std::string>& contents, const std::optional<std::string>& error)>;
    static std::string AppendFileProtocol(const std::string& path);
    // Takes the path by value, so the read does not depend on the caller's string staying alive
    // while the task is suspended.
    static engine::Task<void> ReadWithTask(std::string path, Completion onComplete);
    static void ReadWithLoop(const std::string& path, const Completion& onComplete);
};

class FileProvider {
public:
    static std::string BuiltMetaDataPath();
    static std::string BuiltLanguagePath(const std::string& langId);
    static std::string DownloadedLanguagesPath();
    static std::string DownloadedLanguagePath(const std::string& langId);
    static std::string DownloadedLanguageMetaDataPath(const std::string& langId);
    // A language id is a file name: no path separators and no "..".
    static bool IsSafeLanguageId(const std::string& langId);

    // The metadata arrives through onComplete; awaiting the task tells only that it has finished.
    // The synchronous variant takes the same callback type, so one handler can serve both.
    static engine::Task<void> ReadBuiltMetaDataAsync(std::function<void(std::optional<MetaData>)> onComplete);
    static void ReadBuiltMetaDataSynchronously(std::function<void(std::optional<MetaData>)> onComplete);
    static engine::Task<void> ReadBuiltLanguageAsync(const std::string& langId,
                                                     std::function<void(std::optional<LanguageData>)> onComplete);
    static engine::Task<void> ReadDownloadedLanguageAsync(const std::string& langId, const std::string& builtVersion,
                                                          std::function<void(std::optional<LanguageData>)> onComplete);
    static engine::Task<void> ReadDownloadedLanguageMetaDataAsync(
        const std::string& langId, std::function<void(std::optional<LocalizationInfo>)> onComplete);
};

// The library's only way to the main thread.
class MainThreadUtils {
public:
    template <class F>
    static auto RunSynchronously(F fn) { return engine::MainThread::RunSynchronously(std::move(fn)); }
    template <class F>
    static auto RunAsynchronously(F fn) { return engine::MainThread::RunAsynchronously(std::move(fn)); }
    // Returns nothing to wait on, so the action must own what it uses: a local captured by
    // reference could be gone by the time it runs.
    static void PostAsynchronously(std::function<void()> action) { engine::MainThread::Post(std::move(action)); }

    // A completion callback of the loader: `Call` runs the action, when there is one, on the main
    // thread and returns once it has run.
    template <class... Args>
    class MainThreadCallback {
    public:
        MainThreadCallback() = default;
        // Not explicit, so a std::function converts to a callback implicitly. An empty function is
        // accepted and makes Call do nothing.
        MainThreadCallback(std::function<void(Args...)> a) : action(std::move(a)) {}
        // The lambda captures the arguments by reference, which holds only because
        // RunSynchronously returns after the action has run; with PostAsynchronously they would
        // dangle. With no action, the main thread is not involved at all. Call checks the action,
        // not the shared_ptr that a Callback is, so a null pointer must be tested before calling
        // through it.
        void Call(Args... args) const {
            if (action) RunSynchronously([&] { action(args...); });
        }
    private:
        std::function<void(Args...)> action;
    };
};

class DataLoader {
public:
    using Callback = std::shared_ptr<MainThreadUtils::MainThreadCallback<>>;
    using DownloadCallback = std::shared_ptr<MainThreadUtils::MainThreadCallback<
        RemoteAssetsClient::LocalizationStatus, std::optional<RemoteAssetsClient::DownloadInfo>>>;
    static engine::Task<void> LoadMetaDataAsync(Callback onComplete);
    static void LoadMetaData();
    static engine::Task<void> LoadLanguageStringsAsync(Callback onComplete);
    static engine::Task<void> LoadBuiltAndDownloadedLanguageAsync(std::string langId);
    static engine::Task<void> SetPreferredLanguageAsync(std::optional<std::string> languageId, Callback onComplete);
    // Accepts the same optional that the metadata readers of FileProvider pass to their callbacks,
    // including the empty one.
    static void ReadLocalizationMetadata(const std::optional<MetaData>& metaData);
    // Refreshes the selected language from the remote-assets service and lays a download of that
    // language over the texts in memory; a download of another language is only stored. The
    // callback is not called when the selection changed while the file was downloading.
    static engine::Task<void> DownloadFromRemoteAssetsAsync(std::shared_ptr<RemoteAssetsClient> client,
                                                            DownloadCallback onCompleteCallback,
                                                            int32_t requestTimeout);

    // Both events carry no arguments, so a handler has to look up the current language or texts
    // itself.
    static engine::Event<>& StringsLoaded();
    static engine::Event<>& LanguageChanged();
};

}  // namespace Orvane::Localization::Internal
