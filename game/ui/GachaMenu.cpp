/*
 * Runs the vault screen as a small state machine stepped from Update. Pull sets the waiting state
 * and starts the opening animation before it asks the store for the purchase, and ShowPresentation
 * later supplies the rewards that let the doors open. One timeline starts the button, door, glow,
 * reward and label phases, and the end of the label phase makes the screen accept a tap. The tap
 * starts the closing transition, which either loops back to StartAnim for the next reward or ends
 * in FinishPull. PresentationAnimActive is static, so it is shared by all instances and read
 * outside the screen as well.
 */
#include "game/ui/GachaMenu.h"

#include <algorithm>
#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/RewardData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/StoreMenu.h"
#include "protobuf/store.pb.h"

namespace {

// The shadows' alpha with no glow; full glow adds the rest.
constexpr float kShadowBaseAlpha = 0.25f;
// The next reward of a pull starts just before its doors open.
constexpr float kNextRewardLeadTime = 0.1f;
// A phase of no duration completes on its first frame.
constexpr float kInstantStep = 1.0e9f;

// Turns a duration into progress per second, so a phase adds dt * step: 0.5 s gives 2 per second,
// and a frame of 0.1 s moves it by 0.2. Zero or negative durations get the huge step, which the
// callers' upper limits cut back to the end of the phase.
float StepOf(float seconds) { return seconds > 0.0f ? 1.0f / seconds : kInstantStep; }

template <class T>
void SetShown(const engine::ObjRef<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// Colour and alpha live on the Text component beside the localized text. The result is null when
// the part is absent, which SetAlpha accepts.
engine::Text* Label(const engine::ObjRef<Orvane::Localization::LocalizedText>& text) {
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

void SetAlpha(engine::Text* label, float alpha) {
    if (label) label->color.a = alpha;
}

// Shakes sideways around the rest place, not around the current one, so the random offsets do not
// add up to a drift over many frames.
engine::Vector3 Jittered(const engine::Vector3& rest, float shake) {
    return {rest.x + engine::Random::Range(-shake, shake), rest.y, rest.z};
}

void SetKey(const engine::ObjRef<Orvane::Localization::LocalizedText>& text, const std::string& key) {
    if (text) text->SetKey(key);
}

// Null means the currency has no name here, and SetRewardDetails then leaves the description as it
// is.
const char* CurrencyDescription(int32_t currency) {
    switch (currency) {
        case protos::GOLD_CURRENCY: return "Gold";
        case protos::AMPHIBIAN_CURRENCY: return "Amphibian XP";
        case protos::AQUATIC_CURRENCY: return "Aquatic XP";
        case protos::BIRD_CURRENCY: return "Bird XP";
        case protos::INSECT_CURRENCY: return "Insect XP";
        case protos::MAMMAL_CURRENCY: return "Mammal XP";
        case protos::REPTILE_CURRENCY: return "Reptile XP";
        default: return nullptr;
    }
}

}  // namespace

// ---- set-up

void GachaMenu::Awake() {
    MenuBase::Awake();
    const engine::ObjRef<GachaMenu> self(this);
    // The handler holds an ObjRef instead of a bare pointer and tests it on each touch, so a touch
    // that arrives after the screen is destroyed does nothing.
    auto bind = [&self](const engine::ObjRef<DKButton>& button, void (GachaMenu::*action)()) {
        if (button)
            button->OnTouchUpSubscribe([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    bind(OneButton, &GachaMenu::OnOneButtonPressed);
    bind(XButton, &GachaMenu::OnXButtonPressed);
    bind(FullScreenButton, &GachaMenu::OnFullScreenButtonTapped);
    bind(SkipButton, &GachaMenu::OnSkipButtonTapped);
}

// A part added to the class as an ObjRef needs a line here too, or a cloned screen would go on
// pointing at the part of the screen it was cloned from.
void GachaMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(RewardStartTrans);
    map.Remap(RewardEndTrans);
    map.Remap(ButtonsContainer);
    map.Remap(ButtonsTarget);
    map.Remap(TopDoorTarget);
    map.Remap(BottomDoorTarget);
    map.Remap(DoorFrame);
    map.Remap(TopDoor);
    map.Remap(BottomDoor);
    map.Remap(Glow);
    map.Remap(RewardView);
    map.Remap(RewardTrans);
    map.Remap(RewardFadeGroup);
    map.Remap(RarityText);
    map.Remap(DescriptionText);
    map.Remap(TapText);
    map.Remap(OneButton);
    map.Remap(XButton);
    map.Remap(OneButtonTopText);
    map.Remap(OneButtonBottomText);
    map.Remap(XButtonTopText);
    map.Remap(XButtonBottomText);
    map.Remap(FullScreenButton);
    map.Remap(SkipButton);
    map.Remap(SkipButtonRestTrans);
    map.Remap(LeftShadow);
    map.Remap(RightShadow);
    map.Remap(gachaSlotUI);
}

// Must run before anything moves the parts, because the places they have now are stored as their
// rest places. The flag keeps a second call from storing a door or label in mid-animation as its
// rest.
void GachaMenu::AwakeInit() {
    if (bAwakeInitDone) return;
    bAwakeInitDone = true;
    fDoorsStep = StepOf(DoorsCurveTime);
    fButtonsStep = StepOf(ButtonsCurveTime);
    fRewardStep = StepOf(RewardCurveTime);
    fTextStep = StepOf(TextAppearTime);
    fDoorsCloseStep = StepOf(DoorsCloseTime);

    if (ButtonsContainer) buttonsRest = ButtonsContainer->localPosition;
    if (TopDoor) topDoorRest = TopDoor->transform()->localPosition;
    if (BottomDoor) bottomDoorRest = BottomDoor->transform()->localPosition;
    if (DescriptionText) descriptionRest = DescriptionText->transform()->localPosition;
    if (TapText) tapRest = TapText->transform()->localPosition;

    // The intensity set on the material is taken as the glow's peak, so it has to be read before
    // SetGlow first overwrites it. The step is in glow units per second: a peak of 0.9 over 0.75 s
    // gives 1.2. Without a Glow part the peak stays 0 and the glow phase ends on its first step.
    if (Glow) {
        glowMaterial = Glow->CreateMaterialInstance();
        fMaxGlow = glowMaterial->GetFloat(ShaderProps::Intensity);
        SetShown(Glow, false);
    }
    fGlowStep = GlowFadeTime > 0.0f ? fMaxGlow / GlowFadeTime : kInstantStep;

    if (RewardView && RewardView->Button) RewardView->Button->SetEnabled(false);
    SetShown(SkipButton, false);

    // Both shadows share one copied material, so a single SetFloat in SetShadowAlpha changes the
    // two together, and the material they were drawn with before is not altered.
    if (RightShadow) {
        shadowMaterial = engine::Material::Copy(*RightShadow->materialForRendering());
        RightShadow->material = shadowMaterial;
        if (LeftShadow) LeftShadow->material = shadowMaterial;
        shadowMaterial->SetFloat(ShaderProps::Alpha, kShadowBaseAlpha);
    }
}

void GachaMenu::Initialize(GachaSlotUI* slot) {
    AwakeInit();  // a screen opened before its manager started still needs its rest places
    gachaSlotUI = slot;
    if (!slot) return;
    SetKey(TitleText, slot->Info.VaultName);

    const int32_t able = slot->AmountAbleToBuy;
    const std::string icon = Consts::GetInlineIcon(slot->CurrencyType);
    // The multi-pull offers what can be paid for, up to ten: 4 affordable pulls give 4, and 25
    // give 10. For 0 or 1 it shows 10, but bMultiPull is then false and the button is off. With 4
    // pulls at a GemCost of 50, the texts below read x4 and a price of 200.
    maxPurchasable = able >= 2 && able <= 9 ? able : 10;
    bMultiPull = able > 1;
    if (XButton) XButton->Interactable = bMultiPull;
    if (slot->IsGachaCurrency) {
        SetKey(OneButtonTopText, icon + " 1");
        SetKey(XButtonTopText, engine::Format("{0} {1}", icon, maxPurchasable));
    } else {
        SetKey(OneButtonTopText, "x1");
        SetKey(OneButtonBottomText, engine::Format("{0} {1}", icon, slot->GemCost));
        SetKey(XButtonTopText, engine::Format("x{0}", maxPurchasable));
        SetKey(XButtonBottomText, engine::Format("{0} {1}", icon, slot->GemCost * maxPurchasable));
    }
    SetShown(OneButtonBottomText, !slot->IsGachaCurrency);
    SetShown(XButtonBottomText, !slot->IsGachaCurrency);
    // Nothing to pay with: a pull finds the currency instead. With the fallback short too, a
    // purchase the server must refuse would reset the game.
    bPopFinder = able == 0;

    // A reopened screen may have been left in the middle of a pull, so the pull state and the pose
    // are both put back before the buttons can be used again.
    iCurRewardIdx = 0;
    bPullRunning = false;
    bRewardShown = false;
    ResetPose();

    const DoorSprites* sprites = nullptr;
    switch (slot->GetVaultType()) {
        case protos::BASIC_GACHA_CURRENCY: sprites = &BasicDoors; break;
        case protos::PREMIUM_GACHA_CURRENCY: sprites = &PremiumDoors; break;
        case protos::GOLD_GACHA_CURRENCY: sprites = &GoldDoors; break;
        case protos::XP_GACHA_CURRENCY: sprites = &XPDoors; break;
        // A vault type with no case keeps the pictures the doors already have.
        default: break;
    }
    if (sprites) {
        if (DoorFrame) DoorFrame->sprite = sprites->Frame;
        if (TopDoor) TopDoor->sprite = sprites->TopDoor;
        if (BottomDoor) BottomDoor->sprite = sprites->BottomDoor;
    }
    SetShown(FullScreenButton, false);
}

// Relies on the rest places stored by AwakeInit; called earlier, it would move the parts to
// whatever the unset vectors hold.
void GachaMenu::ResetPose() {
    if (TopDoor) TopDoor->transform()->localPosition = topDoorRest;
    if (BottomDoor) BottomDoor->transform()->localPosition = bottomDoorRest;
    if (ButtonsContainer) ButtonsContainer->localPosition = buttonsRest;
    SetShown(Glow, false);
    SetShown(RewardView, false);
    SetLabelAlphas(0.0f);
}

void GachaMenu::ReOpen() {
    MenuBase::ReOpen();
    Refresh();
}

void GachaMenu::Refresh() {
    if (!gachaSlotUI) return;
    // The count has to be renewed first, since Initialize derives the pull limit, the button state
    // and bPopFinder from it.
    gachaSlotUI->UpdateAmountAbleToBuy();
    Initialize(gachaSlotUI.Get());
}

void GachaMenu::OnDisable() {
    // The flag is shared by all vault screens, so a screen with no pull of its own leaves it
    // alone. bWaitingForServer is kept, which lets a late reply still get through ShowPresentation
    // to FinishPull.
    if (bPullRunning) PresentationAnimActive = false;
}

// ---- pulls

void GachaMenu::OnOneButtonPressed() { Pull(1); }

void GachaMenu::OnXButtonPressed() {
    // The button is off for a single pull; a tap that still arrives must not buy ten.
    if (!bMultiPull) return;
    Pull(maxPurchasable);
}

void GachaMenu::Pull(int32_t count) {
    // PresentationAnimActive is already false while a finished reward waits for its tap and while
    // the doors close. bPullRunning covers those gaps, so a second purchase cannot start between
    // two rewards.
    if (PresentationAnimActive || bPullRunning || !gachaSlotUI) return;
    MenuManager* menus = MenuManager::Instance.Get();
    if (!menus) return;
    if (bPopFinder) {
        menus->OpenFinderMenu(gachaSlotUI->CurrencyType);
        return;
    }
    // Without the store the purchase is never made, and the doors would wait for ever.
    if (!menus->StoreMenu) return;
    // Cleared before StartAnim, because UpdateSkipButton does nothing while a skip is in force and
    // the skip button would stay hidden for the new pull.
    bSkipRemainingRewards = false;
    bPullRunning = true;
    rewards.clear();
    protoRewards.clear();
    iCurRewardIdx = 0;
    // Has to come before the purchase: it sets bWaitingForServer, and ShowPresentation drops
    // rewards that arrive while that is false.
    StartAnim(true);
    menus->StoreMenu->OnPurchaseSlot(gachaSlotUI->StoreSlotData, count, false);
    // The button covers the whole pull, but OnFullScreenButtonTapped ignores taps until
    // bRewardShown is set.
    SetShown(FullScreenButton, true);
}

// With buttons it plays the full opening of a new pull from time 0 and waits for the server.
// Without them it replays the opening for a later reward whose data is already here.
void GachaMenu::StartAnim(bool withButtons) {
    if (withButtons) {
        buttons = {};
        bWaitingForServer = true;
        bSkipButtons = false;
        fAnimTimeline = 0.0f;
        if (SkipButton && SkipButtonRestTrans) SkipButton->transform()->localPosition = SkipButtonRestTrans->localPosition;
    } else {
        bWaitingForServer = false;
        bSkipButtons = true;
        // With the default times this starts at 1.4 s. The reward phase, due at 1.0, then starts
        // on the first frame behind doors that are still shut, and the doors follow about 0.1 s
        // later. The button phase, due at 0.5, would start at once too, which is why bSkipButtons
        // holds it back.
        fAnimTimeline = TriggerDoorsTime - kNextRewardLeadTime;
    }
    doors = {};
    PresentationAnimActive = true;
    glow = {};
    SetGlow(0.0f);
    reward = {};
    // The closing transition faded the group out with the previous reward, so it is made opaque
    // again here.
    if (RewardFadeGroup) RewardFadeGroup->alpha = 1.0f;
    SetShown(RewardView, false);
    labels = {};
    bRewardShown = false;
    SetLabelAlphas(0.0f);
    UpdateSkipButton();
}

void GachaMenu::UpdateSkipButton() {
    if (bSkipRemainingRewards) return;
    // The index is unsigned, so 1 is added to it instead of subtracted from the size, which would
    // wrap round on an empty list. With 10 rewards the button shows at index 8 and not at 9.
    SetShown(SkipButton, bWaitingForServer || iCurRewardIdx + 1 < rewards.size());
}

void GachaMenu::ShowPresentation(const std::vector<protos::ProtoReward>& pulled) {
    // Only the pull the doors wait on is presented.
    if (!bWaitingForServer) return;
    // SetRewardDetails reads protoRewards and rewards with the same index, and ShowReward checks
    // that index against rewards alone. The converted list must therefore keep one entry per
    // record, in the same order.
    protoRewards = pulled;
    StaticUtils::RewardList list;
    for (const auto& item : pulled) *list.Add() = item;
    rewards = StaticUtils::RepeatedRewardsToRewardDataList(list);
    bWaitingForServer = false;
    iCurRewardIdx = 0;
    if (rewards.empty()) {
        // Nothing to open the doors on: back to the pull buttons with the keys recounted.
        engine::Log::Warning("The vault pull brought no rewards");
        PresentationAnimActive = false;
        if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
        SetShown(SkipButton, false);
        // Refresh ends in Initialize, which clears bPullRunning and hides the full-screen button;
        // without that Pull would refuse the next press.
        Refresh();
        return;
    }
    // A screen closed while the doors waited presents nothing; the pull is still listed.
    if (!gameObject()->activeInHierarchy()) {
        FinishPull();
        return;
    }
    // The timeline has run on until the doors started, so the reward phase may have begun before
    // this reply. ShowReward keeps the view visible in that case.
    ShowReward(0);
    UpdateSkipButton();
}

void GachaMenu::ShowReward(size_t index) {
    if (index >= rewards.size()) return;
    if (RewardView) {
        RewardView->Initialize(rewards[index], false, -1.0f);
        // Filling the view shows it; it stays hidden until its phase starts.
        SetShown(RewardView, reward.triggered);
    }
    SetRewardDetails(index);
}

void GachaMenu::SetRewardDetails(size_t index) {
    const protos::ProtoReward& record = protoRewards[index];
    const engine::Color* color = nullptr;
    const char* rarity = nullptr;
    switch (record.rarity()) {
        case protos::Common: color = &CommonColor; rarity = "COMMON"; break;
        case protos::Uncommon: color = &UncommonColor; rarity = "UNCOMMON"; break;
        case protos::Rare: color = &RareColor; rarity = "RARE"; break;
        case protos::Legendary: color = &LegendaryColor; rarity = "LEGENDARY"; break;
        default: break;
    }
    // The label takes the rarity's colour with an alpha of 0, because StepLabels fades it in
    // later. A rarity with no case leaves the previous colour and text.
    if (color) {
        if (glowMaterial) glowMaterial->SetColor(ShaderProps::Color, *color);
        if (engine::Text* label = Label(RarityText)) label->color = {color->r, color->g, color->b, 0.0f};
        SetKey(RarityText, rarity);
    }

    const RewardData& data = *rewards[index];
    switch (data.RewardType) {
        case RewardData::RewardTypes::Material:
            if (data.GearMaterial) SetKey(DescriptionText, data.GearMaterial->DisplayName);
            break;
        case RewardData::RewardTypes::Character:
            if (PlayerManager::Instance) {
                if (auto base = PlayerManager::Instance->GetCharBaseDataFromCharacterID(data.CharacterReward))
                    SetKey(DescriptionText, base->DisplayName);
            }
            break;
        case RewardData::RewardTypes::Currency:
            // The name comes from the server record's sub type, not from the converted RewardData.
            if (const char* name = CurrencyDescription(record.reward_sub_type())) SetKey(DescriptionText, name);
            break;
        default:
            engine::Log::Error("Gacha item contains a currently unsupported currency type - {0}",
                               RewardData::KindName(data.RewardType));
            break;
    }
}

void GachaMenu::OnFullScreenButtonTapped() {
    // A tap counts once the labels have fully appeared. Clearing bRewardShown makes further taps
    // during the closing do nothing, so one tap cannot advance two rewards.
    if (!bRewardShown || PresentationAnimActive || bReturnTransitionActive) return;
    bRewardShown = false;
    StartClosingTransition();
    // From here on the index names the next reward, although the doors are still closing on the
    // current one. With 3 rewards, the tap on the second makes it 2, the last, and the skip button
    // goes.
    ++iCurRewardIdx;
    if (iCurRewardIdx + 1 == rewards.size()) SetShown(SkipButton, false);
}

void GachaMenu::OnSkipButtonTapped() {
    SetShown(SkipButton, false);
    // The flag is read after the doors have closed, so the reward on show still plays to its end
    // and waits for its tap. A skip pressed before the server has answered still presents the
    // first reward.
    bSkipRemainingRewards = true;
}

void GachaMenu::InitTransitionForNewReward() { StartClosingTransition(); }

// Update steps this transition while PresentationAnimActive is false, so it makes progress once
// the opening animation is over.
void GachaMenu::StartClosingTransition() {
    bReturnTransitionActive = true;
    fDoorsClosePos = 0.0f;
    fAlpha = 1.0f;
    bDelayStarted = false;
}

void GachaMenu::FinishPull() {
    bPullRunning = false;
    if (ModalManager::Instance) {
        ModalManager::Instance->CloseStorePurchasingModal();
        const engine::ObjRef<GachaMenu> self(this);
        ModalManager::Instance->SpawnRewardModal(rewards, nullptr, "Reward", true, [self] {
            // Only the vault screen itself is closed, never a screen opened over it since.
            MenuManager* menus = MenuManager::Instance.Get();
            if (self && menus && menus->TopMenu() == self.Get()) menus->CloseMenu();
        });
    }
    SetShown(FullScreenButton, false);
}

// ---- frames

void GachaMenu::Update() {
    const float dt = engine::Time::deltaTime;
    if (PresentationAnimActive) {
        // The timeline goes first, so a phase that starts in this frame also takes its first step
        // in it. The labels go last because they end the animation.
        StepTimeline(dt);
        if (buttons.running) StepButtons(dt);
        if (doors.running) StepDoors(dt);
        if (glow.running) StepGlow(dt);
        if (reward.running) StepReward(dt);
        if (labels.running) StepLabels(dt);
    } else if (bReturnTransitionActive) {
        StepClosingTransition(dt);
    }
}

void GachaMenu::StepTimeline(float dt) {
    // The doors rumble in place until the server has answered.
    if (!(bWaitingForServer && doors.running)) fAnimTimeline += dt;
    // Starts a phase once its time has come and returns true on that frame alone. The triggered
    // mark stays set until StartAnim resets the phase, so a finished phase does not start again.
    auto fire = [this](Phase& phase, float at) {
        if (phase.triggered || fAnimTimeline < at) return false;
        phase.triggered = phase.running = true;
        return true;
    };
    if (!bSkipButtons) fire(buttons, TriggerButtonsTime);
    fire(doors, TriggerDoorsTime);
    if (fire(glow, TriggerGlowTime)) SetShown(Glow, true);
    if (fire(reward, TriggerRewardTime)) {
        if (RewardTrans && RewardStartTrans) {
            RewardTrans->localPosition = RewardStartTrans->localPosition;
            RewardTrans->localScale = RewardStartTrans->localScale;
        }
        SetShown(RewardView, true);
    }
    // The clock stops once the doors run without an answer, at about 1.5 s by default. The labels,
    // due at 2.0, therefore cannot appear before there is a reward to name, as long as
    // TriggerTextTime stays well after TriggerDoorsTime.
    fire(labels, TriggerTextTime);
}

void GachaMenu::StepButtons(float dt) {
    buttons.pos = std::min(1.0f, buttons.pos + dt * fButtonsStep);
    if (buttons.pos >= 1.0f) buttons.running = false;
    if (!ButtonsContainer) return;
    const float a = engine::Mathf::Clamp01(ButtonsCurve.Evaluate(buttons.pos));
    // Without a target the buttons shake in place and do not travel.
    const float targetY = ButtonsTarget ? ButtonsTarget->localPosition.y : buttonsRest.y;
    engine::Vector3 place = Jittered(buttonsRest, ButtonShake);
    place.y = engine::Mathf::LerpUnclamped(buttonsRest.y, targetY, a);
    ButtonsContainer->localPosition = place;
}

void GachaMenu::StepDoors(float dt) {
    // While the server is awaited the amount stays 0 and the position does not advance, so the
    // doors shake at their rest height. After the answer, the opening starts from the beginning of
    // the curve, however long the wait was.
    float a = 0.0f;
    if (!bWaitingForServer) {
        doors.pos = std::min(1.0f, doors.pos + dt * fDoorsStep);
        if (doors.pos >= 1.0f) doors.running = false;
        a = DoorsCurve.Evaluate(doors.pos);
    }
    auto place = [this, a](engine::Image* door, const engine::Vector3& rest, const engine::ObjRef<engine::Transform>& target) {
        if (!door) return;
        engine::Vector3 at = Jittered(rest, DoorShake);
        if (target) at.y = engine::Mathf::LerpUnclamped(rest.y, target->localPosition.y, a);
        door->transform()->localPosition = at;
    };
    place(TopDoor.Get(), topDoorRest, TopDoorTarget);
    place(BottomDoor.Get(), bottomDoorRest, BottomDoorTarget);
}

void GachaMenu::StepGlow(float dt) {
    // This position counts in glow units up to fMaxGlow, not from 0 to 1 like the other phases, so
    // it can be passed to SetGlow directly. At 0.4 the shadows' alpha is 0.25 + 0.75 * 0.4 = 0.55.
    glow.pos = std::min(fMaxGlow, glow.pos + fGlowStep * dt);
    if (glow.pos >= fMaxGlow) glow.running = false;
    SetGlow(glow.pos);
    const float g = engine::Mathf::Clamp01(glow.pos);
    if (glowMaterial) {
        glowMaterial->SetFloat(ShaderProps::InnerRadius, engine::Mathf::LerpUnclamped(StartInnerRadius, EndInnerRadius, g));
        glowMaterial->SetFloat(ShaderProps::DropOff, engine::Mathf::LerpUnclamped(StartDropOff, EndDropOff, g));
    }
    SetShadowAlpha(kShadowBaseAlpha + (1.0f - kShadowBaseAlpha) * glow.pos);
}

void GachaMenu::StepReward(float dt) {
    reward.pos = std::min(1.0f, reward.pos + dt * fRewardStep);
    if (reward.pos >= 1.0f) reward.running = false;
    // Tested after the position has moved on, so the phase still ends when one of the parts is
    // absent.
    if (!RewardTrans || !RewardStartTrans || !RewardEndTrans) return;
    // The place follows the designer's curve, while the size grows evenly with time.
    RewardTrans->localPosition = engine::Vector3::LerpUnclamped(
        RewardStartTrans->localPosition, RewardEndTrans->localPosition, RewardMoveCurve.Evaluate(reward.pos));
    RewardTrans->localScale =
        engine::Vector3::LerpUnclamped(RewardStartTrans->localScale, RewardEndTrans->localScale, reward.pos);
}

void GachaMenu::StepLabels(float dt) {
    labels.pos += dt * fTextStep;
    // The tap label starts TapTimeOffset later than the rarity, so the phase runs to 1 +
    // TapTimeOffset, 1.2 by default, to let it finish. Ending it also stops Update from stepping
    // the other phases, so one that is still running would freeze where it is.
    if (labels.pos - TapTimeOffset >= 1.0f) {
        labels.pos = 1.0f + TapTimeOffset;
        labels.running = false;
        PresentationAnimActive = false;
        bRewardShown = true;
    }
    const float t = labels.pos;
    // The rarity fades in at double speed and is opaque at 0.5. Meanwhile it shrinks from
    // RarityMaxScale to 1: with 4, an alpha of 0.5 gives 4 + 0.5 * (1 - 4) = 2.5.
    const float rarityAlpha = engine::Mathf::Clamp01(2.0f * t);
    SetAlpha(Label(RarityText), rarityAlpha);
    if (RarityText) {
        const float scale = RarityMaxScale + rarityAlpha * (1.0f - RarityMaxScale);
        RarityText->transform()->localScale = {scale, scale, scale};
    }
    // Fades a label in while it climbs to its rest place from the given distance below. With
    // offset 0.1, distance 60 and a linear curve, position 0.6 gives alpha 0.5 and a height 30
    // below rest.
    auto rise = [this](const engine::ObjRef<Orvane::Localization::LocalizedText>& text, const engine::Vector3& rest,
                       float offset, float distance, float at) {
        const float alpha = engine::Mathf::Clamp01(at - offset);
        SetAlpha(Label(text), alpha);
        if (!text) return;
        const float y = rest.y - distance + engine::Mathf::Clamp01(TextMoveCurve.Evaluate(alpha)) * distance;
        text->transform()->localPosition = {rest.x, y, rest.z};
    };
    rise(DescriptionText, descriptionRest, DescriptionTimeOffset, DescDistanceY, t);
    rise(TapText, tapRest, TapTimeOffset, TapDistanceY, t);
}

void GachaMenu::StepClosingTransition(float dt) {
    if (!bDelayStarted) {
        fDoorsClosePos = std::min(1.0f, fDoorsClosePos + dt * fDoorsCloseStep);
        const float p = fDoorsClosePos;
        // The amount runs the opposite way to StepDoors: the default curve falls from 1 to 0, so
        // the doors begin at their open targets and end at rest as p reaches 1.
        const float a = DoorsCloseCurve.Evaluate(p);
        if (TopDoor && TopDoorTarget)
            TopDoor->transform()->localPosition =
                engine::Vector3::LerpUnclamped(topDoorRest, TopDoorTarget->localPosition, a);
        if (BottomDoor && BottomDoorTarget)
            BottomDoor->transform()->localPosition =
                engine::Vector3::LerpUnclamped(bottomDoorRest, BottomDoorTarget->localPosition, a);
        SetGlow(fMaxGlow * (1.0f - p));
        SetShadowAlpha(kShadowBaseAlpha + (1.0f - kShadowBaseAlpha) * (1.0f - p));
        // The reward swells as it fades. With a multiplier of 4, d = 0.5 gives 3 times the end
        // size at half alpha, and d = 1 gives 5 times at alpha 0. The next reward phase sets the
        // start size again.
        const float d = RewardScaleOutCurve.Evaluate(p);
        fAlpha = 1.0f - d;
        SetLabelAlphas(fAlpha);
        if (RewardFadeGroup) RewardFadeGroup->alpha = fAlpha;
        if (RewardTrans && RewardEndTrans) RewardTrans->localScale = RewardEndTrans->localScale * (1.0f + d * RewardScaleOutMultiplier);
        if (p >= 1.0f) {
            bDelayStarted = true;
            fDelayAfterDoorsClose = DelayAfterDoorsClose;
        }
        return;
    }
    // The pause counts down from the frame after the doors have shut, and the next step is decided
    // when it runs out.
    fDelayAfterDoorsClose -= dt;
    if (fDelayAfterDoorsClose > 0.0f) return;
    bReturnTransitionActive = false;
    if (iCurRewardIdx >= rewards.size() || bSkipRemainingRewards) {
        FinishPull();
        return;
    }
    // The view is filled before StartAnim resets the phases. The reward phase still counts as
    // triggered here, so ShowReward leaves the view visible, and StartAnim then hides it until its
    // phase starts again.
    ShowReward(iCurRewardIdx);
    StartAnim(false);
}

// ---- looks

void GachaMenu::SetLabelAlphas(float alpha) {
    SetAlpha(Label(RarityText), alpha);
    SetAlpha(Label(DescriptionText), alpha);
    SetAlpha(Label(TapText), alpha);
}

void GachaMenu::SetShadowAlpha(float alpha) {
    if (shadowMaterial) shadowMaterial->SetFloat(ShaderProps::Alpha, alpha);
}

void GachaMenu::SetGlow(float intensity) {
    if (glowMaterial) glowMaterial->SetFloat(ShaderProps::Intensity, intensity);
}
