// The challenge screens: the challenges of a day, their buttons, and a challenge's mission list.
#include <chrono>
#include <cmath>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionDetails.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/ScrollRectExtensions.h"

// Set by Init, so it refers to the mission list that was initialised last.
engine::ObjRef<ChallengeMissionMenu> ChallengeMissionMenu::Instance;

namespace {

constexpr int32_t kDaysPerWeek = 7;

void Show(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The weekday bit of the player's local day: Sunday 1 .. Saturday 64.
int32_t TodayBit() {
    constexpr int64_t kSecondsPerDay = 86400;
    constexpr int64_t kEpochWeekday = 4;  // 1 January 1970 was a Thursday
    const int64_t local = StaticUtils::GetPlayersLocalTime();
    // Division truncates toward zero, so a negative time with a remainder needs one day less. For
    // local -1 the quotient 0 becomes day -1, the day before the epoch.
    const int64_t days = local / kSecondsPerDay - (local % kSecondsPerDay < 0 ? 1 : 0);
    // The second addition of 7 keeps the weekday from going negative. Day 0 gives 4 and so bit 16,
    // Thursday; day -5 gives -1, which becomes 6 and so bit 64, Saturday.
    return 1 << static_cast<int32_t>(((days + kEpochWeekday) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek);
}

// The weekday number (Sunday 0 .. Saturday 6) of a single day bit; Sunday for anything else.
int32_t WeekdayOf(int32_t dayBit) {
    // Bit 8 gives 3, Wednesday. A value with no bit or several bits, such as 3, matches nothing
    // and ends as 0.
    for (int32_t w = 0; w < kDaysPerWeek; ++w)
        if (dayBit == (1 << w)) return w;
    return 0;
}

const char* DayName(int32_t dayBit) {
    static const char* const names[kDaysPerWeek] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
    return names[WeekdayOf(dayBit)];
}

std::string TimeTillLocalMidnight() {
    return StaticUtils::TimeSpanToTwoHighest(std::chrono::seconds(StaticUtils::SecondsTillLocalMidnight()));
}

// The pointer is borrowed from the campaign keeper; it is null while there is no keeper or it has
// no campaign asset.
const AllCampData* Campaigns() {
    const CampaignManager* keeper = CampaignManager::Instance.Get();
    return keeper ? keeper->CampaignsSO.get() : nullptr;
}

// The challenge entries offered on the day, in content order.
std::vector<std::shared_ptr<AllCampData::ChallengeStorageData>> ChallengesOf(int32_t dayBit) {
    std::vector<std::shared_ptr<AllCampData::ChallengeStorageData>> list;
    const AllCampData* all = Campaigns();
    if (!all) return list;
    // A challenge can be offered on several days: a mask of 65 matches both Sunday (1) and
    // Saturday (64). The entries returned here are non-null and have a campaign, which
    // ShouldRedBadge relies on when it dereferences them.
    for (const auto& entry : all->ChallengeCampaignData)
        if (entry && entry->Campaign && (entry->Campaign->DaysOfTheWeek & dayBit) != 0) list.push_back(entry);
    return list;
}

}  // namespace

// ---- Challenge button

void ChallengeNode::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Title);
    map.Remap(Description);
    map.Remap(Requirements);
    map.Remap(RequirementsContainer);
    map.Remap(ChallengesLeftText);
    map.Remap(AssistiveTextContainer);
    map.Remap(AttemptsRemainingRedBadge);
    map.Remap(RedRedBadgeTextBadgeText);
    map.Remap(KeyArt);
    map.Remap(Button);
}

void ChallengeNode::Init(std::shared_ptr<AllCampData::ChallengeStorageData> challengeData) {
    // Unlike a CampaignNode, this button takes new data on every call. It has to be stored before
    // CheckLock, which reads it.
    cachedCampData = std::move(challengeData);
    const CampData* campaign = cachedCampData ? cachedCampData->Campaign.get() : nullptr;
    if (KeyArt) {
        const engine::SpritePtr art = campaign ? campaign->KeyArt : nullptr;
        KeyArt->sprite = art;
        // With no art the whole image object is hidden, so a reused header does not keep the
        // previous challenge's picture.
        KeyArt->gameObject()->SetActive(art != nullptr);
    }
    if (campaign) {
        if (Title) Title->SetKey(campaign->CampaignName);
        if (Description) Description->SetKey(campaign->campaignDescriptionLocKey);
    }
    CheckLock();
}

