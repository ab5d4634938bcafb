/*
 * Creates modals from templates, decides when each appears, and pauses the game while they are up.
 * A Spawn method records the request, clones and fills a modal, then usually hands it to
 * QueueModal, which shows it at once or parks it in queuedModals until Update's countdown triggers
 * a check. Shown modals sit in openModals, the last entry being the top; a closed one whose
 * overlay still fades moves to closingModals. When the stack is empty and the closing work allows
 * it, ExitModalState unpauses the game and runs the callback left by CloseAllModals.
 */
#include "game/presentation/ModalManager.h"

#include <algorithm>

#include "Core/Runtime/GameInitializer.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/AbilityInfoModal.h"
#include "game/presentation/ArenaDamageModal.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/ObjectiveMessageModal.h"
#include "game/presentation/PauseModal.h"
#include "game/presentation/ResumeGameModal.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/StorePurchasingModal.h"
#include "game/meta/ABTestManager.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/AnimManager.h"
#include "game/presentation/GameErrorModal.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GenericConfirmModal.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/InfoModal.h"
#include "game/presentation/JackpotModal.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/presentation/TotalDamageModal.h"
#include "game/presentation/TutorialPointerModal.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/presentation/VirtualControllerTutorialModal.h"
#include "game/presentation/WinModal.h"
#include "game/ui/AutoWinModal.h"
#include "game/ui/CharacterUnlockModal.h"
#include "game/ui/DailyLoginModal.h"
#include "game/ui/GearStoreSlotUI.h"
#include "game/ui/InboxModal.h"
#include "game/ui/ItemPopupModal.h"
#include "game/ui/MailItemView.h"
#include "game/ui/MailMessageModal.h"
#include "game/ui/MailRewardModal.h"
#include "game/ui/MoreEnergyModal.h"
#include "game/ui/OfferModal.h"
#include "game/ui/PatrolClaimPopupModal.h"
#include "game/ui/PatrolUnlockedModal.h"
#include "game/ui/PlayerAvatarModal.h"
#include "game/ui/PlayerNameModal.h"
#include "game/ui/RefreshAttemptsModal.h"
#include "game/ui/RewardModal.h"
#include "game/ui/RewardScrollView.h"
#include "game/ui/RushPopupModal.h"
#include "game/ui/SettingsModal.h"
#include "game/ui/SlotUI.h"
#include "game/ui/TaskModal.h"
#include "game/ui/GearUpgradeModal.h"
#include "game/ui/PlayerLevelUpModal.h"
#include "game/ui/TraitsInfoModal.h"
#include "game/ui/UnlockFeatureModal.h"

engine::ObjRef<ModalManager> ModalManager::Instance;

namespace {
// Stands for "keep the overlay's own final alpha". CreateOverlay compares for exact equality, so
// 0.0 is a real override and gives a fully transparent overlay.
constexpr float kNoOverride = -1.0f;
// The character unlock modal of a pointer step settles before its pointer comes up.
constexpr float kPointerDelayAfterCharacterUnlock = 0.25f;

// Accepts null and skips objects that are already inactive, so callers need no checks of their
// own.
void Hide(engine::Object* object) {
    if (object && object->activeSelf()) object->SetActive(false);
}

// Hidden now and freed at the end of the frame, so the code that asked for the close (often a
// button on the modal itself) still runs on a live object.
void DestroyModalObject(ModalBase* modal) {
    Hide(modal->gameObject());
    engine::Destroy(modal->gameObject());
}

// A fresh copy of the template under `parent`; none without a template.
template <class T>
T* Create(const engine::ObjRef<T>& modalTemplate, engine::Transform* parent) {
    return modalTemplate ? engine::Instantiate(*modalTemplate, parent) : nullptr;
}

const char* BoolText(bool value) { return value ? "true" : "false"; }
}  // namespace

// The first manager to wake becomes the Instance. A second one only logs and returns, so it
// neither replaces the first, hides its images nor registers the debug buttons again.
void ModalManager::Awake() {
    if (Instance) {
        engine::Log::Warning("ModalManager has already been initialized!");
        return;
    }
    CachedDelay = DelayAfterClosingModalBeforeNextSpawns;
    Instance = this;
    Hide(FullScreenBlackBackground.Get());
    if (FullScreenEffectImage) Hide(FullScreenEffectImage->gameObject());
    if (TimesUpImage) Hide(TimesUpImage->gameObject());
    RegisterDebugButtons();
}

void ModalManager::RegisterDebugButtons() {
#if GAME_DEBUG_TOOLS
    // The buttons look up Instance when pressed instead of capturing this manager, so a press
    // without a manager does nothing.
    OnScreenDebug::NewButton("Modals", "Spawn Error Message", [] {
        if (Instance) Instance->SpawnGameErrorModal();
    }, true);
    OnScreenDebug::NewButton("Modals", "Spawn Patrol Unlocked Modal", [] {
        if (Instance) Instance->SpawnPatrolUnlockModal();
    }, true);
#endif
}

// Clears the shared reference and the two pending requests that Update serves, so that one test's
// leftovers do not reach the next. The lists of modals are not touched.
void ModalManager::ResetForTests() {
    Instance = nullptr;
    ShouldShowReconnectModal = false;
    ShouldShowGameErrorModal = false;
}

