/*
 * Fills one reward item and animates it as a small state machine stepped by `Update`. The
 * `Initialize` forms share one path: drop the old popup data, pick the generic or the material
 * layout, set the count, keep the source for the popup where the form has one, then call
 * `StartPresentation`. From there `curState` moves from waiting through appearing to ready by
 * frame time, while the fade begins only when `StartFadeOut` is called. `RewardScrollView` polls
 * `IsReady` and `IsFinished`, so an item whose state stops advancing holds up the whole list.
 */
#include "game/ui/RewardDataView.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Vector3.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/RewardData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/BorderFrame.h"
#include "game/ui/DKButton.h"

namespace {
void SetShown(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void RewardDataView::Awake() {
    // An item set up before it first woke (its list was hidden) keeps what it shows.
    if (curState != State::Uninitialized) return;
    bFrameStep = false;
    // Set before `ShowStars`, which returns at once while the flag is false and would leave the
    // star rows as laid out.
    bHasStarContainers = OneStarContainer || TwoStarsContainer || ThreeStarsContainer;
    ShowStars(0);
    if (Button)
        Button->OnTouchUpSubscribe([self = engine::ObjRef<RewardDataView>(this)] {
            // The callback holds a reference instead of a bare `this` and tests it first, so a tap
            // with no item behind it does nothing.
            if (self) self->OpenItemPopup();
        });
}

// Covers each designer reference the class declares; one added to the header needs its own line
// here to be remapped with the rest.
void RewardDataView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BackgroundImage);
    map.Remap(Icon);
    map.Remap(Quantity);
    map.Remap(ShardBackground);
    map.Remap(FirstTimeOnly);
    map.Remap(BorderFrame);
    map.Remap(GenericRewardContainer);
    map.Remap(GenericRewardBackground);
    map.Remap(TheCanvasGroup);
    map.Remap(Button);
    map.Remap(OneStarContainer);
    map.Remap(TwoStarsContainer);
    map.Remap(ThreeStarsContainer);
}

// ---- what the item shows

void RewardDataView::ShowGeneric(engine::SpritePtr image, bool isCharacter) {
    // The two layouts exclude each other: this one switches the border frame off and
    // `ShowMaterial` switches the generic container off, so an item filled a second time does not
    // show both.
    if (BorderFrame) BorderFrame->gameObject()->SetActive(false);
    SetShown(GenericRewardContainer, true);
    if (Icon) Icon->sprite = std::move(image);
    SetShown(ShardBackground, isCharacter);
}

void RewardDataView::ShowMaterial(const BorderColor& color, engine::SpritePtr image) {
    SetShown(GenericRewardContainer, false);
    SetShown(ShardBackground, false);
    if (!BorderFrame) return;
    BorderFrame->gameObject()->SetActive(true);
    BorderFrame->Initialize(color, std::move(image), true);
}

void RewardDataView::ShowCurrencyOrOther(RewardData::RewardTypes type, protos::ProtoCurrencyType currency,
                                         engine::SpritePtr image, int64_t qty, bool isCharacter) {
    engine::SpritePtr keySprite;
    int64_t keys = qty;
    if (StaticUtils::IsGachaKey(static_cast<int32_t>(type), currency, qty, keySprite, keys)) {
        // A key without a picture of its own falls back to the reward's, and a key never gets the
        // character backing.
        ShowGeneric(keySprite ? keySprite : image, false);
        SetQuantity(keys);
        return;
    }
    ShowGeneric(std::move(image), isCharacter);
    SetQuantity(qty);
}

void RewardDataView::SetQuantity(int64_t qty) {
    if (Quantity) Quantity->SetText(engine::Format("x{0}", qty));
}

void RewardDataView::SetFirstTimeOnly(bool show) { SetShown(FirstTimeOnly, show); }

// Matches the level exactly: 2 shows the second row alone, while 0 or anything above 3 hides all
// three.
void RewardDataView::ShowStars(int32_t starLevel) {
    if (!bHasStarContainers) return;
    SetShown(OneStarContainer, starLevel == 1);
    SetShown(TwoStarsContainer, starLevel == 2);
    SetShown(ThreeStarsContainer, starLevel == 3);
}

// `OpenItemPopup` takes the first source it finds set: reward, then gacha, then grouping. Each
// fill clears all three first, or a leftover reward would open in place of a grouping set later.
void RewardDataView::ForgetPopupData() {
    itemPopupRewardData = nullptr;
    itemPopupGachaRewardData = nullptr;
    itemPopupRewardGrouping.reset();
    bDisableFinder = false;
}

// A null reward leaves the picture and count untouched but still sets the badge and starts the
// presentation. A material reward without its `GearMaterial` has no border colour to use and takes
// the generic layout.
void RewardDataView::Initialize(std::shared_ptr<RewardData> reward, bool showFirstTimeOnly, float delay) {
    ForgetPopupData();
    if (reward) {
        if (reward->RewardType == RewardData::RewardTypes::Material && reward->GearMaterial) {
            ShowMaterial(reward->GearMaterial->BorderColor, reward->GetImage());
            SetQuantity(reward->Qty);
        } else {
            ShowCurrencyOrOther(reward->RewardType, reward->CurrencyReward, reward->GetImage(), reward->Qty,
                                reward->RewardType == RewardData::RewardTypes::Character);
        }
    }
    SetFirstTimeOnly(showFirstTimeOnly);
    itemPopupRewardData = std::move(reward);
    StartPresentation(delay);
}

