/*
 * Keeps shader values in a flat list of entries, one per property id, searched from the front.
 * Setters go through Slot, which finds or appends the entry and settles its type before the value
 * is written. Getters and comparisons go through Find, which adds nothing, so asking for an
 * unknown id leaves the list unchanged. Copies and first sets take spare room, so that a few later
 * properties fit without moving the list.
 */
#include "engine/render/MaterialProperties.h"

#include <algorithm>

namespace engine {

const ShaderProperties::Entry* ShaderProperties::Find(int id) const {
    for (const Entry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

ShaderProperties::ShaderProperties(const ShaderProperties& other) {
    // Room has to be taken before the assignment, which keeps storage that is already large
    // enough. Copying 2 entries reserves max(4, 2) = 4; an empty source reserves nothing.
    if (!other.entries.empty()) entries.reserve(std::max(kFirstRoom, other.entries.size()));
    entries = other.entries;
}

ShaderProperties& ShaderProperties::operator=(const ShaderProperties& other) {
    if (this == &other) return *this;
    // The vector's own assignment takes only the room the copy needs; with room enough it
    // reuses what it has.
    if (entries.capacity() < other.entries.size()) {
        // Emptied first so that reserve has no old entries to carry into the new storage.
        entries.clear();
        entries.reserve(std::max(kFirstRoom, other.entries.size()));
    }
    entries = other.entries;
    return *this;
}

// The reference points into the vector and may dangle once another entry is appended, so setters
// use it at once and do not keep it.
ShaderProperties::Entry& ShaderProperties::Slot(int id, ShaderPropertyType type) {
    for (Entry& e : entries) {
        if (e.id != id) continue;
        // A property set under another kind takes the new kind and drops the old value.
        if (e.type != type) {
            e.type = type;
            e.texture.reset();
            e.floats.clear();
            e.vectors.clear();
        }
        return e;
    }
    if (entries.capacity() == 0) entries.reserve(kFirstRoom);
    Entry& e = entries.emplace_back();
    e.id = id;
    e.type = type;
    return e;
}

void ShaderProperties::SetFloat(int id, float value) { Slot(id, ShaderPropertyType::Float).value = {value, 0.0f, 0.0f, 0.0f}; }
void ShaderProperties::SetColor(int id, const Color& value) { Slot(id, ShaderPropertyType::Color).value = Vector4(value); }
void ShaderProperties::SetVector(int id, const Vector4& value) { Slot(id, ShaderPropertyType::Vector).value = value; }
void ShaderProperties::SetTexture(int id, TexturePtr value) { Slot(id, ShaderPropertyType::Texture).texture = std::move(value); }

void ShaderProperties::SetFloatArray(int id, std::span<const float> values) {
    Entry& e = Slot(id, ShaderPropertyType::FloatArray);
    // The first non-empty set fixes the length. After 4 values, a set of 6 copies min(6, 4) = 4,
    // and a set of 2 replaces the first two and leaves the rest.
    if (e.floats.empty()) e.floats.assign(values.begin(), values.end());
    else std::copy_n(values.begin(), std::min(values.size(), e.floats.size()), e.floats.begin());
}

void ShaderProperties::SetVectorArray(int id, std::span<const Vector4> values) {
    Entry& e = Slot(id, ShaderPropertyType::VectorArray);
    if (e.vectors.empty()) e.vectors.assign(values.begin(), values.end());
    else std::copy_n(values.begin(), std::min(values.size(), e.vectors.size()), e.vectors.begin());
}

float ShaderProperties::GetFloat(int id) const {
    const Entry* e = Find(id);
    // Any kind but Texture is read through x: a vector of (3, 1, 0, 0) gives 3.
    return e && e->type != ShaderPropertyType::Texture ? e->value.x : 0.0f;
}

Color ShaderProperties::GetColor(int id) const {
    const Entry* e = Find(id);
    return e && e->type != ShaderPropertyType::Texture ? e->value.ToColor() : Color::clear;
}

Vector4 ShaderProperties::GetVector(int id) const {
    const Entry* e = Find(id);
    return e && e->type != ShaderPropertyType::Texture ? e->value : Vector4::zero;
}

TexturePtr ShaderProperties::GetTexture(int id) const {
    const Entry* e = Find(id);
    return e && e->type == ShaderPropertyType::Texture ? e->texture : nullptr;
}

std::span<const float> ShaderProperties::GetFloatArray(int id) const {
    const Entry* e = Find(id);
    // The span views the entry's own storage, so it must not be held across changes to this
    // object.
    return e && e->type == ShaderPropertyType::FloatArray ? std::span<const float>(e->floats) : std::span<const float>();
}

std::span<const Vector4> ShaderProperties::GetVectorArray(int id) const {
    const Entry* e = Find(id);
    return e && e->type == ShaderPropertyType::VectorArray ? std::span<const Vector4>(e->vectors)
                                                           : std::span<const Vector4>();
}

bool ShaderProperties::Has(int id, ShaderPropertyType type) const {
    const Entry* e = Find(id);
    return e && e->type == type;
}

bool ShaderProperties::SameValues(const ShaderProperties& other) const {
    if (entries.size() != other.entries.size()) return false;
    // Slot keeps ids unique, so with equal sizes, finding each of these ids in the other list
    // proves both hold the same set.
    for (const auto& ea : entries) {
        const auto* eb = other.Find(ea.id);
        if (!eb || eb->type != ea.type || !(eb->value == ea.value) || eb->texture != ea.texture ||
            eb->floats != ea.floats || !std::equal(eb->vectors.begin(), eb->vectors.end(), ea.vectors.begin(), ea.vectors.end()))
            return false;
    }
    return true;
}

}  // namespace engine
