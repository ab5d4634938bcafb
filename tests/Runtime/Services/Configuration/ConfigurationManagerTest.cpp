/*
 * Runs the configuration manager against scripted providers for the backend, the disk cache and
 * the built-in files. A fetch walks them in that order, passing on just the names still missing,
 * while the tests watch who was asked, what was written to the cache and which counters rose.
 * Providers answer at once unless told to hold or throw, so most tasks are complete when the call
 * returns. Timeouts advance with engine frames, so the tests tick the engine instead of waiting.
 * The fixture owns the fakes, and Start must run before the manager is used.
 */
#include "Runtime/Services/Configuration/ConfigurationManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "engine/loop/Time.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingTelemetry.h"

// Named so that error entries show the class name as the manager reports it.
namespace ConfigurationManagerTesting {

using namespace Orvane::Platform::Configuration;

// A provider that holds some scopes and answers at once, or holds its answer until the test
// gives it, or throws.
class ScriptedProvider : public IConfigurationProvider {
public:
    ScriptedProvider(ConfigSource source, std::map<std::string, nlohmann::ordered_json> held)
        : source(source), held(std::move(held)) {}

    ConfigSource GetConfigSource() const override { return source; }
    // The call is recorded before anything else, so a throwing or held provider still shows up in
    // asked. A throw leaves the function directly and not through a faulted task, so the manager
    // has to guard the call itself as well as the awaiting.
    engine::Task<GetScopesResponse> GetScopes(const ScopeNames& scopes, const GetScopesArguments&) override {
        asked.push_back(scopes);
        if (throws) throw std::runtime_error("disk on fire");
        if (!holdAnswer) return engine::FromResult(Answer(scopes));
        // One completion source and one name list are stored per held call, at the same index, so
        // Release can work out each answer later.
        pending.emplace_back();
        pendingNames.push_back(scopes);
        return pending.back().GetTask();
    }
    // Gives every held-back answer.
    void Release() {
        // The Try form matters: a waiting fetch may have timed out or been cancelled by now, and a
        // late result must not cause a failure here. Answers are built from held as it stands at
        // release time.
        for (std::size_t i = 0; i < pending.size(); ++i) pending[i].TrySetResult(Answer(pendingNames[i]));
        pending.clear();
        pendingNames.clear();
    }

    // Each requested name yields either a scope or an error, so one response can carry both.
    // Asking the remote fake for a and b gives scope a and the error "not here: b" of type
    // ScopeNotFoundOnRemote. A null name is treated as an empty one.
    GetScopesResponse Answer(const ScopeNames& scopes) const {
        GetScopesResponse response;
        for (const auto& name : scopes) {
            const auto it = held.find(name.value_or(""));
            if (it != held.end()) {
                response.SetScope(it->first, std::make_shared<const ConfigScope>(it->first, it->second, source, 100));
            } else {
                response.SetError("not here: " + name.value_or(""), "ScopeNotFoundOn" + SourceName(source),
                                  name.value_or(""), SourceName(source));
            }
        }
        return response;
    }

    ConfigSource source;
    std::map<std::string, nlohmann::ordered_json> held;
    bool holdAnswer = false;
    bool throws = false;
    std::vector<ScopeNames> asked;
    std::vector<engine::CompletionSource<GetScopesResponse>> pending;
    std::vector<ScopeNames> pendingNames;
};

// Notes the names of each save as one list and counts deletions, without touching the disk. Both
// calls return completed tasks, so no frame is needed to see their effect.
class RecordingWriter : public IDiskCacheWriter {
public:
    engine::Task<void> SaveScopes(std::vector<std::shared_ptr<const ConfigScope>> configScopes) override {
        std::vector<std::string> names;
        for (const auto& scope : configScopes) names.push_back(*scope->ScopeName());
        saved.push_back(names);
        return engine::CompletedTask();
    }
    engine::Task<void> DeleteDirectory() override {
        ++deletes;
        return engine::CompletedTask();
    }
    std::vector<std::vector<std::string>> saved;
    int deletes = 0;
};

struct Tuning {
    int Volume = 0;
};
// Throws when "volume" is missing or no number; the test with the value "loud" relies on that.
void from_json(const nlohmann::ordered_json& j, Tuning& t) { t.Volume = j.at("volume").get<int>(); }

}  // namespace ConfigurationManagerTesting

