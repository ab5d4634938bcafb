#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/OfferManager.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/combat/CharTraits.h"
#include "game/presentation/ModalBase.h"
#include "game/ui/SafeAreaResizer.h"
#include "protobuf/character_id.pb.h"
#include "protobuf/wallet.pb.h"

class Ability;
class AbilityInfoModal;
class AbilityUpgradeModal;
class ArenaDamageModal;
class ArenaLoseModal;
class ArenaOpponentBattlingModal;
class ArenaWinModal;
class CharacterUnlockModal;
class GameErrorModal;
class GameOverModal;
class GenericConfirmModal;
class InfoModal;
class JackpotModal;
class MoreEnergyModal;
class ObjectiveMessageModal;
class PauseModal;
class PlayerAvatarModal;
class PlayerNameModal;
class ReconnectingModal;
class RefreshAttemptsModal;
class SettingsModal;
class ResumeGameModal;
class StorePurchasingModal;
class TotalDamageModal;
class TutorialPointerModal;
class VirtualControllerTutorialModal;
class WinModal;
class HapticEditor;
class RewardData;
class GachaRewardData;
class RewardModal;
class TaskModal;
struct RewardGrouping;
class SlotUI;
class DailyLoginModal;
class PatrolClaimPopupModal;
class PatrolUnlockedModal;
class RushPopupModal;
class CharacterMenu;
class InboxModal;
class ItemPopupModal;
class MailItemView;
class MailMessageModal;
class MailRewardModal;
class PlayableChar;
class SpecialOfferModal;
class AutoWinModal;
class CampData;
class GearUpgradeModal;
class PlayerLevelUpModal;
class TraitsInfoModal;
class UnlockFeatureModal;

// Every dialog of the game passes through this one scene manager. It owns the queue of modals
// waiting to be shown, the stack of open modals with a dimming overlay behind each, the countdown
// that spaces one modal from the next, and the gameplay pause that holds while any modal is open.
class ModalManager : public engine::Cloneable<ModalManager> {
public:
    // A modal on the open stack and its overlay (none without one).
    struct ModalVisual {
        engine::ObjRef<CanvasGroupFader> Background;
        engine::ObjRef<ModalBase> Modal;
    };
    // A modal waiting in the queue with the settings it is shown with.
    struct QueuedModal {
        engine::ObjRef<ModalBase> Modal;
        bool FadeBackground = true;
        float OverrideBackgroundFadeAmount = -1.0f;  // -1: the overlay keeps its final alpha
        bool SkipAnimation = false;
    };

    // One step of a chain of tutorial pointers.
    struct TutorialModalParams {
        using GetPosFunction = std::function<engine::Vector3()>;
        using BypassCheckDelegate = std::function<bool()>;

        bool LevelUpModal = false;     // the level-up modal comes up with the pointer
        bool CharacterUnlock = false;  // the character unlock modal comes up first
        engine::Vector3 Pos;           // a fixed position, used without `GetPos`
        GetPosFunction GetPos;         // or none
        std::function<void()> Callback;
        bool PointerFlipped = false;
        bool Follow = false;           // read `GetPos` every frame
        BypassCheckDelegate BypassCheck;  // or none; true skips the step
    };

    static constexpr float kDefaultCurveTime = 0.2f;

    // The first manager created; absent once its object has been destroyed.
    static engine::ObjRef<ModalManager> Instance;
    // Raised by the game-server connection handlers when the connection is lost or cannot be
    // made; the next frame opens the reconnecting modal if the connection is still down.
    static inline bool ShouldShowReconnectModal = false;
    // Asks for the game-error modal on the next frame.
    static inline bool ShouldShowGameErrorModal = false;

