#include "Runtime/Core/CloudSave/CloudSaveDocument.h"

namespace Orvane::Platform::CloudSave {

namespace {

template <class V>
void ReadMember(const nlohmann::ordered_json& j, const char* key, V& into) {
    const auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(into);
}

}  // namespace

void from_json(const nlohmann::ordered_json& j, Document<nlohmann::ordered_json>& document) {
    ReadMember(j, "documentId", document.DocumentId);
    ReadMember(j, "timestampMilli", document.TimestampInMilliseconds);
    ReadMember(j, "data", document.Data);
}

void from_json(const nlohmann::ordered_json& j, PublicDocument<nlohmann::ordered_json>& document) {
    ReadMember(j, "accountId", document.AccountId);
    ReadMember(j, "data", document.Data);
}

void from_json(const nlohmann::ordered_json& j, PublishDocumentResponse& response) {
    ReadMember(j, "documentId", response.DocumentId);
    ReadMember(j, "timestampMilli", response.TimestampInMilliseconds);
}

}  // namespace Orvane::Platform::CloudSave