namespace {

using namespace ConfigurationManagerTesting;
using Orvane::Platform::Result;
using Level = RecordingLogger::Level;
using Json = nlohmann::ordered_json;
using Tags = RecordingTelemetry::Tags;

// Wires one manager to three providers whose scopes do not overlap: a and client-config on the
// backend, b in the disk cache, c in the built-in files. Which source delivered a scope therefore
// follows from its name.
class ConfigurationManagerTest : public EngineFixture {
protected:
    // A manager over remote, disk cache and built-in files; fetching at start-up off unless asked.
    void Start(bool fetchOnInit = false, std::optional<std::string> defaultScope = std::nullopt) {
        // The last argument of the options switches the initial fetch off, hence the negation. The
        // callback may run inside Initialize, so it stores results in the fixture and not in a
        // local.
        auto options = std::make_shared<ConfigurationOptions>(
            [this](const Result<>& result) { initialized.push_back(result); }, std::move(defaultScope), !fetchOnInit);
        // Calling Start again destroys the previous manager but keeps the providers, the writer
        // and the telemetry with all they recorded.
        manager = std::make_unique<ConfigurationManager>();
        manager->Initialize(options, {remote, disk, files}, writer, logger, Counter("success"), Counter("error"),
                            Counter("fallback"), Counter("failure"));
    }
    // Asking the telemetry for the same name again yields the counter the manager was given, which
    // is how Added can read its additions afterwards.
    std::shared_ptr<RecordingTelemetry::Counter> Counter(const std::string& name) {
        return std::dynamic_pointer_cast<RecordingTelemetry::Counter>(
            telemetry.CreateCounter("orvane.platform.sdk.configuration.manager." + name, "", "", std::nullopt));
    }
    // Gives the tags of each addition in order. An addition made without tags shows as nullopt,
    // which differs from an empty tag map.
    std::vector<std::optional<Tags>> Added(const std::string& name) {
        std::vector<std::optional<Tags>> tags;
        for (const auto& addition : Counter(name)->Additions()) tags.push_back(addition.tags);
        return tags;
    }
    Result<Scopes> Completed(const engine::Task<Result<Scopes>>& task) {
        EXPECT_TRUE(task.IsCompleted());
        return task.Get();
    }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) engine::Engine::Tick(dt);
    }

    std::shared_ptr<ScriptedProvider> remote = std::make_shared<ScriptedProvider>(
        ConfigSource::Remote, std::map<std::string, Json>{{"a", Json{{"volume", 3}}}, {"client-config", Json{{"volume", 7}}}});
    std::shared_ptr<ScriptedProvider> disk =
        std::make_shared<ScriptedProvider>(ConfigSource::DiskCache, std::map<std::string, Json>{{"b", Json{{"volume", 4}}}});
    std::shared_ptr<ScriptedProvider> files = std::make_shared<ScriptedProvider>(
        ConfigSource::ResourceJsonFiles, std::map<std::string, Json>{{"c", Json{{"volume", 5}}}});
    std::shared_ptr<RecordingWriter> writer = std::make_shared<RecordingWriter>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    RecordingTelemetry telemetry;
    std::vector<Result<>> initialized;
    // Declared last, so it is destroyed first, while the providers, the recorders and the
    // initialized list its callback writes to still exist.
    std::unique_ptr<ConfigurationManager> manager;
};

TEST_F(ConfigurationManagerTest, WithFetchOnInitOffReportsSuccessAtOnceAndAsksNobody) {
    Start(false);
    ASSERT_EQ(initialized.size(), 1u);
    EXPECT_TRUE(initialized[0].IsSuccessful());
    EXPECT_TRUE(remote->asked.empty());
}

