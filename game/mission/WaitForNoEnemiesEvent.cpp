/*
 * Polls the number of living enemies every frame until it is zero, then counts down a final delay.
 * Init turns the type names into the hashes that the polling uses.
 */
#include "game/mission/WaitForNoEnemiesEvent.h"

#include "game/combat/EnemyManager.h"

void WaitForNoEnemiesEvent::Init(float duration) {
    eventDuration = duration;
    enemyHashes.clear();
    for (const std::string& type : EnemiesList) enemyHashes.push_back(Hash32::Compute(type));
}

bool WaitForNoEnemiesEvent::ResetObj(float timeAfterStart) {
    fCurEventTime = timeAfterStart;
    if (RepeatingEvent) ResetRepeats(timeAfterStart);
    bEnemiesGone = false;
    fTimeLeft = DelayAfterNoEnemies;
    return true;
}

bool WaitForNoEnemiesEvent::FrameUpdate(float inDt) {
    StoreDt(inDt);
    if (bEnemiesGone) {
        fTimeLeft -= dt;
        return fTimeLeft <= 0.0f;
    }
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    const int32_t alive = !enemies             ? 0
                          : enemyHashes.empty() ? enemies->TotalEnemiesAlive()
                                                : enemies->EnemyCountForTypes(enemyHashes);
    // The countdown starts on the next update, so even a zero delay takes one more frame, and
    // enemies appearing later do not stop it.
    bEnemiesGone = alive == 0;
    return false;
}
