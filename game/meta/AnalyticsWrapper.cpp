/*
 * Collects an event's attributes in a map through chained calls and hands name and map to the
 * platform in Send. A one-time event must first pass a check against markers in the preferences,
 * which outlast the session. Events raised during a mission can be copied to a static queue
 * instead, from which ProcessQueuedEvents takes one entry per call. The check and the common data
 * belong to Send, so a queued event gets both when it leaves the queue.
 */
#include "game/meta/AnalyticsWrapper.h"

#include <stdexcept>

#include "Core/Runtime/GameInitializer.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"

namespace {

// An empty text counts as blank, because the loop finds nothing to object to. Only these six ASCII
// characters are white space here.
bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

// The index is the slot, from 0 for "One" to 5 for "Six". The loop in AddNamedLevels stops at six
// entries to stay inside this table.
constexpr const char* kOrdinals[] = {"One", "Two", "Three", "Four", "Five", "Six"};

// True once the marker is new and has been written; false when it was there already.
bool TakeMarker(const std::string& key) {
    // The marker is saved before the event goes out, so an event that fails to be delivered
    // afterwards is not tried again.
    if (engine::Prefs::HasKey(key)) return false;
    engine::Prefs::SetInt(key, 1);
    engine::Prefs::Save();
    return true;
}

}  // namespace

std::deque<std::unique_ptr<AnalyticsWrapper>> AnalyticsWrapper::inGameAnalyticEvents;
std::function<std::vector<AnalyticsWrapper::CharacterSummary>()> AnalyticsWrapper::CollectionSource;

AnalyticsWrapper::AnalyticsWrapper(std::string name, const std::vector<std::string>& pairs) : name(std::move(name)) {
    // Writing the test as i + 1 < size keeps it from underflowing on an empty list and leaves out
    // a key without a value: {"a", "1", "b"} adds only "a".
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (parameters.find(pairs[i]) != parameters.end()) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + pairs[i]);
        }
        parameters[pairs[i]] = pairs[i + 1];
    }
}

AnalyticsWrapper& AnalyticsWrapper::AddParameters(std::string_view key, std::string_view value) {
    // The blank test comes before the duplicate test, so a blank value for a key already present
    // is ignored and does not throw.
    if (IsBlank(key) || IsBlank(value)) return *this;
    std::string k(key);
    if (parameters.find(k) != parameters.end()) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + k);
    }
    parameters[k] = std::string(value);
    return *this;
}

// The one-time rule looks at the name when the event is sent, so a rename before Send also decides
// which marker is used.
AnalyticsWrapper& AnalyticsWrapper::ChangeEventName(std::string newName) {
    name = std::move(newName);
    return *this;
}

AnalyticsWrapper& AnalyticsWrapper::SetOneTime() {
    oneTime = true;
    return *this;
}