int64_t ChallengeNode::GetCurrency() const {
    return cachedCampData ? Wallet::Currency(cachedCampData->CurrencyToPlay()) : 0;
}

// The lock means the character requirements alone. The day and the balance affect the button and
// the badges but not the returned value, which tells whether the lock changed.
bool ChallengeNode::CheckLock() {
    const bool wasLocked = locked;
    if (!cachedCampData || !cachedCampData->Campaign) return false;
    const CampData& campaign = *cachedCampData->Campaign;
    // The flag enables the button regardless of day, lock and balance; the banner and badges still
    // show the real state.
    const bool debug = SessionData::Flag("ChallengesUnlocked");

    const std::string text = StaticUtils::TraitsToText("! Requires ", campaign.TraitRequirements, locked,
                                                       campaign.MinCharacters, false, false);
    if (Requirements) Requirements->SetKey(text);
    Show(RequirementsContainer, locked);

    // Compared with the real day, not the day being viewed. A Tuesday-only challenge (bit 4)
    // viewed on a Monday (bit 2) therefore gets a disabled button.
    const bool today = (campaign.DaysOfTheWeek & TodayBit()) != 0;
    const int64_t balance = GetCurrency();
    if (Button) Button->Interactable = debug || (today && !locked && balance > 0);

    // Three exclusive states: locked, playable with a balance, and nothing left to play with. Each
    // one sets all three objects, since the previous check may have left any of them shown.
    if (locked) {
        Show(AssistiveTextContainer, true);
        Show(ChallengesLeftText, false);
        Show(AttemptsRemainingRedBadge, false);
    } else if (balance > 0) {
        Show(AssistiveTextContainer, false);
        Show(ChallengesLeftText, false);
        Show(AttemptsRemainingRedBadge, today);
        if (RedRedBadgeTextBadgeText) RedRedBadgeTextBadgeText->text = std::to_string(balance);
    } else {
        Show(AssistiveTextContainer, true);
        Show(ChallengesLeftText, true);
        Show(AttemptsRemainingRedBadge, false);
    }
    return locked != wasLocked;
}

void ChallengeNode::Select() {
    // The header of the mission list shows the same button, disabled: a tap there opens nothing.
    if (Button && !Button->Interactable) return;
    if (MenuManager::Instance && cachedCampData) MenuManager::Instance->OpenChallengeCampaign(cachedCampData);
}

void ChallengeNode::PopCampInfoBox() {
    if (!cachedCampData || !cachedCampData->Campaign || !ModalManager::Instance) return;
    const CampData& campaign = *cachedCampData->Campaign;
    // Required by the call but not read afterwards, so the node's own lock state stays as
    // CheckLock left it.
    bool isLocked = false;
    ModalManager::Instance->SpawnInfoBox(
        "Locked!",
        StaticUtils::TraitsToText("Requires \n\n", campaign.TraitRequirements, isLocked, campaign.MinCharacters, true,
                                  false));
}

// ---- Challenges screen

void ChallengesMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(Node);
    map.Remap(Content);
    map.Remap(ScrollView);
    map.Remap(DayOfWeek);
    map.Remap(TimeLeft);
    for (auto& node : nodes) map.Remap(node);
}

void ChallengesMenu::AwakeInit() {
    SetCurrentDayChallenges();
    bAwakeInitDone = true;
}

void ChallengesMenu::SetCurrentDayChallenges() {
    const int32_t day = TodayBit();
    // The list is cached per day. An empty list does not count as cached, so it is looked up again
    // on each call until it has entries.
    if (day == currentDay && !currentDayChallenges.empty()) return;
    currentDay = day;
    currentDayChallenges = ChallengesOf(day);
}

// True when at least one of today's challenges has both a balance to play with and its character
// requirements met. It refreshes the day itself, so it does not depend on the screen being open.
bool ChallengesMenu::ShouldRedBadge() {
    SetCurrentDayChallenges();
    for (const auto& entry : currentDayChallenges) {
        int32_t viable = 0;
        if (Wallet::Currency(entry->CurrencyToPlay()) > 0 &&
            StaticUtils::HasTraitRequirements(entry->Campaign->TraitRequirements, entry->Campaign->MinCharacters, viable))
            return true;
    }
    return false;
}

void ChallengesMenu::Open() {
    MenuBase::Open();
    InitializeUI();
}

void ChallengesMenu::ReOpen() {
    InitializeUI();
    MenuBase::ReOpen();
}

