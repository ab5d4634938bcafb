#pragma once

// Fixtures of the Game-mode road beyond the shared ones: the road's blade weapon, and the
// campaigns of its designer files held and chosen from as the meta-game does. Built in
// GameRoadFixtures.cpp.

#include <memory>

class AllCampData;
class CampMissionData;
class GameMissionBase;

// Lets the road's designer files name, as the level kind "RoadBlade" of an attached weapon, a blade
// that every half second strikes each living enemy within 1.5 units for all of its member's attack.
void AddRoadBladeKind();

// `all` held by a campaign manager whose records count as merged with the server's; kept across
// scene loads, as the meta-game's is.
void HoldCampaigns(const std::shared_ptr<AllCampData>& all);

// The story campaigns' entry whose definition is `mission`, or none.
std::shared_ptr<CampMissionData> StoryEntryOf(const AllCampData& all, const GameMissionBase& mission);

// Chooses the story mission `mission` in the session, as the campaign screen does before the
// mission scene loads.
void ChooseMission(const AllCampData& all, const GameMissionBase& mission);
