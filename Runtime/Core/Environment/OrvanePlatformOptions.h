#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Runtime/Core/Environment/PlatformEnvironment.h"

namespace Orvane::Platform {

class IOrvanePlatformOptions {
public:
    virtual ~IOrvanePlatformOptions() = default;
    virtual const std::string& ProjectId() const = 0;
    virtual const std::string& GameTokenId() const = 0;
    virtual PlatformEnvironment Environment() const = 0;
};

// What the game tells the SDK builder: its project and the environment to run against. Without
// an environment the evaluator decides (Production for a retail build). Not validated here: the
// builder rejects a missing project id or an undefined environment.
class OrvanePlatformOptions : public IOrvanePlatformOptions {
public:
    explicit OrvanePlatformOptions(std::string projectId, std::optional<PlatformEnvironment> environment = std::nullopt)
        : OrvanePlatformOptions(PlatformEnvironmentEvaluator{}, std::move(projectId), environment, false) {}
    // SDK-internal.
    OrvanePlatformOptions(bool shouldSkipAuthentication, std::string projectId,
                          std::optional<PlatformEnvironment> environment = std::nullopt)
        : OrvanePlatformOptions(PlatformEnvironmentEvaluator{}, std::move(projectId), environment,
                                shouldSkipAuthentication) {}
    // SDK-internal.
    OrvanePlatformOptions(const PlatformEnvironmentEvaluator& evaluator, std::string projectId,
                          std::optional<PlatformEnvironment> environment, bool shouldSkipAuthentication)
        : projectId(std::move(projectId)),
          environment(environment.value_or(evaluator.DetermineEnvironment())),
          shouldSkipAuthentication(shouldSkipAuthentication) {}

    const std::string& ProjectId() const override { return projectId; }
    void SetProjectId(std::string value) { projectId = std::move(value); }
    // A second name for the project id.
    const std::string& GameTokenId() const override { return projectId; }
    void SetGameTokenId(std::string value) { projectId = std::move(value); }
    PlatformEnvironment Environment() const override { return environment; }
    void SetEnvironment(PlatformEnvironment value) { environment = value; }
    // SDK-internal.
    bool ShouldSkipAuthentication() const { return shouldSkipAuthentication; }
    void SetShouldSkipAuthentication(bool value) { shouldSkipAuthentication = value; }

private:
    std::string projectId;
    PlatformEnvironment environment;
    bool shouldSkipAuthentication;
};

// Options of the account manager.
struct PlatformAccountManagerOptions {
    // Handed to the Facebook login provider as its custom initialisation.
    std::function<void()> FacebookInitializationHandler;
    // SDK-internal: when set, the builder does not start authentication.
    bool DisableAutomaticAuthentication = false;
};

// Options of the ad-tracking consent service.
struct TrackingTransparencyOptions {
    bool AskOnInit = true;  // SDK-internal
};

}  // namespace Orvane::Platform