TEST_F(ConfigurationManagerTest, InitialFetchAsksTheBackendForTheDefaultScope) {
    struct Case { std::optional<std::string> defaultScope; std::string asked; };
    // A missing and an empty default scope both mean "client-config"; another name is used as
    // given.
    for (const Case& c : {Case{std::nullopt, "client-config"}, Case{"", "client-config"}, Case{"game", "game"}}) {
        // The provider outlives each restart, so its record and the results are emptied to see
        // this round alone.
        remote->asked.clear();
        initialized.clear();
        Start(true, c.defaultScope);
        ASSERT_EQ(remote->asked, std::vector<ScopeNames>{ScopeNames{c.asked}});
        ASSERT_EQ(initialized.size(), 1u);
        // The backend fake holds client-config but not "game", so the last round reports a failed
        // initialization, still exactly once.
        EXPECT_EQ(initialized[0].IsSuccessful(), c.asked == "client-config") << c.asked;
    }
    // The manager of the last round is still alive and its default scope is "game"; with nothing
    // fetched for it, Get returns a default-built Tuning.
    EXPECT_EQ(manager->Get<Tuning>().Volume, 0);  // "game" is not on the backend
    // The initial fetch leaves the disk cache unwritten, even in the rounds where it succeeds.
    EXPECT_TRUE(writer->saved.empty());
}