// Passes the scene references, the templates and the open purchasing modal through the clone map
// when a manager is cloned. A reference field added to the class needs its own line here to take
// part in the remapping.
void ModalManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ModalParent);
    map.Remap(SafeAreaResizer);
    map.Remap(ModalCanvas);
    map.Remap(FullScreenEffectImage);
    map.Remap(FullScreenBlackBackground);
    map.Remap(TimesUpImageTransform);
    map.Remap(TimesUpImage);
    map.Remap(ModalOverlayBackground);
    map.Remap(AbilityInfoModalTemplate);
    map.Remap(VirtualControllerTutorialModalTemplate);
    map.Remap(InfoModalTemplate);
    map.Remap(TutorialPointerModalTemplate);
    map.Remap(GenericConfirmModalTemplate);
    map.Remap(JackpotModalTemplate);
    map.Remap(PauseModalTemplate);
    map.Remap(RunnerPauseModalTemplate);
    map.Remap(GameOverModalTemplate);
    map.Remap(WinModalTemplate);
    map.Remap(AbilityUpgradeModalTemplate);
    map.Remap(TotalDamageModalTemplate);
    map.Remap(RunnerTotalDamageModalTemplate);
    map.Remap(ReconnectingModalTemplate);
    map.Remap(GameErrorModalTemplate);
    map.Remap(CharacterUnlockModalTemplate);
    map.Remap(ObjectiveMessageModalTemplate);
    map.Remap(ResumeGameModalTemplate);
    map.Remap(StorePurchasingModalTemplate);
    map.Remap(ArenaOpponentBattlingModalTemplate);
    map.Remap(ArenaLoseModalTemplate);
    map.Remap(ArenaWinModalTemplate);
    map.Remap(ArenaDamageModalTemplate);
    map.Remap(storePurchasingModalInstance);
    map.Remap(RewardModalTemplate);
    map.Remap(MoreEnergyModalTemplate);
    map.Remap(RefreshAttemptsModalTemplate);
    map.Remap(TaskModalTemplate);
    map.Remap(DailyLoginModalTemplate);
    map.Remap(SettingsModalTemplate);
    map.Remap(PlayerNameModalTemplate);
    map.Remap(PlayerAvatarModalTemplate);
    map.Remap(PatrolClaimPopupModalTemplate);
    map.Remap(RushPopupModalTemplate);
    map.Remap(PatrolUnlockedModalTemplate);
    map.Remap(ItemPopupModalTemplate);
    map.Remap(InboxModalTemplate);
    map.Remap(MailMessageModalTemplate);
    map.Remap(MailRewardModalTemplate);
    map.Remap(SpecialOfferModalTemplate);
    map.Remap(AutoWinModalTemplate);
    map.Remap(PlayerLevelUpModalTemplate);
    map.Remap(UnlockFeatureModalTemplate);
    map.Remap(GearUpgradeModalTemplate);
    map.Remap(TraitsInfoModalTemplate);
}

// Shows the modal at once when nothing is open, even if others still wait in the queue. Otherwise
// it joins the back of the queue, and the check that follows shows the front entry, which need not
// be this modal. With A waiting and a non-blocking modal open, queueing B brings up A and leaves B
// waiting.
void ModalManager::QueueModal(ModalBase* modal, bool fadeBackground, float overrideBackgroundFadeAmount,
                              bool skipAnimation) {
    // The presentation is attached before the modal can wait, so a queued modal is ready for
    // ShowModal. A null modal passes through: ShowModal logs it, and the queue check skips it.
    if (modal) modal->InitBase();
    if (openModals.empty()) {
        ShowModal(modal, fadeBackground, overrideBackgroundFadeAmount, skipAnimation);
        return;
    }
    // An instantiated modal may already be active, so it is hidden until its turn comes.
    if (modal) Hide(modal->gameObject());
    queuedModals.push_back({modal, fadeBackground, overrideBackgroundFadeAmount, skipAnimation});
    // A negative countdown means that no check is pending. Setting it to 0 makes Update check
    // again on a coming frame, while a countdown that is already running keeps its value.
    if (fDelayUntilQueueCheck < 0.0f) fDelayUntilQueueCheck = 0.0f;
    CheckQueuedModals();
}

// Always goes through the queue, even when nothing is open. The countdown belongs to the whole
// queue, not to this entry, so the new delay replaces a running one and also holds back modals
// that were waiting before. With a delay of 0.25 and frames of 0.1 the countdown goes 0.15, 0.05,
// -0.05, and the check happens on the third Update.
void ModalManager::QueueModalAfterTime(ModalBase* modal, float delay, bool fadeBackground,
                                       float overrideBackgroundFadeAmount, bool skipAnimation) {
    if (modal) {
        modal->InitBase();
        Hide(modal->gameObject());
    }
    queuedModals.push_back({modal, fadeBackground, overrideBackgroundFadeAmount, skipAnimation});
    fDelayUntilQueueCheck = delay;
}

// Brings up at most one modal per call. Entries behind it wait for a later check, so several
// queued modals do not all open in the same frame.
void ModalManager::CheckQueuedModals() {
    if (queuedModals.empty()) return;
    if (IsActiveModalBlocking()) {
        // Check again next frame, until the blocking modal has gone.
        if (fDelayUntilQueueCheck < 0.0f) fDelayUntilQueueCheck = 0.0f;
        return;
    }
    while (!queuedModals.empty()) {
        // Copied out first, because pop_front destroys the entry that front refers to.
        QueuedModal next = queuedModals.front();
        queuedModals.pop_front();
        if (!next.Modal) continue;  // destroyed while it waited
        ShowModal(next.Modal.Get(), next.FadeBackground, next.OverrideBackgroundFadeAmount, next.SkipAnimation);
        // Restarted after a successful show so that the rest of the queue gets its turn later.
        RestartCountdown();
        return;
    }
}

// Activates the modal, starts its appearance, gives it an overlay if wanted, and puts it on top of
// the stack. It does not look at the queue or at blocking modals; callers that must respect those
// go through QueueModal or QueueModalAfterTime.
void ModalManager::ShowModal(ModalBase* modal, bool fadeBackground, float overrideBackgroundFadeAmount,
                             bool skipAnimation) {
    // Done before the null check, so the tap count is reset even when there is no modal to show.
    if (MissionManager::Instance) MissionManager::Instance->ResetTapCount();
    if (!modal) {
        engine::Log::Error("Tried to Show A modal but passed in null");
        return;
    }
    // InitBase adds a new presentation component each time it runs. The check keeps modals that
    // came through the queue, and so already have one, from getting a second.
    if (!modal->modalPresenter) modal->InitBase();
    modal->gameObject()->SetActive(true);
    modal->Appear(skipAnimation);

    // The entry starts without an overlay. Closing later reads this to decide whether there is a
    // fade to wait for.
    ModalVisual visual{nullptr, modal};
    if (!modal->NoBackground) {
        // A modal shown without a fade lets the one beneath stay visible. The new modal is not on
        // the stack yet, so the focus call reaches the modal that was on top until now.
        if (fadeBackground)
            visual.Background = CreateOverlay(overrideBackgroundFadeAmount);
        else
            RegainFocusOfTop();
    }
    if (ModalParent) modal->transform()->SetParent(ModalParent.Get(), false);
    openModals.push_back(visual);
    // Each show pauses the game again, which changes nothing if it is already paused.
    // ExitModalState is the counterpart and runs only once no modal is open.
    if (GameManager::Instance) GameManager::SetPaused(true);
}

