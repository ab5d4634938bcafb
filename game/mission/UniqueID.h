#pragma once

#include <cstdint>
#include <string>

// The process-wide object number of spawned objects, squads and ordnance rounds. Numbers start
// at 1 and are never reused, so 0 never names an object.
class UniqueID {
public:
    static std::uint32_t GetNextValue() { return iCurID++; }
    static UniqueID Get() {
        UniqueID next;
        next.id = GetNextValue();
        return next;
    }

    void SetID(std::uint32_t newId) { id = newId; }
    std::uint32_t Value() const { return id; }

    bool Equals(const UniqueID& other) const { return id == other.id; }
    std::int32_t GetHashCode() const { return static_cast<std::int32_t>(id); }
    std::string ToString() const { return std::to_string(id); }
    friend bool operator==(const UniqueID& a, const UniqueID& b) { return a.id == b.id; }

    std::uint32_t id = 0;

private:
    static inline std::uint32_t iCurID = 1;
};

template <>
struct std::hash<UniqueID> {
    std::size_t operator()(const UniqueID& u) const noexcept { return u.id; }
};
