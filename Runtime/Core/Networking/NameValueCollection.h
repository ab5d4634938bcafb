#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Platform::Networking {

// Text keys in the order first added, each with one or more text values. Keys compare without
// regard to case; the spelling first given is kept.
class NameValueCollection {
public:
    struct Entry {
        std::string Key;
        std::vector<std::string> Values;
    };

    NameValueCollection() = default;
    // Each pair is `Add`ed in order.
    NameValueCollection(std::initializer_list<std::pair<std::string, std::string>> pairs);

    // Appends a value to the key, adding the key at the end when new.
    void Add(const std::string& key, std::string value);
    // Makes the value the key's only one.
    void Set(const std::string& key, std::string value);
    void Remove(const std::string& key);

    // The key's values, empty when absent.
    std::vector<std::string> GetValues(const std::string& key) const;
    // The key's entry, null when absent.
    const Entry* Find(const std::string& key) const;
    std::vector<std::string> AllKeys() const;

    const std::vector<Entry>& Entries() const { return entries; }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    Entry* FindEntry(const std::string& key);

    std::vector<Entry> entries;
};

// Lower case of the ASCII letters; header names and hosts are compared this way.
std::string ToLowerInvariant(std::string text);

}  // namespace Orvane::Platform::Networking
