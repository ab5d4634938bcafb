#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderPropertyType : uint8_t { Float, Color, Vector, Texture, FloatArray, VectorArray };

// Shader values by property id, shared by materials and per-renderer property blocks.
//
// Arrays keep the length of their first assignment: a longer array set later is cut to it, a
// shorter one overwrites only its own entries. Getters of a value that was never set return 0
// (zero vector, clear colour, no texture, empty array).
class ShaderProperties {
public:
    // Room for this many properties is taken with the first, and by a copy that needs room: a
    // pooled object's block gains a few properties after its pool is filled (at its spawn, at its
    // first hit), and that growth should cost no allocation in a frame.
    static constexpr size_t kFirstRoom = 4;

    ShaderProperties() = default;
    ShaderProperties(const ShaderProperties& other);
    ShaderProperties& operator=(const ShaderProperties& other);
    ShaderProperties(ShaderProperties&&) noexcept = default;
    ShaderProperties& operator=(ShaderProperties&&) noexcept = default;
    ~ShaderProperties() = default;

    void SetFloat(int id, float value);
    void SetColor(int id, const Color& value);
    void SetVector(int id, const Vector4& value);
    void SetTexture(int id, TexturePtr value);
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(int id, std::span<const Vector4> values);
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }

    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    TexturePtr GetTexture(int id) const;
    std::span<const float> GetFloatArray(int id) const;
    std::span<const Vector4> GetVectorArray(int id) const;
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }

    // The same by property name.
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    void SetColor(std::string_view name, const Color& v) { SetColor(Shader::PropertyToID(name), v); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetTexture(std::string_view name, TexturePtr v) { SetTexture(Shader::PropertyToID(name), std::move(v)); }
    void SetFloatArray(std::string_view name, std::span<const float> v) { SetFloatArray(Shader::PropertyToID(name), v); }
    void SetVectorArray(std::string_view name, std::span<const Vector4> v) { SetVectorArray(Shader::PropertyToID(name), v); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    TexturePtr GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    std::span<const float> GetFloatArray(std::string_view name) const { return GetFloatArray(Shader::PropertyToID(name)); }
    std::span<const Vector4> GetVectorArray(std::string_view name) const { return GetVectorArray(Shader::PropertyToID(name)); }
    bool HasProperty(std::string_view name) const { return Has(Shader::PropertyToID(name)); }

    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(int id, ShaderPropertyType type) const;
    bool isEmpty() const { return entries.empty(); }
    // Takes room for `count` properties now, so later first writes do not allocate.
    void Reserve(size_t count = kFirstRoom) { entries.reserve(count); }
    size_t size() const { return entries.size(); }
    void Clear() { entries.clear(); }

    // Same properties with the same values, whatever the order they were set in.
    bool SameValues(const ShaderProperties& other) const;

private:
    struct Entry {
        int id = 0;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 value;  // Float in x, Color and Vector in all four
        TexturePtr texture;
        std::vector<float> floats;
        std::vector<Vector4> vectors;
    };
    const Entry* Find(int id) const;
    Entry& Slot(int id, ShaderPropertyType type);

    std::vector<Entry> entries;
};

}  // namespace engine
