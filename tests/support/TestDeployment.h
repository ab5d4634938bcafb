#pragma once

#include <string>

#include "Runtime/Core/Environment/DeploymentConfig.h"

// The deployment configuration tests run with: the keys of config/deploy.json with dummy values,
// hosts under the reserved ".test" domain. It names no remote-log endpoint, so nothing is posted.
Orvane::Platform::DeploymentConfig TestDeploymentConfig();

// Makes it the process-wide configuration (the engine fixture does so before and after each test).
void InstallTestDeploymentConfig();

// A file of the source tree by its path from the top folder: SourcePath("config/deploy.json").
std::string SourcePath(const std::string& relative);
