// Prints the paired rows of Google Benchmark JSON reports as one short table: each row's median
// ratio against its anchor, its goal where the row states one (its "goal" counter: the most the
// ratio may be) and whether the ratio keeps to it, the spread of the ratios, and the per-unit
// times of both sides; then the frame times of the frame rows that state a goal (their "goal_ms"
// counter: the most their "median_ms" may be); then the allocations per frame of the frame
// benchmarks, whose goal is none.
//
//   ratio_table report.json [report.json ...]

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The goal column: the goal and whether the value keeps to it, or a dash for a row without one.
std::string GoalCell(double value, const nlohmann::json& goal) {
    if (!goal.is_number()) return "     -      ";
    char cell[32];
    const double most = goal.get<double>();
    std::snprintf(cell, sizeof cell, "%5.2f %-6s", most, value <= most ? "holds" : "MISSES");
    return cell;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("\n%-72s %7s %12s %7s %10s %10s\n", "paired row (A against B)", "A/B", "goal", "spread", "A ns", "B ns");
    std::string allocations, frameTimes;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        if (report.is_discarded() || !report.contains("benchmarks")) continue;
        for (const auto& row : report["benchmarks"]) {
            const std::string name = row.value("name", "");
            if (row.contains("ratio")) {
                const double ratio = row.value("ratio", 0.0);
                const nlohmann::json goal = row.contains("goal") ? row["goal"] : nlohmann::json();
                std::printf("%-72s %7.2f %12s %6.1f%% %10.1f %10.1f\n", name.c_str(), ratio,
                            GoalCell(ratio, goal).c_str(), 100.0 * row.value("spread", 0.0), row.value("a_ns", 0.0),
                            row.value("b_ns", 0.0));
            }
            if (row.contains("median_ms") && row.contains("goal_ms")) {
                const double ms = row.value("median_ms", 0.0);
                char line[200];
                std::snprintf(line, sizeof line, "%-72s %7.3f %12s\n", name.c_str(), ms, GoalCell(ms, row["goal_ms"]).c_str());
                frameTimes += line;
            }
            if (row.contains("allocs/frame")) {
                const double allocs = row.value("allocs/frame", 0.0);
                char line[200];
                std::snprintf(line, sizeof line, "%-72s %7.2f %12s\n", name.c_str(), allocs,
                              GoalCell(allocs, nlohmann::json(0.0)).c_str());
                allocations += line;
            }
        }
    }
    if (!frameTimes.empty()) std::printf("\n%-72s %7s %12s\n%s", "frame row", "ms", "goal", frameTimes.c_str());
    if (!allocations.empty())
        std::printf("\n%-72s %7s %12s\n%s", "frame row", "allocs", "goal", allocations.c_str());
    return 0;
}
