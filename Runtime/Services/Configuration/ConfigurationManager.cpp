/*
 * Fetches configuration scopes from an ordered queue of providers, keeps remotely fetched ones in
 * memory and counts how fetches end. Public calls forward to coroutines on a shared State. Chain
 * asks the providers in turn for what is still missing and OneSource asks just one; both go
 * through Pass and GetScopesFrom, then through ProcessGuarded for counters, disk writes and the
 * final result. The callback-style fetches build on OneSource and fill the cache that GetByType
 * reads. Initialize has to run before fetching, as it installs the providers.
 */
#include "Runtime/Services/Configuration/ConfigurationManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "Runtime/Services/Configuration/FileUtils.h"
#include "engine/async/Routine.h"

namespace Orvane::Platform::Configuration {

namespace {

// The two signatures open the error texts, so a message shows which fetch overload it came from.
constexpr const char* kChainSignature = "FetchScopes(scopes, args)";
constexpr const char* kOneSourceSignature = "FetchScopes(scopes, configSource, args)";
constexpr const char* kNoScopes = "[ConfigurationManager] Scopes Cannot be null or empty";

// The remote provider did not answer within its time-out.
class ProviderTimeout : public std::runtime_error {
public:
    // A type of its own lets Pass tell this time-out from the other failures a provider can raise.
    ProviderTimeout() : std::runtime_error("The operation has timed out.") {}
};

// A failure caught from an await, as the platform exception a result carries.
ExceptionPtr Captured(const std::exception_ptr& failure) {
    // Rethrowing is how the stored failure regains its type for the handlers. The engine's
    // cancellation and the platform's both become a fresh OperationCanceledException, so callbacks
    // meet one cancellation type; anything else is wrapped as it is.
    try {
        std::rethrow_exception(failure);
    } catch (const engine::OperationCanceled&) {
        return MakeException<OperationCanceledException>();
    } catch (const OperationCanceledException&) {
        return MakeException<OperationCanceledException>();
    } catch (...) {
        return CapturedException(std::current_exception());
    }
}

// "Orvane.Platform.Configuration.RemoteConfigurationProvider": the provider's full class name.
std::string ClassName(const IConfigurationProvider& provider) {
    // Through a reference to a polymorphic object, typeid gives the class of the actual provider,
    // not the interface.
    std::string name = DemangledTypeName(typeid(provider));
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // At the last character compare sees just one character and can't match "::". The extra
        // increment skips the second colon, so "A::B" becomes "A.B".
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

// One scope is enough for success, even if others failed; the error messages reach the caller only
// when nothing was found.
Result<Scopes> ToResult(const GetScopesResponse& response) {
    if (response.ConfigScopesMap().empty()) {
        return Result<Scopes>::Error(MakeException<Exception>(response.ErrorMessages()));
    }
    return Result<Scopes>::Success(Scopes(response.ConfigScopesMap()));
}

// The names still wanted after a pass: the asked names less those found, each once.
ScopeNames Remaining(const ScopeNames& asked, const GetScopesResponse& pass) {
    const auto& found = pass.ConfigScopesMap();
    ScopeNames remaining;
    for (const auto& name : asked) {
        // A name without a value can't be found, so it stays on the list and is passed to the next
        // provider as well.
        if (name && found.find(*name) != found.end()) continue;
        // Asked for a, b, b and c with a found, this leaves b and c. The search is linear, which
        // keeps the order of asking.
        if (std::find(remaining.begin(), remaining.end(), name) == remaining.end()) remaining.push_back(name);
    }
    return remaining;
}

// Fails the outcome with a time-out once that much scaled frame time has passed, unless stopped.
engine::Task<void> ExpireAfter(double seconds, engine::CancellationToken stop,
                               engine::CompletionSource<GetScopesResponse> outcome) {
    // The parameters are taken by value because this task is left to run on its own and must own
    // what it uses after the delay.
    co_await engine::DelaySeconds(seconds, stop);
    outcome.TrySetException(std::make_exception_ptr(ProviderTimeout()));
}

}  // namespace

// Owned jointly by the manager and its running coroutines. Those are static and take self by
// value, so a fetch that is still suspended when the manager goes away keeps its data alive.
struct ConfigurationManager::State {
    // Starts with default options, so the pointer can be followed even before Initialize.
    std::shared_ptr<ConfigurationOptions> options = std::make_shared<ConfigurationOptions>();
    // The order is the priority of Chain: a later provider is asked only for what earlier ones
    // didn't deliver. Entries may be null.
    ProviderQueue providers;
    std::shared_ptr<IDiskCacheWriter> writer;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Telemetry::ICounter> success;
    std::shared_ptr<Telemetry::ICounter> error;
    std::shared_ptr<Telemetry::ICounter> fallback;
    std::shared_ptr<Telemetry::ICounter> failure;
    // Canceled by the manager's destructor and linked into each provider call.
    engine::CancellationSource cancellation;
    // Raw JSON by scope name, written by FetchOne and FetchMany after a successful remote fetch.
    // The FetchScopes overloads leave it alone.
    CachedScopes cachedObject;

