#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/render/Material.h"

class MissionNode;

// The steps the victory and defeat modals share when a mission ends.
namespace MissionResultSteps {

// The mission's title key and key art (a blank picture, with a warning, for a mission without
// one) on a fresh copy of the black-and-white material, switched to colour.
void ShowMissionNode(MissionNode& node, const engine::MaterialPtr& blackAndWhiteMat);

// A session counter's value, reset to 0; an absent counter counts 0 and stays absent.
int32_t TakeCounter(const std::string& key);

// The one-time tutorial funnel step.
void SendTutorialStep(const std::string& step);

// "MissionComplete" of the current mission; `gameClock` is sent only when given.
void SendMissionComplete(int32_t kills, bool successful, std::optional<int32_t> gameClock);

// Stops the music and plays the sound of that name.
void PlayEndSound(const std::string& name);

// The reconnecting modal when the game-server connection is down.
void SpawnReconnectIfDisconnected();

// The current campaign is a challenge campaign and the wallet holds none of its play currency.
bool OutOfChallengeCurrency();

// The star count of the current mission's server record; 0 without one.
int32_t StoredStars();

// After-load handlers of the main-menu scene: the challenges menu (once the tutorial is done)
// and the collections menu.
void DeepLinkToChallengeMenu();
void DeepLinkToCollectionsScreen();

// Runs `handler` once after the main-menu scene next loads. A registration already held in
// `slot` is dropped first, so each handler runs once.
void RunAfterMainMenuLoad(engine::Subscription& slot, std::function<void()> handler);

}  // namespace MissionResultSteps
