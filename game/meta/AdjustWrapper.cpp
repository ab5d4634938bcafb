#include "game/meta/AdjustWrapper.h"

#include "Core/Runtime/GameInitializer.h"


std::optional<std::string> AdjustWrapper::GetSingularEvent(std::string_view token) {
    if (token == AdjustEventOne) return std::string(SingularEventOne);
    if (token == AdjustEventTwo) return std::string(SingularEventTwo);
    if (token == AdjustEventThree) return std::string(SingularEventThree);
    return std::nullopt;
}

void AdjustWrapper::FireAdjustEvent(std::string_view token) {
    if (const auto name = GetSingularEvent(token)) GameInitializer::SendSingularEvent(*name);
    GameInitializer::SendAdjustEvent(std::string(token));
}
