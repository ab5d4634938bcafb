#include "Runtime/Services/UserReport/UserReportRequests.h"

namespace Orvane::Platform::UserReport {

namespace {

using Json = nlohmann::ordered_json;

Json Text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json Reasons(const std::vector<ReportReason>& reasons) {
    Json names = Json::array();
    for (const ReportReason reason : reasons) names.push_back(reason);
    return names;
}

Json Head(const ReportRequest& request) {
    return Json{{"account_id", Text(request.AccountId)},
                {"reason", Reasons(request.Reasons)},
                {"tenant_id", request.TenantId},
                {"message", request.Message},
                {"email", Text(request.Email)}};
}

}  // namespace

void to_json(Json& j, const ReportReason& reason) {
    switch (reason) {
        case ReportReason::Spam: j = "Spam"; return;
        case ReportReason::Cheating: j = "Cheating"; return;
        case ReportReason::Doxxing: j = "Doxxing"; return;
        case ReportReason::InappropriateName: j = "InappropriateName"; return;
        case ReportReason::SelfHarm: j = "SelfHarm"; return;
        case ReportReason::SexualContent: j = "SexualContent"; return;
        case ReportReason::ViolenceOrHarassment: j = "ViolenceOrHarassment"; return;
        case ReportReason::HateSpeech: j = "HateSpeech"; return;
        case ReportReason::ChildSafety: j = "ChildSafety"; return;
    }
    j = static_cast<std::int32_t>(reason);
}

void to_json(Json& j, const CreatePlayerReportRequest& request) {
    j = Head(request);
    j["reported_account_id"] = request.ReportedAccountId;
    j["reported_account_name"] = request.ReportedAccountName;
    j["country"] = request.Country;
}

void to_json(Json& j, const CreateClanReportRequest& request) {
    j = Head(request);
    j["reported_clan_id"] = request.ReportedClanId;
    j["clan_name"] = request.ClanName;
    j["clan_description"] = request.ClanDescription;
    j["clan_tag"] = request.ClanTag;
    j["country"] = request.Country;
}

void to_json(Json& j, const CreateChatMessageReportRequest& request) {
    j = Head(request);
    j["reported_account_id"] = request.ReportedAccountId;
    j["message_id"] = request.MessageId;
    j["chat_message"] = request.ChatMessage;
    j["message_timestamp"] = request.MessageTimestamp;
    j["country"] = request.Country;
}

void from_json(const Json& j, CreateUserReportResponse& response) {
    const auto it = j.find("report_id");
    if (it != j.end() && !it->is_null()) response.ReportId = it->get<std::string>();
}

}  // namespace Orvane::Platform::UserReport
