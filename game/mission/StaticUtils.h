#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <google/protobuf/empty.pb.h>
#include <google/protobuf/repeated_ptr_field.h>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/random/Random.h"
#include "game/combat/CharTraits.h"

class CharData;
class RewardData;
struct TraitRequirements;
namespace protos {
class ProtoReward;
enum ProtoCurrencyType : int;
}  // namespace protos
namespace engine {
class Sprite;
}

// Helpers shared by the whole game: number and time texts, trait texts, random picks, 2D tests,
// byte writes and server rewards. Main thread only: several helpers write class scratch state.
class StaticUtils {
public:
    // The size in percent of every unit letter after a number.
    static constexpr int32_t AbbreviatedNumberUnitFontPercentage = 85;
    static constexpr std::string_view PlayerPrefPrefix = "SavedSquad";

    // The one empty message sent for every request without a body.
    static inline const std::shared_ptr<const google::protobuf::Empty> EmptyProto =
        std::make_shared<const google::protobuf::Empty>();

    // Number texts.
    static std::string AdjustFontSize(int32_t size, std::string_view text);
    static std::string AbbreviateNumber(int64_t iValue);
    static std::string AbbreviateNumberOverBillion(int64_t iValue);
    static std::string SemiAbbreviateNumber(int64_t iValue);
    static std::string MakeColorString(std::string_view text, const engine::Color& color);
    static std::string ColorStringIfInsufficient(int64_t playerAmount, int64_t cost, bool asFraction);
    static std::string ColorStringIfZero(int64_t amount);
    static std::string CreateMenuTitleWithSubtitle(std::string_view title, std::string_view subtitle);

    // Allocation-free digits. Writes the decimal digits at the start of `buffer` (10 chars hold
    // any value) and returns their count.
    static int32_t UIntToCharArray(uint32_t iValue, std::span<char> buffer);
    // Glyph indices: 0-9 digits, 10 the point, 11 K, 12 M. Values below 1 give the digit 0; values
    // from a billion show as 999M, the largest the glyphs can write. Returns the glyph count.
    static int32_t AbbreviateNumberIntoCharIndexArray(float value, std::vector<int32_t>& indices);
    static int32_t AbbreviateNumberIntoCharIndexArray(int32_t value, std::vector<int32_t>& indices);

    // Time, device clock, Unix seconds.
    static int64_t UTCNow();
    static int64_t UnixToSecondsRemaining(double unixSeconds);
    static std::string TimeSpanToTwoHighest(std::chrono::seconds span);
    static std::string SecondsToTwoHighest(int64_t seconds);
    static std::string UnixSecondsToTwoHighest(double unixSeconds);
    // The UTC time shifted by the player record's time-zone offset in minutes (none held: UTC).
    static int64_t GetPlayersLocalTime();
    static int64_t SecondsTillLocalMidnight() { return SecondsTillLocalMidnightInXDays(1); }
    static int64_t SecondsTillLocalMidnightInXDays(int32_t daysAhead);

    // Traits and saved squads. The requirements are alternatives; an empty list asks only for a
    // head count of unlocked characters.
    static bool HasTraitRequirements(const std::vector<TraitRequirements>& traitRequirements,
                                     int32_t charactersRequired, int32_t& viableCharacters);
    static std::string TraitsToText(std::string_view prependIfTraits,
                                    const std::vector<TraitRequirements>& traitRequirements, bool& isLocked,
                                    int32_t numberRequired, bool expanded, bool returnPrependOnlyIfUnlocked);
    static std::string AddSpaceToTrait(CharTraits::TypeOne trait);
    static std::string AddSpaceToTrait(CharTraits::TypeTwo trait);
    static std::string AddSpaceToTrait(CharTraits::TypeThree trait);
    // Every name of trait kind 1, 2 or 3 after None, joined by ", ".
    static std::string GetAllTraitsAsString(int32_t kind);
    static std::string CharTraitsToText(const CharData& charData);
    // The preference key of a saved squad slot.
    static std::string GetSavedSquadString(const std::vector<TraitRequirements>& missionRequirements,
                                           int32_t position);

