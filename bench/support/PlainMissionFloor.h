/*
 * Steps enemies and rounds, held as parallel arrays with one index per object, through a fixed
 * sequence of passes. BuildGrid bins the positions Walk has just written, and both Crowd and Hits
 * find their neighbours through those bins, so it has to run before them. Nothing is added or
 * removed: a dead enemy or a spent round has its slot overwritten, which keeps both counts
 * constant. Member 0 is the leader, the centre of spawning, firing, the grid and the view.
 */
#pragma once

// The floor of a mission frame: the same per-object work on plain arrays, with no engine, no
// components and no physics world. Enemies walk at the nearest of the squad, are pushed out of
// the crowd neighbours ahead of them (a counting-sorted grid rebuilt each frame), bite the members
// they touch, take the hits of the rounds they overlap, die and come in again on a ring about the
// leader; each is tested against the view rectangle and given its distance key. Rounds fly, age,
// end on a hit and are fired again from the leader. Everything is sized at construction.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

class PlainMissionFloor {
public:
    static constexpr int32_t Members = 2;

    // Both counts must be non-negative. cellStart has one entry more than there are cells, so cell
    // c's items always end at cellStart[c + 1], even for the last cell.
    PlainMissionFloor(int32_t enemies, int32_t rounds)
        : ex(size_t(enemies)), ey(size_t(enemies)), ehealth(size_t(enemies)), ekey(size_t(enemies)),
          evisible(size_t(enemies)), rx(size_t(rounds)), ry(size_t(rounds)), rdx(size_t(rounds)),
          rdy(size_t(rounds)), rage(size_t(rounds)), cellStart(size_t(GridSide * GridSide + 1)),
          cellItems(size_t(enemies)), cellOf(size_t(enemies)) {
        for (int32_t i = 0; i < enemies; ++i) Respawn(size_t(i));
        for (size_t r = 0; r < rx.size(); ++r) Fire(r);
        mx[1] = 0.3f;
    }

    // A round refired by Hits already flies in this frame's Rounds, while one refired by Rounds
    // waits at the leader until the next frame. View comes last, so it sees enemies where pushes
    // and respawns left them.
    void Frame(float dt) {
        Walk(dt);
        BuildGrid();
        Crowd();
        Bite(dt);
        Hits();
        Rounds(dt);
        View();
    }

    int64_t kills = 0;
    float bitten = 0.0f;

private:
    // Must not be smaller than the longest reach looked up through the grid, 0.2 between two crowd
    // circles, or the three by three block of cells would miss neighbours.
    static constexpr float Cell = 0.25f;
    static constexpr int32_t GridSide = 64;
    static constexpr float Speed = 0.5f;
    static constexpr float HitRadius = 0.08f;
    static constexpr float CrowdRadius = 0.1f;
    static constexpr float MemberRadius = 0.15f;
    static constexpr float RoundRadius = 0.05f;
    static constexpr float RoundSpeed = 4.0f;
    static constexpr float RoundLife = 0.6f;
    static constexpr float Health = 30.0f;
    static constexpr float RoundDamage = 10.0f;
    static constexpr float BitePerSecond = 2.0f;

    void Respawn(size_t i) {
        // Unsigned wraparound is intended, and the fixed starting seed makes each run repeat the
        // same places. The upper 24 bits pick an angle below a full turn and the lower 8 a radius
        // from 1.5 (0) to 2.5 (255).
        seed = seed * 1664525u + 1013904223u;
        const float angle = static_cast<float>(seed >> 8) * (6.2831853f / 16777216.0f);
        const float radius = 1.5f + static_cast<float>(seed & 255u) * (1.0f / 255.0f);
        ex[i] = mx[0] + std::sin(angle) * radius;
        ey[i] = my[0] + std::cos(angle) * radius;
        ehealth[i] = Health;
    }
    void Fire(size_t r) {
        // Each shot turns about 0.618 of a circle, some 222 degrees, from the one before, which
        // spreads the rounds evenly. Sine and cosine give a unit direction, so RoundSpeed applies
        // directly.
        const float angle = 0.61803398f * static_cast<float>(shot++) * 6.2831853f;
        rx[r] = mx[0];
        ry[r] = my[0];
        rdx[r] = std::sin(angle);
        rdy[r] = std::cos(angle);
        rage[r] = 0.0f;
    }
    int32_t CellIndex(float x, float y) const {
        // The cast truncates toward zero, so offsets -0.1 and 0.1 both land in column 32, and 0.6
        // gives 2.4 and column 34. Positions outside the grid are clamped into its edge cells.
        const auto cx = std::clamp(static_cast<int32_t>((x - mx[0]) / Cell) + GridSide / 2, 0, GridSide - 1);
        const auto cy = std::clamp(static_cast<int32_t>((y - my[0]) / Cell) + GridSide / 2, 0, GridSide - 1);
        return cy * GridSide + cx;
    }

