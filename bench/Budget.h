#pragma once
// Shared main for our benchmarks: each benchmark names the budget (nanoseconds of real time per
// iteration) it must stay under, and the run ends with one line per benchmark comparing the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace knotbench {

inline std::map<std::string, double>& Budgets() {
    static std::map<std::string, double> budgets;
    return budgets;
}

struct BudgetRegistrar {
    BudgetRegistrar(const char* name, double nanoseconds) { Budgets()[name] = nanoseconds; }
};

class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            results_.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime() * ToNanos(r.time_unit));
    }
    int Summarise() const {
        int over = 0;
        std::printf("\n%-48s %14s %14s\n", "benchmark", "measured ns", "budget ns");
        for (auto& [name, ns] : results_) {
            auto it = Budgets().find(BaseName(name));
            if (it == Budgets().end()) continue;
            const bool ok = ns <= it->second;
            over += ok ? 0 : 1;
            std::printf("%-48s %14.1f %14.1f  %s\n", name.c_str(), ns, it->second, ok ? "ok" : "OVER BUDGET");
        }
        return over;
    }

private:
    static double ToNanos(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }
    static std::string BaseName(const std::string& n) { return n.substr(0, n.find('/')); }
    std::vector<std::pair<std::string, double>> results_;
};

} // namespace knotbench

#define KNOT_BUDGET(fn, ns) static knotbench::BudgetRegistrar fn##_budget(#fn, ns)

#define KNOT_BENCH_MAIN()                                                                                    \
    int main(int argc, char** argv) {                                                                        \
        benchmark::Initialize(&argc, argv);                                                                  \
        knotbench::BudgetReporter reporter;                                                                  \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                                        \
        const int over = reporter.Summarise();                                                               \
        benchmark::Shutdown();                                                                               \
        return over == 0 ? 0 : 1;                                                                            \
    }