    // Random, through the engine's generator.
    // Each position from the first swaps with one drawn from itself to the last.
    template <class T>
    static void RandomizeList(std::span<T> list) {
        const auto count = static_cast<int32_t>(list.size());
        for (int32_t i = 0; i + 1 < count; ++i) {
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(engine::Random::Range(i, count))]);
        }
    }
    template <class T>
    static void RandomizeList(std::vector<T>& list) { RandomizeList(std::span<T>(list)); }
    static void Randomize(std::span<int32_t> array) { RandomizeList(array); }
    // The index picked with chance proportional to its weight; -1 only for an empty list.
    static int32_t GetWeighedChance(std::span<const float> weights);

    // 2D geometry. Extents of the clip are coordinates relative to the view centre.
    static engine::Vector2 ClipToFrustum(engine::Vector2 pos, float HorizExtent, float VertExtentTop,
                                         float VertExtentBottom);
    static engine::Vector2 ClipToFrustum(engine::Vector2 pos, float HorizExtentLeft, float HorizExtentRight,
                                         float VertExtentTop, float VertExtentBottom);
    static bool CircleOnCircleCheck(const engine::Vector3& posA, float radiusA, const engine::Vector3& posB, float radiusB);
    static bool CircleOnCircleCheck(const engine::Vector2& posA, float radiusA, const engine::Vector2& posB, float radiusB);
    static bool CircleOnCircleCheck(const engine::Vector2& posA, float radiusA, const engine::Vector3& posB, float radiusB);
    static bool CircleOnCircleCheck(const engine::Vector3& posA, float radiusA, const engine::Vector2& posB, float radiusB);
    static bool CircleOnAABoxCheck(const engine::Vector3& circPos, float fCircRadius, const engine::Vector3& boxPos,
                                   const engine::Vector2& halfBoxSize);
    static bool CheckInsideAABox(const engine::Vector3& pos, float radius, const engine::Vector2& topLeft,
                                 const engine::Vector2& bottomRight, engine::Vector3& outPos);
    // Tests only the side each axis of the movement points to.
    static bool CheckInsideAABox(const engine::Vector3& pos, float radius, const engine::Vector2& direction,
                                 const engine::Vector2& topLeft, const engine::Vector2& bottomRight,
                                 engine::Vector3& outPos);
    static bool SameSign(float a, float b) { return a * b >= 0.0f; }
    static bool SameSign(int32_t a, int32_t b) { return (a < 0) == (b < 0); }
    static bool SameSign(int64_t a, int64_t b) { return (a < 0) == (b < 0); }
    static engine::Vector3 Vec3FromFloat(float v) { return {v, v, v}; }
    static float Normalize(float value, float minRange, float maxRange);
    // Maps value from valueRange (x to y) onto normalizedRange, not clamped.
    static float NormalizeBetween(float value, const engine::Vector2& valueRange, const engine::Vector2& normalizedRange);
    static float EaseIn(float inBase, float inPow);
    static float EaseOut(float inBase, float inRoot);
    static float GetLerpPos(float fInDt, float fInSpeed) { return fInDt * fInSpeed < 1.0f ? fInDt * fInSpeed : 1.0f; }
    static float FreeLerp(float fStart, float fEnd, float fLerp) { return fStart + (fEnd - fStart) * fLerp; }

    // Little-endian writes into the first 4 or 8 bytes of the buffer.
    static void IntToBytes(int32_t value, std::span<uint8_t, 4> buffer);
    static void LongToBytes(int64_t value, std::span<uint8_t, 8> buffer);

    // Server rewards.
    template <class Field>
    static auto RepeatedFieldToList(const Field& field) {
        std::vector<typename Field::value_type> list;
        list.reserve(static_cast<std::size_t>(field.size()));
        for (const auto& item : field) list.push_back(item);
        return list;
    }
    using RewardList = google::protobuf::RepeatedPtrField<protos::ProtoReward>;
    static std::vector<std::shared_ptr<RewardData>> RepeatedRewardsToRewardDataList(const RewardList& rewards);
    // Grants each reward, then, unless ignoreDisplay, shows them in the reward modal; no list does nothing.
    static void ProcessRewards(const RewardList* rewards, bool updateServer, bool ignoreDisplay);
    static void ProcessReward(const protos::ProtoReward& reward, bool updateServer);
    static bool IsGachaKey(int32_t rewardType, protos::ProtoCurrencyType currencyType, int64_t inQty,
                           std::shared_ptr<engine::Sprite>& sprite, int64_t& qty);
    static void GetKeyAndFragmentAmount(protos::ProtoCurrencyType currencyType, int64_t& keyQty, int64_t& fragmentQty);

    // Scratch of the circle tests.
    static inline engine::Vector3 diffVec3{};
    static inline engine::Vector2 diffVec2{};

private:
    static inline std::array<uint32_t, 16> uintToStrValues{};
    static inline std::array<int32_t, 16> intToStrValues{};
    static inline int32_t iValue = 0;
    static inline int32_t iNumberOfDigits = 0;
    static inline bool bAddPeriod = false;
};
