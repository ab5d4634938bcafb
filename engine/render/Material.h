#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

// A shader by name with its property values and keywords. A copy (copy constructor or Copy) is a
// new material: changing one never changes the other.
class Material : public ShaderProperties {
public:
    explicit Material(std::string shaderName, std::string name = {})
        : name(name.empty() ? shaderName : std::move(name)), shader(std::move(shaderName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }

    std::string name;
    std::string shader;
    int renderQueue = -1;  // -1: the shader's own
    int passCount = 1;

    // "_Color" and "_MainTex", as most sprite shaders name them.
    Color color() const { return GetColor(ColorId()); }
    void SetColor(const Color& value) { ShaderProperties::SetColor(ColorId(), value); }
    using ShaderProperties::SetColor;
    TexturePtr mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(TexturePtr value) { SetTexture(MainTexId(), std::move(value)); }

    void EnableKeyword(std::string_view keyword) { keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) { keywords.erase(std::string(keyword)); }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords.count(std::string(keyword)) > 0; }

    static int ColorId() {
        static const int id = Shader::PropertyToID("_Color");
        return id;
    }
    static int MainTexId() {
        static const int id = Shader::PropertyToID("_MainTex");
        return id;
    }

private:
    std::set<std::string> keywords;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