    // Designer data.
    engine::AnimationCurve ModalAppearCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve ModalDisappearCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float CurveTime = kDefaultCurveTime;
    float OverlayBackgroundFadeInTime = 0.2f;
    float OverlayBackgroundFadeOutTime = 0.2f;
    float DelayAfterClosingModalBeforeNextSpawns = 0.75f;
    float CachedDelay = 0.0f;
    engine::ObjRef<engine::Transform> ModalParent;  // every shown modal and overlay goes under it
    engine::ObjRef<::SafeAreaResizer> SafeAreaResizer;
    engine::ObjRef<engine::Canvas> ModalCanvas;  // its camera is set by the scene that starts
    engine::ObjRef<engine::Image> FullScreenEffectImage;
    engine::ObjRef<engine::Object> FullScreenBlackBackground;
    engine::ObjRef<engine::RectTransform> TimesUpImageTransform;
    engine::ObjRef<engine::Image> TimesUpImage;
    engine::ObjRef<CanvasGroupFader> ModalOverlayBackground;  // template of the overlay
    engine::ObjRef<::AbilityInfoModal> AbilityInfoModalTemplate;
    engine::ObjRef<::VirtualControllerTutorialModal> VirtualControllerTutorialModalTemplate;
    engine::ObjRef<::InfoModal> InfoModalTemplate;
    engine::ObjRef<::TutorialPointerModal> TutorialPointerModalTemplate;
    engine::ObjRef<::GenericConfirmModal> GenericConfirmModalTemplate;
    engine::ObjRef<::JackpotModal> JackpotModalTemplate;
    engine::ObjRef<::PauseModal> PauseModalTemplate;
    engine::ObjRef<::PauseModal> RunnerPauseModalTemplate;
    engine::ObjRef<::GameOverModal> GameOverModalTemplate;
    engine::ObjRef<::WinModal> WinModalTemplate;
    engine::ObjRef<::AbilityUpgradeModal> AbilityUpgradeModalTemplate;
    engine::ObjRef<::TotalDamageModal> TotalDamageModalTemplate;
    engine::ObjRef<::TotalDamageModal> RunnerTotalDamageModalTemplate;
    engine::ObjRef<::ReconnectingModal> ReconnectingModalTemplate;
    engine::ObjRef<::GameErrorModal> GameErrorModalTemplate;
    engine::ObjRef<::CharacterUnlockModal> CharacterUnlockModalTemplate;
    engine::ObjRef<::ObjectiveMessageModal> ObjectiveMessageModalTemplate;
    engine::ObjRef<::ResumeGameModal> ResumeGameModalTemplate;
    engine::ObjRef<::StorePurchasingModal> StorePurchasingModalTemplate;
    engine::ObjRef<::ArenaOpponentBattlingModal> ArenaOpponentBattlingModalTemplate;
    engine::ObjRef<::ArenaLoseModal> ArenaLoseModalTemplate;
    engine::ObjRef<::ArenaWinModal> ArenaWinModalTemplate;
    engine::ObjRef<::ArenaDamageModal> ArenaDamageModalTemplate;

    // The open purchase-wait modal; absent once it has closed.
    engine::ObjRef<::StorePurchasingModal> storePurchasingModalInstance;

    // Shows the modal at once when nothing is open; otherwise hides it at the end of the queue
    // and checks the queue (a non-blocking top modal lets the oldest waiting entry through).
    void QueueModal(ModalBase* modal, bool fadeBackground = true, float overrideBackgroundFadeAmount = -1.0f,
                    bool skipAnimation = false);
    // Queues the modal hidden and sets the countdown to `delay`.
    void QueueModalAfterTime(ModalBase* modal, float delay, bool fadeBackground = true,
                             float overrideBackgroundFadeAmount = -1.0f, bool skipAnimation = false);
    // Shows a modal at once, bypassing the queue, and pauses the game.
    void ShowModal(ModalBase* modal, bool fadeBackground = true, float overrideBackgroundFadeAmount = -1.0f,
                   bool skipAnimation = false);

    // The animated close, from ModalBase::OnClose.
    void CloseModal(ModalBase* modal);
    // Takes the modal off the stack at once; the caller destroys the modal's object.
    void CloseInstantly(ModalBase* modal);
    // Closes the top open modal, through its OnClose or instantly.
    void CloseLastModal(bool instantly);
    // Closes every open modal at once; `afterModalsClosedCallback` (may be empty) runs when the
    // modal state ends, or at once when nothing is open. Queued modals stay queued.
    void CloseAllModals(std::function<void()> afterModalsClosedCallback);

    bool IsActiveModalBlocking() const;
    bool IsModalHighest(const ModalBase* modal) const;
    // The top open modal when it is of kind T.
    template <class T>
    bool IsModalOpenedAndHighest(T*& modal) const {
        modal = openModals.empty() ? nullptr : dynamic_cast<T*>(openModals.back().Modal.Get());
        return modal != nullptr;
    }
    bool IsModalOpen() const { return !openModals.empty(); }
    bool AreAllModalsClosed() const { return queuedModals.empty() && openModals.empty() && closingModals.empty(); }
    bool ShouldUnpauseDebug() const { return openModals.empty() && queuedModals.empty(); }
    // Colours the top open modal's overlay.
    void ChangeModalBackgroundColor(const engine::Color& color);
    void RestoreDelay() { DelayAfterClosingModalBeforeNextSpawns = CachedDelay; }

