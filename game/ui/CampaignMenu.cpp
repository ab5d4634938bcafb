/*
 * Lists the story campaigns as buttons and keeps their locks current. CampaignMenu creates the
 * nodes on its first successful Init and afterwards reuses them in the same order, re-running each
 * node's lock check. Close clears Initialized, which is what makes the next Open refresh. A node
 * builds its requirement text and its lock in one pass, and the button's enabled state decides
 * whether a tap opens the campaign or explains the lock.
 */
#include "game/ui/CampaignMenu.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CampData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"

namespace {

// Without player data the level is 0, so any campaign with a MinLevel above 0 counts as locked.
int32_t PlayerLevel() { return SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0; }

}  // namespace

void CampaignNode::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Title);
    map.Remap(KeyArtMask);
    map.Remap(KeyArt);
    map.Remap(Button);
    map.Remap(Requirements);
}

void CampaignNode::Awake() {
    if (!Button) return;
    // The handlers hold an ObjRef and test it at the tap, because the node may be gone by then
    // while a raw this would dangle.
    Button->OnTouchUpSubscribe([self = engine::ObjRef<CampaignNode>(this)] {
        if (self) self->Select();
    });
    Button->OnTouchTouchUpWhileDisabledSubscribe([self = engine::ObjRef<CampaignNode>(this)] {
        if (self) self->PopCampInfoBox();
    });
}

// The first call fixes the campaign and the flip; later calls ignore both arguments and just
// re-check the lock.
void CampaignNode::Init(std::shared_ptr<AllCampData::CampaignStorageData> campData, int32_t inIndex) {
    if (!cachedCampaign) {
        cachedCampaign = std::move(campData);
        if (cachedCampaign && cachedCampaign->Campaign) {
            if (Title) Title->SetKey(cachedCampaign->Campaign->CampaignName);
            if (KeyArt) KeyArt->sprite = cachedCampaign->Campaign->KeyArt;
        }
        // The index is the position in the asset, with skipped entries counted. With the tutorial
        // at 0, the first button has index 1 and is not flipped, the second has 2 and is.
        if (inIndex % 2 == 0) {
            if (KeyArtMask) KeyArtMask->localScale = maskVector;
            if (KeyArt) KeyArt->transform()->localScale = maskVector;
        }
    }
    CheckLock();
}

void CampaignNode::Select() {
    if (CampaignManager::Instance) CampaignManager::Instance->ChooseCampaign(cachedCampaign, false);
}

std::string CampaignNode::RequirementText(std::string_view prefix, bool expanded, bool& isLocked) const {
    // CheckLock passes its own locked member in here, so it is overwritten at once. Without a
    // campaign the node counts as unlocked.
    isLocked = false;
    if (!cachedCampaign || !cachedCampaign->Campaign) return {};
    const CampData& campaign = *cachedCampaign->Campaign;
    std::string text = StaticUtils::TraitsToText(prefix, campaign.TraitRequirements, isLocked, campaign.MinCharacters,
                                                 expanded, true);
    if (PlayerLevel() < campaign.MinLevel) {
        // At this point isLocked still tells only whether the traits fall short, and that picks
        // the joining words. For a MinLevel of 10 the text ends in "and level 10" after missing
        // traits, otherwise in "Level 10". Setting isLocked earlier would always choose the first
        // form.
        text = engine::Format(isLocked ? "{0} and level {1}" : "{0}Level {1}", text, campaign.MinLevel);
        isLocked = true;
    }
    return text;
}

bool CampaignNode::CheckLock() {
    // Saved before RequirementText overwrites the member, or the change could not be reported.
    const bool wasLocked = locked;
    const std::string text = RequirementText("! Requires ", false, locked);
    if (Requirements) {
        Requirements->SetKey(text);
        if (engine::Object* banner = Requirements->gameObject()->parent()) banner->SetActive(locked);
    }
    // Disabling the button also reroutes its tap to PopCampInfoBox, as bound in Awake.
    if (Button) Button->Interactable = !locked;
    return locked != wasLocked;
}

void CampaignNode::PopCampInfoBox() {
    // A local flag, so that opening the box does not alter the node's lock state.
    bool isLocked = false;
    const std::string text = RequirementText("Requires \n\n", true, isLocked);
    if (ModalManager::Instance) ModalManager::Instance->SpawnInfoBox("Locked!", text);
}

void CampaignMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(Node);
    map.Remap(Content);
    map.Remap(ScrollView);
}

CampaignNode* CampaignMenu::CreateNode() {
    engine::Transform* parent = Content ? Content.Get() : transform();
    if (Node) return engine::Instantiate(*Node, parent);
    // Without a designer template the button is a bare node: it keeps the campaign and its lock.
    return engine::Object::Create("CampaignNode", parent)->AddComponent<CampaignNode>();
}

void CampaignMenu::Init() {
    if (Initialized || !CampaignManager::Instance || !CampaignManager::Instance->CampaignsSO) return;
    if (TitleText) TitleText->SetKey("CAMPAIGN");
    const auto& entries = CampaignManager::Instance->CampaignsSO->StoryCampaignData;
    // Nodes are created in the first pass only. Later passes pair entries with existing nodes by
    // order, which relies on the same entries being skipped each time.
    const bool first = nodes.empty();
    size_t next = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i] || entries[i]->CampaignType == AllCampData::StoryCampaign::Tutorial) continue;
        if (first) nodes.emplace_back(CreateNode());
        if (next < nodes.size() && nodes[next]) nodes[next]->Init(entries[i], static_cast<int32_t>(i));
        // Advances even when a node is gone, so the remaining nodes stay paired with their
        // campaigns.
        ++next;
    }
    if (first && ScrollView) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ScrollView.Get());
    Initialized = true;
}

void CampaignMenu::Open() {
    // If Init gave up because the campaigns were not there yet, Initialized is still false and the
    // next Open tries again.
    if (!Initialized) Init();
    MenuBase::Open();
}

void CampaignMenu::Close() {
    Initialized = false;
    MenuBase::Close();
}

CampaignNode* CampaignMenu::FindCampaignNode(int32_t campIndex) {
    // Builds the buttons if needed, so a lookup also works before the screen was first opened.
    if (!Initialized) Init();
    for (const auto& node : nodes) {
        if (node && node->CampIndex() == campIndex) return node.Get();
    }
    return nullptr;
}

engine::Vector3 CampaignMenu::GetCampaignTwoPosition() const {
    if (nodes.size() < 2 || !nodes[1]) return {};
    return nodes[1]->transform()->position();
}
