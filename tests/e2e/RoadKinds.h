#pragma once

// The kinds the road's designer files (tests/e2e/content) name beside the game's own, registered
// with the game's loader: the enemies "RoadWalker", "RoadRunner" (a runner enemy) and "RoadRaider"
// (a defense enemy), which note where they come in on the road's log, and the attached weapon
// level "RoadBlade". Built in RoadKinds.cpp.
void AddRoadKinds();