    const std::vector<ModalVisual>& OpenModals() const { return openModals; }
    size_t QueuedModalCount() const { return queuedModals.size(); }
    // Negative while the countdown is stopped.
    float DelayUntilQueueCheck() const { return fDelayUntilQueueCheck; }

    static void ResetForTests();

    // Each spawn operation below creates a fresh copy of its modal's template under the modal
    // parent, sets it up and queues it (with the overlay, at its final alpha, animated) unless it
    // says otherwise. Without a template the request is only noted in `Spawned()`.

    // The game-error modal, which offers a restart.
    void SpawnGameErrorModal();
    // The must-upgrade modal: the server wants a newer client.
    void SpawnMustUpgradeModal();
    // The main-menu prompts: resume the saved mission (shown only when a resumable mission
    // exists), the daily login reward of the day (which first asks for permission to post
    // notifications), the player level-up (which lowers its session flag).
    void SpawnResumeGameModal(int32_t attemptsLeft);
    void SpawnDailyLoginModal(int32_t days);
    void SpawnPlayerLevelUpModal();
    // At most one reconnecting modal: a second request logs an error and leaves the first. It
    // bypasses the queue and shows at once, over everything, without its overlay fading in.
    void SpawnReconnectingModal();
    // The patrol-unlocked modal: the new patrol level with its rates and their increases.
    void SpawnPatrolUnlockModal();
    // The objective's message over the paused mission.
    void SpawnObjectiveMessageModal(const std::string& message);
    // The purchase-wait modal, shown without animation and remembered until
    // CloseStorePurchasingModal closes it.
    void SpawnStorePurchasingModal();
    void CloseStorePurchasingModal();

    // The arena's modals: the opponent being prepared, the results, and the damage summary (queued
    // before it is set up, so it colours its own overlay when it shows at once).
    void SpawnArenaOpponentBattlingModal();
    void SpawnArenaLoseModal();
    void SpawnArenaWinModal();
    void SpawnArenaDamageModal();

    // The joystick tutorial, shown once the tutorial's opening pan has reached the leader; in A/B
    // group 1 the mission HUD's tutorial speech bubble comes up with it.
    void SpawnVirtualControllerTutorialModal();
    // A title and a text.
    void SpawnInfoBox(const std::string& title, const std::string& info);
    // Shows the first step of a tutorial pointer chain; the pointer spawns the rest in turn.
    void SpawnPointerModal(std::vector<TutorialModalParams> steps);

    // The mission's end and jackpot modals: victory, defeat (whether the mission timer ran out,
    // whether to skip its appear animation) and the jackpot wheel (gold only or not).
    void SpawnWinModal();
    void SpawnGameOverModal(bool lossWasTimer, bool skipAppearAnim);
    // While the ability draft is open the jackpot waits behind it in the mission's queue.
    void SpawnJackpotModal(bool goldOnly);

    // The ability draft with that many picks, opened with its sound.
    void SpawnUpgradeModal(int32_t picks = 1);
    // Creates the information sheet of the ability and queues it; nothing without a template.
    AbilityInfoModal* SpawnAbilityInfoModal(const Ability& ability, bool expanded);
    // The pause modals of the standard missions and of the runner and defense missions: nothing
    // once the mission has ended; the HUD moves behind the modal first.
    void SpawnPauseModal();
    void SpawnRunnerPauseModal();
    // The damage summaries of the standard missions and of the runner and defense missions, and
    // the settings.
    void SpawnTotalDamageModal();
    void SpawnRunnerTotalDamageModal();
    // The damage summary of the current game mode: the runner one in runner and defense missions.
    void SpawnTotalDamageModalForMode();
    void SpawnSettingsModal();
    engine::ObjRef<::SettingsModal> SettingsModalTemplate;
    // The task modal opened at that tab (-1: the first tab with a lit badge), the inbox and the
    // player-name modal.
    void SpawnTaskModal(int32_t openToSpecificWindow);
    engine::ObjRef<::TaskModal> TaskModalTemplate;
    void SpawnInboxModal();
    void SpawnPlayerNameModal();

