#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "tests/support/EngineFixture.h"

// A squad made by the real set-up, whose members' definitions carry the passives a test gives
// them: members first, then `Create`.
class PassiveSquad : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        squads->LocalSquad = &squad;
    }
    void TearDown() override {
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // A level list of the given values; every level has the same chance, duration and threshold.
    static std::vector<PassiveAbilityData> Levels(const std::vector<float>& values, float chance = 0.0f,
                                                   float duration = 0.0f, float healthPercent = 0.0f) {
        std::vector<PassiveAbilityData> levels;
        for (size_t i = 0; i < values.size(); ++i)
            levels.push_back({"P" + std::to_string(i), "", nullptr, values[i], chance, duration, healthPercent});
        return levels;
    }
    static std::shared_ptr<PassiveAbility> Passive(PassiveAbilityType kind, std::vector<PassiveAbilityData> levels,
                                                   PassiveAbility::PassiveTypeEnum type = PassiveAbility::PassiveTypeEnum::Global) {
        std::shared_ptr<PassiveAbility> passive = MakePassiveAbility(kind);
        passive->Data = std::move(levels);
        passive->PassiveType = type;
        return passive;
    }

    // An always-on record at `level`; the fixture keeps the passive.
    Character::AlwaysOnPassives AlwaysOn(std::shared_ptr<PassiveAbility> passive, int level = 0) {
        alwaysOnKept.push_back(passive);
        return {passive.get(), level};
    }

    // Adds a member whose definition lists `passives`, with always-on passives at their levels.
    size_t AddMember(std::vector<std::shared_ptr<PassiveAbility>> passives = {},
                     std::vector<Character::AlwaysOnPassives> alwaysOn = {},
                     CharTraits::TypeTwo trait = CharTraits::TypeTwo::None) {
        const size_t index = members.size();
        auto base = std::make_shared<CharBaseData>();
        base->InternalIdentifier = "M" + std::to_string(index);
        base->ID = static_cast<protos::ProtoCharacterId>(index + 1);
        base->PassivesAbilities.assign(passives.begin(), passives.end());
        PlayableChar* source = engine::Object::Create(base->InternalIdentifier + " template")->AddComponent<PlayableChar>();
        base->InGameChar = source;
        source->PassiveAbilitiesManager = source->gameObject()->AddComponent<PassiveAbilitiesManager>();
        source->AlwaysOnPassiveAbilities = std::move(alwaysOn);
        source->TraitTwo = trait;
        protos::ProtoCharacter server;
        server.set_locked(false);
        auto record = std::make_shared<CharData>(base, server);
        members.push_back(record);
        return index;
    }

    // Builds the squad; in the arena every member takes part from the start.
    void Create(GameManager::GameMode mode = GameManager::GameMode::Arena) {
        GameManager::Mode = mode;
        const bool arena = mode == GameManager::GameMode::Arena;
        const auto control = arena ? PlayableChar::ControlTypes::ArenaAI : PlayableChar::ControlTypes::SquadAI;
        squad.CreateSquad(members, "Squad", {}, arena ? control : PlayableChar::ControlTypes::LocalPlayer, control);
        squads->LocalPlayer = squad.Leader;
    }

    PlayableChar& M(size_t i) const { return *squad.squad.at(i); }
    PassiveAbilitiesManager& Hub() const { return *squad.Leader->PassiveAbilitiesManager; }
    // The member's own copy of its definition's passive.
    PassiveAbility& Own(size_t member, size_t passive) const { return *M(member).PassiveAbilitiesManager->Passives.at(passive); }

    SquadsManager* squads = nullptr;
    SquadController squad;
    std::vector<std::shared_ptr<CharData>> members;
    std::vector<std::shared_ptr<PassiveAbility>> alwaysOnKept;
};
