#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/BorderColor.h"
#include "game/mission/Hash32.h"

class CharData;

// A gear material: designer asset. Its type is also the game server's material id.
class GameMaterial {
public:
    // None 0, the 264 materials 1 to 264 (colour, digit, group: White1A 1 ... Orange6T5 264), Count 265.
    enum class MatType : std::int32_t { None = 0, Count = 265 };

    // The name of a material type ("Green3B"); "None" and "Count" at the ends, the decimal text
    // of a number outside the table.
    static std::string MatTypeName(MatType type);

    // Sets the name hash: Hash32 of "Material" + the type's name.
    void Init();
    Hash32 GetHash() const { return hash; }

    // The unlocked characters whose first uncrafted gear slot that takes this material needs it,
    // when together they need more than the player owns; otherwise none.
    std::vector<std::shared_ptr<CharData>> GetCharactersThatNeedMaterial() const;

    std::string DisplayName;
    MatType Type = MatType::None;
    engine::SpritePtr Image;
    engine::SpritePtr InGameImage;
    ::BorderColor BorderColor;
    std::int32_t TypeServer = 0;  // export copy of `Type` for content tooling

private:
    Hash32 hash;
};

// The designer's list of every gear material.
class GameMatList {
public:
    // Initializes every material of the list.
    void Init();
    // The first material of that type, or null.
    std::shared_ptr<GameMaterial> FindMatFromType(GameMaterial::MatType type) const;
    // The first material whose picture has that name, or null.
    std::shared_ptr<GameMaterial> FindMatFromImageName(const std::string& name) const;

    std::vector<std::shared_ptr<GameMaterial>> List;
};