void RewardDataView::Initialize(std::shared_ptr<GachaRewardData> gacha, bool showFirstTimeOnly, float delay,
                                bool inDisableFinder) {
    ForgetPopupData();
    // A null pack shows no picture and a count of x0.
    ShowGeneric(gacha ? gacha->GachaImage : nullptr, false);
    SetQuantity(gacha ? gacha->Qty : 0);
    SetFirstTimeOnly(showFirstTimeOnly);
    itemPopupGachaRewardData = std::move(gacha);
    bDisableFinder = inDisableFinder;
    StartPresentation(delay);
}

void RewardDataView::Initialize(const RewardGrouping& group, float delay, bool inDisableFinder) {
    ForgetPopupData();
    if (group.RewardType == RewardData::RewardTypes::Material && group.RewardColor) {
        ShowMaterial(*group.RewardColor, group.RewardImage);
        SetQuantity(group.Qty);
    } else {
        ShowCurrencyOrOther(group.RewardType, group.CurrencyType, group.RewardImage, group.Qty,
                            group.RewardType == RewardData::RewardTypes::Character);
    }
    SetFirstTimeOnly(false);
    // Worked out again because this fill can run before `Awake`, which then returns without
    // setting the flag.
    bHasStarContainers = OneStarContainer || TwoStarsContainer || ThreeStarsContainer;
    ShowStars(group.StarLevel);
    itemPopupRewardGrouping = group;
    bDisableFinder = inDisableFinder;
    StartPresentation(delay);
}

// With no popup source kept, a tap on such an item only logs an error. Neither this form nor the
// next touches the first-time badge or the stars.
void RewardDataView::Initialize(engine::SpritePtr sprite, int64_t quantity, bool isCharacter, float delay) {
    ForgetPopupData();
    ShowGeneric(std::move(sprite), isCharacter);
    SetQuantity(quantity);
    StartPresentation(delay);
}

void RewardDataView::Initialize(const GameMaterial& material, int64_t quantity, float delay) {
    ForgetPopupData();
    ShowMaterial(material.BorderColor, material.Image);
    SetQuantity(quantity);
    StartPresentation(delay);
}

void RewardDataView::OpenItemPopup() {
    ModalManager* modals = ModalManager::Instance.Get();
    if (itemPopupRewardData) {
        if (modals) modals->SpawnItemPopupModal(itemPopupRewardData, bDisableFinder);
    } else if (itemPopupGachaRewardData) {
        if (modals) modals->SpawnItemPopupModal(itemPopupGachaRewardData, bDisableFinder);
    } else if (itemPopupRewardGrouping) {
        if (modals) modals->SpawnItemPopupModal(*itemPopupRewardGrouping, bDisableFinder);
    } else {
        engine::Log::Error("Opening an item popup when no data was set");
    }
}

// ---- presentation

void RewardDataView::StartPresentation(float delay) {
    // Rates per second. With the default times the curve position and the alpha move 1 / 0.1 = 10
    // per second, and the scale (1.1 - 1) / 0.1 = 1 per second. They are set before the early
    // return because an item shown without animation can still be faded out later.
    fCurveTimestep = 1.0f / ScaleInTime;
    fFadeOutStep = 1.0f / ScaleOutTime;
    fScaleOutStep = (EndScale - 1.0f) / ScaleOutTime;
    if (delay < 0.0f) {
        // Shown as laid out, without animation.
        curState = State::Finished;
        bFrameStep = false;
        return;
    }
    fDelay = delay;
    fCurvePos = 0.0f;
    // Scale zero keeps the item unseen while it waits, though its object is active.
    fScale = 0.0f;
    fAlpha = 1.0f;
    ApplyScale();
    curState = State::WaitingToAppear;
    bFrameStep = true;
}

// Takes over from whatever state the item is in; the growth continues from the scale reached so
// far.
void RewardDataView::StartFadeOut(float delay) {
    fAlpha = 1.0f;
    curState = State::FadingOut;
    fDelay = delay;
    // The frame step runs the fade even for an item shown without animation, which would
    // otherwise never finish and hold its list open.
    bFrameStep = true;
}

void RewardDataView::ApplyScale() { transform()->localScale = engine::Vector3(fScale, fScale, fScale); }

void RewardDataView::Update() {
    if (!bFrameStep) return;
    const float dt = engine::Time::deltaTime;
    switch (curState) {
        case State::WaitingToAppear:
            fDelay -= dt;
            if (fDelay <= 0.0f) curState = State::Appearing;
            break;
        case State::Appearing:
            fCurvePos += fCurveTimestep * dt;
            // Clamped so that the last sample is exactly the curve's end, whatever the frame
            // length.
            if (fCurvePos >= 1.0f) {
                fCurvePos = 1.0f;
                curState = State::Ready;
            }
            fScale = ScaleInCurve.Evaluate(fCurvePos);
            ApplyScale();
            break;
        case State::FadingOut:
            if (fDelay > 0.0f) {
                fDelay -= dt;
                break;
            }
            // At the default rate of 10, a frame of 0.02 seconds takes 0.2 off the alpha, so the
            // fade lasts about five frames.
            fAlpha -= fFadeOutStep * dt;
            if (fAlpha <= 0.0f) {
                fAlpha = 0.0f;
                curState = State::Finished;
                // Ends the stepping from the next frame on; this frame still writes its alpha and
                // scale below.
                bFrameStep = false;
            }
            if (TheCanvasGroup) TheCanvasGroup->alpha = fAlpha;
            fScale += fScaleOutStep * dt;
            ApplyScale();
            break;
        // `Ready` lands here: stepping stays on but changes nothing until a fade is asked for.
        default:
            break;
    }
}
