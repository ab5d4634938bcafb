#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Platform::Utilities {

// A map that keeps its entries in the order they were first added, as the platform's own
// dictionaries enumerate what a JSON object listed. Writing to an existing key replaces the value
// in its place. Lookups are linear: meant for the few entries of a price or a record's free
// fields. A key must not be changed through an iterator. (nlohmann's ordered_map of this library
// version cannot be copy-assigned, which records holding it need.)
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }
    void reserve(std::size_t n) { entries.reserve(n); }

    iterator find(const K& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries.begin(), entries.end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }

    // The value of the key, added at the end with V's empty value when missing.
    V& operator[](const K& key) {
        const auto it = find(key);
        if (it != end()) return it->second;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    V& at(const K& key) {
        const auto it = find(key);
        if (it == end()) throw std::out_of_range("key not found");
        return it->second;
    }
    const V& at(const K& key) const {
        const auto it = find(key);
        if (it == end()) throw std::out_of_range("key not found");
        return it->second;
    }
    // Adds the entry unless the key is there; the existing entry stays.
    std::pair<iterator, bool> emplace(K key, V value) {
        const auto it = find(key);
        if (it != end()) return {it, false};
        entries.emplace_back(std::move(key), std::move(value));
        return {std::prev(entries.end()), true};
    }
    std::size_t erase(const K& key) {
        const auto it = find(key);
        if (it == end()) return 0;
        entries.erase(it);
        return 1;
    }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<value_type> entries;
};

// A text-keyed map as a JSON object, entries in the map's order, and back.
template <class Json, class V>
void to_json(Json& j, const OrderedMap<std::string, V>& map) {
    j = Json::object();
    for (const auto& [key, value] : map) j[key] = value;
}

template <class Json, class V>
void from_json(const Json& j, OrderedMap<std::string, V>& map) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object");
    map.clear();
    for (const auto& [key, value] : j.items()) map[key] = value.template get<V>();
}

}  // namespace Orvane::Platform::Utilities