// Returns null when there is no overlay template. The modal is then shown without dimming, and its
// close takes the path that has no fade to wait for.
CanvasGroupFader* ModalManager::CreateOverlay(float overrideBackgroundFadeAmount) {
    if (!ModalOverlayBackground) return nullptr;
    auto* overlay = engine::Instantiate(*ModalOverlayBackground, ModalParent.Get());
    if (!overlay) return nullptr;
    // The number comes from a counter that goes up for each overlay made, so overlays can be told
    // apart by name in the scene and in the log.
    overlay->gameObject()->name = "ModalBackground " + std::to_string(iModalBackgroundNum);
    // Inside this class the plain name means the member, so the leading :: is needed to reach the
    // type and its AllEdges constant.
    if (SafeAreaResizer)
        SafeAreaResizer->ManualRefreshRect(overlay->GetComponent<engine::RectTransform>(), ::SafeAreaResizer::AllEdges);
    if (overrideBackgroundFadeAmount != kNoOverride) overlay->OverrideFinalAlpha(overrideBackgroundFadeAmount);
    overlay->StartFadeIn(OverlayBackgroundFadeInTime);
    ++iModalBackgroundNum;
    return overlay;
}

// Does nothing when the stack is empty or its top modal has been destroyed. Callers remove a
// closed entry first, so the call goes to the modal that was underneath.
void ModalManager::RegainFocusOfTop() {
    if (!openModals.empty())
        if (ModalBase* top = openModals.back().Modal.Get()) top->OnRegainFocus();
}

// Returns end() and logs when there is no match, so callers must test the result before using it.
// A null argument matches an entry whose modal has been destroyed, which CloseLastModal relies on.
// The iterator is valid only until openModals changes.
std::vector<ModalManager::ModalVisual>::iterator ModalManager::FindOpenModal(const ModalBase* modal) {
    auto it = std::find_if(openModals.begin(), openModals.end(),
                           [&](const ModalVisual& v) { return v.Modal.Get() == modal; });
    if (it == openModals.end())
        engine::Log::Warning("Couldn't find modal {0} in modals list", modal ? modal->gameObject()->name : "");
    return it;
}

// The stack side of an animated close, called from ModalBase::OnClose, which starts the shrinking
// itself afterwards. The entry leaves openModals at once, so the modal beneath gets focus while
// the overlay is still fading.
void ModalManager::CloseModal(ModalBase* modal) {
    if (auto it = FindOpenModal(modal); it != openModals.end()) {
        // A copy, since erase destroys the entry and the overlay is needed below.
        const ModalVisual visual = *it;
        openModals.erase(it);
        // Decides who ends the modal state. With a fade it is OverlayFadedOut, later; without one
        // nothing would report back, so it has to happen in this call.
        const bool fades = visual.Background && !(modal && modal->NoBackground);
        if (fades) {
            // Stored before the fade starts, because a fade can report its end at once and
            // OverlayFadedOut must then find the entry.
            closingModals.push_back(visual);
            FadeOutOverlay(*visual.Background);
        }
        RegainFocusOfTop();
        // Nothing fades: the modal state ends now if this was the last modal.
        if (!fades && openModals.empty()) ExitModalState();
    }
    // Runs even when the modal was not found, so a close request always gives the queue another
    // chance.
    RestartCountdown();
}

// The callback holds an object reference instead of a bare this, so a fade that ends after the
// manager has gone is ignored.
void ModalManager::FadeOutOverlay(CanvasGroupFader& overlay) {
    overlay.StartFadeOut(OverlayBackgroundFadeOutTime, [self = engine::ObjRef<ModalManager>(this)](engine::Object* faded) {
        if (self) self->OverlayFadedOut(faded);
    });
}

// Destroys the faded overlay and drops its entry, then ends the modal state if no modal is open.
// If another modal opened during the fade, the stack is not empty and the game stays paused until
// that one closes too.
void ModalManager::OverlayFadedOut(engine::Object* overlay) {
    auto it = std::find_if(closingModals.begin(), closingModals.end(), [&](const ModalVisual& v) {
        return v.Background && v.Background->gameObject() == overlay;
    });
    if (it == closingModals.end()) {
        engine::Log::Warning("Couldn't find modal background {0} in modals list", overlay ? overlay->name : "");
    } else {
        engine::Destroy(overlay);
        closingModals.erase(it);
    }
    // Two overlays can fade over an empty stack. The first to finish ends the modal state; when
    // the second finishes, the callback has already been taken, and a game no longer paused is
    // left alone.
    if (openModals.empty()) ExitModalState();
}

// Removes the entry and its overlay in one step, so nothing goes into closingModals and the modal
// state can end within this call. ModalBase::CloseAndDestroyInstantly uses it and destroys the
// modal object itself afterwards.
void ModalManager::CloseInstantly(ModalBase* modal) {
    if (auto it = FindOpenModal(modal); it != openModals.end()) {
        const ModalVisual visual = *it;
        openModals.erase(it);
        if (CanvasGroupFader* overlay = visual.Background.Get()) engine::Destroy(overlay->gameObject());
        if (openModals.empty())
            ExitModalState();
        else
            RegainFocusOfTop();
    }
    RestartCountdown();
}

// The animated route goes through the virtual OnClose, so a modal with its own closing behaviour
// keeps it. The base version comes back to CloseModal to leave the stack.
void ModalManager::CloseLastModal(bool instantly) {
    if (openModals.empty()) return;
    ModalBase* top = openModals.back().Modal.Get();
    if (!top) {
        // Destroyed without a close: take it off the stack the same way.
        CloseInstantly(nullptr);
        return;
    }
    if (instantly)
        CloseInstantly(top);
    else
        top->OnClose();
}

