// Runs every benchmark, then prints one line per performance target: its name,
// the measured ratio, the target and "ok" or "over".

#include "bench/Ratio.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace tess::bench {

namespace {

struct TargetSpec {
    std::string name, measured, baseline;
    double limit;
};

std::vector<TargetSpec>& Targets() {
    static std::vector<TargetSpec> targets;
    return targets;
}

// Keeps the seconds per iteration of every benchmark while the console shows them.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
    std::map<std::string, double> seconds;
};

} // namespace

Target::Target(std::string name, std::string measured, std::string baseline, double limit) {
    Targets().push_back({std::move(name), std::move(measured), std::move(baseline), limit});
}

} // namespace tess::bench

int main(int argc, char** argv) {
    using namespace tess::bench;
    QGuiApplication app(argc, argv); // drawing and fonts need it
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-58s %10s %10s\n", "target", "ratio", "limit");
    for (const TargetSpec& t : Targets()) {
        const auto m = reporter.seconds.find(t.measured);
        const auto b = reporter.seconds.find(t.baseline);
        if (m == reporter.seconds.end() || b == reporter.seconds.end() || b->second <= 0) continue;
        const double ratio = m->second / b->second;
        std::printf("%-58s %10.4f %10.4f %s\n", t.name.c_str(), ratio, t.limit,
                    ratio <= t.limit ? "ok" : "over");
    }
    benchmark::Shutdown();
    return 0;
}