TEST_F(ConfigurationManagerTest, ChainFallsBackForWhatTheBackendLacksAndSavesOnlyRemoteScopes) {
    Start();
    const auto result = Completed(manager->FetchScopes({"a", "b"}, GetScopesArguments()));
    ASSERT_TRUE(result.IsSuccessful());
    EXPECT_EQ(result.Value().ScopesFound(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(result.Value().GetConfigScope("a")->GetConfigSource(), ConfigSource::Remote);
    EXPECT_EQ(result.Value().GetConfigScope("b")->GetConfigSource(), ConfigSource::DiskCache);
    // The cache is asked for b alone because the backend already gave a. With b found there
    // nothing is left to look for, so the built-in files are not asked.
    EXPECT_EQ(disk->asked, std::vector<ScopeNames>{ScopeNames{"b"}});
    EXPECT_TRUE(files->asked.empty());

    EXPECT_TRUE(Added("success").empty());
    // Having to leave the backend counts as one error without tags, even though the fetch as a
    // whole succeeds. The failure counter gets the tagged entry for the single missing scope.
    EXPECT_EQ(Added("error"), std::vector<std::optional<Tags>>{std::nullopt});
    EXPECT_EQ(Added("fallback"), (std::vector<std::optional<Tags>>{Tags{{"provider", "DiskCache"}}}));
    EXPECT_EQ(Added("failure"), (std::vector<std::optional<Tags>>{
                                    Tags{{"error_type", "ScopeNotFoundOnRemote"}, {"scope", "b"}, {"provider", "Remote"}}}));
    // Just the scope that came from the backend is saved; b came out of the cache and is not
    // written back.
    EXPECT_EQ(writer->saved, std::vector<std::vector<std::string>>{{"a"}});
}

TEST_F(ConfigurationManagerTest, EverythingFromTheBackendCountsOneSuccess) {
    Start();
    ASSERT_TRUE(Completed(manager->FetchScopes({"a", "client-config"}, GetScopesArguments())).IsSuccessful());
    EXPECT_EQ(Added("success").size(), 1u);
    EXPECT_TRUE(Added("error").empty());
    EXPECT_TRUE(Added("fallback").empty());
    EXPECT_TRUE(disk->asked.empty());
}

TEST_F(ConfigurationManagerTest, NothingFoundFailsWithEveryErrorOneALine) {
    Start();
    const auto result = Completed(manager->FetchScopes({"x"}, GetScopesArguments()));
    ASSERT_FALSE(result.IsSuccessful());
    // The errors of all three sources are kept in the order asked and joined by line breaks, so
    // the message tells the whole path of the search.
    EXPECT_EQ(result.Exception()->Message(),
              "[ScopeNotFoundOnRemote:'not here: x']\n[ScopeNotFoundOnDiskCache:'not here: x']\n"
              "[ScopeNotFoundOnResourceJsonFiles:'not here: x']");
    EXPECT_EQ(Added("failure").size(), 3u);
    EXPECT_TRUE(writer->saved.empty());
}

TEST_F(ConfigurationManagerTest, EmptyScopeListFailsWithoutAskingAnyProvider) {
    Start();
    const auto result = Completed(manager->FetchScopes({}, GetScopesArguments()));
    ASSERT_FALSE(result.IsSuccessful());
    // The logged text is repeated inside the error entry, which explains the nested brackets. The
    // failure counter stays at zero because no provider was involved.
    EXPECT_EQ(result.Exception()->Message(),
              "[InvalidScopeArgument:'[ConfigurationManager] Scopes Cannot be null or empty']");
    EXPECT_EQ(logger->Texts(Level::Error),
              std::vector<std::string>{"[ConfigurationManager] Scopes Cannot be null or empty"});
    EXPECT_TRUE(remote->asked.empty());
    EXPECT_TRUE(Added("failure").empty());
}

TEST_F(ConfigurationManagerTest, SlowBackendTimesOutAfterThreeSecondsOfScaledFrameTime) {
    Start();
    remote->holdAnswer = true;
    auto task = manager->FetchScopes({"a", "b"}, GetScopesArguments());
    // Time scale is global engine state. At 0.5 a one-second frame counts half a second towards
    // the timeout of three.
    engine::Time::timeScale = 0.5f;
    Frames(5, 1.0f);  // 2.5 s of scaled time
    EXPECT_FALSE(task.IsCompleted());
    // The sixth frame brings the sum to 6 x 0.5 = 3.0 s and ends the wait. The fake providers
    // after the backend answer at once, so the whole chain finishes within this frame.
    Frames(1, 1.0f);
    engine::Time::timeScale = 1.0f;
    const auto result = Completed(task);
    // Scope a was found nowhere, yet the fetch succeeds because b was; a failure needs an empty
    // result.
    ASSERT_TRUE(result.IsSuccessful());
    EXPECT_EQ(result.Value().ScopesFound(), std::vector<std::string>{"b"});
    // The timed-out backend gave nothing, so both names move on to the cache.
    EXPECT_EQ(disk->asked, (std::vector<ScopeNames>{ScopeNames{"a", "b"}}));
    // A timeout concerns the whole call and not one name, so its scope is UnspecifiedScope and its
    // provider the class name with its namespace, where per-scope errors carry the source name.
    // There is no entry for b, since the cache had it.
    EXPECT_EQ(Added("failure"),
              (std::vector<std::optional<Tags>>{
                  Tags{{"error_type", "TimeoutException"}, {"scope", "UnspecifiedScope"},
                       {"provider", "ConfigurationManagerTesting.ScriptedProvider"}},
                  Tags{{"error_type", "ScopeNotFoundOnDiskCache"}, {"scope", "a"}, {"provider", "DiskCache"}},
                  Tags{{"error_type", "ScopeNotFoundOnResourceJsonFiles"}, {"scope", "a"}, {"provider", "ResourceJsonFiles"}}}));

    remote->Release();  // the late answer changes nothing
    EXPECT_TRUE(writer->saved.empty());
    EXPECT_EQ(Added("error").size(), 1u);
}

TEST_F(ConfigurationManagerTest, TimeOutOfTheCallsArgumentsWinsAndOnlyTheBackendHasOne) {
    Start();
    remote->holdAnswer = true;
    disk->holdAnswer = true;
    // The one second given here replaces the usual three, so a single full frame is enough to end
    // the call.
    auto oneSecond = manager->FetchScopes({"a"}, ConfigSource::Remote, GetScopesArguments({}, 1));
    auto fromDisk = manager->FetchScopes({"b"}, ConfigSource::DiskCache, GetScopesArguments({}, 1));
    Frames(1, 1.0f);
    const auto result = Completed(oneSecond);
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.Exception()->Message(),
              "[TimeoutException:'[FetchScopes(scopes, configSource, args)] Timeout Exception on 'GetScopesFrom'. "
              "Exception: The operation has timed out.']");
    Frames(10, 1.0f);
    // Eleven seconds have passed and the cache call, given the same limit, still waits: the limit
    // applies to the backend alone. It ends when the provider answers.
    EXPECT_FALSE(fromDisk.IsCompleted());
    disk->Release();
    EXPECT_TRUE(Completed(fromDisk).IsSuccessful());
    remote->Release();
}

TEST_F(ConfigurationManagerTest, ThrowingProviderBecomesAnErrorAndTheChainGoesOn) {
    Start();
    disk->throws = true;
    const auto result = Completed(manager->FetchScopes({"c"}, GetScopesArguments()));
    ASSERT_TRUE(result.IsSuccessful());
    EXPECT_EQ(result.Value().GetConfigScope("c")->GetConfigSource(), ConfigSource::ResourceJsonFiles);
    const auto failures = Added("failure");
    // The first failure is the backend's missing c, the second the exception of the cache
    // provider. The latter is filed under the class name because no response with a source name
    // came back.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(*failures[1], (Tags{{"error_type", "UnexpectedException"}, {"scope", "UnspecifiedScope"},
                                  {"provider", "ConfigurationManagerTesting.ScriptedProvider"}}));
    // A fallback is counted for the source that delivered. The cache was tried but gave no scope,
    // so it does not appear.
    EXPECT_EQ(Added("fallback"), (std::vector<std::optional<Tags>>{Tags{{"provider", "ResourceJsonFiles"}}}));
}