// Destroys the open modals directly, without their OnClose, and runs the callback when the modal
// state ends. With nothing open the callback runs before this returns. A callback still waiting
// from an earlier call is replaced without being run. Queued modals stay in the queue and can
// appear afterwards.
void ModalManager::CloseAllModals(std::function<void()> callback) {
    afterModalsClosedCallback = std::move(callback);
    Hide(FullScreenBlackBackground.Get());
    if (openModals.empty()) {
        RunAfterModalsClosedCallback();
        return;
    }
    // Everything leaves the stack before any fade starts, so an overlay that is still invisible
    // (and reports its fade-out at once) finds its entry and ends the modal state only once.
    std::vector<ModalVisual> closing;
    // Emptying the stack by swap also means that closing is no longer affected by changes to
    // openModals during the loop.
    closing.swap(openModals);
    std::vector<engine::ObjRef<CanvasGroupFader>> overlays;
    for (const ModalVisual& visual : closing) {
        const bool fades = visual.Background && !(visual.Modal && visual.Modal->NoBackground);
        // Only the modal goes here. Its overlay is a separate object and stays until its fade has
        // finished.
        if (ModalBase* modal = visual.Modal.Get()) DestroyModalObject(modal);
        if (!fades) continue;
        closingModals.push_back(visual);
        overlays.push_back(visual.Background);
    }
    RestartCountdown();
    // Walks a separate list because a fade that ends at once erases from closingModals, which
    // would upset a loop over that list. The references are tested again since an earlier callback
    // may have destroyed an overlay.
    for (const auto& overlay : overlays)
        if (overlay) FadeOutOverlay(*overlay);
    // With no overlay left to fade, nothing would end the modal state later.
    if (closingModals.empty()) ExitModalState();
}

// Can be reached more than once for one closing. The HUD is refreshed only when this call is the
// one that lifts the pause, and a callback that has been taken is not there a second time. The
// callback comes last, so it sees the game already unpaused.
void ModalManager::ExitModalState() {
    if (GameManager::Instance && GameManager::Paused()) {
        GameManager::SetPaused(false);
        if (auto* hud = engine::FindObjectOfType<HUDBase>()) hud->UpdateAfterModal();
    }
    RunAfterModalsClosedCallback();
}

void ModalManager::RunAfterModalsClosedCallback() {
    if (!afterModalsClosedCallback) return;
    // Taken out and cleared before it runs, so a callback that calls CloseAllModals can store a
    // new one without losing it or running itself again. The explicit null is needed because a
    // moved-from std::function has no guaranteed state.
    auto run = std::move(afterModalsClosedCallback);
    afterModalsClosedCallback = nullptr;
    run();
}

// Only the top entry counts. A blocking modal covered by a non-blocking one does not hold the
// queue, and neither does a top entry whose modal has been destroyed.
bool ModalManager::IsActiveModalBlocking() const {
    if (openModals.empty()) return false;
    const ModalBase* top = openModals.back().Modal.Get();
    return top && top->ModalType == ModalBase::Type::Blocking;
}

// Null is refused explicitly, since it would otherwise equal a top entry whose modal has been
// destroyed.
bool ModalManager::IsModalHighest(const ModalBase* modal) const {
    return !openModals.empty() && modal && openModals.back().Modal.Get() == modal;
}

// Recolours only the overlay belonging to the top modal. If that modal has none, nothing changes,
// even when overlays lie further down the stack.
void ModalManager::ChangeModalBackgroundColor(const engine::Color& color) {
    if (openModals.empty()) return;
    CanvasGroupFader* overlay = openModals.back().Background.Get();
    if (!overlay) return;
    if (auto* image = overlay->GetComponent<engine::Image>()) image->color = color;
}

void ModalManager::Update() {
    dt = engine::Time::deltaTime;
    if (AnimManager::Instance) AnimManager::Instance->UpdateAnytimeAnims(dt);
    // The countdown runs only while it is not negative. By the time the check is called it has
    // dropped below 0, so CheckQueuedModals can set it back to 0 to ask for another try when a
    // blocking modal is in the way.
    if (fDelayUntilQueueCheck >= 0.0f) {
        fDelayUntilQueueCheck -= dt;
        if (fDelayUntilQueueCheck < 0.0f) CheckQueuedModals();
    }
    // The request waits while a reconnecting modal exists. Once taken it is cleared whether or not
    // a modal follows, so a connection that has recovered in the meantime drops the request.
    if (ShouldShowReconnectModal && !ReconnectingModal::Instance) {
        ShouldShowReconnectModal = false;
        const auto connection = App::GameServerConnection();
        if (!(connection && connection->IsConnected())) SpawnReconnectingModal();
    }
    // Stays set while an error modal exists, so a new error is shown after the current one. The
    // modal goes through the queue and may still have to wait there.
    if (ShouldShowGameErrorModal && !GameErrorModal::Instance) {
        ShouldShowGameErrorModal = false;
        SpawnGameErrorModal();
    }
}

void ModalManager::LateUpdate() {
    if (AnimManager::Instance) AnimManager::Instance->LateFrameUpdate();
}

