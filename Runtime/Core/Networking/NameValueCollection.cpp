/*
 * Keeps keys and their value lists in one vector, searched from the front without regard to case,
 * so a lookup takes linear time and the order of insertion survives. Add and Set go through
 * FindEntry before appending, which keeps a key from getting a second entry. A pointer from Find
 * or FindEntry points into that vector, so adding or removing an entry may leave it dangling.
 */
#include "Runtime/Core/Networking/NameValueCollection.h"

#include <algorithm>
#include <cctype>

namespace Orvane::Platform::Networking {

std::string ToLowerInvariant(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

namespace {
bool SameKey(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

NameValueCollection::NameValueCollection(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    for (const auto& [key, value] : pairs) Add(key, value);
}

NameValueCollection::Entry* NameValueCollection::FindEntry(const std::string& key) {
    for (auto& entry : entries) {
        if (SameKey(entry.Key, key)) return &entry;
    }
    return nullptr;
}

const NameValueCollection::Entry* NameValueCollection::Find(const std::string& key) const {
    return const_cast<NameValueCollection*>(this)->FindEntry(key);
}

void NameValueCollection::Add(const std::string& key, std::string value) {
    if (Entry* entry = FindEntry(key)) {
        entry->Values.push_back(std::move(value));
        return;
    }
    entries.push_back({key, {std::move(value)}});
}

void NameValueCollection::Set(const std::string& key, std::string value) {
    if (Entry* entry = FindEntry(key)) {
        // The entry keeps its place and first spelling: Set("accept", "c") on Accept: [a, b]
        // leaves Accept: [c].
        entry->Values = {std::move(value)};
        return;
    }
    entries.push_back({key, {std::move(value)}});
}

void NameValueCollection::Remove(const std::string& key) {
    std::erase_if(entries, [&](const Entry& e) { return SameKey(e.Key, key); });
}

std::vector<std::string> NameValueCollection::GetValues(const std::string& key) const {
    const Entry* entry = Find(key);
    return entry ? entry->Values : std::vector<std::string>{};
}

std::vector<std::string> NameValueCollection::AllKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries) keys.push_back(entry.Key);
    return keys;
}

}  // namespace Orvane::Platform::Networking
