#pragma once

// Small designer fixtures for whole missions, shared by the mission road tests and the mission
// frame benchmark: the walker they field and the squad's roster records. Declarations only, so
// a test file that names them parses no more of the game than it uses; the walker's class is in
// RoadWalker.h.

#include <memory>
#include <string>
#include <vector>

class CharData;
class RoadWalker;

// What happened in a played mission, one line per fact, in frame order.
using RoadLog = std::vector<std::string>;

// The walker template "Walker": `attack` dealt at `contactPct` of it per second of contact, a hit
// circle on the enemy layer and a crowd circle on a child.
RoadWalker* WalkerTemplate(float health, float attack, float contactPct);

// An owned character's roster record whose mission template is a member with `health` and a hit
// circle on the player layer.
std::shared_ptr<CharData> MemberRecord(const std::string& id, float health);

// Where the spawns of logged enemies are noted while a road plays; none outside a road.
RoadLog*& RoadSpawnLog();
