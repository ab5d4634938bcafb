#pragma once

#include <string>

#include "game/mission/Hash32.h"
#include "game/mission/MissionEventBase.h"

// Tutorial step: drops the tutorial crate into the lower part of the view.
class SpawnTutorialCrate : public MissionEventKind<SpawnTutorialCrate> {
public:
    // The crate lands this share of the way from the view's centre to its bottom edge.
    static constexpr float DropDepth = 0.8f;

    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;

    // Designer data: the crate's enemy type.
    std::string CrateInternalIdentifier = "TutorialCrate";

    Hash32 crateHash;
};