    void Walk(float dt) {
        for (size_t i = 0; i < ex.size(); ++i) {
            float best = 1e30f, gx = 0.0f, gy = 0.0f;
            for (int32_t m = 0; m < Members; ++m) {
                const float d = (mx[m] - ex[i]) * (mx[m] - ex[i]) + (my[m] - ey[i]) * (my[m] - ey[i]);
                if (d < best) best = d, gx = mx[m], gy = my[m];
            }
            const float dx = gx - ex[i], dy = gy - ey[i];
            const float length = std::sqrt(dx * dx + dy * dy);
            // An enemy standing on its goal has no direction; the test avoids dividing by zero.
            if (length > 1e-5f) {
                ex[i] += dx / length * Speed * dt;
                ey[i] += dy / length * Speed * dt;
            }
            // The key is the squared distance from before this step.
            ekey[i] = best;
        }
    }
    void BuildGrid() {
        std::fill(cellStart.begin(), cellStart.end(), 0);
        // Counts go one entry up, so the running sum turns them into starts. Cells holding 2, 0
        // and 1 enemies give 0, 2, 0, 1 and then 0, 2, 2, 3.
        for (size_t i = 0; i < ex.size(); ++i) ++cellStart[size_t((cellOf[i] = CellIndex(ex[i], ey[i])) + 1)];
        for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
        std::vector<int32_t>& fill = cellItems;
        for (size_t i = 0; i < ex.size(); ++i) fill[size_t(cellStart[size_t(cellOf[i])]++)] = int32_t(i);
        // Filling moved each start on to its cell's end, 2, 2, 3, 3 in that example; shifting up
        // by one restores 0, 2, 2, 3. It runs from the top down so that no value is overwritten
        // before it is copied.
        for (size_t c = cellStart.size() - 1; c > 0; --c) cellStart[c] = cellStart[c - 1];
        cellStart[0] = 0;
    }
    void Crowd() {
        const float touching = 2.0f * CrowdRadius;
        for (size_t i = 0; i < ex.size(); ++i) {
            const int32_t cell = cellOf[i];
            const int32_t cx = cell % GridSide, cy = cell / GridSide;
            for (int32_t y = std::max(cy - 1, 0); y <= std::min(cy + 1, GridSide - 1); ++y)
                for (int32_t x = std::max(cx - 1, 0); x <= std::min(cx + 1, GridSide - 1); ++x) {
                    const auto c = size_t(y * GridSide + x);
                    for (int32_t k = cellStart[c]; k < cellStart[c + 1]; ++k) {
                        const auto j = size_t(cellItems[size_t(k)]);
                        if (j == i) continue;
                        const float ax = ex[i] - ex[j], ay = ey[i] - ey[j];
                        const float d2 = ax * ax + ay * ay;
                        // Two enemies on the same spot give no direction to push in and would
                        // divide by zero, so they are left as they are.
                        if (d2 >= touching * touching || d2 == 0.0f) continue;
                        const float d = std::sqrt(d2);
                        // Only i moves, to exactly touching distance from j: a gap of 0.1 is
                        // scaled by 2 to 0.2. Positions change in place, so later enemies see the
                        // moved ones, while the cells stay as BuildGrid left them.
                        ex[i] = ex[j] + ax * (touching / d);
                        ey[i] = ey[j] + ay * (touching / d);
                    }
                }
        }
    }
    void Bite(float dt) {
        const float reach = MemberRadius + HitRadius;
        for (size_t i = 0; i < ex.size(); ++i)
            for (int32_t m = 0; m < Members; ++m) {
                const float dx = ex[i] - mx[m], dy = ey[i] - my[m];
                // Counted per touching pair: an enemy midway between the members, 0.15 from each,
                // is within 0.23 of both and adds 4 per second.
                if (dx * dx + dy * dy < reach * reach) bitten += BitePerSecond * dt;
            }
    }
    void Hits() {
        const float reach = HitRadius + RoundRadius;
        for (size_t r = 0; r < rx.size(); ++r) {
            const int32_t cell = CellIndex(rx[r], ry[r]);
            const int32_t cx = cell % GridSide, cy = cell / GridSide;
            bool hit = false;
            for (int32_t y = std::max(cy - 1, 0); y <= std::min(cy + 1, GridSide - 1) && !hit; ++y)
                for (int32_t x = std::max(cx - 1, 0); x <= std::min(cx + 1, GridSide - 1) && !hit; ++x) {
                    const auto c = size_t(y * GridSide + x);
                    for (int32_t k = cellStart[c]; k < cellStart[c + 1] && !hit; ++k) {
                        const auto j = size_t(cellItems[size_t(k)]);
                        const float dx = ex[j] - rx[r], dy = ey[j] - ry[r];
                        if (dx * dx + dy * dy >= reach * reach) continue;
                        // A round strikes one enemy at most, the first found in cell order and not
                        // necessarily the nearest.
                        hit = true;
                        // With 30 health and 10 per round, the third hit kills. Respawn leaves the
                        // cell lists alone, so a later round may still meet j under its old cell,
                        // but is tested against its new position.
                        if ((ehealth[j] -= RoundDamage) <= 0.0f) {
                            ++kills;
                            Respawn(j);
                        }
                    }
                }
            if (hit) Fire(r);
        }
    }
    void Rounds(float dt) {
        for (size_t r = 0; r < rx.size(); ++r) {
            rx[r] += rdx[r] * RoundSpeed * dt;
            ry[r] += rdy[r] * RoundSpeed * dt;
            // A round covers about 2.4 units in its life, which keeps it well inside the grid's 8
            // units either side of the leader.
            if ((rage[r] += dt) > RoundLife) Fire(r);
        }
    }
    void View() {
        const float left = mx[0] - 2.5f, right = mx[0] + 2.5f, bottom = my[0] - 4.5f, top = my[0] + 4.5f;
        for (size_t i = 0; i < ex.size(); ++i)
            evisible[i] = ex[i] + HitRadius >= left && ex[i] - HitRadius <= right && ey[i] + HitRadius >= bottom &&
                          ey[i] - HitRadius <= top;
    }

    std::vector<float> ex, ey, ehealth, ekey;
    std::vector<uint8_t> evisible;
    std::vector<float> rx, ry, rdx, rdy, rage;
    std::vector<int32_t> cellStart, cellItems, cellOf;
    float mx[Members] = {0.0f, 0.0f};
    float my[Members] = {0.0f, 0.0f};
    uint32_t seed = 12345u;
    uint32_t shot = 0;
};