void ChallengesMenu::InitializeUI() {
    SetCurrentDayChallenges();
    // Opening or reopening goes back to today, whatever day ChangeDay had moved to.
    visibleDay = currentDay;
    SetupNodes();
    if (TitleText) TitleText->SetKey("CHALLENGES");
    if (ScrollView) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ScrollView.Get());
}

void ChallengesMenu::WipeNodes() {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!*it) continue;
        (*it)->gameObject()->SetActive(false);
        engine::Destroy((*it)->gameObject());
    }
    nodes.clear();
    visibleChallenges.clear();
    // Day bits run from 1 to 64, so 0 is free to mean that no day has been chosen yet.
    if (visibleDay == 0) visibleDay = currentDay;
}

void ChallengesMenu::SetupNodes() {
    // Has to come first: it clears both lists and fills in visibleDay if that is still 0, and the
    // next line reads it.
    WipeNodes();
    visibleChallenges = ChallengesOf(visibleDay);
    engine::Transform* parent = Content ? Content.Get() : transform();
    nodes.reserve(visibleChallenges.size());
    for (const auto& entry : visibleChallenges) {
        // Without a designer template the button is a bare node: it keeps the challenge and its lock.
        ChallengeNode* node = Node ? engine::Instantiate(*Node, parent)
                                   : engine::Object::Create("ChallengeNode", parent)->AddComponent<ChallengeNode>();
        nodes.emplace_back(node);
        node->Init(entry);
    }
    if (DayOfWeek) DayOfWeek->SetKey(DayName(visibleDay));
    if (TimeLeft) {
        const bool today = visibleDay == currentDay;
        // The enabled state doubles as the switch for the countdown, because Update refreshes the
        // text only while the label is enabled.
        TimeLeft->SetEnabled(today);
        // No real second equals -1, so the next refresh rewrites the text instead of skipping it.
        lastCountdownSecond = -1;
        if (today) TimeLeft->text = "Event Ends: " + TimeTillLocalMidnight();
    }
}

void ChallengesMenu::ChangeDay(int32_t change) {
    // Covers a day change before the screen was set up: the step then starts from today.
    if (visibleDay == 0) {
        SetCurrentDayChallenges();
        visibleDay = currentDay;
    }
    // Brings any change, negative ones included, into 0 to 6 forward steps. From Sunday, -1
    // becomes 6 steps and lands on Saturday (bit 64); 8 becomes 1 step and lands on Monday.
    const int32_t steps = ((change % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek;
    visibleDay = 1 << ((WeekdayOf(visibleDay) + steps) % kDaysPerWeek);
    SetupNodes();
}

void ChallengesMenu::RefreshTimeLeft() {
    const int64_t now = StaticUtils::UTCNow();
    // Update runs far more often than the text changes, so the string is rebuilt at most once per
    // second. TimeLeft is not tested here; the caller has done so.
    if (now == lastCountdownSecond) return;
    lastCountdownSecond = now;
    TimeLeft->text = engine::Format("Event Ends: {0}", TimeTillLocalMidnight());
}

void ChallengesMenu::Update() {
    if (TimeLeft && TimeLeft->enabled()) RefreshTimeLeft();
}

// ---- Challenge mission tile

bool ChallengeMissionNode::Init(ChallengeMissionMenu* menu, std::shared_ptr<CampData> inCampaign, int32_t index) {
    challengeMissionMenu = menu;
    return MissionNode::Init(nullptr, std::move(inCampaign), index);
}

void ChallengeMissionNode::Select() {
    // Selection goes through the menu, which calls InternalHighlight back on the tiles, so the
    // earlier selection is unpainted in the same pass.
    if (!hardLock && challengeMissionMenu) challengeMissionMenu->Highlight(missionIndex);
}

bool ChallengeMissionNode::InternalHighlight(bool selected) {
    // The false result tells the menu's Highlight loop to stop at this tile.
    if (hardLock) return false;
    if (selected) {
        // A tile can be selected while its Locked object is showing; the details are then filled
        // in as locked. This differs from hardLock, which refuses selection altogether.
        if (challengeMissionMenu)
            challengeMissionMenu->PopulateMissionDetails(missionIndex, Locked && Locked->activeSelf());
        if (BorderImage) BorderImage->color = SelectedColor;
    } else if (BorderImage) {
        BorderImage->color = UnselectedColor;
    }
    return true;
}

// ---- Challenge mission list

void ChallengeMissionMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(Node);
    map.Remap(ScrollRect);
    map.Remap(MissionDetails);
    map.Remap(ScrollView);
    map.Remap(ChallengeNode);
}

ChallengeMissionNode* ChallengeMissionMenu::CreateTile() {
    // Tiles go under the scroll content when there is one, otherwise directly under the screen.
    engine::Transform* parent = ScrollRect && ScrollRect->content ? ScrollRect->content->transform() : transform();
    if (Node) return engine::Instantiate(*Node, parent);
    // Without a designer template the tile is a bare node: it keeps its mission and locks.
    return engine::Object::Create("ChallengeMissionNode", parent)->AddComponent<ChallengeMissionNode>();
}

void ChallengeMissionMenu::DestroyTiles() {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!*it) continue;
        (*it)->gameObject()->SetActive(false);
        engine::Destroy((*it)->gameObject());
    }
    nodes.clear();
}