TEST_F(ConfigurationManagerTest, MissingSourceIsReportedAndLoggedWithItsName) {
    auto options = std::make_shared<ConfigurationOptions>(nullptr, std::nullopt, true);
    manager = std::make_unique<ConfigurationManager>();
    // Neither counters nor a result callback are given here, and the fetch must still return its
    // error normally.
    manager->Initialize(options, {remote}, writer, logger, nullptr, nullptr, nullptr, nullptr);
    const auto result = Completed(manager->FetchScopes({"c"}, ConfigSource::ResourceJsonFiles, GetScopesArguments()));
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.Exception()->Message(), "[ProviderNotFound:'[ConfigurationManager] Provider ResourceJsonFiles not found']");
    const auto errors = logger->At(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The log keeps its text constant and puts the source in a field, whereas the exception
    // message spells the source out.
    EXPECT_EQ(errors[0].text, "[ConfigurationManager] Provider not found");
    EXPECT_EQ(errors[0].fields.at("config_source"), "ResourceJsonFiles");
}

TEST_F(ConfigurationManagerTest, FetchFromRemoteAsksOnlyTheBackendAndNeverWritesTheDiskCache) {
    Start();
    std::vector<Result<Tuning>> fetched;
    manager->FetchFromRemote<Tuning>([&](const Result<Tuning>& r) { fetched.push_back(r); }, "a");
    // Scope b exists in the cache fake, but this call does not fall back, so it ends in the
    // backend's error, which is both handed to the callback and logged.
    manager->FetchFromRemote<Tuning>([&](const Result<Tuning>& r) { fetched.push_back(r); }, "b");
    ASSERT_EQ(fetched.size(), 2u);
    ASSERT_TRUE(fetched[0].IsSuccessful());
    EXPECT_EQ(fetched[0].Value().Volume, 3);
    EXPECT_FALSE(fetched[1].IsSuccessful());
    EXPECT_EQ(fetched[1].Exception()->Message(), "[ScopeNotFoundOnRemote:'not here: b']");
    EXPECT_EQ(logger->Texts(Level::Error), std::vector<std::string>{"[ScopeNotFoundOnRemote:'not here: b']"});
    EXPECT_TRUE(disk->asked.empty());
    EXPECT_TRUE(files->asked.empty());
    EXPECT_TRUE(writer->saved.empty());
    EXPECT_EQ(Added("success").size(), 1u);
    EXPECT_EQ(Added("error").size(), 1u);
}

