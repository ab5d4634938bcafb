#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

class BorderFrame;
class GameMaterial;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One material a gear craft needs: its framed picture, the held amount against the need, and a
// way to the finder when the player is short.
class GameMatUI : public engine::Cloneable<GameMatUI> {
public:
    // Designer data.
    engine::ObjRef<::BorderFrame> BorderFrame;
    engine::ObjRef<engine::Image> Pin;
    engine::ObjRef<engine::Text> AmountText;
    engine::ObjRef<engine::Object> FinderIcon;
    engine::Color InsufficientTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::MaterialPtr BlackAndWhiteTextMat;
    engine::MaterialPtr ColorTextMat;
    engine::SpritePtr FullPin;
    engine::SpritePtr EmptyPin;

    // Shows the material against the requirement; true when the player holds enough.
    bool Init(std::shared_ptr<const GameMaterial> material, int32_t requirement);
    // Bound to the widget: closes the top modal and opens the finder for the material.
    void OpenFinder();

    const std::shared_ptr<const GameMaterial>& Material() const { return mat; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::shared_ptr<const GameMaterial> mat;
};
