#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orvane::Platform::UserReport {

// Why a report is filed. Written in JSON as the member's name.
enum class ReportReason : std::int32_t {
    Spam = 0,
    Cheating = 1,
    Doxxing = 2,
    InappropriateName = 3,
    SelfHarm = 4,
    SexualContent = 5,
    ViolenceOrHarassment = 6,
    HateSpeech = 7,
    ChildSafety = 8,
};

// The member's name; a value outside the enumeration is written as its number.
void to_json(nlohmann::ordered_json& j, const ReportReason& reason);

// What a filed report comes back with: the id the backend gave it.
struct UserReportResult {
    std::optional<std::string> ReportId;

    friend bool operator==(const UserReportResult&, const UserReportResult&) = default;
};

// What every report body begins with: who reports, why, for which tenant, in their own words
// and how to reach them. Each body writes every member, in the declared order, these first and
// "country" last; an absent text is written as null.
struct ReportRequest {
    std::optional<std::string> AccountId;
    std::vector<ReportReason> Reasons;
    std::string TenantId;
    std::string Message;
    std::optional<std::string> Email;
};

struct CreatePlayerReportRequest : ReportRequest {
    std::string ReportedAccountId;
    std::string ReportedAccountName;
    std::string Country;
};

struct CreateClanReportRequest : ReportRequest {
    std::string ReportedClanId;
    std::string ClanName;
    std::string ClanDescription;
    std::string ClanTag;
    std::string Country;
};

struct CreateChatMessageReportRequest : ReportRequest {
    std::string ReportedAccountId;  // the author of the message
    std::string MessageId;
    std::string ChatMessage;
    std::string MessageTimestamp;  // the decimal digits of the caller's timestamp
    std::string Country;
};

void to_json(nlohmann::ordered_json& j, const CreatePlayerReportRequest& request);
void to_json(nlohmann::ordered_json& j, const CreateClanReportRequest& request);
void to_json(nlohmann::ordered_json& j, const CreateChatMessageReportRequest& request);

// The backend's answer: "report_id", absent when it sent none; other members are ignored.
struct CreateUserReportResponse {
    std::optional<std::string> ReportId;
};

void from_json(const nlohmann::ordered_json& j, CreateUserReportResponse& response);

}  // namespace Orvane::Platform::UserReport
