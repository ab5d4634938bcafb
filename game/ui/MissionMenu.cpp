/*
 * Builds one tile per mission of a campaign, works out which tiles are open, and reveals the list
 * over several frames. Tiles are made in mission order, so a tile's place in nodes equals its
 * mission index, and other methods rely on that. A hard lock, from an unfinished previous mission,
 * makes a tile unselectable; a lock from squad traits alone still lets it show its details. A
 * selection runs from the tile's Select through the menu's Highlight to InternalHighlight, which
 * paints the border and has the menu fill the details panel.
 */
#include "game/ui/MissionMenu.h"

#include "engine/core/CloneMap.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/ui/MainMenuTasks.h"
#include "game/ui/MissionDetails.h"

engine::ObjRef<MissionMenu> MissionMenu::Instance;

namespace {

constexpr float kListFadeInTime = 0.1f;
// The reveal runs phases 0 to 5, one per frame.
constexpr int32_t kLastRevealPhase = 5;

void Show(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Accepts -1, the value of iLastUnlockedIdx while no tile is open, and gives null for it.
MissionNode* TileAt(const std::vector<engine::ObjRef<MissionNode>>& tiles, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= tiles.size()) return nullptr;
    return tiles[static_cast<size_t>(index)].Get();
}

const engine::RectTransform* RectOf(const MissionNode& tile) {
    return tile.RectTransform ? tile.RectTransform.Get() : tile.gameObject()->GetComponent<engine::RectTransform>();
}

}  // namespace

// ---- Tile

void MissionNode::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Title);
    map.Remap(KeyArt);
    map.Remap(BorderImage);
    map.Remap(KeyArtMask);
    map.Remap(Locked);
    map.Remap(ShardIcon);
    map.Remap(CharacterIcon);
    map.Remap(RectTransform);
    map.Remap(NoStarsContainer);
    map.Remap(OneStarContainer);
    map.Remap(TwoStarsContainer);
    map.Remap(ThreeStarsContainer);
}

// Returns the hard lock: true means the tile cannot be selected. The mission is cleared first, so
// an index outside the campaign leaves none behind from an earlier call.
bool MissionNode::Init(MissionMenu* menu, std::shared_ptr<CampData> inCampaign, int32_t index) {
    missionMenu = menu;
    campaign = std::move(inCampaign);
    missionIndex = index;
    missionData = nullptr;
    if (campaign && index >= 0 && static_cast<size_t>(index) < campaign->Missions.size())
        missionData = campaign->Missions[static_cast<size_t>(index)];
    return SetupVisual();
}

bool MissionNode::SetupVisual() {
    if (!missionData) {
        // Nothing to play behind a tile without its mission.
        hardLock = true;
        SetLock(true);
        return hardLock;
    }
    if (Title) Title->SetKey(missionData->MissionName);
    if (KeyArt && missionData->MissionImageOverride) KeyArt->sprite = missionData->MissionImageOverride;
    // Tiles 0, 2, 4 and so on take maskVector on both the mask and the art; odd tiles keep the
    // scale they have.
    if (missionIndex % 2 == 0) {
        if (KeyArtMask) KeyArtMask->localScale = maskVector;
        if (KeyArt) KeyArt->transform()->localScale = maskVector;
    }

    // Only the first character reward supplies the icon; later ones are not looked at.
    for (const auto& entry : missionData->Rewards) {
        if (!entry.Reward || entry.Reward->RewardType != RewardData::RewardTypes::Character) continue;
        Show(ShardIcon, true);
        if (CharacterIcon) CharacterIcon->sprite = entry.Reward->GetImage();
        break;
    }

    // The array index is the star count, so 2 stars picks TwoStarsContainer. All four are hidden
    // first, which leaves at most one visible, and a count outside 0 to 3 shows none.
    const engine::ObjRef<engine::Object> stars[] = {NoStarsContainer, OneStarContainer, TwoStarsContainer,
                                                    ThreeStarsContainer};
    for (const auto& container : stars) Show(container, false);
    const auto& record = missionData->ServerCampaignMissionData;
    // A mission without MissionData counts as Survivor, a type that shows no stars.
    const auto type = missionData->MissionData ? missionData->MissionData->MissionType
                                               : GameMissionBase::GameplayType::Survivor;
    if (record && (type == GameMissionBase::GameplayType::Runner || type == GameMissionBase::GameplayType::Defense)) {
        const int32_t count = record->star_count();
        if (count >= 0 && count <= 3) Show(stars[count], true);
    }
    return CheckAndSetLevelPlayable();
}