    // The refill modals. The more-energy modal sets itself up when created. The attempt refresh
    // takes the mission's attempts, its icon (none keeps the template's), the gem cost, the
    // caller's UI update (may be empty) and the rush flag, then runs its Init.
    void SpawnMoreEnergyModal();
    void SpawnRefreshAttemptsModal(int32_t attempts, engine::SpritePtr imageIcon, int32_t cost,
                                   std::function<void()> updateUICallback, bool ForRush);
    engine::ObjRef<::MoreEnergyModal> MoreEnergyModalTemplate;
    engine::ObjRef<::RefreshAttemptsModal> RefreshAttemptsModalTemplate;
    // The auto-win modal of the campaign's mission; `updateAttemptsCallback` (may be empty) hears
    // each new count of remaining attempts.
    void SpawnAutoWinModal(std::shared_ptr<CampData> campaign, int32_t missionIndex,
                           std::function<void(int32_t)> updateAttemptsCallback);
    engine::ObjRef<::AutoWinModal> AutoWinModalTemplate;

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

    // The reward modal: the rewards, the already rolled vault packs (may be null), the title,
    // whether it shows the claim presentation, and what runs when it closes (may be empty). The
    // preview lists what the rewards and packs would give, without the claim presentation or a
    // callback. Each request is noted in `RewardModals()`.
    struct RewardModal {
        std::vector<std::shared_ptr<RewardData>> rewards;
        std::string title;
        bool claimPresentation = false;
        std::vector<std::shared_ptr<GachaRewardData>> vaultData;
        bool preview = false;
    };
    void SpawnRewardModal(std::vector<std::shared_ptr<RewardData>> rewards,
                          const std::vector<std::shared_ptr<GachaRewardData>>* vaultData, std::string title,
                          bool claimPresentation, std::function<void()> onClose);
    void SpawnRewardPreviewModal(std::vector<std::shared_ptr<RewardData>> rewards,
                                 const std::vector<std::shared_ptr<GachaRewardData>>* vaultData, std::string title);
    const std::vector<RewardModal>& RewardModals() const { return rewardModals; }
    engine::ObjRef<::RewardModal> RewardModalTemplate;

    // The item popup of a reward item: for a reward, a vault pack or a grouped reward; the flag
    // hides the popup's finder button. Each request is noted in `ItemPopups()`.
    struct ItemPopup {
        std::shared_ptr<RewardData> reward;
        std::shared_ptr<GachaRewardData> gacha;
        std::shared_ptr<const RewardGrouping> group;
        bool disableFinder = false;
    };
    void SpawnItemPopupModal(std::shared_ptr<RewardData> reward, bool disableFinder);
    void SpawnItemPopupModal(std::shared_ptr<GachaRewardData> gacha, bool disableFinder);
    void SpawnItemPopupModal(const RewardGrouping& group, bool disableFinder);
    const std::vector<ItemPopup>& ItemPopups() const { return itemPopups; }

    // The store item popup as the confirmation of a currency purchase: it shows the slot's reward
    // and its buy button closes it and runs the slot view's ConfirmPurchaseCallback. Each request
    // is noted in `StoreItemPopups()`.
    struct StoreItemPopup {
        engine::ObjRef<SlotUI> slot;
        std::function<void()> onBuy;
    };
    void SpawnStoreItemPopupModal(SlotUI* slot);
    const std::vector<StoreItemPopup>& StoreItemPopups() const { return storeItemPopups; }

