#include "Runtime/Core/Environment/DeploymentConfig.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"

namespace Orvane::Platform {

namespace {

std::mutex currentMutex;
std::shared_ptr<const DeploymentConfig> current;

}  // namespace

DeploymentConfig::DeploymentConfig() : values(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

DeploymentConfig::DeploymentConfig(const DeploymentConfig& other)
    : values(other.values ? std::make_unique<nlohmann::json>(*other.values) : nullptr) {}

DeploymentConfig::DeploymentConfig(DeploymentConfig&& other) noexcept = default;

DeploymentConfig& DeploymentConfig::operator=(const DeploymentConfig& other) {
    if (this != &other) values = other.values ? std::make_unique<nlohmann::json>(*other.values) : nullptr;
    return *this;
}

DeploymentConfig& DeploymentConfig::operator=(DeploymentConfig&& other) noexcept = default;

DeploymentConfig::~DeploymentConfig() = default;

void DeploymentConfig::Set(const std::string& key, nlohmann::json value) {
    if (!values) values = std::make_unique<nlohmann::json>(nlohmann::json::object());
    (*values)[key] = std::move(value);
}

const nlohmann::json* DeploymentConfig::Find(const std::string& key) const {
    if (!values) return nullptr;
    if (const auto it = values->find(key); it != values->end()) return &*it;
    // "section.name" reaches into a section object when no flat key of that name exists.
    const nlohmann::json* at = values.get();
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!at->is_object()) return nullptr;
        const auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (dot == std::string::npos) return at;
        start = dot + 1;
    }
}

std::optional<DeploymentConfig> DeploymentConfig::Load(const std::string& path) {
    std::string ignored;
    return Load(path, ignored);
}

std::optional<DeploymentConfig> DeploymentConfig::Load(const std::string& path, std::string& error) {
    std::string reason;
    const auto text = engine::ReadFile(path, reason);
    if (!text) {
        error = "cannot read " + path + ": " + reason;
        return std::nullopt;
    }
    auto config = Parse(*text);
    if (!config) error = path + " is not a JSON object";
    return config;
}

std::optional<DeploymentConfig> DeploymentConfig::Parse(const std::string& text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    DeploymentConfig config;
    *config.values = std::move(parsed);
    return config;
}

std::optional<std::string> DeploymentConfig::String(const std::string& key) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<std::int64_t> DeploymentConfig::Int(const std::string& key) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    return engine::JsonIntegerChecked<std::int64_t>(*value);
}

std::optional<bool> DeploymentConfig::Bool(const std::string& key) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::string DeploymentConfig::DefaultFile() {
    const char* fromEnvironment = std::getenv(PathVariable);
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return engine::PathCombine(engine::Folders::InstallRoot(), DefaultPath);
}

std::shared_ptr<const DeploymentConfig> DeploymentConfig::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) {
        const std::string path = DefaultFile();
        auto loaded = Load(path);
        if (!loaded) engine::Log::Warning("Deployment configuration {0} could not be read", path);
        current = std::make_shared<const DeploymentConfig>(loaded ? std::move(*loaded) : DeploymentConfig());
    }
    return current;
}

bool DeploymentConfig::LoadCurrent(std::string& error) {
    auto loaded = Load(DefaultFile(), error);
    if (!loaded) return false;
    auto replacement = std::make_shared<const DeploymentConfig>(std::move(*loaded));
    std::lock_guard lock(currentMutex);
    current = std::move(replacement);
    return true;
}

void DeploymentConfig::SetForTests(DeploymentConfig config) {
    auto replacement = std::make_shared<const DeploymentConfig>(std::move(config));
    std::lock_guard lock(currentMutex);
    current = std::move(replacement);
}

void DeploymentConfig::ResetForTests() {
    std::lock_guard lock(currentMutex);
    current.reset();
}

}  // namespace Orvane::Platform
