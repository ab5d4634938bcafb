/*
 * Implements the leaderboard without metadata as an adapter over the one with untyped metadata.
 * Each call goes to `typed`, which does the requests, checks and caching, and the rows it gives
 * are then copied into plain entries. Fetches pass through the Plain coroutines, which hand on a
 * failure unchanged; cache lookups convert on the spot. Fetched rows therefore reach the shared
 * cache with their metadata still attached.
 */
#include "Runtime/Services/Leaderboards/Leaderboard.h"

namespace Orvane::Platform::Leaderboards {

namespace detail {

// Returns the failure instead of throwing it, so a fetch can wrap it in a finished task before any
// request is made. 1 and 100 pass; 0 and 101 do not.
ExceptionPtr PageSizeError(std::int32_t pageSize) {
    if (pageSize >= 1 && pageSize <= 100) return nullptr;
    return MakeException<ArgumentOutOfRangeException>("pageSize", "", "page size must be between 1 and 100");
}

}  // namespace detail

namespace {

using PlainRows = std::vector<Entity<>>;

// The range constructor converts row by row through the entry's implicit conversion to `Entity<>`,
// keeping the order.
PlainRows Plain(const std::vector<Entity<Object>>& rows) { return PlainRows(rows.begin(), rows.end()); }

engine::Task<Result<PlainRows>> Plain(engine::Task<Result<std::vector<Entity<Object>>>> typed) {
    const auto answer = co_await typed;
    if (!answer.IsSuccessful()) co_return Result<PlainRows>::Error(answer.Exception());
    co_return Result<PlainRows>::Success(Plain(answer.Value()));
}

engine::Task<Result<Entity<>>> Plain(engine::Task<Result<Entity<Object>>> typed) {
    const auto answer = co_await typed;
    if (!answer.IsSuccessful()) co_return Result<Entity<>>::Error(answer.Exception());
    co_return Result<Entity<>>::Success(answer.Value());
}

}  // namespace

engine::Task<Result<Entity<>>> Leaderboard<void>::FetchEntity(std::string entityId) {
    return Plain(typed.FetchEntity(std::move(entityId)));
}

bool Leaderboard<void>::TryGetCachedEntity(const std::string& entityId, Entity<>& entity) {
    Entity<Object> found;
    const bool hit = typed.TryGetCachedEntity(entityId, found);
    // Assigned on a miss as well, so an entity the caller reuses does not keep its earlier values.
    entity = found;
    return hit;
}

engine::Task<Result<PlainRows>> Leaderboard<void>::FetchEntities(std::vector<std::string> entityIds) {
    return Plain(typed.FetchEntities(std::move(entityIds)));
}

bool Leaderboard<void>::TryGetCachedEntities(const std::vector<std::string>& entityIds,
                                             std::optional<PlainRows>& entities) {
    std::vector<Entity<Object>> found;
    const bool hit = typed.TryGetCachedEntities(entityIds, found);
    // A miss clears `entities`, even if the caller passed in a filled list.
    entities = hit ? std::optional<PlainRows>(Plain(found)) : std::nullopt;
    return hit;
}

engine::Task<Result<PlainRows>> Leaderboard<void>::FetchEntitiesAroundEntity(std::string entityId,
                                                                             std::int32_t pageSize) {
    return Plain(typed.FetchEntitiesAroundEntity(std::move(entityId), pageSize));
}

bool Leaderboard<void>::TryGetCachedEntitiesAroundEntity(const std::string& entityId,
                                                         std::optional<PlainRows>& entities, std::int32_t pageSize) {
    std::vector<Entity<Object>> found;
    // Unlike the fetch, the lookup does not run the page size through PageSizeError.
    const bool hit = typed.TryGetCachedEntitiesAroundEntity(entityId, found, pageSize);
    entities = hit ? std::optional<PlainRows>(Plain(found)) : std::nullopt;
    return hit;
}

engine::Task<Result<PlainRows>> Leaderboard<void>::FetchTopEntities(std::int32_t pageSize) {
    return Plain(typed.FetchTopEntities(pageSize));
}

bool Leaderboard<void>::TryGetCachedTopEntities(std::optional<PlainRows>& entities, std::int32_t pageSize) {
    std::vector<Entity<Object>> found;
    const bool hit = typed.TryGetCachedTopEntities(found, pageSize);
    // Engaged on a miss too, so callers must test the returned bool here, not has_value().
    entities = Plain(found);
    return hit;
}

}  // namespace Orvane::Platform::Leaderboards