void ChallengeMissionMenu::Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampData) {
    Instance = this;
    // Stored before any tile is selected, because Highlight and PopulateMissionDetails read it.
    campaign = std::move(inCampData);
    if (ChallengeNode) {
        // The cast gives null when the campaign is not a challenge; the header then hides its art
        // and keeps its old title.
        ChallengeNode->Init(std::dynamic_pointer_cast<AllCampData::ChallengeStorageData>(campaign));
        // Must follow the header's Init, whose lock check may enable the button again.
        if (ChallengeNode->Button) ChallengeNode->Button->Interactable = false;
    }
    // The details stay hidden until a tile is highlighted, so a list with no unlocked mission
    // shows none.
    if (MissionDetails) MissionDetails->gameObject()->SetActive(false);
    if (TitleText) TitleText->SetKey("CHALLENGES");

    DestroyTiles();
    iLastUnlockedIdx = -1;
    const size_t count = campaign && campaign->Campaign ? campaign->Campaign->Missions.size() : 0;
    nodes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        ChallengeMissionNode* tile = CreateTile();
        nodes.emplace_back(tile);
        // The last tile that reports unlocked wins. For five missions with results false, false,
        // true, true, true the index ends as 1; if none is unlocked it stays -1.
        if (!tile->Init(this, campaign->Campaign, static_cast<int32_t>(i))) iLastUnlockedIdx = static_cast<int32_t>(i);
    }
    // Selected after the loop, since Highlight walks the complete tile list.
    if (iLastUnlockedIdx != -1 && nodes[static_cast<size_t>(iLastUnlockedIdx)])
        nodes[static_cast<size_t>(iLastUnlockedIdx)]->Select();

    if (ScrollView) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ScrollView.Get());
    // Rearms the one-time scroll in Update, which measures tile positions and so needs the layout
    // pass above to have run.
    bOnce = false;
}

void ChallengeMissionMenu::Highlight(int32_t index) {
    // The session is told of the campaign and mission before the tiles repaint, so the stored
    // choice matches what the details show.
    SessionData::CampaignData = campaign;
    SessionData::IntDict["MissionKey"] = index;
    for (const auto& tile : nodes) {
        // A missing or hard-locked tile ends the walk, so the tiles after it keep their colours.
        if (!tile || !tile->InternalHighlight(tile->missionIndex == index)) break;
    }
}

void ChallengeMissionMenu::PopulateMissionDetails(int32_t index, bool locked) {
    if (!MissionDetails || !campaign) return;
    if (!MissionDetails->gameObject()->activeSelf()) MissionDetails->gameObject()->SetActive(true);
    MissionDetails->Populate(campaign, index, locked);
}

void ChallengeMissionMenu::Update() {
    if (bOnce) return;
    // Set before the checks below, so an unsuitable list uses up its one attempt as well and is
    // not tested again every frame.
    bOnce = true;
    if (nodes.size() < 2 || iLastUnlockedIdx < 0 || static_cast<size_t>(iLastUnlockedIdx) >= nodes.size()) return;
    const auto& first = nodes.front();
    const auto& last = nodes.back();
    const auto& target = nodes[static_cast<size_t>(iLastUnlockedIdx)];
    if (!first || !last || !target) return;
    // Absolute values turn the offsets into distances, whichever sign the layout gives to y.
    const float a = std::fabs(first->transform()->localPosition.y);
    const float b = std::fabs(last->transform()->localPosition.y);
    const float t = std::fabs(target->transform()->localPosition.y);
    // Tiles laid out on one line give no range to scroll over.
    if (b == a) return;
    // The first tile maps to 1 and the last to 0. With distances 50 and 450 and the target at 150,
    // the result is 1 - 100 / 400 = 0.75.
    ScrollRectExtensions::SnapTo(ScrollRect.Get(), {0.0f, 1.0f - (t - a) / (b - a)});
}
