/*
 * Runs the screen of one character: its figure, traits, gear, stats, costs and ability, and the
 * buttons that act on it. InitMenu draws all of it, and the actions that change the character call
 * it again. It first lets SelectCharacter match the character with its place in the collection,
 * then tests for a missing character, which the Show helpers rely on. Some helpers depend on their
 * order, as the gear decides what the equip button offers. Update runs apart from this and drives
 * the idle animation and the trait pulse.
 */
#include "game/ui/CharacterMenu.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/FadeGraphic.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/MoveRectTransform.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/BorderFrameCharacterMenu.h"
#include "game/ui/CharThumb.h"
#include "game/ui/CollectionMenu.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/DKButtonLocs.h"
#include "game/ui/EnumToSpriteMapper.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SafeAreaResizer.h"
#include "game/ui/UIProgressBar.h"

namespace {

// One full sine cycle in radians, the unit in which the trait pulse counts its phase.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The character's level from which its next level waits for the player's.
constexpr int32_t kLevelGateFrom = 8;

void Play(CommonAudio::CommonAudioEnums sound) {
    if (SFXManager::Instance) SFXManager::Instance->Play(sound);
}

void SetShown(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// For a component the game object that holds it is switched, so whatever else sits on that object
// appears and disappears with it.
template <class T>
void SetShown(const engine::ObjRef<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The stat as the screen shows it: truncated towards zero.
int32_t Whole(float value) { return std::isfinite(value) ? static_cast<int32_t>(value) : 0; }

// The thumbnails of the collection's order; none without the collection screen.
const std::vector<engine::ObjRef<CharThumb>>* CollectionThumbs() {
    const MenuManager* menu = MenuManager::Instance.Get();
    if (!menu || !menu->CollectionMenu) return nullptr;
    // This points at the collection screen's own list, so callers fetch it anew each time and do
    // not store it.
    return &menu->CollectionMenu->CharThumbs;
}

// The levelling row the character pays for to leave `level`; none past the table.
const PerLevelConfig* LevelRow(int32_t level) {
    if (!App::CharacterLevelingConfig) return nullptr;
    const auto& rows = App::CharacterLevelingConfig->PerLevelConfigs;
    // Levels count from 0: with ten rows, level 0 pays row 0, level 9 pays the last row and level
    // 10 has none.
    if (level < 0 || level >= static_cast<int32_t>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(level)];
}

// The levelling material of the character's animal kind; none for a kind outside the six.
std::optional<protos::ProtoCurrencyType> TraitMaterial(const CharData& character) {
    // BaseData is read without a test here; ShowCosts, the caller, runs only after InitMenu has
    // checked it.
    const auto found = Consts::CharacterLevelCurrency.find(character.BaseData->Traits()[1]);
    if (found == Consts::CharacterLevelCurrency.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// ---- Buttons ----

void CharacterMenu::ButtonComponents::SetButton(const ButtonInfo& info, const std::string& key) {
    if (Image) Image->sprite = info.ButtonSprite;
    if (Text) {
        Text->fontMaterial = info.FontMaterial;
        Text->color = info.FontColor;
    }
    // The wording is set as a key on the button's LocalizedText, while Text above takes only the
    // style.
    if (Button && Button->LocalizedText) Button->LocalizedText->SetKey(key);
}

void CharacterMenu::ButtonComponents::SetInteractable(bool interactable) {
    if (Button) Button->Interactable = interactable;
}

void CharacterMenu::ButtonComponents::SetRedBadge(bool lit) {
    if (RedBadge) RedBadge->SetRedBadge(lit);
}

void CharacterMenu::ButtonComponents::SetShown(bool shown) {
    if (Button) Button->gameObject()->SetActive(shown);
}

// ---- Life cycle ----

void CharacterMenu::Awake() {
    // The designer's position is kept because ShowFigure adds each character's offset to it.
    // Adding to the current position instead would let the offsets pile up with every redraw.
    if (CharRect) charStartingPos = CharRect->anchoredPosition();
}

void CharacterMenu::Open() {
    MenuBase::Open();
    // With false the screen keeps the character already in charData, so it has to be set before
    // opening.
    InitMenu(false);
}

void CharacterMenu::ReOpen() {
    MenuBase::ReOpen();
    InitMenu(false);
}

void CharacterMenu::Close() {
    // Cleared so that the next opening shows the arrows again, unless it too is marked as coming
    // from the squad select.
    FromSquadSelect = false;
    MenuBase::Close();
}

// ---- The screen ----

void CharacterMenu::InitMenu(bool internalRefresh) {
    const auto* thumbs = CollectionThumbs();
    // The arrows walk the collection's list, so they are hidden when there is nothing to walk or
    // when the screen was reached from the squad select.
    const bool arrows = !FromSquadSelect && thumbs && !thumbs->empty();
    SetShown(LeftArrow, arrows);
    SetShown(RightArrow, arrows);
    if (AttackUpgradeText && AttackUpgradeSpot)
        AttackUpgradeText->transform()->SetPosition(AttackUpgradeSpot->position());
    if (HealthUpgradeText && HealthUpgradeSpot)
        HealthUpgradeText->transform()->SetPosition(HealthUpgradeSpot->position());
    // This must come before the null test, as it may replace charData.
    SelectCharacter(internalRefresh);
    if (!charData || !charData->BaseData) {
        engine::Log::Error("The character screen has no character to show");
        return;
    }
    CharData& character = *charData;
    // Showing a locked character that has what it needs is enough to unlock it, whether by opening
    // the screen or by stepping to it with an arrow. This happens before the lock state is read
    // below, so the character is drawn as unlocked at once.
    if (character.ServerData.locked() && character.CanPromote()) {
        character.PromoteCharacter();
        Play(CommonAudio::CommonAudioEnums::CharacterCharUnlock);
    }
    character.DebugCharacterLevelBonus();
    if (BottomButtonContainer && ModalManager::Instance && ModalManager::Instance->SafeAreaResizer)
        ModalManager::Instance->SafeAreaResizer->ManualRefreshRect(BottomButtonContainer.Get(), SafeAreaResizer::Bottom);
    // The stored tier counts from 0, so tier 0 reads "Gear Tier 1".
    if (TitleText)
        TitleText->SetKey(StaticUtils::CreateMenuTitleWithSubtitle(
            character.BaseData->DisplayName, engine::Format("Gear Tier {0}", character.ServerData.gear_tier() + 1)));
    ShowFigure();
    const bool locked = character.ServerData.locked();
    ShowLockState(locked);

    int64_t current = 0;
    int64_t goal = 0;
    character.GetShardProgress(current, goal);
    if (ProgressBar) ProgressBar->Init(static_cast<float>(current), static_cast<float>(goal), current != -1);
    ShowTraits();
    if (ShardIcon) ShardIcon->sprite = character.BaseData->ShardIcon;
    // The gear goes first because it sets bGearToCraft, which ShowTierEquipButton reads. That
    // method also sets whether the frames can be tapped, after they have been initialised here.
    ShowGear();
    ShowTierEquipButton();
    for (size_t i = 0; i < Stars.size(); ++i)
        SetShown(Stars[i], !locked && character.ServerData.star_level() >= static_cast<int32_t>(i));
    ShowStats();
    // PromoteOrFind makes the same test when tapped, so the label and the action agree. The button
    // stays usable either way, since without a promotion it leads to finding shards; only a
    // promotion lights the badge.
    const bool promote = character.CanPromote();
    PromoteFindButton.SetButton(promote ? EnabledGoldButtonInfo : EnabledPurpleButtonInfo,
                                promote ? promoteKey : findKey);
    PromoteFindButton.SetInteractable(true);
    PromoteFindButton.SetRedBadge(promote);
    ShowLevelUp();
    ShowCosts();
    ShowAbility();
}

// Works in one of two directions. After an arrow step the index leads and the character is taken
// from that thumbnail; otherwise the character leads and the index is looked up, so the arrows
// start from its place.
void CharacterMenu::SelectCharacter(bool internalRefresh) {
    const auto* thumbs = CollectionThumbs();
    if (internalRefresh) {
        // Only an arrow step resets the "+n" labels, so they don't carry over to the next
        // character. A redraw after a level-up passes false and leaves them running.
        ResetIncreaseTexts();
        // An index outside the list, or an empty place in it, keeps the character shown before.
        if (thumbs && iCharIndex >= 0 && iCharIndex < static_cast<int32_t>(thumbs->size())) {
            if (const CharThumb* thumb = (*thumbs)[static_cast<size_t>(iCharIndex)].Get()) charData = thumb->CharData;
        }
        return;
    }
    if (!thumbs || !charData || !charData->BaseData) return;
    for (size_t i = 0; i < thumbs->size(); ++i) {
        const CharThumb* thumb = (*thumbs)[i].Get();
        // Matching goes by ID, so another record object of the same character still finds its
        // place. Without a match the old index stays.
        if (thumb && thumb->CharData && thumb->CharData->BaseData &&
            thumb->CharData->BaseData->ID == charData->BaseData->ID) {
            iCharIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

void CharacterMenu::ResetIncreaseTexts() {
    SetShown(AttackUpgradeText, false);
    SetShown(HealthUpgradeText, false);
    for (MoveRectTransform* mover : {AttackUpgradeMover.Get(), HealthUpgradeMover.Get()})
        if (mover) mover->StopAndReset();
    for (FadeGraphic* fade : {AttackUpgradeFadeGraphic.Get(), HealthUpgradeFadeGraphic.Get()})
        if (fade) fade->StopAndReset();
}

void CharacterMenu::ShowFigure() {
    const CharBaseData& base = *charData->BaseData;
    if (CharRect) {
        const float m = base.CharacterMenuScaleMultiplier;
        // Scaled from the base, not from the current scale, so redrawing does not compound: a base
        // of 2 with a multiplier of 1.5 gives 3 each time.
        CharRect->transform()->localScale = {CharacterBaseScale.x * m, CharacterBaseScale.y * m, CharacterBaseScale.z * m};
        CharRect->SetAnchoredPosition(charStartingPos + base.CharacterMenuOffset);
    }
    // Despite its name, the horizontal offset is used as the shadow's x scale: 1 keeps its width
    // and 2 doubles it.
    if (ShadowTransform) ShadowTransform->localScale = {base.CharacterMenuShadowHorizontalOffset, 1.0f, 1.0f};
    const PlayableChar* figure = base.InGameChar.Get();
    // Without a figure idleAnim becomes null, which also stops Update from advancing the previous
    // character's animation.
    idleAnim = figure ? AnimBase::OwnCopy(figure->Idle) : nullptr;
    if (idleAnim && MainImage) idleAnim->Play(MainImage.Get(), nullptr, false);
}

// A locked character loses the promote and equip buttons along with its stats. The level-up button
// stays, and ShowLevelUp turns it into a way to find shards.
void CharacterMenu::ShowLockState(bool locked) {
    if (MainImage) MainImage->color = locked ? LockedCharacterColor : engine::Color::white;
    SetShown(LeftBubble, !locked);
    SetShown(RightBubble, !locked);
    SetShown(StatsContainer, !locked);
    SetShown(LockedIcon, locked);
    SetShown(CharacterLevelText, !locked);
    PromoteFindButton.SetShown(!locked);
    UpgradeTierEquipButton.SetShown(!locked);
    SetShown(TopLevelCurrencyContainer, !locked);
}

void CharacterMenu::ShowTraits() {
    std::vector<engine::SpritePtr> sprites;
    // Without the mapper the sprite list stays empty, and the loop below then hides every icon.
    if (const EnumToSpriteMapper* mapper = App::Instance ? App::Instance->EnumToSpriteMapper.get() : nullptr) {
        const auto traits = charData->BaseData->Traits();
        const auto append = [&](std::vector<engine::SpritePtr> more) {
            sprites.insert(sprites.end(), more.begin(), more.end());
        };
        // One trait value can yield several sprites, so the list is joined in type order and may
        // be longer than three.
        append(mapper->GetSpritesFromFlaggedEnum(static_cast<CharTraits::TypeOne>(traits[0])));
        append(mapper->GetSpritesFromFlaggedEnum(static_cast<CharTraits::TypeTwo>(traits[1])));
        append(mapper->GetSpritesFromFlaggedEnum(static_cast<CharTraits::TypeThree>(traits[2])));
    }
    // Starting at a full cycle puts the first icon in its resting stretch, so a new set of icons
    // doesn't begin in the middle of a pulse. The transform list is rebuilt too, as only the icons
    // in use take part.
    fSinPos = kTwoPi;
    traitIconsTrans.clear();
    for (size_t i = 0; i < TraitIconImages.size(); ++i) {
        engine::Image* icon = TraitIconImages[i].Get();
        if (!icon) continue;
        // With four sprites and six icons the last two are hidden; sprites beyond the last icon
        // are not shown.
        const bool shown = i < sprites.size();
        icon->gameObject()->SetActive(shown);
        if (!shown) continue;
        icon->sprite = sprites[i];
        traitIconsTrans.emplace_back(icon->GetComponent<engine::RectTransform>());
    }
}

void CharacterMenu::ShowGear() {
    bGearToCraft = false;
    // The loop runs on after a hit, because Initialize has to reach each frame with the new
    // character; stopping at the first craftable slot would skip the rest.
    for (size_t i = 0; i < GearIcons.size(); ++i)
        if (GearIcons[i] && GearIcons[i]->Initialize(*charData, static_cast<int32_t>(i))) bGearToCraft = true;
}

void CharacterMenu::ShowTierEquipButton() {
    // Three outcomes: a ready tier gives a gold button that upgrades it, craftable gear a purple
    // one that equips it, and neither a disabled one. EquipAllGearOrUpgradeTier makes the same
    // tier test on the tap.
    const bool tierReady = charData->IsTierUpgradeReady();
    bool interactable = false;
    if (tierReady) {
        UpgradeTierEquipButton.SetButton(EnabledGoldButtonInfo, upgradeTierKey);
        interactable = true;
    } else {
        UpgradeTierEquipButton.SetButton(bGearToCraft ? EnabledPurpleButtonInfo : DisabledButtonInfo, equipGearKey);
        interactable = bGearToCraft;
    }
    UpgradeTierEquipButton.SetInteractable(interactable);
    UpgradeTierEquipButton.SetRedBadge(interactable);
    // While a tier upgrade waits, the single gear frames can't be tapped.
    for (const auto& frame : GearIcons)
        if (frame) frame->SetButtonInteractable(!tierReady);
}

void CharacterMenu::ShowStats() {
    // An attack of 1234.9 reads as 1234. PromoteOrFind subtracts values cut in the same way, so
    // its labels match the change seen here.
    if (AttackValue) AttackValue->SetText(engine::Format("{0:N0}", Whole(charData->GetAttackPower())));
    if (HealthValue) HealthValue->SetText(engine::Format("{0:N0}", Whole(charData->GetHealth())));
    if (PowerValue) PowerValue->SetText(engine::Format("{0:N0}", charData->GetTotalDisplayPower()));
}

void CharacterMenu::ShowLevelUp() {
    const CharData& character = *charData;
    // CharacterLevelUp tests the lock in the same way and opens the shard finder, so the button
    // keeps its promise.
    if (character.ServerData.locked()) {
        LevelUpButton.SetButton(EnabledGoldButtonInfo, findKey);
        LevelUpButton.SetInteractable(true);
        LevelUpButton.SetRedBadge(false);
        return;
    }
    const int32_t level = character.ServerData.level();
    // With a player level of 12, a character at level 11 is gated and one at level 10 is not.
    // Because the comparison with kLevelGateFrom is strict, levels up to 8 never wait for the
    // player.
    const int32_t playerLevel = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0;
    // At the top of the levelling table there is no next level to pay for either.
    const bool gated = (level >= playerLevel - 1 && level > kLevelGateFrom) || !LevelRow(level);
    SetShown(GatedTextContainer, gated);
    SetShown(CurrencyContainer, !gated);
    // The stored level counts from 0, so level 0 reads "Lv 1".
    if (CharacterLevelText) CharacterLevelText->SetKey(engine::Format("Lv {0}", level + 1));
    // The gate only swaps the costs for its text. Whether the button works comes from this
    // separate check.
    const bool available = character.IsCharacterLevelUpgradeAvailable();
    LevelUpButton.SetButton(available ? EnabledGoldButtonInfo : DisabledButtonInfo, levelUpKey);
    LevelUpButton.SetInteractable(available);
    LevelUpButton.SetRedBadge(available);
}

void CharacterMenu::ShowCosts() {
    // There is no row at the top of the table, so the cost texts are left alone; for an unlocked
    // character ShowLevelUp hides CurrencyContainer in the same case.
    const PerLevelConfig* row = LevelRow(charData->ServerData.level());
    const auto material = TraitMaterial(*charData);
    if (row) {
        // The amount held comes first, the price second.
        if (GoldCostText)
            GoldCostText->SetText(StaticUtils::AbbreviateNumber(Wallet::Currency(protos::GOLD_CURRENCY)) + "/" +
                                  StaticUtils::AbbreviateNumber(row->UpgradeCostGold));
        // A character whose kind has no material counts as holding 0 of it.
        if (MatCostText)
            MatCostText->SetText(StaticUtils::AbbreviateNumber(material ? Wallet::Currency(*material) : 0) + "/" +
                                 StaticUtils::AbbreviateNumber(row->UpgradeMaterialCost));
    }
    // The icon depends on the kind alone, so it is set even when there is no row to price.
    if (material && MatImage && App::CurrencyToMenuSpriteMap)
        MatImage->sprite = App::CurrencyToMenuSpriteMap->GetSpriteFromCurrency(*material);
}

void CharacterMenu::ShowAbility() {
    if (AbilityPanels.empty()) return;
    // Only the first panel is filled, from the figure's first weapon.
    AbilityPanel& panel = AbilityPanels[0];
    const PlayableChar* figure = charData->BaseData->InGameChar.Get();
    if (!figure || figure->RunnerWeapons.empty() || !figure->RunnerWeapons[0]) {
        // Cleared so that OpenAbilityInfoModal can't open the ability of the character shown
        // before.
        panel.Ability = nullptr;
        return;
    }
    const auto& weapon = figure->RunnerWeapons[0];
    if (panel.Title) panel.Title->SetKey(weapon->WeaponName);
    if (panel.Image) panel.Image->sprite = weapon->GetBaseSprite();
    panel.Ability = weapon;
}

// ---- Actions ----

void CharacterMenu::LeftArrowTapped() { StepArrow(-1); }

void CharacterMenu::RightArrowTapped() { StepArrow(1); }

void CharacterMenu::StepArrow(int32_t step) {
    // The steps walk the collection's thumbnails, so they wrap over exactly the list they index.
    const auto* thumbs = CollectionThumbs();
    const int32_t count = thumbs ? static_cast<int32_t>(thumbs->size()) : 0;
    if (count == 0) return;
    // In a list of five, a left step from 0 goes to 4 and a right step from 4 goes to 0.
    if (step < 0)
        iCharIndex = iCharIndex < 1 ? count - 1 : iCharIndex - 1;
    else
        iCharIndex = iCharIndex < count - 1 ? iCharIndex + 1 : 0;
    // True makes the new index decide which character is shown; false would look the index up from
    // the old character and undo the step.
    InitMenu(true);
}

void CharacterMenu::PromoteOrFind() {
    if (!charData) return;
    if (!charData->CanPromote()) {
        FindShards();
        Play(CommonAudio::CommonAudioEnums::GeneralClick);
        return;
    }
    // Read before the promotion, which changes this same record. Attack going from 120.7 to 150.2
    // shows as +30, that is 150 less 120.
    const int32_t attack = Whole(charData->GetAttackPower());
    const int32_t health = Whole(charData->GetHealth());
    charData->PromoteCharacter();
    InitMenu(false);
    Play(CommonAudio::CommonAudioEnums::CharacterCharUpgrade);
    ShowPowerIncreaseStats(Whole(charData->GetAttackPower()) - attack, Whole(charData->GetHealth()) - health);
}

void CharacterMenu::CharacterLevelUp() {
    if (!charData) return;
    if (charData->ServerData.locked()) {
        FindShards();
        Play(CommonAudio::CommonAudioEnums::GeneralClick);
        return;
    }
    // Kept from before the upgrade: going from level 4 to 5 pays row 4, while the record would
    // already say 5 afterwards.
    const int32_t paidLevel = charData->ServerData.level();
    // A refused upgrade ends here, with no label, redraw or sound.
    if (!charData->UpgradeCharacterLevel()) return;
    // The row just paid for is the one the new level adds to the bonuses.
    if (const PerLevelConfig* row = LevelRow(paidLevel)) ShowPowerIncreaseStats(row->WeaponIncrease, row->HealthIncrease);
    InitMenu(false);
    Play(CommonAudio::CommonAudioEnums::CharacterCharUpgrade);
}

// EquipAllGearOrUpgradeTier goes through here as well and adds the labels and the sound itself.
void CharacterMenu::OnUpgradeTierTapped() {
    if (!charData) return;
    charData->UpgradeTier();
    InitMenu(false);
}

void CharacterMenu::EquipAllGearOrUpgradeTier() {
    if (!charData) return;
    CommonAudio::CommonAudioEnums sound = CommonAudio::CommonAudioEnums::GearUpgrade;
    if (charData->IsTierUpgradeReady()) {
        OnUpgradeTierTapped();
        // The bonus of the tier just completed is the one the new tier adds.
        const auto& bonuses = charData->BaseData->GearTierUpgradeBonus;
        // The record already holds the new tier, so going from tier 2 to 3 reads bonus 2. A tier
        // without an entry in the list shows no labels.
        const int32_t completed = charData->ServerData.gear_tier() - 1;
        if (completed >= 0 && completed < static_cast<int32_t>(bonuses.size())) {
            const GearTierUpgradeBonus& bonus = bonuses[static_cast<size_t>(completed)];
            ShowPowerIncreaseStats(bonus.AttackBonus, bonus.HealthBonus);
        }
        sound = CommonAudio::CommonAudioEnums::CharacterGearTierUpgrade;
    } else {
        float attackSum = 0.0f;
        float healthSum = 0.0f;
        for (size_t slot = 0; slot < GearIcons.size(); ++slot) {
            const BorderFrameCharacterMenu* frame = GearIcons[slot].Get();
            const auto index = static_cast<int32_t>(slot);
            // Slots that can't be crafted, or already are, add nothing to the sums.
            if (!frame || !frame->CanCraft || charData->IsGearCrafted(index)) continue;
            // Slots 0 to 2 count towards attack and the later ones towards health. Only the bonus
            // of the slot's own kind is measured, before and after the upgrade.
            const bool attackSlot = slot < 3;
            const float before = attackSlot ? charData->AttackPowerBonus : charData->HealthBonus;
            charData->UpgradeGearPiece(index);
            const float after = attackSlot ? charData->AttackPowerBonus : charData->HealthBonus;
            (attackSlot ? attackSum : healthSum) += after - before;
        }
        // The fractions are added first and cut once: three gains of 0.6 make 1.8 and show as +1,
        // where cutting each one would show nothing.
        ShowPowerIncreaseStats(Whole(attackSum), Whole(healthSum));
    }
    Play(sound);
    // The gear branch has not redrawn yet, and passing false leaves the labels just started in
    // place.
    InitMenu(false);
}

void CharacterMenu::OnGearTapped(int32_t iSlotNum) {
    if (!charData || charData->ServerData.locked()) return;
    if (ModalManager::Instance) ModalManager::Instance->SpawnGearUpgradeModal(this, iSlotNum);
}

void CharacterMenu::ShowPowerIncreaseStats(int32_t attackDiff, int32_t healthDiff) {
    const auto show = [](Orvane::Localization::LocalizedText* text, MoveRectTransform* mover, FadeGraphic* fade,
                         int32_t diff, const char* stat) {
        // A gain of 30 gives "+30" with the stat's name on the line below.
        if (text) text->SetKey(engine::Format("+{0}\n{1}", diff, stat));
        if (mover) mover->StartAnimating(nullptr);
        if (fade) fade->StartAnimating(nullptr);
        if (text) text->gameObject()->SetActive(true);
    };
    // Only gains are shown. For whole numbers this test and the one for health mean the same, and
    // a difference of 0 leaves that label untouched.
    if (attackDiff > 0)
        show(AttackUpgradeText.Get(), AttackUpgradeMover.Get(), AttackUpgradeFadeGraphic.Get(), attackDiff,
             AttackString);
    if (healthDiff >= 1)
        show(HealthUpgradeText.Get(), HealthUpgradeMover.Get(), HealthUpgradeFadeGraphic.Get(), healthDiff, HPString);
}

void CharacterMenu::OpenAbilityInfoModal(int32_t pos) {
    // The position comes from the caller, so it is checked against the panels; a panel without an
    // ability opens nothing.
    if (pos < 0 || pos >= static_cast<int32_t>(AbilityPanels.size())) return;
    const auto& ability = AbilityPanels[static_cast<size_t>(pos)].Ability;
    if (ability && ModalManager::Instance) ModalManager::Instance->SpawnAbilityInfoModal(*ability, false);
}

void CharacterMenu::FindShards() {
    if (MenuManager::Instance && charData) MenuManager::Instance->OpenFinderMenu(charData);
}

// Opens the item popup for the character's ID, whereas FindShards leads to the finder screen.
void CharacterMenu::OpenShardFinder() {
    if (ModalManager::Instance && charData && charData->BaseData)
        ModalManager::Instance->SpawnItemPopupModal(charData->BaseData->ID);
}

void CharacterMenu::OpenGoldFinder() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnItemPopupModal(protos::GOLD_CURRENCY);
}

void CharacterMenu::OpenTraitCurrencyFinder() {
    // The cast selects the popup for an animal kind; the gold and shard finders hand other types
    // to the same method.
    if (ModalManager::Instance && charData && charData->BaseData)
        ModalManager::Instance->SpawnItemPopupModal(static_cast<CharTraits::TypeTwo>(charData->BaseData->Traits()[1]));
}

void CharacterMenu::OpenTraitInfoContainer() {
    if (!ModalManager::Instance || !charData || !charData->BaseData) return;
    if (const PlayableChar* figure = charData->BaseData->InGameChar.Get())
        ModalManager::Instance->SpawnTraitsInfoModal(figure);
}

// ---- The trait pulse ----

void CharacterMenu::Update() {
    dt = engine::Time::deltaTime;
    if (idleAnim) {
        bool frameUpdated = false;
        idleAnim->LateFrameUpdate(dt, frameUpdated);
    }
    // Each icon trails the one before by SinGap. With a gap of 0.5 and a phase of 1.0 the icons
    // stand at 1.0, 0.5 and 0.0, and a fourth at -0.5 is moved up by a full cycle to about 5.78,
    // where the sine is negative and the scale stays 1.
    float phase = fSinPos;
    for (const auto& rect : traitIconsTrans) {
        float iconPhase = phase;
        if (iconPhase < 0.0f) iconPhase += kTwoPi;
        // Lowered before the skip below, so a missing or resting icon still takes its place in the
        // spacing.
        phase -= SinGap;
        if (!rect || iconPhase >= kTwoPi) continue;
        const float s = std::sin(iconPhase);
        // Only the positive half of the sine enlarges: a ScaleMultiplier of 0.2 peaks at 1.2 a
        // quarter of the way through, and the negative half stays at 1.
        const float scale = s > 0.0f ? 1.0f + ScaleMultiplier * s : 1.0f;
        scaleVec = {scale, scale, 1.0f};
        rect->transform()->localScale = scaleVec;
    }
    fSinPos += SinSpeed * dt;
    // The phase runs over DelayCycles full cycles, but an icon pulses only in the first. With 3,
    // the first icon pulses for one cycle and rests for two.
    const float cycle = DelayCycles * kTwoPi;
    // Subtracting keeps the overshoot of a long frame, so the rhythm doesn't drift as it would
    // when set to 0.
    if (fSinPos >= cycle) fSinPos -= cycle;
}

// The base class remaps its own references first. traitIconsTrans is not among those listed, as
// ShowTraits rebuilds it from TraitIconImages at each full draw.
void CharacterMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(CharRect);
    map.Remap(ShadowTransform);
    map.Remap(MainImage);
    map.Remap(LockedIcon);
    for (auto& star : Stars) map.Remap(star);
    map.Remap(ShardIcon);
    map.Remap(ProgressBar);
    map.Remap(AttackValue);
    map.Remap(PowerValue);
    map.Remap(HealthValue);
    map.Remap(StatsContainer);
    map.Remap(LeftBubble);
    map.Remap(RightBubble);
    map.Remap(AttackUpgradeText);
    map.Remap(HealthUpgradeText);
    map.Remap(AttackUpgradeMover);
    map.Remap(HealthUpgradeMover);
    map.Remap(AttackUpgradeFadeGraphic);
    map.Remap(HealthUpgradeFadeGraphic);
    map.Remap(AttackUpgradeSpot);
    map.Remap(HealthUpgradeSpot);
    for (auto& frame : GearIcons) map.Remap(frame);
    for (auto& panel : AbilityPanels) {
        map.Remap(panel.Title);
        map.Remap(panel.Image);
        map.Remap(panel.PassiveIcon);
    }
    map.Remap(GatedTextContainer);
    map.Remap(CurrencyContainer);
    map.Remap(GoldCostText);
    map.Remap(MatCostText);
    map.Remap(MatImage);
    map.Remap(CharacterLevelText);
    map.Remap(TopLevelCurrencyContainer);
    // The three button groups hold the same four references, so they share one loop; a reference
    // added to ButtonComponents belongs here.
    for (ButtonComponents* button : {&PromoteFindButton, &LevelUpButton, &UpgradeTierEquipButton}) {
        map.Remap(button->Button);
        map.Remap(button->Text);
        map.Remap(button->Image);
        map.Remap(button->RedBadge);
    }
    map.Remap(BottomButtonContainer);
    map.Remap(LeftArrow);
    map.Remap(RightArrow);
    for (auto& icon : TraitIconImages) map.Remap(icon);
}