bool MissionNode::CheckAndSetLevelPlayable() {
    if (!missionData) return hardLock;
    // CanPlay writes hardLock while the argument is being evaluated, so SetLock already sees the
    // new value.
    SetLock(!CanPlay(*missionData, hardLock));
    return hardLock;
}

// Decides both locks. Mission 3 without a server record of its own needs mission 2 to have a
// completion time; otherwise it is hard locked. Mission 0 has no predecessor, and a mission with
// its own record skips the check. What remains is the trait test, which can make the result false
// while outHardLock stays false.
bool MissionNode::CanPlay(const CampMissionData& mission, bool& outHardLock) const {
    outHardLock = false;
    if (missionIndex > 0 && !mission.ServerCampaignMissionData && campaign &&
        static_cast<size_t>(missionIndex) <= campaign->Missions.size()) {
        const auto& previous = campaign->Missions[static_cast<size_t>(missionIndex) - 1];
        const auto* record = previous ? previous->ServerCampaignMissionData.get() : nullptr;
        if (!record || record->completed_at() == 0) {
            outHardLock = true;
            return false;
        }
    }
    return !LockedByTraitRequirements(mission);
}

bool MissionNode::LockedByTraitRequirements(const CampMissionData& mission) {
    if (mission.MissionRequirements.empty()) return false;
    bool isLocked = false;
    // The call is made for isLocked; the text it returns is dropped.
    StaticUtils::TraitsToText("", mission.MissionRequirements, isLocked, mission.NeededCharacters, false, false);
    return isLocked;
}

void MissionNode::SetLock(bool locked) {
    if (KeyArt) {
        if (BlackAndWhiteMat) {
            // The material is copied for each tile, because setting _BW on the shared one would
            // change every tile that uses it.
            auto copy = std::make_shared<engine::Material>(*BlackAndWhiteMat);
            copy->SetFloat(engine::Shader::PropertyToID("_BW"), locked ? 1.0f : 0.0f);
            KeyArt->material = std::move(copy);
        }
        // Hard-locked art is fully transparent, while a tile locked only by traits keeps its art
        // visible and differs by the _BW value.
        KeyArt->color = hardLock ? engine::Color(0.0f, 0.0f, 0.0f, 0.0f) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    Show(Locked, locked);
    if (hardLock && BorderImage) BorderImage->color = LockedColor;
}

void MissionNode::Select() {
    if (!hardLock && missionMenu) missionMenu->Highlight(missionIndex);
}

bool MissionNode::InternalHighlight(bool selected) {
    if (hardLock) return false;
    if (selected) {
        // The lock state passed on is read from the Locked object, which SetLock turned on or off.
        if (missionMenu) missionMenu->PopulateMissionDetails(missionIndex, Locked && Locked->activeSelf());
        if (BorderImage) BorderImage->color = SelectedColor;
    } else if (BorderImage) {
        BorderImage->color = UnselectedColor;
    }
    return true;
}

Hash32 MissionNode::GetMissionHash() const {
    const std::string name = campaign ? campaign->CampaignName : std::string();
    // The title's key is preferred and the mission name stands in when there is no title part, so
    // the hash follows the key a tile currently shows.
    const std::string title = Title ? Title->Key() : (missionData ? missionData->MissionName : std::string());
    return Hash32::Compute(name + title);
}

// ---- Story mission list

void MissionMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(Node);
    map.Remap(ScrollRect);
    map.Remap(MissionDetails);
    map.Remap(ScrollView);
    map.Remap(MainMenuTasks);
    map.Remap(TheGridLayout);
    map.Remap(MissionListFader);
}

