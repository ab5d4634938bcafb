/*
 * Keeps the currency balances in one static array indexed by the currency type's number. Earn and
 * Spend check the amount and the type, change the cached balance, raise the currency event, then
 * send analytics and, if asked, the server report. The three Update functions write balances into
 * the same array and raise the event without analytics. The order matters: the cache has to be
 * changed before the event and the analytics, because both carry or lead to the new balance.
 */
#include "game/meta/Wallet.h"

#include <limits>

#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/EnergyManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/MenuManager.h"
#include "protocol/MessageFamily.h"
#include "protobuf/common.pb.h"

namespace {

// Empty text counts as blank, as the loop then finds nothing to reject.
bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

// Balances never wrap: a sum past the int64 range stops at its end.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) {
        engine::Log::Warning("Currency balance {0} + {1} is out of range and was clamped", a, b);
        // Two numbers overflow only when they have the same sign, so the sign of b alone tells
        // which end was passed. The largest int64 plus 5 stays at the largest; the smallest plus
        // -5 stays at the smallest.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

}  // namespace

std::array<int64_t, Wallet::SlotCount> Wallet::walletCache{};
engine::Event<> CurrencyManager::onCurrencyUpdated;

// Raises no currency event, so subscribers are not told of the reset.
void Wallet::Initialize() { walletCache.fill(0); }

std::string Wallet::CurrencyName(protos::ProtoCurrencyType currencyType) {
    return protos::EnumConstantName(currencyType);
}

// Expects the cache to hold the new balance already. The delta is positive in both directions and
// the type text tells them apart: spending 30 of 100 sends 30, "sink" and a balance of 70.
void Wallet::SendVariation(protos::ProtoCurrencyType currencyType, int64_t delta, const char* type,
                           std::string_view reason) {
    AnalyticsWrapper event(AnalyticsStrings::CurrencyVariation);
    // Before the first start-up reply there is no player level to report.
    if (SessionData::ServerPlayerData) {
        event.AddParameters(AnalyticsStrings::League, SessionData::ServerPlayerData->level());
    }
    event.AddParameters(AnalyticsStrings::DeltaAttribute, delta)
        .AddParameters(AnalyticsStrings::TypeAttribute, type)
        .AddParameters(AnalyticsStrings::BalanceAfter, walletCache[currencyType])
        .AddParameters(AnalyticsStrings::CurrencyAttribute, CurrencyName(currencyType))
        .AddParameters(AnalyticsStrings::Reason, reason)
        .Send();
}

// An amount of 0 is not cut short as it is in Spend: the event, the analytics and any server
// report still go out.
bool Wallet::Earn(protos::ProtoCurrencyType currencyType, int32_t inAmount, bool UpdateServer, std::string_view reason) {
    if (inAmount < 0) {
        engine::Log::Warning("Tried to Earn {0} Transaction Rejected for being negative", inAmount);
        return false;
    }
    if (!HasSlot(currencyType)) return false;
    walletCache[currencyType] = SaturatingAdd(walletCache[currencyType], inAmount);
    CurrencyManager::UpdateCurrency();
    SendVariation(currencyType, inAmount, "source", reason);
    if (currencyType == protos::ENERGY_CURRENCY) EnergyManager::SetupNotification(walletCache[currencyType]);
    if (UpdateServer) {
        protos::ProtoWalletEntry entry;
        entry.set_type(currencyType);
        entry.set_amount(inAmount);
        ServerWrapper::ServerCall<protos::ProtoGeneric>("wallet", "earnCurrencies", &entry, nullptr,
                                                        &Wallet::WalletCallFailure);
    }
    return true;
}