// The name is moved into the member, so the modal must be given the member and not the emptied
// parameter. The request is remembered even when there is no template to show it with.
void ModalManager::SpawnUnlockFeatureModal(int32_t unlock, std::string unlockName, std::vector<engine::SpritePtr> images) {
    lastUnlockFeatureBits = unlock;
    lastUnlockFeatureName = std::move(unlockName);
    RecordSpawn("SpawnUnlockFeatureModal");
    auto* modal = Create(UnlockFeatureModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Init(unlock, lastUnlockFeatureName, images);
    QueueModal(modal);
}

// The returned modal may be open already or still hidden in the queue. Null means that there is no
// template.
AbilityInfoModal* ModalManager::SpawnAbilityInfoModal(const Ability& ability, bool expanded) {
    RecordSpawn("SpawnAbilityInfoModal");
    auto* modal = Create(AbilityInfoModalTemplate, ModalParent.Get());
    if (!modal) return nullptr;
    modal->Initialize(ability, expanded);
    QueueModal(modal);
    return modal;
}

void ModalManager::SpawnJackpotModal(bool goldOnly) {
    RecordSpawn(std::string("SpawnJackpotModal ") + BoolText(goldOnly));
    // While an ability upgrade modal exists the jackpot is passed to the GameManager to bring up
    // later. Without a GameManager the request ends here.
    if (AbilityUpgradeModal::Instance) {
        if (GameManager::Instance) GameManager::Instance->QueueJackpotModal(goldOnly);
        return;
    }
    auto* modal = Create(JackpotModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Init(goldOnly);
    QueueModal(modal);
}

void ModalManager::SpawnCharacterUnlockModal(float fDelayBeforeShowing) {
    RecordSpawn("SpawnCharacterUnlockModal");
    auto* modal = Create(CharacterUnlockModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize();
    // With nothing to announce the modal has closed itself; queued, it would still be shown.
    if (modal->bClosing) {
        DestroyModalObject(modal);
        return;
    }
    // Exactly -1 selects the normal queue, which may show the modal at once. Other values are used
    // as the queue delay, so 0 still waits for an Update.
    if (fDelayBeforeShowing != -1.0f)
        QueueModalAfterTime(modal, fDelayBeforeShowing);
    else
        QueueModal(modal);
}

// Only leaves a note for later; no modal is made here. Until the flag is cleared further calls are
// ignored, so the stored level is that of the first call: reaching 5 and then 6 before the modal
// appears keeps 5. Without server data the level is stored as 0.
void ModalManager::QueuePlayerLevelUpModal() {
    if (SessionData::Flag("ShowPlayerLevelUp")) return;
    SessionData::IntDict["PlayerLevelUpQueuedLevel"] =
        SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0;
    SessionData::BoolDict["ShowPlayerLevelUp"] = true;
}

void ModalManager::SpawnSpecialOfferModal(const OfferManager::OfferPtr& offer, bool debugOverride) {
    specialOffers.push_back(offer);
    RecordSpawn("SpawnSpecialOfferModal");
    auto* modal = Create(SpecialOfferModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(offer, debugOverride);
    QueueModal(modal);
}

void ModalManager::SpawnVirtualControllerTutorialModal() {
    RecordSpawn("SpawnVirtualControllerTutorialModal");
    // Players in this test group get the HUD's speech bubble in addition to the modal, not in
    // place of it.
    if (ABTestManager::ABTestOne() == ABTestManager::TestValue::GroupA)
        if (GameHUD* hud = GameHUD::Instance.Get(); hud && hud->TutorialSpeechBubble) {
            hud->TutorialSpeechBubble->Init();
            hud->TutorialSpeechBubble->Enable();
        }
    // Queued without an overlay, so the game view behind it is not dimmed.
    if (auto* modal = Create(VirtualControllerTutorialModalTemplate, ModalParent.Get())) QueueModal(modal, false);
}

void ModalManager::SpawnInfoBox(const std::string& title, const std::string& info) {
    RecordSpawn("SpawnInfoBox");
    auto* modal = Create(InfoModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initalize(title, info);
    QueueModal(modal);
}

void ModalManager::SpawnGenericConfirmModal(std::string title, std::string message, std::string confirmButtonString,
                                            std::string cancelButtonString, std::function<void()> confirmCallback,
                                            std::function<void()> cancelCallback, bool disableConfirmButton) {
    RecordSpawn("SpawnGenericConfirmModal");
    // Stored before the callbacks are moved into the modal; in the other order the record would
    // hold emptied functions.
    genericConfirms.push_back({title, message, confirmButtonString, cancelButtonString, confirmCallback,
                               cancelCallback, disableConfirmButton});
    auto* modal = Create(GenericConfirmModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(title, message, confirmButtonString, cancelButtonString, std::move(confirmCallback),
                      std::move(cancelCallback), disableConfirmButton);
    QueueModal(modal);
}

// Shows the first step of a tutorial sequence and hands the remaining ones to the pointer modal.
// Only the first step's bypass is evaluated here: from A, B and C with A bypassed, B is shown and
// C is passed on, without asking B's own check.
void ModalManager::SpawnPointerModal(std::vector<TutorialModalParams> steps) {
    RecordSpawn("SpawnPointerModal");
    if (steps.empty()) return;
    if (steps.front().BypassCheck && steps.front().BypassCheck()) {
        steps.erase(steps.begin());
        if (steps.empty()) return;
    }
    float delay = 0.0f;
    // A step can ask for another modal to come up with its pointer. That modal is requested first,
    // so it lies ahead of the pointer in the queue or is already open beneath it. Level-up wins if
    // both are set.
    if (steps.front().LevelUpModal) {
        SessionData::BoolDict["ShowPlayerLevelUp"] = false;
        SpawnPlayerLevelUpModal();
    } else if (steps.front().CharacterUnlock) {
        SpawnCharacterUnlockModal(-1.0f);
        delay = kPointerDelayAfterCharacterUnlock;
    }
    auto* pointer = Create(TutorialPointerModalTemplate, ModalParent.Get());
    if (!pointer) return;
    // Moved out before the erase, which shifts the later steps down over the first one.
    TutorialModalParams step = std::move(steps.front());
    steps.erase(steps.begin());
    // A position function takes precedence over the fixed coordinates. Follow is passed on only in
    // that case, as a fixed point gives nothing to follow.
    if (step.GetPos)
        pointer->Init(std::move(step.GetPos), std::move(step.Callback), step.PointerFlipped, std::move(steps),
                      step.Follow);
    else
        pointer->Init(step.Pos.x, step.Pos.y, step.Pos.z, std::move(step.Callback), step.PointerFlipped,
                      std::move(steps));
    // Even a delay of 0 goes through the queue, so the pointer arrives on a later check and lands
    // above the modal requested before it. It has no overlay and no animation, leaving what it
    // points at undimmed.
    QueueModalAfterTime(pointer, delay, false, kNoOverride, true);
}

void ModalManager::SpawnGameErrorModal() {
    RecordSpawn("SpawnGameErrorModal");
    if (auto* modal = Create(GameErrorModalTemplate, ModalParent.Get())) {
        modal->Init(GameErrorModal::ErrorScreenType::Generic);
        QueueModal(modal);
    }
}

// Uses the same template as the generic error; only the screen type given to Init differs.
void ModalManager::SpawnMustUpgradeModal() {
    RecordSpawn("SpawnMustUpgradeModal");
    if (auto* modal = Create(GameErrorModalTemplate, ModalParent.Get())) {
        modal->Init(GameErrorModal::ErrorScreenType::RequiredUpdate);
        QueueModal(modal);
    }
}

void ModalManager::SpawnResumeGameModal(int32_t attemptsLeft) {
    RecordSpawn("SpawnResumeGameModal " + std::to_string(attemptsLeft));
    auto* modal = Create(ResumeGameModalTemplate, ModalParent.Get());
    if (!modal) return;
    // Init decides whether there is a mission to resume, so it has to run before queueing. A
    // refused modal never reaches the stack and can be destroyed without a close.
    if (modal->Init(attemptsLeft))
        QueueModal(modal);
    else
        DestroyModalObject(modal);  // no resumable mission: nothing to offer
}

void ModalManager::SpawnReconnectingModal() {
    RecordSpawn("SpawnReconnectingModal");
    // Checked before anything is created, so a second request leaves no stray object behind.
    // Update and MissionResultSteps can both ask for this modal.
    if (ReconnectingModal::Instance) {
        engine::Log::Error("Trying to spawn more than one reconnect modal");
        return;
    }
    auto* modal = Create(ReconnectingModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Init();
    modal->InitBase();
    // Shown directly, past the queue, so that losing the connection is visible even over a
    // blocking modal. The appearance is instant and there is no overlay.
    ShowModal(modal, false, kNoOverride, true);
}

void ModalManager::SpawnObjectiveMessageModal(const std::string& message) {
    RecordSpawn("SpawnObjectiveMessageModal");
    auto* modal = Create(ObjectiveMessageModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Init(message);
    // Changed only once the modal exists; without a template the HUD keeps its order.
    if (GameHUD::Instance) GameHUD::Instance->SetHUDCanvasSortOrder(HUDBase::HudCanvasLocation::Pause);
    QueueModal(modal);
}

void ModalManager::SpawnStorePurchasingModal() {
    RecordSpawn("SpawnStorePurchasingModal");
    auto* modal = Create(StorePurchasingModalTemplate, ModalParent.Get());
    if (!modal) return;
    // Remembered so that CloseStorePurchasingModal can close this modal by itself, whatever else
    // is open.
    storePurchasingModalInstance = modal;
    QueueModal(modal, true, kNoOverride, true);
}

void ModalManager::CloseStorePurchasingModal() {
    // The reference yields null once the modal has been destroyed, so closing after it has already
    // gone is harmless. OnClose also ignores a second call.
    if (StorePurchasingModal* modal = storePurchasingModalInstance.Get()) modal->OnClose();
    storePurchasingModalInstance = nullptr;
}

void ModalManager::SpawnArenaOpponentBattlingModal() {
    RecordSpawn("SpawnArenaOpponentBattlingModal");
    if (auto* modal = Create(ArenaOpponentBattlingModalTemplate, ModalParent.Get())) {
        modal->Initialize(2, 99);
        QueueModal(modal);
    }
}

void ModalManager::SpawnArenaLoseModal() {
    RecordSpawn("SpawnArenaLoseModal");
    if (auto* modal = Create(ArenaLoseModalTemplate, ModalParent.Get())) {
        modal->Initialize();
        QueueModal(modal);
    }
}

void ModalManager::SpawnArenaWinModal() {
    RecordSpawn("SpawnArenaWinModal");
    if (auto* modal = Create(ArenaWinModalTemplate, ModalParent.Get())) {
        modal->Initialize();
        QueueModal(modal);
    }
}

void ModalManager::SpawnArenaDamageModal() {
    RecordSpawn("SpawnArenaDamageModal");
    if (auto* modal = Create(ArenaDamageModalTemplate, ModalParent.Get())) {
        // Queued before Initialize, unlike the other arena modals, so Initialize runs on a modal
        // that already has its presentation attached.
        QueueModal(modal);
        modal->Initialize();
    }
}

void ModalManager::SpawnWinModal() {
    RecordSpawn("SpawnWinModal");
    if (auto* modal = Create(WinModalTemplate, ModalParent.Get())) {
        modal->Init();
        QueueModal(modal);
    }
}

// The first flag is passed to the modal as the reason for the loss; the second only affects how it
// appears.
void ModalManager::SpawnGameOverModal(bool lossWasTimer, bool skipAppearAnim) {
    RecordSpawn(std::string("SpawnGameOverModal ") + BoolText(lossWasTimer) + " " + BoolText(skipAppearAnim));
    if (auto* modal = Create(GameOverModalTemplate, ModalParent.Get())) {
        modal->Init(lossWasTimer);
        QueueModal(modal, true, kNoOverride, skipAppearAnim);
    }
}

void ModalManager::SpawnUpgradeModal(int32_t picks) {
    RecordSpawn("SpawnUpgradeModal " + std::to_string(picks));
    auto* modal = Create(AbilityUpgradeModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(picks);
    // Plays when the upgrade is requested, even if the modal itself has to wait in the queue.
    if (SFXManager::Instance) SFXManager::Instance->Play(CommonAudio::CommonAudioEnums::AbilityUpgradeOpen);
    QueueModal(modal);
}

void ModalManager::SpawnPauseModal() {
    RecordSpawn("SpawnPauseModal");
    SpawnPause(PauseModalTemplate);
}

void ModalManager::SpawnRunnerPauseModal() {
    RecordSpawn("SpawnRunnerPauseModal");
    SpawnPause(RunnerPauseModalTemplate);
}

// Shared by both pause variants, which differ only in their template. They record the request
// before calling, so an attempt refused here is recorded as well.
void ModalManager::SpawnPause(const engine::ObjRef<PauseModal>& modalTemplate) {
    // A pause over the result modals would hold the game after the mission has ended.
    if (GameManager::Instance && GameManager::Instance->MissionEnded) return;
    auto* modal = Create(modalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Init();
    if (GameManager::HUDBaseInstance)
        GameManager::HUDBaseInstance->SetHUDCanvasSortOrder(HUDBase::HudCanvasLocation::Pause);
    QueueModal(modal);
}

void ModalManager::SpawnTotalDamageModal() {
    RecordSpawn("SpawnTotalDamageModal");
    SpawnDamageSummary(TotalDamageModalTemplate);
}

void ModalManager::SpawnRunnerTotalDamageModal() {
    RecordSpawn("SpawnRunnerTotalDamageModal");
    SpawnDamageSummary(RunnerTotalDamageModalTemplate);
}

// Runner and Defense share the runner template; every other mode gets the ordinary one.
void ModalManager::SpawnTotalDamageModalForMode() {
    if (GameManager::Mode == GameManager::GameMode::Runner || GameManager::Mode == GameManager::GameMode::Defense)
        SpawnRunnerTotalDamageModal();
    else
        SpawnTotalDamageModal();
}

void ModalManager::SpawnDamageSummary(const engine::ObjRef<TotalDamageModal>& modalTemplate) {
    if (auto* modal = Create(modalTemplate, ModalParent.Get())) {
        modal->Initialize();
        QueueModal(modal);
    }
}

void ModalManager::SpawnDailyLoginModal(int32_t days) {
    // Asked before the template check, so the request goes out even if no modal can be shown.
    GameInitializer::RequestNotificationPermission();
    RecordSpawn("SpawnDailyLoginModal " + std::to_string(days));
    auto* modal = Create(DailyLoginModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(days);
    QueueModal(modal);
}

void ModalManager::SpawnPlayerLevelUpModal() {
    // Cleared before anything can fail, so a missing template does not leave the level-up pending.
    // It also lets QueuePlayerLevelUpModal note the next level.
    SessionData::BoolDict["ShowPlayerLevelUp"] = false;
    RecordSpawn("SpawnPlayerLevelUpModal");
    auto* modal = Create(PlayerLevelUpModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize();
    QueueModal(modal);
}

void ModalManager::SpawnRewardModal(std::vector<std::shared_ptr<RewardData>> rewards,
                                    const std::vector<std::shared_ptr<GachaRewardData>>* vaultData, std::string title,
                                    bool claimPresentation, std::function<void()> onClose) {
    RecordSpawn("SpawnRewardModal");
    // Here RewardModal is the plain record kept in rewardModals, not the modal made from the
    // template. The reference into the list is used only on the next line, before another entry
    // could move the record.
    RewardModal& request = rewardModals.emplace_back(RewardModal{rewards, title, claimPresentation, {}, false});
    if (vaultData) request.vaultData = *vaultData;
    auto* modal = Create(RewardModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(rewards, vaultData, title, claimPresentation, false, std::move(onClose));
    QueueModal(modal);
}

void ModalManager::SpawnRewardPreviewModal(std::vector<std::shared_ptr<RewardData>> rewards,
                                           const std::vector<std::shared_ptr<GachaRewardData>>* vaultData,
                                           std::string title) {
    RecordSpawn("SpawnRewardPreviewModal");
    // The record and the modal differ from a real reward by the last flag, which marks a preview.
    // There is no claim presentation and no close callback.
    RewardModal& request = rewardModals.emplace_back(RewardModal{rewards, title, false, {}, true});
    if (vaultData) request.vaultData = *vaultData;
    auto* modal = Create(RewardModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(rewards, vaultData, title, false, true, nullptr);
    QueueModal(modal);
}

void ModalManager::SpawnItemPopupModal(std::shared_ptr<RewardData> reward, bool disableFinder) {
    RecordSpawn("SpawnItemPopupModal");
    // A record has one place each for a reward, a gacha reward and a group, and an overload fills
    // just its own. The shared pointer is copied here and moved into the modal afterwards.
    itemPopups.push_back({reward, nullptr, nullptr, disableFinder});
    if (auto* modal = Create(ItemPopupModalTemplate, ModalParent.Get())) {
        modal->Initialize(std::move(reward), disableFinder);
        QueueModal(modal);
    }
}

void ModalManager::SpawnItemPopupModal(std::shared_ptr<GachaRewardData> gacha, bool disableFinder) {
    RecordSpawn("SpawnItemPopupModal");
    itemPopups.push_back({nullptr, gacha, nullptr, disableFinder});
    if (auto* modal = Create(ItemPopupModalTemplate, ModalParent.Get())) {
        modal->Initialize(std::move(gacha), disableFinder);
        QueueModal(modal);
    }
}

void ModalManager::SpawnItemPopupModal(const RewardGrouping& group, bool disableFinder) {
    RecordSpawn("SpawnItemPopupModal");
    // The group arrives by reference and may not outlive the call, so the record keeps a copy of
    // its own.
    itemPopups.push_back({nullptr, nullptr, std::make_shared<const RewardGrouping>(group), disableFinder});
    if (auto* modal = Create(ItemPopupModalTemplate, ModalParent.Get())) {
        modal->Initialize(group, disableFinder);
        QueueModal(modal);
    }
}

void ModalManager::SpawnStoreItemPopupModal(SlotUI* slot) {
    RecordSpawn("SpawnStoreItemPopupModal");
    // The purchase happens later, when the player confirms. An object reference lets the callback
    // notice that the slot has been destroyed by then and do nothing.
    engine::ObjRef<SlotUI> view(slot);
    auto onBuy = [view] {
        if (view) view->ConfirmPurchaseCallback();
    };
    // Recorded even for a null slot, for which no modal is made.
    storeItemPopups.push_back({view, onBuy});
    auto* modal = slot ? Create(ItemPopupModalTemplate, ModalParent.Get()) : nullptr;
    if (!modal) return;
    // A material slot's view knows its material and the characters that need it.
    std::shared_ptr<const GameMaterial> material;
    std::vector<std::shared_ptr<CharData>> needing;
    // For other kinds of slot the material stays null and the list of characters empty.
    if (const auto* gear = dynamic_cast<const GearStoreSlotUI*>(slot)) {
        material = gear->GameMat;
        needing = gear->CharsThatNeedGameMat;
    }
    modal->Initialize(slot->StoreSlotData, std::move(material), std::move(needing), std::move(onBuy));
    QueueModal(modal);
}

void ModalManager::SpawnMoreEnergyModal() {
    RecordSpawn("SpawnMoreEnergyModal");
    if (auto* modal = Create(MoreEnergyModalTemplate, ModalParent.Get())) QueueModal(modal);
}

void ModalManager::SpawnRefreshAttemptsModal(int32_t attempts, engine::SpritePtr imageIcon, int32_t cost,
                                             std::function<void()> updateUICallback, bool ForRush) {
    RecordSpawn("SpawnRefreshAttemptsModal " + std::to_string(attempts) + " " + std::to_string(cost));
    auto* modal = Create(RefreshAttemptsModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->GemCost = cost;
    modal->AttemptsAmount = attempts;
    modal->ForRush = ForRush;
    // Without an icon the picture set in the template stays.
    if (imageIcon && modal->MissionIcon) modal->MissionIcon->sprite = std::move(imageIcon);
    modal->callback = std::move(updateUICallback);
    // Runs after the fields above are filled, so Init can already use the cost, the amount and the
    // callback.
    modal->Init();
    QueueModal(modal);
}

void ModalManager::SpawnAutoWinModal(std::shared_ptr<CampData> campaign, int32_t missionIndex,
                                     std::function<void(int32_t)> updateAttemptsCallback) {
    RecordSpawn("SpawnAutoWinModal " + std::to_string(missionIndex));
    auto* modal = Create(AutoWinModalTemplate, ModalParent.Get());
    if (!modal) return;
    // The campaign and the callback are moved in, so they must not be used after this line.
    modal->Init(std::move(campaign), missionIndex, std::move(updateAttemptsCallback));
    QueueModal(modal);
}

void ModalManager::SpawnTaskModal(int32_t openToSpecificWindow) {
    RecordSpawn("SpawnTaskModal " + std::to_string(openToSpecificWindow));
    auto* modal = Create(TaskModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(openToSpecificWindow);
    QueueModal(modal);
}

void ModalManager::SpawnSettingsModal() {
    RecordSpawn("SpawnSettingsModal");
    auto* modal = Create(SettingsModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize();
    QueueModal(modal);
}

void ModalManager::SpawnPlayerNameModal() {
    RecordSpawn("SpawnPlayerNameModal");
    auto* modal = Create(PlayerNameModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize();
    QueueModal(modal);
}

void ModalManager::SpawnPlayerAvatarModal(int32_t /*ignored*/) {
    RecordSpawn("SpawnPlayerAvatarModal");
    auto* modal = Create(PlayerAvatarModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Init();
    QueueModal(modal);
}

void ModalManager::SpawnPatrolClaimPopupModal() {
    RecordSpawn("SpawnPatrolClaimPopupModal");
    auto* modal = Create(PatrolClaimPopupModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize();
    QueueModal(modal);
}

void ModalManager::SpawnRushPopupModal() {
    RecordSpawn("SpawnRushPopupModal");
    auto* modal = Create(RushPopupModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(false);
    QueueModal(modal);
}

void ModalManager::SpawnPatrolUnlockModal() {
    RecordSpawn("SpawnPatrolUnlockModal");
    auto* modal = Create(PatrolUnlockedModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize();
    QueueModal(modal);
}

// This overload and the currency and trait ones below leave no entry in itemPopups; only the
// reward, gacha and group versions do.
void ModalManager::SpawnItemPopupModal(protos::ProtoCharacterId characterId) {
    RecordSpawn("SpawnItemPopupModal");
    if (auto* modal = Create(ItemPopupModalTemplate, ModalParent.Get())) {
        modal->Initialize(characterId);
        QueueModal(modal);
    }
}

void ModalManager::SpawnItemPopupModal(protos::ProtoCurrencyType currency) {
    RecordSpawn("SpawnItemPopupModal");
    if (auto* modal = Create(ItemPopupModalTemplate, ModalParent.Get())) {
        modal->Initialize(currency);
        QueueModal(modal);
    }
}

void ModalManager::SpawnItemPopupModal(CharTraits::TypeTwo traitTwo) {
    RecordSpawn("SpawnItemPopupModal");
    if (auto* modal = Create(ItemPopupModalTemplate, ModalParent.Get())) {
        modal->Initialize(traitTwo);
        QueueModal(modal);
    }
}

void ModalManager::SpawnGearUpgradeModal(CharacterMenu* characterMenu, int32_t slot) {
    // The slot number becomes part of the recorded text, so requests for different slots can be
    // told apart.
    RecordSpawn("SpawnGearUpgradeModal " + std::to_string(slot));
    auto* modal = Create(GearUpgradeModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(characterMenu, slot);
    QueueModal(modal);
}

void ModalManager::SpawnTraitsInfoModal(const PlayableChar* character) {
    RecordSpawn("SpawnTraitsInfoModal");
    auto* modal = Create(TraitsInfoModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(character);
    QueueModal(modal);
}

void ModalManager::SpawnInboxModal() {
    RecordSpawn("SpawnInboxModal");
    auto* modal = Create(InboxModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize();
    QueueModal(modal);
}

// The row is handed to the modal before queueing, because QueueModal may show it within the same
// call and its content must be ready by then.
void ModalManager::SpawnMailMessageModal(MailItemView* row) {
    RecordSpawn("SpawnMailMessageModal");
    auto* modal = Create(MailMessageModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(row);
    QueueModal(modal);
}

void ModalManager::SpawnMailRewardModal(MailItemView* row) {
    RecordSpawn("SpawnMailRewardModal");
    auto* modal = Create(MailRewardModalTemplate, ModalParent.Get());
    if (!modal) return;
    modal->Initialize(row);
    QueueModal(modal);
}