    std::string DefaultScope() const {
        const auto& scope = options->DefaultScope();
        return scope && !scope->empty() ? *scope : ConfigurationConstants::ScopeDefault;
    }
    // Fetching and GetByType both resolve names here, so an absent or empty name leads to the same
    // cache key on both sides.
    std::string Resolve(const std::optional<std::string>& scope) const {
        return scope && !scope->empty() ? *scope : DefaultScope();
    }

    template <class... A>
    void LogError(const Logging::LogText& text, const A&... objects) const {
        // There is no logger until Initialize supplies one, and it may supply null.
        if (logger) logger->LogError(text, objects...);
    }

    // Runs a caller's callback; what it throws is logged, never passed on.
    template <class F>
    void Notify(F&& callback) const {
        // Callbacks run at the end of a fetch whose task nobody awaits, so an exception from one
        // would have no caller to reach.
        try {
            callback();
        } catch (const std::exception& e) {
            LogError("[ConfigurationManager] A callback failed: {0}", std::string(e.what()));
        } catch (...) {
            LogError("[ConfigurationManager] A callback failed");
        }
    }

    static engine::Task<GetScopesResponse> GetScopesFrom(std::shared_ptr<State> self, ScopeNames scopes,
                                                         std::shared_ptr<IConfigurationProvider> provider,
                                                         GetScopesArguments args);
    static engine::Task<GetScopesResponse> Pass(std::shared_ptr<State> self, ScopeNames scopes,
                                                std::shared_ptr<IConfigurationProvider> provider, GetScopesArguments args,
                                                const char* signature, std::string providerText);
    static engine::Task<Result<Scopes>> Chain(std::shared_ptr<State> self, ScopeNames scopes, GetScopesArguments args);
    static engine::Task<Result<Scopes>> OneSource(std::shared_ptr<State> self, ScopeNames scopes,
                                                  ConfigSource configSource, GetScopesArguments args);
    static engine::Task<void> FetchOne(std::shared_ptr<State> self, std::string scope, AppFilters appFilters,
                                       std::function<void(const Result<std::shared_ptr<const ConfigScope>>&)> finished);
    static engine::Task<void> FetchMany(std::shared_ptr<State> self, ScopeNames scopes, AppFilters appFilters,
                                        std::function<void(const Result<>&)> finished);

