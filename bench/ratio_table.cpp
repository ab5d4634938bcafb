// Prints the paired rows of Google Benchmark JSON reports as one short table: each row's median
// ratio against its anchor, the spread of the ratios, and the per-unit times of both sides; then
// the allocations per frame of the frame benchmarks.
//
//   ratio_table report.json [report.json ...]

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
    std::printf("\n%-72s %7s %7s %10s %10s\n", "paired row (A against B)", "A/B", "spread", "A ns", "B ns");
    std::string allocations;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        if (report.is_discarded() || !report.contains("benchmarks")) continue;
        for (const auto& row : report["benchmarks"]) {
            const std::string name = row.value("name", "");
            if (row.contains("ratio"))
                std::printf("%-72s %7.2f %6.1f%% %10.1f %10.1f\n", name.c_str(), row.value("ratio", 0.0),
                            100.0 * row.value("spread", 0.0), row.value("a_ns", 0.0), row.value("b_ns", 0.0));
            if (row.contains("allocs/frame")) {
                char line[160];
                std::snprintf(line, sizeof line, "%-72s %7.2f\n", name.c_str(), row.value("allocs/frame", 0.0));
                allocations += line;
            }
        }
    }
    if (!allocations.empty()) std::printf("\n%-72s %7s\n%s", "frame row", "allocs", allocations.c_str());
    return 0;
}
