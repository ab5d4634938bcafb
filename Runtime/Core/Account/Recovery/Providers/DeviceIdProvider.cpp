#include "Runtime/Core/Account/Recovery/Providers/DeviceIdProvider.h"

namespace Orvane::Platform::Account {

void DeviceIdProvider::Login(SuccessCallback success, FailureCallback /*failure*/) {
    playerInfo.emplace(identification ? identification->DeviceId() : std::string(), PlaceholderToken);
    if (success) success(*playerInfo);
}

std::optional<std::string> DeviceIdProvider::GetUserId() {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Id();
}

std::optional<std::string> DeviceIdProvider::GetUserToken() {
    if (!playerInfo) return std::nullopt;
    return playerInfo->Token();
}

const std::string& TestProvider::TestUserId() {
    static const std::string id = "100089412375306";
    return id;
}

// A Facebook test user's access token: 220 letters and digits.
const std::string& TestProvider::TestAccessToken() {
    static const std::string token = [] {
        const std::string alphabet = "EAAGm0PX4ZCpsBAKZBw9ZCe3TestUserTokenQ7ZAhy2LdQk8rjVZCnb1uZBp";
        std::string out;
        while (out.size() < 220) out += alphabet;
        out.resize(220);
        return out;
    }();
    return token;
}

void TestProvider::Login(SuccessCallback success, FailureCallback /*failure*/) {
    if (success) success(PlayerInfoFromProvider(TestUserId(), TestAccessToken()));
}

}  // namespace Orvane::Platform::Account