bool Wallet::Spend(protos::ProtoCurrencyType currencyType, int32_t inAmount, bool UpdateServer, std::string_view reason) {
    if (inAmount < 0) {
        engine::Log::Warning("Tried to Spend {0} Transaction Rejected for being negative", inAmount);
        return false;
    }
    // Tested before the slot, so a zero spend succeeds even for a type without a balance, and
    // raises no event.
    if (inAmount == 0) return true;
    // The slot test must come first, as it keeps the array index in range.
    if (!HasSlot(currencyType) || walletCache[currencyType] < inAmount) {
        if (currencyType == protos::ENERGY_CURRENCY && ModalManager::Instance) {
            ModalManager::Instance->SpawnMoreEnergyModal();
        }
        return false;
    }
    // Cannot go below zero, since the balance was found to be at least inAmount: 30 from 30 leaves
    // 0.
    walletCache[currencyType] -= inAmount;
    CurrencyManager::UpdateCurrency();
    // Only gem and gold spending counts towards tasks, and only once a catalogue is set.
    if (App::TaskConfig) {
        if (currencyType == protos::GEM_CURRENCY) App::TaskConfig->UpdateTask(protos::SpendGems, inAmount);
        if (currencyType == protos::GOLD_CURRENCY) App::TaskConfig->UpdateTask(protos::SpendGold, inAmount);
    }
    SendVariation(currencyType, inAmount, "sink", reason);
    // The balance has already been reduced here; a blank reason is logged but does not undo the
    // spend.
    if (IsBlank(reason)) {
        engine::Log::Error("Spent {0} {1} without a reason", inAmount, CurrencyName(currencyType));
    }
    if (currencyType == protos::GEM_CURRENCY) {
        engine::Prefs::SetInt("CurrentStatus", 1);
    } else {
        EnergyManager::SetupNotification(walletCache[protos::ENERGY_CURRENCY]);
    }
    if (UpdateServer) {
        protos::ProtoSpendCurrenciesRequest request;
        // The caller's reason is for analytics only; the server gets one fixed reason.
        request.set_reason("Client Spend");
        // The new entry belongs to the request, so it must not be deleted here.
        auto* entry = request.add_requests();
        entry->set_type(currencyType);
        entry->set_amount(inAmount);
        ServerWrapper::ServerCall<protos::ProtoGeneric>("wallet", "spendCurrencies", &request, nullptr,
                                                        &Wallet::WalletCallFailure);
    }
    return true;
}

// Applies the same tests as Spend without touching the balance, and opens no energy modal on a
// shortage. Keep the two in step, or callers will be told yes and then refused.
bool Wallet::CanSpend(protos::ProtoCurrencyType currencyType, int32_t inAmount) {
    if (inAmount < 0) {
        engine::Log::Warning("Tried to Spend {0} Transaction Rejected for being negative", inAmount);
        return false;
    }
    if (inAmount == 0) return true;
    return HasSlot(currencyType) && walletCache[currencyType] >= inAmount;
}

int64_t Wallet::Currency(protos::ProtoCurrencyType currencyType, std::function<void(int64_t)> callback) {
    // Leaves before the server call, so the callback is never run for a type without a balance.
    if (!HasSlot(currencyType)) return 0;
    if (callback) {
        // The reply's content is not defined; the server's answer only tells that the cached
        // balance may be handed on.
        ServerWrapper::ServerCall<protos::ProtoGeneric>(
            "wallet", "currency", nullptr,
            [reCache = WalletReCache{currencyType, std::move(callback)}](const protos::ProtoGeneric&) {
                // The balance is read when the reply arrives, not when the request was made: 100
                // at the request and 20 earned meanwhile hands on 120.
                reCache.callback(walletCache[reCache.currencyType]);
            },
            &Wallet::WalletCallFailure);
    }
    return walletCache[currencyType];
}

// Listed balances are overwritten, not added to, and currencies absent from the message keep their
// cached value. If a type is listed twice, the later entry wins.
void Wallet::UpdateFromWalletProto(const protos::ProtoWallet& wallet) {
    for (const auto& entry : wallet.entries()) {
        const int type = entry.type();
        // Type 0 is passed over, as is a number outside the array, which has no element to write.
        if (type == 0 || type >= SlotCount || type < 0) continue;
        walletCache[type] = entry.amount();
    }
    // Raised once after the loop, so subscribers see the whole wallet updated rather than one
    // currency at a time.
    CurrencyManager::UpdateCurrency();
}

// Unlike Earn, this accepts a negative amount: -80 on a balance of 50 gives -30.
bool Wallet::UpdateDiffFromServer(protos::ProtoCurrencyType currencyType, int64_t amount) {
    if (!HasSlot(currencyType)) return false;
    walletCache[currencyType] = SaturatingAdd(walletCache[currencyType], amount);
    CurrencyManager::UpdateCurrency();
    return true;
}

bool Wallet::UpdateValueFromServer(protos::ProtoCurrencyType currencyType, int64_t amount) {
    if (!HasSlot(currencyType)) return false;
    walletCache[currencyType] = amount;
    CurrencyManager::UpdateCurrency();
    return true;
}

void Wallet::WalletCallFailure(const Orvane::Platform::ExceptionPtr& error) {
    // The error may be null, in which case the message is logged with empty text.
    engine::Log::Error("Wallet Call Failure {0}", error ? error->Message() : std::string());
}

// The event carries no values, so a subscriber has to read the balance itself; call this only
// after the cache has been written.
void CurrencyManager::UpdateCurrency() {
    if (onCurrencyUpdated.Count() == 0) return;
    onCurrencyUpdated.Raise();
    if (App::CurState() != App::GameState::Game) MenuManager::RefreshRedBadges(false);
}
