#include "Runtime/Core/Account/Recovery/Providers/DummyProvider.h"

#include <nlohmann/json.hpp>

#include "Runtime/Core/Logging/IPlatformLogger.h"

namespace Orvane::Platform::Account {


DummyProvider::DummyProvider(std::shared_ptr<Orvane::Persistency::IFilePersistency> persistence,
                             std::shared_ptr<Logging::IPlatformLogger> logger)
    : persistence(std::move(persistence)), logger(std::move(logger)) {
    if (!this->persistence) return;
    auto document = this->persistence->ReadDocument();
    if (!document.IsSuccessful()) {
        // An unreadable file is outside input: the provider starts unbound and the popup asks again.
        if (this->logger) this->logger->LogWarning("[DummyProvider] The stored identity could not be read; it is ignored.");
        return;
    }
    if (!document.Value()) return;
    const auto& json = *document.Value();
    if (!json.is_object()) return;
    const auto id = json.find("Id");
    const auto token = json.find("Token");
    if (id == json.end() || !id->is_string() || token == json.end() || !token->is_string()) {
        if (this->logger) this->logger->LogWarning("[DummyProvider] The stored identity is incomplete; it is ignored.");
        return;
    }
    playerInfo.emplace(id->get<std::string>(), token->get<std::string>());
}

void DummyProvider::Login(SuccessCallback success, FailureCallback failure) {
    if (playerInfo) {
        if (success) success(*playerInfo);
        return;
    }
    waitingLoginResponse = true;
    viewController = std::make_unique<EngineBinding::DummyProviderLoginViewController>();
    viewController->Present();
    viewController->Setup(
        PopupTitle,
        [this, success](const std::string& token, const std::string& email) {
            if (viewController) viewController->Dismiss();
            Bind(email, token);
            waitingLoginResponse = false;
            if (success) success(*playerInfo);
        },
        [this, failure] {
            if (viewController) viewController->Dismiss();
            waitingLoginResponse = false;
            if (failure) failure("Canceled");
        });
}

void DummyProvider::Bind(const std::string& email, const std::string& token) {
    playerInfo.emplace(email, token);
    if (!persistence) return;
    nlohmann::ordered_json json;
    json["Id"] = email;
    json["Token"] = token;
    auto written = persistence->WriteDocument(json);
    if (!written.IsSuccessful() && logger) logger->LogError("[DummyProvider] Failed to save the bound identity.");
}

bool DummyProvider::Logout() {
    if (persistence) {
        auto deleted = persistence->Delete();
        if (!deleted.IsSuccessful() && logger) logger->LogError("[DummyProvider] Failed to delete the bound identity.");
    }
    playerInfo.reset();
    return true;
}

std::optional<std::string> DummyProvider::GetUserId() {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Id();
}

std::optional<std::string> DummyProvider::GetUserToken() {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Token();
}

}  // namespace Orvane::Platform::Account