MissionNode* MissionMenu::CreateTile() {
    engine::Transform* parent = ScrollRect && ScrollRect->content ? ScrollRect->content->transform() : transform();
    if (Node) return engine::Instantiate(*Node, parent);
    // Without a designer template the tile is a bare node: it keeps its mission and locks.
    return engine::Object::Create("MissionNode", parent)->AddComponent<MissionNode>();
}

void MissionMenu::DestroyTiles() {
    // Tiles are turned off as well as destroyed, so old ones are hidden even if they are removed
    // later. Clearing nodes keeps old indices from reaching them.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!*it) continue;
        (*it)->gameObject()->SetActive(false);
        engine::Destroy((*it)->gameObject());
    }
    nodes.clear();
}

void MissionMenu::Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampaign, bool inFromDeeplink) {
    Instance = this;
    bFromDeeplink = inFromDeeplink;
    bTriggerCheckmark = false;
    iShowMissionsPhase = 0;

    // The list stays invisible until phase 2 of Update fades it in, which hides the scroll jump
    // made in phase 1.
    if (MissionListFader) MissionListFader->SetFade(0.0f);
    campaign = std::move(inCampaign);
    // The panel stays hidden until a selection reaches PopulateMissionDetails, so a campaign with
    // no open tile shows no details.
    if (MissionDetails) MissionDetails->gameObject()->SetActive(false);
    if (TitleText && campaign && campaign->Campaign) TitleText->SetKey(campaign->Campaign->CampaignName);

    DestroyTiles();
    iLastUnlockedIdx = -1;
    const size_t count = campaign && campaign->Campaign ? campaign->Campaign->Missions.size() : 0;
    nodes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        MissionNode* tile = CreateTile();
        nodes.emplace_back(tile);
        // False from Init means the tile is open, and the last open index wins. With five
        // missions, no trait requirements and only 0 and 1 completed, tile 2 is open because 1 is
        // done, tiles 3 and 4 are hard locked, and the result is 2.
        if (!tile->Init(this, campaign->Campaign, static_cast<int32_t>(i))) iLastUnlockedIdx = static_cast<int32_t>(i);
    }

    iSnapToIdx = iLastUnlockedIdx;
    // This has to follow the loop, since selecting a tile walks nodes to repaint the others.
    if (MissionNode* highest = TileAt(nodes, iSnapToIdx)) highest->Select();

    if (MainMenuTasks) MainMenuTasks->Initialize(inFromDeeplink);
    if (ScrollView) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ScrollView.Get());
}

void MissionMenu::Highlight(int32_t index) {
    iSnapToIdx = index;
    for (const auto& tile : nodes) {
        // The walk stops at the first hard-locked or missing tile, so it relies on the open tiles
        // forming an unbroken run from the start. With tiles 0 to 2 open it repaints those three
        // and leaves the locked borders alone.
        if (!tile || !tile->InternalHighlight(tile->missionIndex == index)) break;
    }
}

void MissionMenu::PopulateMissionDetails(int32_t index, bool locked) {
    if (!MissionDetails || !campaign) return;
    if (!MissionDetails->gameObject()->activeSelf()) MissionDetails->gameObject()->SetActive(true);
    MissionDetails->Populate(campaign, index, locked);
}

void MissionMenu::OnBattlePressed() {
    if (MainMenuTasks) MainMenuTasks->StopAnimation();
    if (MissionDetails) MissionDetails->OpenSquadSelect();
}

void MissionMenu::OnAutoWinPressed() {
    if (MissionDetails) MissionDetails->AutoWin();
}

