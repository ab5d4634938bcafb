#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/CharData.h"

// A character definition as content builds one: its traits (bit sets of kinds 1, 2 and 3) are set
// on its mission template, a fresh squad member.
inline std::shared_ptr<CharBaseData> TemplateBase(const std::string& id, std::int32_t one = 0, std::int32_t two = 0,
                                                  std::int32_t three = 0) {
    auto base = std::make_shared<CharBaseData>();
    base->InternalIdentifier = id;
    PlayableChar* source = engine::Object::Create(id + " template")->AddComponent<PlayableChar>();
    source->TraitOne = static_cast<CharTraits::TypeOne>(one);
    source->TraitTwo = static_cast<CharTraits::TypeTwo>(two);
    source->TraitThree = static_cast<CharTraits::TypeThree>(three);
    base->InGameChar = source;
    return base;
}

// A roster record of an owned character whose mission template is a fresh squad member.
inline std::shared_ptr<CharData> SquadRecord(const std::string& id) {
    auto base = TemplateBase(id);
    protos::ProtoCharacter server;
    server.set_locked(false);
    return std::make_shared<CharData>(base, server);
}

// Replaces the manager's squads with real squads of members with those identifiers, squad 0 (the
// local squad) first.
inline void FillSquads(SquadsManager& manager, const std::vector<std::vector<std::string>>& names) {
    manager.squads.clear();
    for (const auto& members : names) {
        std::vector<std::shared_ptr<CharData>> records;
        for (const auto& id : members) records.push_back(SquadRecord(id));
        auto squad = std::make_shared<SquadController>();
        manager.squads.push_back(squad);
        squad->CreateSquad(records, SquadsManager::LocalSquadName, {}, PlayableChar::ControlTypes::SquadAI,
                           PlayableChar::ControlTypes::SquadAI);
    }
    manager.LocalSquad = manager.squads.empty() ? nullptr : manager.squads.front().get();
}
