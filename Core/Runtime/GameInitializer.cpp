#include "Core/Runtime/GameInitializer.h"

#include "Runtime/Services/Metagame/MetagameConnection.h"
#include "game/mission/App.h"

GameInitializer::GameInitializer() { SetupOrvanePlatform(); }

void GameInitializer::SetupOrvanePlatform() {}

void GameInitializer::StartGame() {}

void GameInitializer::StopGame() {
    auto connection = App::GameServerConnection();
    if (!connection) return;
    connection->Disconnect(false);
    if (auto concrete = std::dynamic_pointer_cast<Orvane::Platform::Metagame::MetagameConnection>(connection))
        concrete->Dispose();
}

void GameInitializer::SendZarvoEvent(const std::string& eventId,
                                     const Orvane::Platform::Analytics::AnalyticsParameters& attributes, bool oneTime) {
    if (Analytics) Analytics->SendEvent(eventId, attributes, oneTime);
}

void GameInitializer::SendAdjustEvent(const std::string& token) {
    if (Adjust) Adjust->LogEvent(token);
}

void GameInitializer::SendSingularEvent(const std::string& name) {
    if (Singular) Singular->SendEvent(name);
}
