#pragma once

// Designer fixtures of the Game-mode road beyond the shared ones: the armed roster record whose
// close-range blade lets the squad kill, the destination map, and the one-mission story campaign
// that the result report and the resume save name. Built in GameRoadFixtures.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AllCampData;
class CharData;
class GameMissionBase;
class MapBase;
class MissionRewardData;

// Lets the road's designer files name, as the level kind "RoadBlade" of an attached weapon, a blade
// that every half second strikes each living enemy within 1.5 units for all of its member's attack.
void AddRoadBladeKind();

// A roster record like `MemberRecord` with `attack` whose member carries an unlocked blade that
// every half second strikes each living enemy within 1.5 units for all of the member's attack,
// and, when it leads, goes where the joystick points.
std::shared_ptr<CharData> ArmedMemberRecord(const std::string& id, float health, float attack);

// A map template with `count` destinations 3 units apart on a line 3 units above the start, each
// reached inside a circle of 0.5; the objectives visit them in a random order.
MapBase* DestinationMap(int count);

// A gold reward of the mission tables (callers read it through game/mission/RewardData.h).
MissionRewardData GoldReward(int32_t qty);

// The heroes' story campaign with `mission` as its only mission, held by a campaign manager whose
// records count as merged with the server's; kept across scene loads, as the meta-game's is.
std::shared_ptr<AllCampData> OneMissionCampaign(GameMissionBase& mission, std::vector<MissionRewardData> rewards);

// Chooses the campaign's only mission in the session, as the campaign screen does before the
// mission scene loads.
void ChooseOnlyMission(const AllCampData& all);
