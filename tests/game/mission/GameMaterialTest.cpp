/*
 * Checks how material types are numbered and named, how a material's hash comes from that name,
 * and how a list is searched by type. Types are written as plain numbers and cast.
 */
#include "game/mission/GameMaterial.h"

#include <gtest/gtest.h>

namespace {

using MatType = GameMaterial::MatType;

struct NameCase {
    std::int32_t type;
    const char* name;
};

class MatTypeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(MatTypeNames, FollowColourDigitAndGroup) {
    EXPECT_EQ(GameMaterial::MatTypeName(static_cast<MatType>(GetParam().type)), GetParam().name);
}

// Within a colour the digit runs fastest, from 1 to 6, and then the group moves on. Green starts
// at 37, so 51 lies 14 further: 14 / 6 = 2 gives group C, and the remainder 2 gives digit 3.
INSTANTIATE_TEST_SUITE_P(Table, MatTypeNames, ::testing::Values(
    NameCase{0, "None"}, NameCase{1, "White1A"}, NameCase{6, "White6A"}, NameCase{7, "White1B"},
    NameCase{36, "White6F"}, NameCase{37, "Green1A"}, NameCase{51, "Green3C"}, NameCase{73, "Green1T1"},
    NameCase{84, "Green6T2"}, NameCase{85, "Blue1A"}, NameCase{138, "Blue6T3"}, NameCase{139, "Purple1A"},
    NameCase{198, "Purple6T4"}, NameCase{199, "Orange1A"}, NameCase{264, "Orange6T5"}, NameCase{265, "Count"}));

TEST(GameMaterial, HashIsTheNameHashOfMaterialAndTypeName) {
    GameMaterial material;
    material.Type = static_cast<MatType>(45);  // Green3B
    material.Init();
    EXPECT_EQ(GameMaterial::MatTypeName(material.Type), "Green3B");
    EXPECT_EQ(material.GetHash().GetHashAsUint(), Hash32::Compute("MaterialGreen3B").GetHashAsUint());
    // A fixed number catches a change to the hash function itself, which would alter both sides of
    // the check above alike.
    EXPECT_EQ(material.GetHash().GetHashCode(), -251997306);
}

TEST(GameMatList, InitHashesEveryMaterialAndFindsTheFirstOfAType) {
    GameMatList list;
    for (int type : {1, 2, 2}) {
        auto material = std::make_shared<GameMaterial>();
        material->Type = static_cast<MatType>(type);
        list.List.push_back(material);
    }
    // The null entry comes last, so Init and the failed search for type 3 both have to pass over
    // it.
    list.List.push_back(nullptr);
    list.Init();
    EXPECT_EQ(list.List[1]->GetHash().GetHashAsUint(), 4042765860u);  // "MaterialWhite2A"
    EXPECT_EQ(list.FindMatFromType(static_cast<MatType>(2)), list.List[1]);
    EXPECT_EQ(list.FindMatFromType(static_cast<MatType>(3)), nullptr);
}

}  // namespace
