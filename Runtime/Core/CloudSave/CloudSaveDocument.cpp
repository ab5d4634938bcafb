/*
 * Fills the cloud-save records from JSON. nlohmann finds the from_json overloads by argument type,
 * and each passes its fields through ReadMember, which leaves a field at its earlier value when
 * the member is absent or null.
 */
#include "Runtime/Core/CloudSave/CloudSaveDocument.h"

#include <stdexcept>
#include <string>

#include "engine/core/Narrow.h"

namespace Orvane::Platform::CloudSave {

namespace {

template <class V>
void ReadMember(const nlohmann::ordered_json& j, const char* key, V& into) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    // Decided at compile time, so the range check exists for 64-bit fields only.
    if constexpr (std::is_same_v<V, std::int64_t>) {
        // A number past 64 bits makes the record unreadable rather than being cast.
        if (it->is_number()) {
            const auto number = engine::JsonIntegerChecked<std::int64_t>(*it);
            // For example 9223372036854775808, one above the largest int64, throws and ends the
            // reading of the record.
            if (!number) throw std::out_of_range(std::string(key) + " is out of range");
            into = *number;
            return;
        }
    }
    // No text is converted to a number: a string where an int64 is wanted makes get_to throw.
    it->get_to(into);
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
