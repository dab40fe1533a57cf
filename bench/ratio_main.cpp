// Runs every benchmark, then prints one line per performance target: its name,
// the ratio of the fastest repetitions of the two benchmarks, the target and
// "ok" or "over".

#include "bench/Ratio.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace tess::bench {

namespace {

struct RatioTarget {
    std::string name, measured, baseline;
    double limit;
};

std::vector<RatioTarget>& Targets() {
    static std::vector<RatioTarget> targets;
    return targets;
}

// A benchmark's name as the targets give it: without the "/repeats:N" of one
// that sets its own number of repetitions, nor the "/process_time" of one
// that counts the processor time of the whole process.
std::string TargetName(std::string name) {
    for (const char* part : {"/repeats:", "/process_time"}) {
        const std::size_t at = name.find(part);
        if (at == std::string::npos) continue;
        const std::size_t end = name.find('/', at + 1);
        name.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return name;
}

// Keeps the processor seconds per iteration of every repetition of every
// benchmark while the console shows them. Processor time leaves out the time
// the benchmark waited while other programs had the machine's cores.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                repetitions[TargetName(r.benchmark_name())].push_back(r.cpu_accumulated_time /
                                                                      double(r.iterations));
    }
    // The fastest repetition: the rest of the machine, page faults of fresh
    // memory and caches still cold only ever add time, so the fastest run is
    // the one nearest the code's own cost, and it moves least from run to run.
    std::map<std::string, double> seconds() const {
        std::map<std::string, double> fastest;
        for (const auto& [name, times] : repetitions)
            fastest[name] = *std::min_element(times.begin(), times.end());
        return fastest;
    }
    std::map<std::string, std::vector<double>> repetitions;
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
    const std::map<std::string, double> seconds = reporter.seconds();
    std::printf("\n%-58s %10s %10s\n", "target", "ratio", "limit");
    for (const RatioTarget& t : Targets()) {
        const auto m = seconds.find(t.measured);
        const auto b = seconds.find(t.baseline);
        if (m == seconds.end() || b == seconds.end() || b->second <= 0) continue;
        const double ratio = m->second / b->second;
        std::printf("%-58s %10.4f %10.4f %s\n", t.name.c_str(), ratio, t.limit,
                    ratio <= t.limit ? "ok" : "over");
    }
    benchmark::Shutdown();
    return 0;
}