    // The item popup of the character screen's finders: a character's shards, a currency, and the
    // levelling material of an animal kind.
    void SpawnItemPopupModal(protos::ProtoCharacterId characterId);
    void SpawnItemPopupModal(protos::ProtoCurrencyType currency);
    void SpawnItemPopupModal(CharTraits::TypeTwo traitTwo);
    engine::ObjRef<::ItemPopupModal> ItemPopupModalTemplate;
    // The gear upgrade modal of a slot of the character screen, and the traits modal of a
    // character's mission record.
    void SpawnGearUpgradeModal(CharacterMenu* characterMenu, int32_t slot);
    void SpawnTraitsInfoModal(const PlayableChar* character);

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
                                  std::function<void()> cancelCallback, bool disableConfirmButton);
    // The confirm modals asked for, in order.
    const std::vector<GenericConfirm>& GenericConfirms() const { return genericConfirms; }

    // The developer's haptic tuning modal: a copy of `HapticEditorModal` under the manager, set up
    // and then queued. Only builds with the debug tools have it.
    void SpawnHapticEditorModal();
    engine::ObjRef<HapticEditor> HapticEditorModal;  // designer template

    // The rename modal and the avatar picker, each set up before it is queued; the avatar
    // picker's argument (the tapped avatar) is not needed.
    void SpawnPlayerAvatarModal(int32_t ignored);
    engine::ObjRef<::PlayerNameModal> PlayerNameModalTemplate;
    engine::ObjRef<::PlayerAvatarModal> PlayerAvatarModalTemplate;

    // The home screen's patrol modals: the claim preview with the per-period rates, and the rush
    // (or its daily refill).
    void SpawnPatrolClaimPopupModal();
    void SpawnRushPopupModal();
    engine::ObjRef<::PatrolClaimPopupModal> PatrolClaimPopupModalTemplate;
    engine::ObjRef<::RushPopupModal> RushPopupModalTemplate;
    engine::ObjRef<::PatrolUnlockedModal> PatrolUnlockedModalTemplate;

    // The mail modals for an inbox row: a plain message, or one with rewards. With the inbox and
    // the special-offer modal, their designer templates.
    void SpawnMailMessageModal(MailItemView* row);
    void SpawnMailRewardModal(MailItemView* row);
    engine::ObjRef<::InboxModal> InboxModalTemplate;
    engine::ObjRef<::MailMessageModal> MailMessageModalTemplate;
    engine::ObjRef<::MailRewardModal> MailRewardModalTemplate;
    engine::ObjRef<::SpecialOfferModal> SpecialOfferModalTemplate;

    // The spawn operations asked for, in order, each by its operation's name.
    const std::vector<std::string>& Spawned() const { return spawned; }
    // The offers of the special-offer modals asked for, in order.
    const std::vector<OfferManager::OfferPtr>& SpecialOffers() const { return specialOffers; }

    // The daily login modal's template.
    engine::ObjRef<::DailyLoginModal> DailyLoginModalTemplate;

    // The templates of the level-up, feature-unlock, gear upgrade and traits modals.
    engine::ObjRef<::PlayerLevelUpModal> PlayerLevelUpModalTemplate;
    engine::ObjRef<::UnlockFeatureModal> UnlockFeatureModalTemplate;
    engine::ObjRef<::GearUpgradeModal> GearUpgradeModalTemplate;
    engine::ObjRef<::TraitsInfoModal> TraitsInfoModalTemplate;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Every spawn operation notes itself here.
    void RecordSpawn(std::string operation) { spawned.push_back(std::move(operation)); }

private:
    void RegisterDebugButtons();
    void SpawnPause(const engine::ObjRef<PauseModal>& modalTemplate);
    void SpawnDamageSummary(const engine::ObjRef<TotalDamageModal>& modalTemplate);
    void CheckQueuedModals();
    // The modal's entry on the open stack; the end, with a warning, when it is not there.
    std::vector<ModalVisual>::iterator FindOpenModal(const ModalBase* modal);
    CanvasGroupFader* CreateOverlay(float overrideBackgroundFadeAmount);
    void FadeOutOverlay(CanvasGroupFader& overlay);
    void OverlayFadedOut(engine::Object* overlay);
    void ExitModalState();
    // Runs the stored after-closed callback once.
    void RunAfterModalsClosedCallback();
    void RestartCountdown() { fDelayUntilQueueCheck = DelayAfterClosingModalBeforeNextSpawns; }
    void RegainFocusOfTop();

    float dt = 0.0f;
    std::vector<ModalVisual> openModals;     // bottom first
    std::vector<ModalVisual> closingModals;  // overlays fading out
    std::deque<QueuedModal> queuedModals;    // first waiting first
    std::function<void()> afterModalsClosedCallback;
    int32_t iModalBackgroundNum = 0;
    float fDelayUntilQueueCheck = 0.0f;  // negative: stopped

    std::vector<std::string> spawned;
    std::vector<GenericConfirm> genericConfirms;
    std::vector<RewardModal> rewardModals;
    std::vector<ItemPopup> itemPopups;
    std::vector<StoreItemPopup> storeItemPopups;
    std::string lastUnlockFeatureName;
    int32_t lastUnlockFeatureBits = 0;
    std::vector<OfferManager::OfferPtr> specialOffers;
};
