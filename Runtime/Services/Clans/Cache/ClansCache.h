#pragma once

#include <memory>
#include <utility>

#include "Runtime/Services/Clans/Entities/ClansPlayer.h"

namespace Orvane::Platform::Clans::Cache {

class IClansCache {
public:
    virtual ~IClansCache() = default;
    // Never null.
    virtual std::shared_ptr<Entities::IReadOnlyClansPlayer> Player() const = 0;
    virtual void SetPlayer(std::shared_ptr<Entities::IReadOnlyClansPlayer> player) = 0;
};

// The synced clans player, in memory only. It starts with an empty player (no `PublicID`), so
// the first player sync always asks the backend. No locks: used on the main thread.
class ClansCache : public IClansCache {
public:
    std::shared_ptr<Entities::IReadOnlyClansPlayer> Player() const override { return player; }
    // A null player stores an empty one, so `Player` stays non-null.
    void SetPlayer(std::shared_ptr<Entities::IReadOnlyClansPlayer> value) override {
        player = value ? std::move(value) : std::make_shared<Entities::ClansPlayer>();
    }

private:
    std::shared_ptr<Entities::IReadOnlyClansPlayer> player = std::make_shared<Entities::ClansPlayer>();
};

}  // namespace Orvane::Platform::Clans::Cache