std::optional<std::string> AnalyticsWrapper::Find(std::string_view key) const {
    auto it = parameters.find(std::string(key));
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

bool AnalyticsWrapper::PassesOneTimeRule() {
    // A tutorial event has one marker per step instead of one per name; otherwise the first step
    // sent would block all the others.
    if (name == AnalyticsStrings::TutorialStep) {
        const auto step = Find(AnalyticsStrings::TutorialStepAttribute);
        if (!step || step->empty()) {
            engine::Log::Error("Tutorial Event doesn't have a tutorial Step");
            return false;
        }
        if (!TakeMarker(name + *step)) return false;
        // The flag is cleared and the preference setting switched on only for a step that was new;
        // a repeated step returns above without touching either.
        oneTime = false;
        App::SavePreferencesOnLoseFocus = true;
        return true;
    }
    if (name == AnalyticsStrings::MissionTimerEvent) {
        const auto clock = Find(AnalyticsStrings::GameClockAttribute);
        const auto mission = Find(AnalyticsStrings::MissionAttribute);
        const auto campaign = Find(AnalyticsStrings::CampaignAttribute);
        const auto campaignType = Find(AnalyticsStrings::CampaignTypeAttribute);
        // AddParameters drops blank values, so an attribute that was set with one counts as
        // missing here. The event is then refused without writing a marker.
        if (!clock || !mission || !campaign || !campaignType) {
            engine::Log::Error("Failed to validate Analytic Event");
            return false;
        }
        return TakeMarker(engine::Format("OneTimeMissionTimer_{0}{1}{2}{3}", *clock, *mission, *campaign, *campaignType));
    }
    // Other events share one marker per name whatever their attributes, for example
    // "OneTimeAnyEvent_PlayerLevelUp".
    return TakeMarker(engine::Format("OneTimeAnyEvent_{0}", name));
}

// The rule runs first, so a refused event gets no common data. An event object is good for one
// sending: a second pass through AddInEveryEventData would meet "currentGems" again and throw.
void AnalyticsWrapper::Send() {
    if (oneTime && !PassesOneTimeRule()) return;
    AnalyticsStrings::AddInEveryEventData(*this);
    GameInitializer::SendZarvoEvent(name, parameters, false);
}

// No marker is written here, and the gems and energy reported are those held at the time of
// sending, not of queueing.
void AnalyticsWrapper::QueueInGameEvent() const {
    if (inGameAnalyticEvents.empty()) {
        // Four empty frames first, so the modal that takes them off has settled.
        for (int i = 0; i < 4; ++i) inGameAnalyticEvents.push_back(nullptr);
    }
    inGameAnalyticEvents.push_back(std::make_unique<AnalyticsWrapper>(*this));
}

void AnalyticsWrapper::ProcessQueuedEvents() {
    if (inGameAnalyticEvents.empty()) return;
    // The entry leaves the queue before it is sent, so an exception in Send cannot leave it at the
    // front. With one event queued on an empty queue, four calls send nothing and the fifth sends
    // it.
    std::unique_ptr<AnalyticsWrapper> entry = std::move(inGameAnalyticEvents.front());
    inGameAnalyticEvents.pop_front();
    if (entry) entry->Send();
}

void AnalyticsWrapper::SendAllQueuedEvents() {
    while (!inGameAnalyticEvents.empty()) ProcessQueuedEvents();
}

// An entry keeps the number of its position: with the second of three empty, the keys end in "One"
// and "Three". Entries past the sixth are ignored.
AnalyticsWrapper& AnalyticsWrapper::AddNamedLevels(const std::vector<std::optional<AbilityData>>& entries,
                                                   const char* prefix) {
    for (size_t i = 0; i < entries.size() && i < 6; ++i) {
        if (!entries[i]) continue;
        const std::string key = std::string(prefix) + kOrdinals[i];
        AddParameters(key, entries[i]->Name);
        AddParameters(key + "Level", entries[i]->Level);
    }
    return *this;
}

AnalyticsWrapper& AnalyticsWrapper::AddAbilities(const std::vector<std::optional<AbilityData>>& abilities) {
    return AddNamedLevels(abilities, "ability");
}

AnalyticsWrapper& AnalyticsWrapper::AddPassives(const std::vector<std::optional<AbilityData>>& passives) {
    return AddNamedLevels(passives, "passive");
}

// Without a squads manager the event stays as it was. Without a leader or the leader's passives it
// still keeps the weapons added first.
AnalyticsWrapper& AnalyticsWrapper::AddLocalSquadAbilities() {
    if (!SquadsManager::Instance) return *this;
    std::vector<std::optional<AbilityData>> abilities;
    for (auto& weapon : SquadsManager::Instance->GetAllUnlockedWeaponAbilityData(false, false)) {
        abilities.emplace_back(std::move(weapon));
    }
    AddAbilities(abilities);
    const PlayableChar* leader = SquadsManager::Instance->LocalPlayer.Get();
    if (!leader || !leader->PassiveAbilitiesManager) return *this;
    std::vector<std::optional<AbilityData>> passives;
    for (auto& passive : leader->PassiveAbilitiesManager->GetUnlockedPassiveAbilityData()) {
        passives.emplace_back(std::move(passive));
    }
    return AddPassives(passives);
}

AnalyticsWrapper& AnalyticsWrapper::AddWeaponDamage() {
    if (!SquadsManager::Instance) return *this;
    // A missing squad counts as zero damage, which makes the overload below leave the attribute
    // out.
    const SquadController* local = SquadsManager::Instance->GetSquadAtIndex(0);
    return AddWeaponDamage(SquadsManager::Instance->GetAllUnlockedWeaponAbilityData(true, false),
                           local ? local->TotalDamageDone : 0.0f);
}

AnalyticsWrapper& AnalyticsWrapper::AddWeaponDamage(const std::vector<AbilityData>& weapons, float totalDamage) {
    std::string value;
    // Keeps the share from being divided by zero. With no damage the value stays empty, and
    // AddParameters then adds nothing.
    if (totalDamage > 0.0f) {
        for (const auto& weapon : weapons) {
            value += engine::Format("{0}:{1}:{2}%|", weapon.Name, weapon.DamageDone, weapon.DamageDone / totalDamage);
        }
    }
    return AddParameters(AnalyticsStrings::WeaponDamageDuringMission, value);
}

AnalyticsWrapper& AnalyticsWrapper::AddCollection() {
    return AddCollection(CollectionSource ? CollectionSource() : std::vector<CharacterSummary>{});
}

AnalyticsWrapper& AnalyticsWrapper::AddCollection(const std::vector<CharacterSummary>& characters) {
    std::string value;
    for (const auto& c : characters) {
        // If every character is locked the text stays empty and "charactersOwned" is not added.
        if (c.locked) continue;
        value += engine::Format("{0}:{1}:{2}:{3}:{4}:{5}:{6}|", c.assetName, c.level, c.totalDisplayPower, c.starLevel,
                                c.gearTier, c.gearSlotsEquipped, c.shards);
    }
    return AddParameters(AnalyticsStrings::CharactersOwned, value);
}

AnalyticsWrapper& AnalyticsWrapper::AddRoster(const std::array<std::shared_ptr<CharData>, 5>& squad) {
    std::vector<std::optional<CharacterSummary>> roster;
    for (const auto& member : squad) {
        // A slot without character data becomes an empty entry, not a skipped one, so that
        // positions hold and the other overload can stop there.
        if (!member || !member->BaseData) {
            roster.emplace_back();
            continue;
        }
        CharacterSummary summary;
        summary.internalIdentifier = member->BaseData->InternalIdentifier;
        summary.level = member->ServerData.level();
        summary.starLevel = member->ServerData.star_level();
        summary.gearTier = member->ServerData.gear_tier();
        summary.shards = member->ServerData.shards();
        summary.locked = member->ServerData.locked();
        roster.emplace_back(std::move(summary));
    }
    return AddRoster(roster);
}

AnalyticsWrapper& AnalyticsWrapper::AddRoster(const std::vector<std::optional<CharacterSummary>>& roster) {
    static constexpr const char* kSlots[] = {
        AnalyticsStrings::RosterCharOneAttribute, AnalyticsStrings::RosterCharTwoAttribute,
        AnalyticsStrings::RosterCharThreeAttribute, AnalyticsStrings::RosterCharFourAttribute,
        AnalyticsStrings::RosterCharFiveAttribute};
    for (size_t i = 0; i < roster.size() && i < 5; ++i) {
        // Unlike AddNamedLevels this ends at the first gap: with slot two empty, a character in
        // slot three is not reported.
        if (!roster[i]) break;
        const auto& c = *roster[i];
        AddParameters(kSlots[i], engine::Format("{0}:{1}:{2}", c.internalIdentifier, c.level, c.totalDisplayPower));
    }
    return *this;
}