    Result<Scopes> Process(bool remoteIncluded, const GetScopesResponse& response, std::size_t requested,
                           bool saveInDiskDisabled) const;
    // Processing, with what it throws turned into one more error of the response.
    Result<Scopes> ProcessGuarded(bool remoteIncluded, GetScopesResponse& response, std::size_t requested,
                                  bool saveInDiskDisabled, const char* signature) const;
    // Each counter may be null and is then skipped.
    void Count(bool remoteIncluded, const GetScopesResponse& response, std::size_t requested) const;
};

engine::Task<GetScopesResponse> ConfigurationManager::State::GetScopesFrom(
    std::shared_ptr<State> self, ScopeNames scopes, std::shared_ptr<IConfigurationProvider> provider,
    GetScopesArguments args) {
    // Either the manager's end or the caller's own token cancels the wait.
    auto linked = engine::CancellationSource::CreateLinked({self->cancellation.Token(), args.CancellationToken()});
    // A time-out in the arguments wins over the one in the options. It is worked out for each
    // provider but applied only to a remote one.
    const double timeout = args.TimeoutInSeconds() ? static_cast<double>(*args.TimeoutInSeconds())
                                                   : static_cast<double>(self->options->DefaultTimeoutInSeconds());
    // Four parties race to settle this: the provider's answer, a throw from the call itself,
    // cancellation and the timer. The first wins, and the Try calls of the others then have no
    // effect.
    engine::CompletionSource<GetScopesResponse> outcome;
    try {
        // The lambda holds its own copy of outcome, because the provider may answer after this
        // coroutine has finished.
        provider->GetScopes(scopes, args).ContinueWith([outcome](const engine::Task<GetScopesResponse>& asked) mutable {
            if (auto fault = asked.Exception()) {
                outcome.TrySetException(fault);
            } else {
                outcome.TrySetResult(asked.Get());
            }
        });
    } catch (...) {
        outcome.TrySetException(std::current_exception());
    }
    auto canceled = linked.Token().Register([outcome]() mutable { outcome.TrySetCanceled(); });
    // A late answer of the backend is dropped: the outcome is already set.
    auto stopTimer = engine::CancellationSource::CreateLinked({linked.Token()});
    if (provider->GetConfigSource() == ConfigSource::Remote) ExpireAfter(timeout, stopTimer.Token(), outcome).Forget();

    std::exception_ptr fault;
    GetScopesResponse response;
    // The failure is stored rather than passed on at once, so that the timer and the cancellation
    // callback are released on both paths.
    try {
        response = co_await outcome.GetTask();
    } catch (...) {
        fault = std::current_exception();
    }
    stopTimer.Cancel();
    canceled.Dispose();
    if (fault) std::rethrow_exception(fault);
    co_return response;
}

// Turns a provider's failure into an error inside an ordinary response, so Chain can go on to the
// next provider. Cancellation is the exception: it is rethrown and ends the whole fetch.
engine::Task<GetScopesResponse> ConfigurationManager::State::Pass(std::shared_ptr<State> self, ScopeNames scopes,
                                                                  std::shared_ptr<IConfigurationProvider> provider,
                                                                  GetScopesArguments args, const char* signature,
                                                                  std::string providerText) {
    std::string failed;
    const char* failedType = nullptr;
    try {
        co_return co_await GetScopesFrom(self, std::move(scopes), std::move(provider), std::move(args));
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const ProviderTimeout& e) {
        failed = std::string("[") + signature + "] Timeout Exception on 'GetScopesFrom'. Exception: " + e.what();
        failedType = ConfigurationErrorType::TimeoutException;
    } catch (const std::exception& e) {
        failed = std::string("[") + signature + "] Unexpected Exception on 'GetScopesFrom'. Exception: " + e.what();
        failedType = ConfigurationErrorType::UnexpectedException;
    } catch (...) {
        failed = std::string("[") + signature + "] Unexpected Exception on 'GetScopesFrom'. Exception: Unknown failure";
        failedType = ConfigurationErrorType::UnexpectedException;
    }
    GetScopesResponse response;
    // The failure concerns the whole call, so it is filed under the unspecified scope instead of
    // one error per name.
    response.SetError(std::move(failed), failedType, ConfigurationConstants::UnspecifiedScope, std::move(providerText));
    co_return response;
}

engine::Task<Result<Scopes>> ConfigurationManager::State::Chain(std::shared_ptr<State> self, ScopeNames scopes,
                                                                GetScopesArguments args) {
    // Without this check the loop would ask nobody, and the caller would get a failure with no
    // message.
    if (scopes.empty()) {
        self->LogError(kNoScopes);
        GetScopesResponse response;
        response.SetError(kNoScopes, ConfigurationErrorType::InvalidScopeArgument, ConfigurationConstants::UnspecifiedScope,
                          ConfigurationConstants::UnspecifiedProvider);
        co_return ToResult(response);
    }
    // The original count is kept because Count compares it with the number of remote scopes, while
    // remaining shrinks.
    const std::size_t requested = scopes.size();
    GetScopesResponse all;
    ScopeNames remaining = scopes;
    // Size and index are looked up afresh each round, as Initialize may replace the queue while a
    // pass is suspended. The loop ends early once nothing is missing.
    for (std::size_t index = 0; index < self->providers.size() && !remaining.empty(); ++index) {
        // The copied pointer keeps this provider alive during the await.
        const auto provider = self->providers[index];
        GetScopesResponse pass;
        if (!provider) {
            pass.SetError(engine::Format("[ConfigurationManager] Provider with index {0} not found", index),
                          ConfigurationErrorType::ProviderNotFound, ConfigurationConstants::UnspecifiedScope,
                          ConfigurationConstants::UnspecifiedProvider);
        } else {
            pass = co_await Pass(self, remaining, provider, args, kChainSignature, ClassName(*provider));
        }
        all.SetScopes(pass.ConfigScopes());
        // Errors add up over the passes, so a scope missed remotely but found on disk still leaves
        // its remote error for the failure counter.
        all.SetErrors(pass.Errors());
        // With a and b asked and a found by the first provider, the second is asked for b alone.
        remaining = Remaining(remaining, pass);
    }
    co_return self->ProcessGuarded(true, all, requested, args.SaveInDiskDisabled, kChainSignature);
}

engine::Task<Result<Scopes>> ConfigurationManager::State::OneSource(std::shared_ptr<State> self, ScopeNames scopes,
                                                                    ConfigSource configSource, GetScopesArguments args) {
    const auto it = std::find_if(self->providers.begin(), self->providers.end(), [configSource](const auto& provider) {
        // The first provider with that source wins; null entries are passed over.
        return provider && provider->GetConfigSource() == configSource;
    });
    const std::string source = SourceName(configSource);
    if (it == self->providers.end()) {
        if (self->logger) self->logger->WithField("config_source", source)->LogError("[ConfigurationManager] Provider not found");
        GetScopesResponse response;
        response.SetError("[ConfigurationManager] Provider " + source + " not found", ConfigurationErrorType::ProviderNotFound,
                          ConfigurationConstants::UnspecifiedScope, source);
        co_return ToResult(response);
    }
    const std::size_t requested = scopes.size();
    // Both values are read before scopes and args are moved into Pass below.
    const bool saveInDiskDisabled = args.SaveInDiskDisabled;
    // The provider pointer is copied into the call before any suspension, so the iterator isn't
    // used once the queue could have changed.
    GetScopesResponse response = co_await Pass(self, std::move(scopes), *it, std::move(args), kOneSourceSignature, source);
    co_return self->ProcessGuarded(configSource == ConfigSource::Remote, response, requested, saveInDiskDisabled,
                                   kOneSourceSignature);
}

void ConfigurationManager::State::Count(bool remoteIncluded, const GetScopesResponse& response,
                                        std::size_t requested) const {
    const auto scopes = response.ConfigScopes();
    if (remoteIncluded) {
        const auto fromRemote = static_cast<std::size_t>(std::count_if(scopes.begin(), scopes.end(), [](const auto& scope) {
            return scope->GetConfigSource() == ConfigSource::Remote;
        }));
        // Success means that the remote source delivered as many scopes as were asked. With 3
        // asked, 1 remote and 2 from disk, the error counter rises by 1 and the fallback counter
        // by 1 for DiskCache.
        if (fromRemote == requested) {
            if (success) success->Add(1);
        } else {
            if (error) error->Add(1);
            std::vector<ConfigSource> fallbacks;
            for (const auto& scope : scopes) {
                const ConfigSource source = scope->GetConfigSource();
                if (source == ConfigSource::Remote) continue;
                // Each source counts once per fetch, however many scopes it supplied.
                if (std::find(fallbacks.begin(), fallbacks.end(), source) != fallbacks.end()) continue;
                fallbacks.push_back(source);
                if (fallback) fallback->Add(1, Telemetry::TelemetryTags{{"provider", SourceName(source)}});
            }
        }
    }
    if (!failure) return;
    // Runs for fetches that don't include the remote source too, and even if each scope was found
    // in the end.
    for (const auto& entry : response.Errors()) {
        failure->Add(1, Telemetry::TelemetryTags{
                            {"error_type", entry.ErrorType}, {"scope", entry.ScopeName}, {"provider", entry.ConfigProvider}});
    }
}

Result<Scopes> ConfigurationManager::State::Process(bool remoteIncluded, const GetScopesResponse& response,
                                                    std::size_t requested, bool saveInDiskDisabled) const {
    Count(remoteIncluded, response, requested);
    if (!saveInDiskDisabled && writer) {
        std::vector<std::shared_ptr<const ConfigScope>> fromRemote;
        for (const auto& scope : response.ConfigScopes()) {
            // Scopes that came from disk or from the shipped files aren't written back.
            if (scope->GetConfigSource() == ConfigSource::Remote) fromRemote.push_back(scope);
        }
        // The write is started but not awaited, so the caller's result doesn't depend on its
        // outcome.
        if (!fromRemote.empty()) writer->SaveScopes(std::move(fromRemote)).Forget();
    }
    return ToResult(response);
}

Result<Scopes> ConfigurationManager::State::ProcessGuarded(bool remoteIncluded, GetScopesResponse& response,
                                                           std::size_t requested, bool saveInDiskDisabled,
                                                           const char* signature) const {
    try {
        return Process(remoteIncluded, response, requested, saveInDiskDisabled);
    } catch (const std::exception& e) {
        // Scopes already in the response survive: if counting or saving throws, ToResult still
        // reports success as long as one scope was found.
        response.SetError(std::string("[") + signature + "] Unexpected Exception on 'ProcessResponse'. Exception: " + e.what(),
                          ConfigurationErrorType::UnexpectedException, ConfigurationConstants::UnspecifiedScope,
                          ConfigurationConstants::UnspecifiedProvider);
        return ToResult(response);
    }
}

// Fetches one scope remotely and reports through the callback on each path, cancellation included.
// The callback runs outside the try block, so its own failure can't be taken for a failed fetch.
engine::Task<void> ConfigurationManager::State::FetchOne(
    std::shared_ptr<State> self, std::string scope, AppFilters appFilters,
    std::function<void(const Result<std::shared_ptr<const ConfigScope>>&)> finished) {
    using Outcome = Result<std::shared_ptr<const ConfigScope>>;
    GetScopesArguments args;
    args.AppFilters = std::move(appFilters);
    // Keeps the result in memory only; Process won't hand it to the disk writer.
    args.SaveInDiskDisabled = true;
    // Built outside the await: g++ 12 cannot keep an initializer list inside a co_await expression.
    ScopeNames names{scope};
    std::exception_ptr fault;
    Outcome outcome;
    try {
        const Result<Scopes> result = co_await OneSource(self, std::move(names), ConfigSource::Remote, std::move(args));
        if (result.IsSuccessful()) {
            auto found = result.Value().GetConfigScope(scope);
            if (found && found->RawScope()) {
                // The cache is updated before the callback runs, so the callback can already read
                // the new values. A failed fetch leaves an earlier entry in place.
                self->cachedObject[scope] = *found->RawScope();
                outcome = Outcome::Success(std::move(found));
            } else {
                outcome = Outcome::Error(MakeException<Exception>("[ConfigurationManager] Scope '" + scope + "' not found"));
            }
        } else {
            self->LogError(result.Exception()->Message());
            outcome = Outcome::Error(result.Exception());
        }
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) outcome = Outcome::Error(Captured(fault));
    self->Notify([&] { finished(outcome); });
}

// Like FetchOne for several names, but the callback learns only success or failure. Finding some
// of the names counts as success, and the cache then gets just those; entries for the others keep
// their earlier values.
engine::Task<void> ConfigurationManager::State::FetchMany(std::shared_ptr<State> self, ScopeNames scopes,
                                                          AppFilters appFilters,
                                                          std::function<void(const Result<>&)> finished) {
    GetScopesArguments args;
    args.AppFilters = std::move(appFilters);
    args.SaveInDiskDisabled = true;
    std::exception_ptr fault;
    Result<> outcome;
    try {
        const Result<Scopes> result = co_await OneSource(self, std::move(scopes), ConfigSource::Remote, std::move(args));
        if (result.IsSuccessful()) {
            for (const auto& name : result.Value().ScopesFound()) {
                const auto found = result.Value().GetConfigScope(name);
                if (found && found->RawScope()) self->cachedObject[name] = *found->RawScope();
            }
        } else {
            self->LogError(result.Exception()->Message());
            outcome = Result<>::Error(result.Exception());
        }
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) outcome = Result<>::Error(Captured(fault));
    self->Notify([&] { finished(outcome); });
}

ConfigurationManager::ConfigurationManager() : state(std::make_shared<State>()) {}

// Fetches under way hold their own reference to the state, so they end by cancellation and can
// still call their callbacks after this.
ConfigurationManager::~ConfigurationManager() { state->cancellation.Cancel(); }

void ConfigurationManager::Initialize(std::shared_ptr<ConfigurationOptions> configurationOptions,
                                      ProviderQueue configProviders,
                                      std::shared_ptr<IDiskCacheWriter> configurationDiskCacheWriter,
                                      std::shared_ptr<Logging::IPlatformLogger> platformLogger,
                                      std::shared_ptr<Telemetry::ICounter> telemetrySuccessCounter,
                                      std::shared_ptr<Telemetry::ICounter> telemetryErrorCounter,
                                      std::shared_ptr<Telemetry::ICounter> telemetryFallbackCounter,
                                      std::shared_ptr<Telemetry::ICounter> telemetryFailureCounter) {
    // Null options keep the current ones, whereas the other parts are replaced even by null.
    if (configurationOptions) state->options = std::move(configurationOptions);
    state->providers = std::move(configProviders);
    state->writer = std::move(configurationDiskCacheWriter);
    state->logger = std::move(platformLogger);
    state->success = std::move(telemetrySuccessCounter);
    state->error = std::move(telemetryErrorCounter);
    state->fallback = std::move(telemetryFallbackCounter);
    state->failure = std::move(telemetryFailureCounter);

    const auto initialized = state->options->Initialized();
    // With the first fetch turned off, the callback is told of success before Initialize returns.
    if (state->options->DisableFetchOnInit()) {
        if (initialized) state->Notify([&] { initialized(Result<>::Success()); });
        return;
    }
    // Captures the callback alone and not the manager, since the fetch may finish after the
    // manager is gone.
    FetchScopeFromRemote([initialized](const Result<std::shared_ptr<const ConfigScope>>& fetched) {
        if (!initialized) return;
        initialized(fetched.IsSuccessful() ? Result<>::Success() : Result<>::Error(fetched.Exception()));
    });
}

// The flag tells a cached value from the default: false comes back both for a scope that isn't
// cached and for one that doesn't convert.
std::pair<std::any, bool> ConfigurationManager::GetByType(const ConfigType& type, std::any defaultConfig,
                                                          std::optional<std::string> scope) {
    const std::string name = state->Resolve(scope);
    const auto it = state->cachedObject.find(name);
    if (it == state->cachedObject.end()) return {std::move(defaultConfig), false};
    try {
        // When Convert throws, defaultConfig hasn't been moved yet, so the handler can still
        // return it.
        return {type.Convert(it->second), true};
    } catch (const std::exception& e) {
        state->LogError("Failed to deserialize cached configuration of scope '{0}'. Returning default config. "
                        "Exception:\n{1}",
                        name, std::string(e.what()));
        return {std::move(defaultConfig), false};
    }
}

void ConfigurationManager::FetchScopeFromRemote(
    std::function<void(const Result<std::shared_ptr<const ConfigScope>>&)> finished, std::optional<std::string> scope,
    AppFilters appFilters) {
    State::FetchOne(state, state->Resolve(scope), std::move(appFilters), std::move(finished)).Forget();
}

void ConfigurationManager::FetchManyFromRemote(std::function<void(const Result<>&)> finished, ScopeNames scopes,
                                               AppFilters appFilters) {
    // An empty list means the default scope here, while the FetchScopes overload without a source
    // reports it as an error.
    if (scopes.empty()) scopes = ScopeNames{state->DefaultScope()};
    State::FetchMany(state, std::move(scopes), std::move(appFilters), std::move(finished)).Forget();
}

engine::Task<Result<Scopes>> ConfigurationManager::FetchScopes(ScopeNames scopes, GetScopesArguments args) {
    // The result carries provider failures; cancellation comes out of the awaited task as an
    // exception.
    return State::Chain(state, std::move(scopes), std::move(args));
}

engine::Task<Result<Scopes>> ConfigurationManager::FetchScopes(ScopeNames scopes, ConfigSource configSource,
                                                               GetScopesArguments args) {
    return State::OneSource(state, std::move(scopes), configSource, std::move(args));
}

engine::Task<void> ConfigurationManager::CleanDiskCache() {
    // Without a writer there is nothing to delete, and the caller still gets a task to await.
    if (!state->writer) return engine::CompletedTask();
    return state->writer->DeleteDirectory();
}

// Refers to the live cache and not to a copy, so later fetches show through it.
const ConfigurationManager::CachedScopes& ConfigurationManager::CachedObject() const { return state->cachedObject; }

const ConfigurationManager::ProviderQueue& ConfigurationManager::Providers() const { return state->providers; }

const std::shared_ptr<IDiskCacheWriter>& ConfigurationManager::Writer() const { return state->writer; }

}  // namespace Orvane::Platform::Configuration
