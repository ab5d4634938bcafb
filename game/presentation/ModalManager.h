#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/meta/OfferManager.h"

class RewardData;

// Shows, queues and closes the game's modals.
class ModalManager : public engine::Cloneable<ModalManager> {
public:
    // The first manager created; absent once its object has been destroyed.
    static engine::ObjRef<ModalManager> Instance;

    // Closes every open modal, then runs `onAllClosed` (may be empty); with none open it runs at once.
    void CloseAllModals(std::function<void()> onAllClosed);

    // Set when the game-server connection is lost or cannot be made: the reconnecting modal
    // opens at the next chance.
    static inline bool ShouldShowReconnectModal = false;
    // The game-error modal, which offers a restart.
    void SpawnGameErrorModal() { RecordSpawn("SpawnGameErrorModal"); }

    // The must-upgrade modal: the server wants a newer client.
    void SpawnMustUpgradeModal() { RecordSpawn("SpawnMustUpgradeModal"); }
    // The main-menu prompts: resume the saved mission, the daily login reward of the day, the
    // player level-up, the reconnecting modal.
    void SpawnResumeGameModal(int32_t attemptsLeft) { RecordSpawn("SpawnResumeGameModal " + std::to_string(attemptsLeft)); }
    void SpawnDailyLoginModal(int32_t days) { RecordSpawn("SpawnDailyLoginModal " + std::to_string(days)); }
    void SpawnPlayerLevelUpModal() { RecordSpawn("SpawnPlayerLevelUpModal"); }
    void SpawnReconnectingModal() { RecordSpawn("SpawnReconnectingModal"); }

    // The joystick tutorial, shown once the tutorial's opening pan has reached the leader.
    void SpawnVirtualControllerTutorialModal() { RecordSpawn("SpawnVirtualControllerTutorialModal"); }

    // The more-energy modal, which sets itself up when created.
    void SpawnMoreEnergyModal() { RecordSpawn("SpawnMoreEnergyModal"); }

    // Queues the feature-unlock modal: the unlock bits it sets when it closes, the display-name
    // key and the pictures behind the lock.
    void SpawnUnlockFeatureModal(int32_t unlock, std::string unlockName, std::vector<engine::SpritePtr> images);
    const std::string& LastUnlockFeatureName() const { return lastUnlockFeatureName; }
    int32_t LastUnlockFeatureBits() const { return lastUnlockFeatureBits; }

    // The character unlock modal: queued at once for a delay of -1, else after that many seconds.
    void SpawnCharacterUnlockModal(float fDelayBeforeShowing);
    // Marks the player level-up modal for the main-menu prompts, remembering the level it starts
    // from; nothing when one is already marked.
    static void QueuePlayerLevelUpModal();
    // The special-offer modal for the offer; the debug override has no effect.
    void SpawnSpecialOfferModal(const OfferManager::OfferPtr& offer, bool debugOverride);

    // The reward modal: the rewards, the vault data (none outside the vault), the title, whether it
    // shows the claim presentation, and what runs when it closes (may be empty).
    struct RewardModal {
        std::vector<std::shared_ptr<RewardData>> rewards;
        std::string title;
        bool claimPresentation = false;
    };
    void SpawnRewardModal(std::vector<std::shared_ptr<RewardData>> rewards, const void* vaultData, std::string title,
                          bool claimPresentation, std::function<void()> onClose) {
        (void)vaultData;
        (void)onClose;
        RecordSpawn("SpawnRewardModal");
        rewardModals.push_back({std::move(rewards), std::move(title), claimPresentation});
    }
    const std::vector<RewardModal>& RewardModals() const { return rewardModals; }

    // The two-button confirm modal. The confirm button closes it and runs the confirm action; the
    // cancel action may be empty; the flag disables the confirm button.
    struct GenericConfirm {
        std::string title;
        std::string message;
        std::string confirmButtonString;
        std::string cancelButtonString;
        std::function<void()> confirmCallback;
        std::function<void()> cancelCallback;
        bool disableConfirmButton = false;
    };
    void SpawnGenericConfirmModal(std::string title, std::string message, std::string confirmButtonString,
                                  std::string cancelButtonString, std::function<void()> confirmCallback,
                                  std::function<void()> cancelCallback, bool disableConfirmButton) {
        RecordSpawn("SpawnGenericConfirmModal");
        genericConfirms.push_back({std::move(title), std::move(message), std::move(confirmButtonString),
                                   std::move(cancelButtonString), std::move(confirmCallback),
                                   std::move(cancelCallback), disableConfirmButton});
    }
    // The confirm modals asked for, in order.
    const std::vector<GenericConfirm>& GenericConfirms() const { return genericConfirms; }

    // The spawn operations asked for, in order, each by its operation's name.
    const std::vector<std::string>& Spawned() const { return spawned; }
    // How many times every modal was closed.
    int AllModalsClosed() const { return allModalsClosed; }
    // The offers of the special-offer modals asked for, in order.
    const std::vector<OfferManager::OfferPtr>& SpecialOffers() const { return specialOffers; }

protected:
    void Awake() override;

    // Every spawn operation notes itself here.
    void RecordSpawn(std::string operation) { spawned.push_back(std::move(operation)); }

private:
    std::vector<std::string> spawned;
    std::vector<GenericConfirm> genericConfirms;
    std::vector<RewardModal> rewardModals;
    std::string lastUnlockFeatureName;
    int32_t lastUnlockFeatureBits = 0;
    int allModalsClosed = 0;
    std::vector<OfferManager::OfferPtr> specialOffers;
};
