#include "Runtime/Services/Audience/Audiences.h"

#include <exception>

#include "engine/text/Utf.h"

namespace Orvane::Platform::Audience {

void to_json(nlohmann::ordered_json& j, const EvaluateResponse& response) {
    j = nlohmann::ordered_json::object();
    if (response.Segments) {
        j["Segments"] = *response.Segments;
    } else {
        j["Segments"] = nullptr;
    }
}

void from_json(const nlohmann::ordered_json& j, EvaluateResponse& response) {
    response.Segments.reset();
    for (const auto& [key, value] : j.items()) {
        if (!engine::EqualsIgnoreCase(key, "Segments")) continue;
        if (!value.is_null()) response.Segments = value.get<std::vector<Audience>>();
        return;
    }
}

engine::Task<Result<EvaluateResponse>> AudiencesClient::Evaluate(nlohmann::ordered_json attributes) {
    engine::CompletionSource<Result<EvaluateResponse>> done;
    try {
        const nlohmann::ordered_json body{{"game_id", gameId},
                                          {"player_id", playerId},
                                          {"attributes", attributes.is_null() ? nlohmann::ordered_json::object()
                                                                              : std::move(attributes)}};
        networking->SendRequest<EvaluateResponse>(
            Networking::HTTPMethod::Post, url + EvaluatePath, std::nullopt, body, std::nullopt,
            Networking::NameValueCollection{{"Authorization", "keypair " + apiToken}},
            [done](Networking::IPlatformNetworkResponse<EvaluateResponse>& response) mutable {
                done.TrySetResult(HandlePlatformNetworkResponse(response));
            });
    } catch (...) {
        done.TrySetException(std::current_exception());
    }
    return done.GetTask();
}

Result<EvaluateResponse> AudiencesClient::HandlePlatformNetworkResponse(
    Networking::IPlatformNetworkResponse<EvaluateResponse>& response) {
    const ExceptionPtr inner = response.DeserializationException;
    switch (response.StatusCode) {
        case 200: return Result<EvaluateResponse>::Success(response.Data);
        case 400: return Result<EvaluateResponse>::Error(AudienceException::BadRequest(inner));
        case 401: return Result<EvaluateResponse>::Error(AudienceException::Unauthorized(inner));
        case 404: return Result<EvaluateResponse>::Error(AudienceException::NotFound(inner));
        case 500: return Result<EvaluateResponse>::Error(AudienceException::InternalServerError(inner));
        default: {
            const std::string message = "raw data: " + response.RawData.value_or("") +
                                        "; error message: " + (response.Error ? response.Error->Message : "");
            return Result<EvaluateResponse>::Error(AudienceException::Unknown(message, response.StatusCode, inner));
        }
    }
}

engine::Task<Result<AudienceList>> Audiences::Fetch(nlohmann::ordered_json attributes) {
    const Result<EvaluateResponse> evaluated = co_await client->Evaluate(std::move(attributes));
    if (!evaluated.IsSuccessful()) co_return Result<AudienceList>::Error(evaluated.Exception());
    co_return Result<AudienceList>::Success(evaluated.Value().Segments);
}

}  // namespace Orvane::Platform::Audience
