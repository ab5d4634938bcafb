#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

// Keeps the mission's squads; gives their part of the resume save.
class SquadsManager : public engine::Cloneable<SquadsManager> {
public:
    static engine::ObjRef<SquadsManager> Instance;

    // The members' internal identifiers of every squad, local squad first, leader first.
    std::vector<std::vector<std::string>> SquadMembers;

    // The squads' snapshot as JSON text.
    std::string GetSquadsSaveData() const;
    // The local squad's member count in decimal, then the identifiers joined by ":".
    std::string GetLocalSquadCharNames() const;

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
};
