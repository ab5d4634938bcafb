#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// A developer test component: fills its label with every inline currency icon, then every inline
// key-fragment icon, each followed by " l ".
class InlineSpritesTest : public engine::Cloneable<InlineSpritesTest> {
public:
    engine::ObjRef<engine::Text> Text;  // designer value

protected:
    void Awake() override;
};