void MissionMenu::SelectFirstMission() {
    if (!nodes.empty() && nodes.front()) nodes.front()->Select();
}

engine::Vector3 MissionMenu::GetFirstMissionPosition() const {
    if (nodes.empty() || !nodes.front()) return {};
    return nodes.front()->transform()->position();
}

void MissionMenu::ReOpen() {
    // The tiles are kept and only their locks are worked out again, so progress made since the
    // list was built can open them.
    for (const auto& tile : nodes) {
        if (tile) tile->CheckAndSetLevelPlayable();
    }
    MenuBase::ReOpen();
}

engine::SpritePtr MissionMenu::SelectedTileArt() {
    const MissionMenu* list = Instance.Get();
    // The session key is a plain index, so it fits these tiles only while the session holds the
    // same campaign object as the list. A challenge's key would otherwise pick the art of an
    // unrelated story tile.
    if (!list || !SessionData::CampaignData || list->campaign != SessionData::CampaignData) return nullptr;
    const int32_t key = SessionData::Int("MissionKey");
    if (key < 0 || static_cast<size_t>(key) >= list->nodes.size()) return nullptr;
    const auto& tile = list->nodes[static_cast<size_t>(key)];
    return tile && tile->KeyArt ? tile->KeyArt->sprite : nullptr;
}

void MissionMenu::SnapToTargetY(const MissionNode& tile) {
    if (!ScrollRect || !ScrollRect->content || nodes.empty() || !nodes.front()) return;
    const auto* first = nodes.front()->gameObject()->GetComponent<engine::RectTransform>();
    const float h = first ? first->rect().height : 0.0f;
    const float s = TheGridLayout ? TheGridLayout->spacing.y : 0.0f;
    const engine::Transform* view = ScrollRect->transform();
    const engine::Vector3 c = view->InverseTransformPoint(ScrollRect->content->transform()->position());
    const engine::Vector3 t = view->InverseTransformPoint(tile.transform()->position());
    // Places the target one row below the top where the list allows it. The difference c.y - t.y
    // does not depend on the current scroll. With h 100, s 10, the content at 0 and the fourth
    // tile's position at -380, y is 0 - (150 + 10 - 380) = 220. The first tile, at -50, gives
    // -110, which is clamped to 0 below.
    const float y = c.y - (1.5f * h + s + t.y);
    ScrollRect->content->SetAnchoredPosition({0.0f, y > 0.0f ? y : 0.0f});
    // Leftover scroll momentum would carry the list away from the position just set.
    ScrollRect->StopMovement();
}

void MissionMenu::Update() {
    // Runs at most once per Init, as both flags are cleared. An index of at least 1 is needed
    // because the animation targets the tile before it.
    if (bTriggerCheckmark && bFromDeeplink && MainMenuTasks::WonLastMission && iLastUnlockedIdx >= 1) {
        bTriggerCheckmark = false;
        bFromDeeplink = false;
        // The tile before the highest reachable one is the mission just won.
        const MissionNode* won = TileAt(nodes, iLastUnlockedIdx - 1);
        const engine::RectTransform* rect = won ? RectOf(*won) : nullptr;
        if (MainMenuTasks && rect) MainMenuTasks->TriggerAnimation(*rect);
    }
    if (iShowMissionsPhase > kLastRevealPhase) return;
    // Each frame takes one phase: 1 scrolls, 2 starts the fade and 4 arms the checkmark, which the
    // test above picks up on the next frame at the earliest. Phase 0 lets one update pass before
    // positions are read. After phase 5 the counter stands at 6 and the early return applies until
    // Init resets it.
    switch (iShowMissionsPhase++) {
        case 1:
            if (const MissionNode* target = TileAt(nodes, iSnapToIdx)) SnapToTargetY(*target);
            break;
        case 2:
            if (MissionListFader) MissionListFader->StartFadeIn(kListFadeInTime);
            break;
        case 4: bTriggerCheckmark = true; break;
        default: break;
    }
}
