#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Runtime/Services/Analytics/AnalyticsOptions.h"
#include "engine/text/Format.h"
#include "game/mission/AbilityData.h"

class CharData;

// Builds one gameplay analytics event: construct it with the event name, chain the attributes,
// optionally mark it one-time, then Send it or queue it for the mission modals to send.
class AnalyticsWrapper {
public:
    using Parameters = Orvane::Platform::Analytics::AnalyticsParameters;

    // `pairs` are key, value, key, value; an odd last element is ignored. They are added without
    // the blank test of AddParameters.
    explicit AnalyticsWrapper(std::string name, const std::vector<std::string>& pairs = {});

    // Adds the pair unless the key or the value is empty or white space. A key already present is
    // refused with std::invalid_argument: each attribute has one value.
    AnalyticsWrapper& AddParameters(std::string_view key, std::string_view value);
    // Numbers in their default decimal text, booleans as "True" / "False".
    template <class T>
        requires std::is_arithmetic_v<T>
    AnalyticsWrapper& AddParameters(std::string_view key, T value) {
        return AddParameters(key, engine::Format("{0}", value));
    }

    AnalyticsWrapper& ChangeEventName(std::string newName);
    AnalyticsWrapper& SetOneTime();

    // Applies the one-time rule, adds the every-event data and hands the event to the platform.
    void Send();
    // Puts a copy of the event on the in-game queue instead of sending it.
    void QueueInGameEvent() const;
    // Takes one entry off the in-game queue and sends it unless it is a placeholder.
    static void ProcessQueuedEvents();
    static void SendAllQueuedEvents();
    static size_t QueuedCount() { return inGameAnalyticEvents.size(); }

    // What the events tell of one character of the roster.
    struct CharacterSummary {
        std::string assetName;           // the designer asset's name
        std::string internalIdentifier;  // CharBaseData.InternalIdentifier
        int32_t level = 0;
        int64_t totalDisplayPower = 0;
        int32_t starLevel = 0;
        int32_t gearTier = 0;
        int32_t gearSlotsEquipped = 0;
        int64_t shards = 0;
        bool locked = true;
    };
    // The characters of the roster holder in list order; set by the roster holder. Without it
    // the collection is empty.
    static std::function<std::vector<CharacterSummary>()> CollectionSource;

    // "charactersOwned": the unlocked characters of the roster holder.
    AnalyticsWrapper& AddCollection();
    AnalyticsWrapper& AddCollection(const std::vector<CharacterSummary>& characters);
    // "rosterCharacterOne".."rosterCharacterFive" for the squad's slots, up to the first empty one.
    AnalyticsWrapper& AddRoster(const std::vector<std::optional<CharacterSummary>>& roster);
    // The roster of a squad's slots (the session's mission squad).
    AnalyticsWrapper& AddRoster(const std::array<std::shared_ptr<CharData>, 5>& squad);
    // "abilityOne".."abilitySix" and their levels; empty entries leave their attributes out.
    AnalyticsWrapper& AddAbilities(const std::vector<std::optional<AbilityData>>& abilities);
    AnalyticsWrapper& AddPassives(const std::vector<std::optional<AbilityData>>& passives);
    // The unlocked weapons of the local squad's living members, as AddAbilities, and the
    // passives its leader has taken, as AddPassives.
    AnalyticsWrapper& AddLocalSquadAbilities();
    // "weaponsDamage": each weapon of the living squad members with its damage and its share of
    // the squad's total.
    AnalyticsWrapper& AddWeaponDamage();
    // "weaponsDamage" from given records and total (what AddWeaponDamage reads from the squad).
    AnalyticsWrapper& AddWeaponDamage(const std::vector<AbilityData>& weapons, float totalDamage);
    // "rewards": each record's text form (its operator<<) followed by "|".
    template <class Rewards>
    AnalyticsWrapper& AddRewardsString(const Rewards& rewards) {
        std::ostringstream text;
        for (const auto& reward : rewards) text << reward << '|';
        return AddParameters("rewards", text.str());
    }

    const std::string& Name() const { return name; }
    const Parameters& GetParameters() const { return parameters; }
    bool IsOneTime() const { return oneTime; }

    static void ResetForTests() {
        inGameAnalyticEvents.clear();
        CollectionSource = nullptr;
    }

private:
    AnalyticsWrapper& AddNamedLevels(const std::vector<std::optional<AbilityData>>& entries, const char* prefix);
    std::optional<std::string> Find(std::string_view key) const;
    // True when the event may go out now; writes its marker when it is new.
    bool PassesOneTimeRule();

    std::string name;
    Parameters parameters;
    bool oneTime = false;

    // Empty entries are placeholders that send nothing.
    static std::deque<std::unique_ptr<AnalyticsWrapper>> inGameAnalyticEvents;
};
