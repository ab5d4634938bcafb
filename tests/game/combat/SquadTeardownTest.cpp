#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PassiveAbility.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadAI.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "tests/support/GameServerFixture.h"

namespace {

using engine::Object;

// A follower control that notes, by its member's object name, each shutdown that reaches it.
class NotedSquadAI : public engine::Cloneable<NotedSquadAI, SquadAI> {
public:
    void Shutdown() override { shutdowns.push_back(gameObject()->name); }
    static inline std::vector<std::string> shutdowns;
};

// A roster record whose mission template (named `id`) carries a noted control and a passives
// manager with `passive` as the member's own.
std::shared_ptr<CharData> NotedRecord(const std::string& id, const std::shared_ptr<const PassiveAbility>& passive) {
    auto base = std::make_shared<CharBaseData>();
    base->InternalIdentifier = id;
    base->PassivesAbilities = {passive};
    Object* source = Object::CreateTemplate(id);
    auto* member = source->AddComponent<PlayableChar>();
    member->SquadAI = source->AddComponent<NotedSquadAI>();
    member->PassiveAbilitiesManager = source->AddComponent<PassiveAbilitiesManager>();
    base->InGameChar = member;
    protos::ProtoCharacter server;
    server.set_locked(false);
    return std::make_shared<CharData>(base, server);
}

// A regular mission's squad of A (the leader), B and C under a scene root, as its scene builds them.
class SquadTeardown : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        Reset();
        GameManager::Mode = GameManager::GameMode::Game;
        auto gold = MakePassiveAbility(PassiveAbilityType::IncreasedGoldGained);
        gold->Data = {{"Gold", "", nullptr, 0.1f}};
        SessionData::MissionCharData = {NotedRecord("A", gold), NotedRecord("B", gold), NotedRecord("C", gold)};
    }
    void TearDown() override {
        Reset();
        GameServerFixture::TearDown();
    }
    static void Reset() {
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        NotedSquadAI::shutdowns.clear();
    }

    // The squads' object and the scene root that shuts them down, the squads' object first or last.
    void MakeManagers(bool squadsFirst) {
        if (squadsFirst) squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        Object* rootObject = Object::Create("GameManager");
        rootObject->SetActive(false);
        root = rootObject->AddComponent<GameManager>();
        if (!squadsFirst) squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        root->SquadsManager = squads;
        rootObject->SetActive(true);
    }

    // The members of the squad, made now; in the regular mode B and C wait hidden.
    std::vector<PlayableChar*> MakeSquad() {
        squads->SetupSquadForMode();
        return squads->LocalSquad ? squads->LocalSquad->GetSquad() : std::vector<PlayableChar*>{};
    }

    GameManager* root = nullptr;
    SquadsManager* squads = nullptr;
};

struct UnloadCase {
    const char* name;
    bool squadsFirst;
    std::vector<std::string> shutdowns;
};

void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }

class SquadUnload : public SquadTeardown, public ::testing::WithParamInterface<UnloadCase> {};

// An unload destroys the scene's roots in their creation order, each with its hooks before the
// next; the members were made after the builder's roots.
TEST_P(SquadUnload, AMemberDestroyedMidMissionIsNotReachedWhenItsSceneUnloads) {
    const UnloadCase c = GetParam();
    engine::SceneManager::RegisterBuilder("Game", [&](engine::Scene) { MakeManagers(c.squadsFirst); });
    engine::SceneManager::LoadScene("Game");
    engine::Engine::Tick(0.0f);
    const std::vector<PlayableChar*> members = MakeSquad();
    ASSERT_EQ(members.size(), 3u);

    engine::DestroyImmediate(members[1]->gameObject());
    EXPECT_EQ(squads->LocalSquad->GetSquad(), (std::vector<PlayableChar*>{members[0], members[2]}));

    engine::SceneManager::LoadScene("MainMenu");
    engine::Engine::Tick(0.0f);
    EXPECT_FALSE(GameManager::Instance);
    EXPECT_EQ(NotedSquadAI::shutdowns, c.shutdowns);
}