TEST_F(ConfigurationManagerTest, GetReadsWhatTheRemoteCallsFetchedElseTheDefault) {
    Start();
    // Before any fetch there is nothing to read, and the caller's fallback of 9 comes back without
    // an error being logged.
    EXPECT_EQ(manager->Get<Tuning>(Tuning{9}, "a").Volume, 9);
    bool done = false;
    // Get itself takes no callback and starts no wait; it reads what a remote call stored earlier,
    // so the fetch has to finish first.
    manager->FetchManyFromRemote([&](const Result<>& r) { done = r.IsSuccessful(); }, {"a", "client-config"});
    ASSERT_TRUE(done);
    EXPECT_EQ(manager->Get<Tuning>(Tuning{9}, "a").Volume, 3);
    EXPECT_EQ(manager->Get<Tuning>(Tuning{9}).Volume, 7);  // the default scope
    EXPECT_TRUE(logger->Texts(Level::Error).empty());

    // A scope that does not fit the type.
    remote->held["a"] = Json{{"volume", "loud"}};
    // Fetching a again replaces the stored scope, so the next Get meets the text "loud" where it
    // needs a number.
    manager->FetchFromRemote<Tuning>([](const Result<Tuning>&) {}, "a");
    EXPECT_EQ(manager->Get<Tuning>(Tuning{9}, "a").Volume, 9);
    const auto errors = logger->Texts(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this compares the prefix
    // and leaves the wording of the JSON error open.
    EXPECT_EQ(errors[0].rfind("Failed to deserialize cached configuration of scope 'a'. Returning default config. "
                              "Exception:\n",
                              0),
              0u);
}

TEST_F(ConfigurationManagerTest, CancellationEndsRunningFetches) {
    Start();
    remote->holdAnswer = true;
    engine::CancellationSource caller;
    auto chain = manager->FetchScopes({"a"}, GetScopesArguments(caller.Token()));
    // Cancelling the caller's token completes the task at once, without a frame. It ends as
    // cancelled and not as a failed Result, so Get must not be called on it, and the chain stops
    // before the cache is asked.
    caller.Cancel();
    ASSERT_TRUE(chain.IsCompleted());
    EXPECT_TRUE(chain.IsCanceled());
    EXPECT_TRUE(disk->asked.empty());

    std::vector<Result<Tuning>> fetched;
    manager->FetchFromRemote<Tuning>([&](const Result<Tuning>& r) { fetched.push_back(r); }, "a");
    // Destroying the manager ends its running fetches, and the callback has already run when reset
    // returns. Without that a caller would wait for an answer that can no longer come.
    manager.reset();
    ASSERT_EQ(fetched.size(), 1u);
    ASSERT_FALSE(fetched[0].IsSuccessful());
    // Callback users see the cancellation as a failed Result whose exception has this type, so
    // they can tell it from a real error.
    EXPECT_NE(std::dynamic_pointer_cast<const Orvane::Platform::Configuration::OperationCanceledException>(
                  fetched[0].Exception()),
              nullptr);
    // Both held calls are answered after their fetches ended and the manager is gone; the late
    // results must not reach it.
    remote->Release();
}

TEST_F(ConfigurationManagerTest, CleanDiskCacheDeletesTheWritersFolder) {
    Start();
    EXPECT_TRUE(manager->CleanDiskCache().IsCompletedSuccessfully());
    EXPECT_EQ(writer->deletes, 1);
}

}  // namespace
