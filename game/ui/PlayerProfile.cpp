/*
 * Fills the profile screen from a player record and from PlayerManager's roster. Init chooses
 * between the local record and the one passed in, and that choice decides the buttons and whether
 * the avatar can be tapped. ShowCollection ranks the unlocked characters by power and takes the
 * totals and the strongest squad from that one pass. UpdateIcon and UpdatePlayerName refresh
 * single parts from the local session record, without a full Init.
 */
#include "game/ui/PlayerProfile.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ProfileAvatar.h"
#include "game/ui/RichTextEscape.h"

namespace {

// The profile shows the start of the player id.
constexpr size_t kShortIdLength = 8;
// The star level of a character at its highest rank.
constexpr int32_t kMaxStarLevel = 7;
// Arena ranks are not kept yet; the profile shows this placeholder.
constexpr int32_t kArenaRankPlaceholder = 999;

// Switches the whole game object of a part on or off; a reference the designer left empty is
// skipped.
template <class T>
void Show(const engine::ObjRef<T>& part, bool show) {
    if (part) part->gameObject()->SetActive(show);
}

void SetLabel(const engine::ObjRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Whole numbers with digit grouping, such as 1,234,567.
std::string Grouped(int64_t value) { return engine::Format("{0:N0}", value); }

// The parent of a label: the block it sits in.
void ShowParent(const engine::ObjRef<engine::Text>& label, bool show) {
    // Hiding the parent also takes away whatever else stands in the block, not just the number.
    if (!label) return;
    if (engine::Transform* parent = label->transform()->parent()) parent->gameObject()->SetActive(show);
}

}  // namespace

void PlayerProfile::Init(std::shared_ptr<const protos::ProtoPlayer> player) {
    const auto& local = SessionData::ServerPlayerData;
    // Compares pointers, not ids: a separate copy of the local player's record counts as another
    // player.
    bLocalPlayer = !player || player == local;
    Player = bLocalPlayer ? local : std::move(player);

    ShowButtons();
    // Without any record the text labels keep what they had, while the buttons, ranks and
    // collection below are still refreshed.
    if (Player) {
        // The name is free text typed by a player, so it is escaped before it reaches a label that
        // reads markup.
        SetLabel(PlayerName, EscapeRichText(Player->name()));
        // An id of abcdefghijkl is shown as "PID: abcdefgh"; a shorter id appears whole.
        SetLabel(PlayerID, engine::Format("PID: {0}", engine::Utf16Truncate(Player->id(), kShortIdLength)));
        SetLabel(PlayerLevel, Grouped(Player->level()));
        SetLabel(DaysPlayed, Grouped(Player->daily_login_count()));
    }
    // Another player's profile shows that player's avatar, without the change action.
    if (bLocalPlayer)
        UpdateIcon();
    else if (ProfileAvatar && Player)
        ProfileAvatar->Init(Player->avatar());
    ShowArenaRanks();
    ShowCollection();
}

void PlayerProfile::ShowButtons() {
    Show(InviteButton, !bLocalPlayer);
    Show(JoinButton, !bLocalPlayer);
    Show(LeaveButton, bLocalPlayer);
    // Clans come with the guild unlock, and with them the invite and join buttons.
    const bool guild = PlayerLocks::AreUnlocked(PlayerLocks::Locks::Guild);
    Show(ClanAvatar, guild);
    Show(ClanName, guild);
    Show(JoinButton, guild);
    Show(InviteButton, guild);
}

void PlayerProfile::ShowArenaRanks() {
    // Shown again once the arena unlocks while the menu runs.
    const bool arena = PlayerLocks::AreUnlocked(PlayerLocks::Locks::Arena);
    ShowParent(BestArenaRank, arena);
    ShowParent(CurrentArenaRank, arena);
    // With the arena locked both blocks are hidden, so their labels need no text.
    if (!arena) return;
    SetLabel(BestArenaRank, Grouped(kArenaRankPlaceholder));
    SetLabel(CurrentArenaRank, Grouped(kArenaRankPlaceholder));
}

void PlayerProfile::ShowCollection() {
    // Init may run again on the same screen, so the old ranking is dropped first.
    CollectionByPower.clear();
    int64_t total = 0;
    int64_t unlocked = 0;
    int64_t atMaxRank = 0;
    if (const PlayerManager* roster = PlayerManager::Instance.Get()) {
        for (const auto& character : roster->chars) {
            // Locked characters and empty slots count towards none of the figures.
            if (!character || character->ServerData.locked()) continue;
            const int32_t power = character->GetTotalDisplayPower();
            total += power;
            // Insertion into a list kept in falling order. Stepping past equal powers puts a
            // newcomer behind them: powers 50, 80, 50 in roster order end as 80, the first 50, the
            // second 50.
            auto at = CollectionByPower.begin();
            while (at != CollectionByPower.end() && at->TotalPower >= power) ++at;
            CollectionByPower.insert(at, {character, power});
            ++unlocked;
            if (character->ServerData.star_level() == kMaxStarLevel) ++atMaxRank;
        }
    }

    std::array<std::shared_ptr<CharData>, kSquadSize> squad{};
    int64_t squadPower = 0;
    // The list is sorted, so its first five entries are the strongest squad. With only three
    // unlocked characters the last two slots stay null and add no power.
    for (size_t i = 0; i < squad.size() && i < CollectionByPower.size(); ++i) {
        squad[i] = CollectionByPower[i].CharData;
        squadPower += CollectionByPower[i].TotalPower;
    }
    SetLabel(TotalCollectionPower, Grouped(total));
    SetLabel(StrongestTeamPower, Grouped(squadPower));
    SetLabel(StrongestTeamPowerDisplay, Grouped(squadPower));
    SetLabel(CharactersUnlocked, Grouped(unlocked));
    SetLabel(CharactersAtMaxRank, Grouped(atMaxRank));
    // Called even with an empty squad, so the backdrop is also told when there is nobody to show.
    if (Battlefield) Battlefield->InitForPlayProfile(squad);
}

void PlayerProfile::UpdateIcon() {
    const auto& record = SessionData::ServerPlayerData;
    if (!ProfileAvatar || !record) return;
    // Despite its name the argument is used: it is the avatar number the widget reports on a tap,
    // and the avatar modal is spawned with it.
    ProfileAvatar->Init(record->avatar(), [](int32_t ignored) {
        if (ModalManager::Instance) ModalManager::Instance->SpawnPlayerAvatarModal(ignored);
    });
}

void PlayerProfile::UpdatePlayerName() {
    // PlayerNameModal calls this after the server's reply, when the record has taken the new name.
    if (const auto& record = SessionData::ServerPlayerData) SetLabel(PlayerName, EscapeRichText(record->name()));
}

void PlayerProfile::EditPlayerName() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnPlayerNameModal();
}

void PlayerProfile::GoToRoster() {
    if (MenuManager::Instance) MenuManager::Instance->OpenCollectionsMenu();
}

void PlayerProfile::InviteButtonCallback() { engine::Log::Error("Not Implemented"); }
void PlayerProfile::JoinButtonCallback() { engine::Log::Error("Not Implemented"); }
void PlayerProfile::LeaveButtonCallback() { engine::Log::Error("Not Implemented"); }

void PlayerProfile::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(PlayerName);
    map.Remap(PlayerID);
    map.Remap(PlayerLevel);
    map.Remap(DaysPlayed);
    map.Remap(TotalCollectionPower);
    map.Remap(StrongestTeamPower);
    map.Remap(StrongestTeamPowerDisplay);
    map.Remap(CharactersUnlocked);
    map.Remap(CharactersAtMaxRank);
    map.Remap(BestArenaRank);
    map.Remap(CurrentArenaRank);
    map.Remap(ClanName);
    map.Remap(ClanAvatar);
    map.Remap(ProfileAvatar);
    map.Remap(Battlefield);
    map.Remap(InviteButton);
    map.Remap(JoinButton);
    map.Remap(LeaveButton);
}