INSTANTIATE_TEST_SUITE_P(Order, SquadUnload, ::testing::Values(
    UnloadCase{"RootFirst", false, {"A(Clone)", "C(Clone)"}},
    // The squads went first: the root finds them gone and the members have no squad left to leave.
    UnloadCase{"SquadsFirst", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadTeardown, ADestroyedMemberLeavesEveryListOfItsSquadAndOfTheLeadersPassives) {
    MakeManagers(false);
    const std::vector<PlayableChar*> m = MakeSquad();
    ASSERT_EQ(m.size(), 3u);
    SquadController& squad = *squads->LocalSquad;
    PassiveAbilitiesManager& hub = *m[0]->PassiveAbilitiesManager;
    const auto own = [](PlayableChar* member) { return member->PassiveAbilitiesManager->Passives.front().get(); };
    PassiveAbility* ofB = own(m[1]);
    PassiveAbility* ofC = own(m[2]);
    PassiveAbility* ofA = own(m[0]);
    ASSERT_EQ(hub.allPlayerPassives, (std::vector<PassiveAbility*>{ofB, ofC, ofA}));
    hub.UpgradePassive(ofB);
    squad.unlockedChars.push_back(m[1]);
    squad.QueueCharForRemoval(m[1]);
    squad.CharIsDead(m[2]);

    engine::DestroyImmediate(m[1]->gameObject());
    EXPECT_EQ(squad.GetSquad(), (std::vector<PlayableChar*>{m[0], m[2]}));
    EXPECT_EQ(squad.GetAllUnlockedChars(), std::vector<PlayableChar*>{m[0]});
    EXPECT_TRUE(squad.queuedForRemoval.empty());
    EXPECT_EQ(squad.deadChars, std::vector<PlayableChar*>{m[2]});
    EXPECT_EQ(hub.allPlayerPassives, (std::vector<PassiveAbility*>{ofC, ofA}));
    EXPECT_EQ(hub.availablePassives, (std::vector<PassiveAbility*>{ofC, ofA}));
    EXPECT_TRUE(hub.unlockedPassives.empty());

    // The leader takes the squad's passive hub with it.
    engine::DestroyImmediate(m[0]->gameObject());
    EXPECT_EQ(squad.Leader, nullptr);
    EXPECT_EQ(squad.GetSquad(), std::vector<PlayableChar*>{m[2]});
    EXPECT_EQ(m[2]->PassiveAbilitiesManager->MainChar, nullptr);
    EXPECT_FALSE(squads->LocalPlayer);

    squads->FrameUpdate(0.1f);
    squads->LateFrameUpdate();
    engine::DestroyImmediate(root->gameObject());
    EXPECT_EQ(NotedSquadAI::shutdowns, std::vector<std::string>{"C(Clone)"});
}

struct MembersFirstCase {
    const char* name;
    bool managerReset;     // the process-wide manager no longer names the squads' manager
    bool hiddenTemplates;  // the members are copied from hidden templates
};

void PrintTo(const MembersFirstCase& c, std::ostream* os) { *os << c.name; }

class SquadMembersFirst : public SquadTeardown, public ::testing::WithParamInterface<MembersFirstCase> {};

// Every member goes before its squad: the squad keeps none of them, so shutting it down reaches
// nobody.
TEST_P(SquadMembersFirst, TheSquadForgetsEachDestroyedMemberBeforeItShutsDown) {
    const MembersFirstCase c = GetParam();
    if (c.hiddenTemplates)
        for (const auto& record : SessionData::MissionCharData)
            if (record) record->BaseData->InGameChar->gameObject()->SetActive(false);
    MakeManagers(false);
    const std::vector<PlayableChar*> m = MakeSquad();
    ASSERT_EQ(m.size(), 3u);
    SquadController& squad = *squads->LocalSquad;
    if (c.managerReset) SquadsManager::ResetForTests();

    for (PlayableChar* member : m) engine::DestroyImmediate(member->gameObject());
    EXPECT_TRUE(squad.GetSquad().empty());
    EXPECT_TRUE(squad.GetAllUnlockedChars().empty());
    EXPECT_EQ(squad.Leader, nullptr);

    engine::DestroyImmediate(root->gameObject());
    EXPECT_TRUE(NotedSquadAI::shutdowns.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SquadMembersFirst, ::testing::Values(
    MembersFirstCase{"Plain", false, false},
    MembersFirstCase{"ManagerReset", true, false},
    MembersFirstCase{"HiddenTemplates", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadTeardown, ASquadThatGoesFirstLetsGoOfItsMembers) {
    MakeManagers(false);
    const std::vector<PlayableChar*> m = MakeSquad();
    ASSERT_EQ(m.size(), 3u);
    for (PlayableChar* member : m) EXPECT_EQ(member->Squad, squads->LocalSquad);

    squads->LocalSquad = nullptr;
    squads->squads.clear();
    for (PlayableChar* member : m) EXPECT_EQ(member->Squad, nullptr);
    // The members' own destruction then has no squad to leave.
    for (PlayableChar* member : m) engine::DestroyImmediate(member->gameObject());
    engine::DestroyImmediate(root->gameObject());
    EXPECT_TRUE(NotedSquadAI::shutdowns.empty());
}

TEST_F(SquadTeardown, ARebuiltSquadLetsGoOfItsFormerMembers) {
    MakeManagers(false);
    const std::vector<PlayableChar*> before = MakeSquad();
    ASSERT_EQ(before.size(), 3u);
    SquadController& squad = *squads->LocalSquad;
    squad.CreateSquad({SessionData::MissionCharData[0]}, "Squad", {}, PlayableChar::ControlTypes::LocalPlayer,
                      PlayableChar::ControlTypes::SquadAI);
    for (PlayableChar* member : before) EXPECT_EQ(member->Squad, nullptr);
    ASSERT_EQ(squad.GetSquad().size(), 1u);
    EXPECT_EQ(squad.GetSquad()[0]->Squad, &squad);
}

}  // namespace
