#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Each benchmark that has a baseline in the same program is compared with it after the run:
// one line per pair with the ratio of their wall times per iteration, measured in this run.
namespace ratio {

struct Pair {
    std::string measured;
    std::string baseline;
    double goal; // the largest ratio wanted; 0 when the pair is only informative
};

inline std::vector<Pair>& pairs() {
    static std::vector<Pair> all;
    return all;
}

// For use at namespace scope beside BENCHMARK(), by function name.
inline bool compare(const char* measured, const char* baseline, double goal = 0) {
    pairs().push_back({measured, baseline, goal});
    return true;
}

// Passes every report on to the display reporter the command line chose and keeps the mean
// wall time per iteration of each benchmark, over its repetitions.
class Recorder : public benchmark::BenchmarkReporter {
public:
    explicit Recorder(benchmark::BenchmarkReporter& display) : display(display) {}

    bool ReportContext(const Context& context) override { return display.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            Mean& mean = seconds[run.run_name.function_name];
            mean.sum += run.real_accumulated_time / double(run.iterations);
            ++mean.count;
        }
        display.ReportRuns(runs);
    }
    void Finalize() override { display.Finalize(); }

    // Ratios of the pairs whose two sides both ran without error.
    void printRatios() const {
        for (const Pair& pair : pairs()) {
            const auto measured = seconds.find(pair.measured);
            const auto baseline = seconds.find(pair.baseline);
            if (measured == seconds.end() || baseline == seconds.end())
                continue;
            const double value = measured->second.value() / baseline->second.value();
            std::printf("ratio %s / %s = %.2f", pair.measured.c_str(), pair.baseline.c_str(),
                        value);
            if (pair.goal > 0)
                std::printf(" (goal at most %.2f: %s)", pair.goal,
                            value <= pair.goal ? "met" : "not met");
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    struct Mean {
        double sum = 0;
        int count = 0;
        double value() const { return sum / count; }
    };
    benchmark::BenchmarkReporter& display;
    std::map<std::string, Mean> seconds;
};

// Runs the benchmarks the command line selects, then prints the ratios.
inline void runAndCompare() {
    Recorder recorder(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::fflush(nullptr);
    recorder.printRatios();
}

} // namespace ratio
