#include "game/mission/StaticUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Narrow.h"
#include "engine/loop/Clock.h"
#include "engine/text/Format.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "protobuf/reward.pb.h"

namespace {

constexpr int64_t SecondsPerDay = 86400;

// A number and its unit letter, the letter drawn at the unit size.
std::string WithUnit(std::string_view format, double value, std::string_view unit) {
    return engine::Format(format, value,
                          StaticUtils::AdjustFontSize(StaticUtils::AbbreviatedNumberUnitFontPercentage, unit));
}

std::string Grouped(int64_t value) { return engine::Format("{0:#,0}", value); }

std::string Unit(std::string_view letter) {
    return StaticUtils::AdjustFontSize(StaticUtils::AbbreviatedNumberUnitFontPercentage, letter);
}

bool IsKeyCurrency(protos::ProtoCurrencyType type) {
    return type >= protos::BASIC_GACHA_CURRENCY && type <= protos::XP_GACHA_CURRENCY;
}

// The fragments per key of a vault-key currency; 0 when none is configured.
int64_t FragmentsPerKey(protos::ProtoCurrencyType type) {
    if (!App::CurrencyConfig) return 0;
    const auto* currency = dynamic_cast<const GachaCurrency*>(App::CurrencyConfig->FindCurrency(type));
    return currency ? currency->AmountNeededForUnlock : 0;
}

// Whether a requirement's trait field accepts a character's trait of that kind.
bool FieldMatches(int32_t required, int32_t trait) { return required == 0 || (required & trait) != 0; }

bool Matches(const TraitRequirements& req, const CharBaseData& base) {
    const auto traits = base.Traits();
    return FieldMatches(req.TraitOne, traits[0]) && FieldMatches(req.TraitTwo, traits[1]) &&
           FieldMatches(req.TraitThree, traits[2]);
}

std::string TraitName(int kind, int32_t value) {
    std::string text = CharTraits::FlagsText(kind, value);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// The field's text in a saved-squad key: all names of the kind when the first field is "any".
std::string SavedSquadTrait(int kind, int32_t value, int32_t traitOne) {
    return traitOne == -1 ? StaticUtils::GetAllTraitsAsString(kind) : CharTraits::FlagsText(kind, value);
}

}  // namespace

// ---- Number texts

std::string StaticUtils::AdjustFontSize(int32_t size, std::string_view text) {
    std::string result = engine::Format("<size={0}%>", size);
    result += text;
    result += "<size=100%>";
    return result;
}

std::string StaticUtils::AbbreviateNumber(int64_t value) {
    const auto v = static_cast<double>(value);
    if (value < 10'000) return Grouped(value);
    if (value < 100'000) return WithUnit("{0:0.##}{1}", v / 1e3, "K");
    if (value < 1'000'000) return WithUnit("{0:0.#}{1}", v / 1e3, "K");
    if (value < 100'000'000) return WithUnit("{0:0.##}{1}", v / 1e6, "M");
    if (value < 1'000'000'000) return WithUnit("{0:0.#}{1}", v / 1e6, "M");
    if (value < 1'000'000'000'000) return WithUnit("{0:0.##}{1}", v / 1e9, "B");
    return WithUnit("{0:0.#}{1}", v / 1e12, "T");
}

std::string StaticUtils::AbbreviateNumberOverBillion(int64_t value) {
    if (value < 1'000'000'000) return Grouped(value);
    const double billions = static_cast<double>(value) / 1e9;
    return WithUnit(value < 100'000'000'000 ? "{0:0.##}{1}" : "{0:0.#}{1}", billions, "B");
}

std::string StaticUtils::SemiAbbreviateNumber(int64_t value) {
    if (value < 1'000'000'000) return Grouped(value);
    if (value < 1'000'000'000'000) return engine::Format("{0:N0}", value / 1'000) + Unit("K");
    return engine::Format("{0:N0}", value / 1'000'000) + Unit("M");
}

std::string StaticUtils::MakeColorString(std::string_view text, const engine::Color& color) {
    const auto channel = [](float c) { return static_cast<int32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    std::string result = engine::Format("<color=#{0:X2}{1:X2}{2:X2}>", channel(color.r), channel(color.g), channel(color.b));
    result += text;
    result += "</color>";
    return result;
}

std::string StaticUtils::ColorStringIfInsufficient(int64_t playerAmount, int64_t cost, bool asFraction) {
    const engine::Color red(1.0f, 0.0f, 0.0f);
    const bool insufficient = playerAmount < cost;
    if (!asFraction) {
        const std::string costText = AbbreviateNumber(cost);
        return insufficient ? MakeColorString(costText, red) : costText;
    }
    std::string amountText = AbbreviateNumber(playerAmount);
    if (insufficient) amountText = MakeColorString(amountText, red);
    return engine::Format("{0}/{1}", amountText, AbbreviateNumber(cost));
}

std::string StaticUtils::ColorStringIfZero(int64_t amount) {
    const std::string text = AbbreviateNumber(amount);
    return amount == 0 ? MakeColorString(text, engine::Color(1.0f, 0.0f, 0.0f)) : text;
}

std::string StaticUtils::CreateMenuTitleWithSubtitle(std::string_view title, std::string_view subtitle) {
    std::string text(title);
    text += "\n<size=70px><color=#FCEA93>";
    text += subtitle;
    return text;
}

// ---- Allocation-free digits

int32_t StaticUtils::UIntToCharArray(uint32_t value, std::span<char> buffer) {
    int32_t count = 0;
    do {
        uintToStrValues[static_cast<std::size_t>(count++)] = value % 10;
        value /= 10;
    } while (value != 0);
    const auto written = std::min<std::size_t>(static_cast<std::size_t>(count), buffer.size());
    for (std::size_t i = 0; i < written; ++i) {
        buffer[i] = static_cast<char>('0' + uintToStrValues[static_cast<std::size_t>(count) - 1 - i]);
    }
    return count;
}

int32_t StaticUtils::AbbreviateNumberIntoCharIndexArray(float value, std::vector<int32_t>& indices) {
    // Truncated toward zero; out-of-range values are held to the int range first.
    const float held = std::clamp(value, -2147483648.0f, 2147483520.0f);
    return AbbreviateNumberIntoCharIndexArray(static_cast<int32_t>(held), indices);
}

int32_t StaticUtils::AbbreviateNumberIntoCharIndexArray(int32_t value, std::vector<int32_t>& indices) {
    constexpr int32_t K = 11;
    constexpr int32_t M = 12;
    constexpr int32_t Point = 10;
    indices.clear();
    // The glyphs have no row below 1 or from a billion: those show as 0 and as 999M.
    const int32_t v = std::clamp(value, 0, 999'999'999);
    int32_t unit = -1;
    if (v < 10) { iValue = v; iNumberOfDigits = 1; bAddPeriod = false; }
    else if (v < 100) { iValue = v; iNumberOfDigits = 2; bAddPeriod = false; }
    else if (v < 1'000) { iValue = v; iNumberOfDigits = 3; bAddPeriod = false; }
    else if (v < 1'100) { iValue = v / 100; iNumberOfDigits = 1; bAddPeriod = false; unit = K; }
    else if (v < 10'000) { iValue = v / 100; iNumberOfDigits = 2; bAddPeriod = true; unit = K; }
    else if (v < 100'000) { iValue = v / 100; iNumberOfDigits = 3; bAddPeriod = true; unit = K; }
    else if (v < 1'000'000) { iValue = v / 1'000; iNumberOfDigits = 3; bAddPeriod = false; unit = K; }
    else if (v < 1'100'000) { iValue = v / 1'000'000; iNumberOfDigits = 1; bAddPeriod = false; unit = M; }
    else if (v < 10'000'000) { iValue = v / 100'000; iNumberOfDigits = 2; bAddPeriod = true; unit = M; }
    else if (v < 100'000'000) { iValue = v / 100'000; iNumberOfDigits = 3; bAddPeriod = true; unit = M; }
    else { iValue = v / 1'000'000; iNumberOfDigits = 3; bAddPeriod = false; unit = M; }

    std::size_t digits = 0;
    for (int32_t rest = iValue; rest != 0 || digits == 0; rest /= 10) intToStrValues[digits++] = rest % 10;
    // Most significant first; the kept value may have more digits than are shown.
    for (int32_t i = 0; i < iNumberOfDigits; ++i) {
        if (bAddPeriod && iNumberOfDigits > 1 && i == iNumberOfDigits - 1) indices.push_back(Point);
        indices.push_back(intToStrValues[digits - 1 - static_cast<std::size_t>(i)]);
    }
    if (unit >= 0) indices.push_back(unit);
    return static_cast<int32_t>(indices.size());
}

// ---- Time

int64_t StaticUtils::UTCNow() { return engine::Clock::UtcNowSeconds(); }

int64_t StaticUtils::UnixToSecondsRemaining(double unixSeconds) {
    return static_cast<int64_t>(std::trunc(unixSeconds - static_cast<double>(UTCNow())));
}

std::string StaticUtils::TimeSpanToTwoHighest(std::chrono::seconds span) {
    const int64_t total = span.count();
    const int64_t days = total / SecondsPerDay;
    const int64_t hours = total / 3600 % 24;
    const int64_t minutes = total / 60 % 60;
    const int64_t seconds = total % 60;
    constexpr std::string_view two = "{0:D1}{1} {2:D1}{3}";
    if (days >= 1) return engine::Format(two, days, Unit("d"), hours, Unit("h"));
    if (hours >= 1) return engine::Format(two, hours, Unit("h"), minutes, Unit("m"));
    if (minutes >= 1) return engine::Format(two, minutes, Unit("m"), seconds, Unit("s"));
    return engine::Format("{0:D1}{1}", seconds, Unit("s"));
}

std::string StaticUtils::SecondsToTwoHighest(int64_t seconds) {
    return TimeSpanToTwoHighest(std::chrono::seconds(std::max<int64_t>(seconds, 0)));
}

std::string StaticUtils::UnixSecondsToTwoHighest(double unixSeconds) {
    return SecondsToTwoHighest(UnixToSecondsRemaining(unixSeconds));
}

int64_t StaticUtils::GetPlayersLocalTime() {
    const int64_t offsetMinutes = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->timezone_offset() : 0;
    return UTCNow() + offsetMinutes * 60;
}

int64_t StaticUtils::SecondsTillLocalMidnightInXDays(int32_t daysAhead) {
    const int64_t local = GetPlayersLocalTime();
    const int64_t timeOfDay = ((local % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    return local - timeOfDay + SecondsPerDay * daysAhead - local;
}

// ---- Traits and saved squads

bool StaticUtils::HasTraitRequirements(const std::vector<TraitRequirements>& traitRequirements,
                                       int32_t charactersRequired, int32_t& viableCharacters) {
    viableCharacters = 0;
    if (!PlayerManager::Instance) return false;
    for (const auto& character : PlayerManager::Instance->AllChars()) {
        if (!character || !character->BaseData || character->ServerData.locked()) continue;
        const bool counts = traitRequirements.empty() ||
                            std::any_of(traitRequirements.begin(), traitRequirements.end(),
                                        [&](const TraitRequirements& req) { return Matches(req, *character->BaseData); });
        if (!counts) continue;
        if (++viableCharacters >= charactersRequired) return true;
    }
    return false;
}

std::string StaticUtils::TraitsToText(std::string_view prependIfTraits,
                                      const std::vector<TraitRequirements>& traitRequirements, bool& isLocked,
                                      int32_t numberRequired, bool expanded, bool returnPrependOnlyIfUnlocked) {
    isLocked = false;
    if (numberRequired == 0 && traitRequirements.empty()) return {};
    int32_t viable = 0;
    isLocked = !HasTraitRequirements(traitRequirements, numberRequired, viable);
    std::string text(prependIfTraits);
    const int32_t missing = numberRequired - viable;
    if (traitRequirements.empty()) {
        // A plain head count: the shortfall, or the prefix alone once it is met.
        if (!isLocked) return text;
        return text + std::to_string(missing) + " more survivor" + (missing >= 2 ? "s" : "");
    }
    if (numberRequired > 1) text += std::to_string(missing) + " more ";

    const std::string_view orSeparator = expanded ? "\nor\n" : " or ";
    const std::string_view plural = missing >= 2 ? "s" : "";
    bool anyNamed = false;
    for (const auto& req : traitRequirements) {
        const int32_t fields[3] = {req.TraitOne, req.TraitTwo, req.TraitThree};
        const int32_t present = static_cast<int32_t>(std::count_if(std::begin(fields), std::end(fields),
                                                                   [](int32_t f) { return f != 0; }));
        if (present == 0) continue;
        if (anyNamed) text += orSeparator;
        // The traits of one requirement are all needed: joined as a list.
        int32_t written = 0;
        for (int kind = 1; kind <= 3; ++kind) {
            const int32_t field = fields[kind - 1];
            if (field == 0) continue;
            if (written == 1) text += present == 3 ? ", " : " and ";
            else if (written == 2) text += ", and ";
            text += TraitName(kind, field);
            text += plural;
            ++written;
        }
        anyNamed = true;
    }
    if (!isLocked && returnPrependOnlyIfUnlocked) return std::string(prependIfTraits);
    return text;
}

std::string StaticUtils::AddSpaceToTrait(CharTraits::TypeOne trait) { return TraitName(1, static_cast<int32_t>(trait)); }
std::string StaticUtils::AddSpaceToTrait(CharTraits::TypeTwo trait) { return TraitName(2, static_cast<int32_t>(trait)); }
std::string StaticUtils::AddSpaceToTrait(CharTraits::TypeThree trait) {
    return TraitName(3, static_cast<int32_t>(trait));
}

std::string StaticUtils::GetAllTraitsAsString(int32_t kind) {
    const auto all = [](auto names) {
        std::string text;
        for (const auto name : names) {
            if (!text.empty()) text += ", ";
            text += name;
        }
        std::replace(text.begin(), text.end(), '_', ' ');
        return text;
    };
    if (kind == 1) return all(CharTraits::TypeOneNames);
    if (kind == 2) return all(CharTraits::TypeTwoNames);
    return all(CharTraits::TypeThreeNames);
}

std::string StaticUtils::CharTraitsToText(const CharData& charData) {
    if (!charData.BaseData) return "No Traits";
    const auto fields = charData.BaseData->Traits();
    std::string text;
    for (int kind = 1; kind <= 3; ++kind) {
        const int32_t field = fields[kind - 1];
        if (field == 0) continue;
        if (!text.empty()) text += ", ";
        text += field == -1 ? GetAllTraitsAsString(kind) : TraitName(kind, field);
    }
    return text.empty() ? "No Traits" : text;
}

std::string StaticUtils::GetSavedSquadString(const std::vector<TraitRequirements>& missionRequirements,
                                             int32_t position) {
    std::string key(PlayerPrefPrefix);
    for (const auto& req : missionRequirements) {
        key += req.TraitOne != 0 ? "TraitOne: " + SavedSquadTrait(1, req.TraitOne, req.TraitOne) : "NoTraitOne,";
        key += req.TraitTwo != 0 ? "; TraitTwo: " + SavedSquadTrait(2, req.TraitTwo, req.TraitOne) : "; NoTraitTwo,";
        key += req.TraitThree != 0 ? "; TraitThree: " + SavedSquadTrait(3, req.TraitThree, req.TraitOne)
                                   : "; NoTraitThree";
    }
    return key + engine::Format(" Position: {0}", position);
}

// ---- Random

int32_t StaticUtils::GetWeighedChance(std::span<const float> weights) {
    if (weights.empty()) return -1;
    float sum = 0.0f;
    for (const float w : weights) sum += w;
    float r = engine::Random::Range(0.0f, sum);
    int32_t lastPositive = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r <= 0.0f) return static_cast<int32_t>(i);
        if (weights[i] > 0.0f) lastPositive = static_cast<int32_t>(i);
    }
    // Float rounding can leave a sliver above zero after the last weight.
    return lastPositive;
}

// ---- Geometry and scalars

engine::Vector2 StaticUtils::ClipToFrustum(engine::Vector2 pos, float HorizExtent, float VertExtentTop,
                                           float VertExtentBottom) {
    return ClipToFrustum(pos, -HorizExtent, HorizExtent, VertExtentTop, VertExtentBottom);
}

engine::Vector2 StaticUtils::ClipToFrustum(engine::Vector2 pos, float HorizExtentLeft, float HorizExtentRight,
                                           float VertExtentTop, float VertExtentBottom) {
    // The largest fraction of the ray from the origin that stays inside on both axes.
    float t = 1.0f;
    if (pos.x > HorizExtentRight) t = std::min(t, HorizExtentRight / pos.x);
    if (pos.x < HorizExtentLeft) t = std::min(t, HorizExtentLeft / pos.x);
    if (pos.y > VertExtentTop) t = std::min(t, VertExtentTop / pos.y);
    if (pos.y < VertExtentBottom) t = std::min(t, VertExtentBottom / pos.y);
    return {pos.x * t, pos.y * t};
}

bool StaticUtils::CircleOnCircleCheck(const engine::Vector3& posA, float radiusA, const engine::Vector3& posB,
                                      float radiusB) {
    diffVec3 = {posA.x - posB.x, posA.y - posB.y, posA.z - posB.z};
    const float reach = radiusA + radiusB;
    return diffVec3.x * diffVec3.x + diffVec3.y * diffVec3.y + diffVec3.z * diffVec3.z < reach * reach;
}

bool StaticUtils::CircleOnCircleCheck(const engine::Vector2& posA, float radiusA, const engine::Vector2& posB,
                                      float radiusB) {
    diffVec2 = {posA.x - posB.x, posA.y - posB.y};
    const float reach = radiusA + radiusB;
    return diffVec2.sqrMagnitude() < reach * reach;
}

bool StaticUtils::CircleOnCircleCheck(const engine::Vector2& posA, float radiusA, const engine::Vector3& posB,
                                      float radiusB) {
    return CircleOnCircleCheck(posA, radiusA, engine::Vector2(posB.x, posB.y), radiusB);
}

bool StaticUtils::CircleOnCircleCheck(const engine::Vector3& posA, float radiusA, const engine::Vector2& posB,
                                      float radiusB) {
    return CircleOnCircleCheck(engine::Vector2(posA.x, posA.y), radiusA, posB, radiusB);
}

bool StaticUtils::CircleOnAABoxCheck(const engine::Vector3& circPos, float fCircRadius, const engine::Vector3& boxPos,
                                     const engine::Vector2& halfBoxSize) {
    const float nearX = std::clamp(circPos.x, boxPos.x - halfBoxSize.x, boxPos.x + halfBoxSize.x);
    const float nearY = std::clamp(circPos.y, boxPos.y - halfBoxSize.y, boxPos.y + halfBoxSize.y);
    diffVec2 = {circPos.x - nearX, circPos.y - nearY};
    return diffVec2.sqrMagnitude() < fCircRadius * fCircRadius;
}

bool StaticUtils::CheckInsideAABox(const engine::Vector3& pos, float radius, const engine::Vector2& topLeft,
                                   const engine::Vector2& bottomRight, engine::Vector3& outPos) {
    outPos = pos;
    if (outPos.x < topLeft.x + radius) outPos.x = topLeft.x + radius;
    if (outPos.x > bottomRight.x - radius) outPos.x = bottomRight.x - radius;
    if (outPos.y < bottomRight.y + radius) outPos.y = bottomRight.y + radius;
    if (outPos.y > topLeft.y - radius) outPos.y = topLeft.y - radius;
    return outPos.x != pos.x || outPos.y != pos.y;
}

bool StaticUtils::CheckInsideAABox(const engine::Vector3& pos, float radius, const engine::Vector2& direction,
                                   const engine::Vector2& topLeft, const engine::Vector2& bottomRight,
                                   engine::Vector3& outPos) {
    outPos = pos;
    if (direction.x < 0.0f && outPos.x < topLeft.x + radius) outPos.x = topLeft.x + radius;
    if (direction.x > 0.0f && outPos.x > bottomRight.x - radius) outPos.x = bottomRight.x - radius;
    if (direction.y < 0.0f && outPos.y < bottomRight.y + radius) outPos.y = bottomRight.y + radius;
    if (direction.y > 0.0f && outPos.y > topLeft.y - radius) outPos.y = topLeft.y - radius;
    return outPos.x != pos.x || outPos.y != pos.y;
}

float StaticUtils::Normalize(float value, float minRange, float maxRange) {
    return std::clamp((value - minRange) / (maxRange - minRange), 0.0f, 1.0f);
}

float StaticUtils::NormalizeBetween(float value, const engine::Vector2& valueRange,
                                    const engine::Vector2& normalizedRange) {
    return normalizedRange.x +
           (normalizedRange.y - normalizedRange.x) * (value - valueRange.x) / (valueRange.y - valueRange.x);
}

float StaticUtils::EaseIn(float inBase, float inPow) { return std::pow(inBase, inPow); }

float StaticUtils::EaseOut(float inBase, float inRoot) { return std::pow(inBase, 1.0f / inRoot); }

// ---- Bytes

void StaticUtils::IntToBytes(int32_t value, std::span<uint8_t, 4> buffer) {
    const auto bits = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) buffer[i] = static_cast<uint8_t>(bits >> (8 * i));
}

void StaticUtils::LongToBytes(int64_t value, std::span<uint8_t, 8> buffer) {
    const auto bits = static_cast<uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i) buffer[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// ---- Server rewards

std::vector<std::shared_ptr<RewardData>> StaticUtils::RepeatedRewardsToRewardDataList(const RewardList& rewards) {
    std::vector<std::shared_ptr<RewardData>> list;
    list.reserve(static_cast<std::size_t>(rewards.size()));
    for (const auto& reward : rewards) list.push_back(RewardData::ConvertFromProtoReward(reward));
    return list;
}

void StaticUtils::ProcessRewards(const RewardList* rewards, bool updateServer, bool ignoreDisplay) {
    if (!rewards) return;
    std::vector<std::shared_ptr<RewardData>> display;
    display.reserve(static_cast<std::size_t>(rewards->size()));
    for (const auto& reward : *rewards) {
        ProcessReward(reward, updateServer);
        display.push_back(RewardData::ConvertFromProtoReward(reward));
    }
    if (!ignoreDisplay && ModalManager::Instance) {
        ModalManager::Instance->SpawnRewardModal(std::move(display), nullptr, "Reward", true, nullptr);
    }
}

void StaticUtils::ProcessReward(const protos::ProtoReward& reward, bool updateServer) {
    switch (static_cast<RewardData::RewardTypes>(reward.reward_type())) {
        case RewardData::RewardTypes::Currency:
            // The wallet rejects a negative amount itself; only the width is held here.
            Wallet::Earn(static_cast<protos::ProtoCurrencyType>(reward.reward_sub_type()),
                         engine::NarrowClamped<int32_t>(reward.quantity(), "Reward quantity"), updateServer,
                         "Store/Offer Purchase");
            break;
        case RewardData::RewardTypes::Player:
            if (reward.reward_sub_type() == 1 && PlayerManager::Instance) {
                PlayerManager::Instance->GrantXP(reward.quantity(), updateServer);
            }
            break;
        case RewardData::RewardTypes::Character:
            if (PlayerManager::Instance) {
                PlayerManager::Instance->IncreaseShards(
                    reward.reward_sub_type(), engine::NarrowClamped<uint32_t>(reward.quantity(), "Reward quantity"),
                    updateServer);
            }
            break;
        case RewardData::RewardTypes::Material:
            if (PlayerManager::Instance) {
                const auto material = PlayerManager::Instance->Materials.FindMatFromType(
                    static_cast<GameMaterial::MatType>(reward.reward_sub_type()));
                if (material) {
                    GearInventory::GainItem(*material, engine::NarrowClamped<int32_t>(reward.quantity(), "Reward quantity"),
                                            updateServer);
                }
            }
            break;
        default:
            break;
    }
}

bool StaticUtils::IsGachaKey(int32_t rewardType, protos::ProtoCurrencyType currencyType, int64_t inQty,
                             std::shared_ptr<engine::Sprite>& sprite, int64_t& qty) {
    sprite = nullptr;
    qty = inQty;
    if (rewardType != static_cast<int32_t>(RewardData::RewardTypes::Currency) || !IsKeyCurrency(currencyType)) {
        return false;
    }
    const int64_t perKey = FragmentsPerKey(currencyType);
    if (perKey <= 0 || inQty % perKey != 0) return false;
    if (App::CurrencyToMenuSpriteMap) sprite = App::CurrencyToMenuSpriteMap->GetKeySpriteFromCurrency(currencyType);
    qty = inQty / perKey;
    return true;
}

void StaticUtils::GetKeyAndFragmentAmount(protos::ProtoCurrencyType currencyType, int64_t& keyQty, int64_t& fragmentQty) {
    keyQty = 0;
    fragmentQty = 0;
    const int64_t perKey = IsKeyCurrency(currencyType) ? FragmentsPerKey(currencyType) : 0;
    if (perKey <= 0) return;
    const int64_t balance = Wallet::Currency(currencyType);
    keyQty = balance / perKey;
    fragmentQty = balance % perKey;
}
