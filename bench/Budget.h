#pragma once
// Shared main for our benchmarks: each benchmark names the budget it must stay under, either in
// nanoseconds of real time per iteration (KNOT_BUDGET) or per item (KNOT_BUDGET_PER_ITEM, for a
// benchmark that reports its items with state.SetItemsProcessed). The run ends with one line per
// benchmark: its figure, the lowest and the median over the repetitions, against the budget; the
// median decides, and a miss says "over budget".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace knotbench {

struct Budget {
    double nanoseconds = 0;
    bool perItem = false;
};

inline std::map<std::string, Budget>& Budgets() {
    static std::map<std::string, Budget> budgets;
    return budgets;
}

struct BudgetRegistrar {
    BudgetRegistrar(const char* name, double nanoseconds, bool perItem = false) {
        Budgets()[name] = Budget{nanoseconds, perItem};
    }
};

class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            auto it = Budgets().find(BaseName(r.run_name.function_name));
            if (it == Budgets().end()) continue;
            benchmark::BenchmarkName key = r.run_name;
            key.repetitions.clear();
            Result& result = Find(key.str(), it->second);
            result.figures.push_back(it->second.perItem ? NanosPerItem(r)
                                                        : r.GetAdjustedRealTime() * ToNanos(r.time_unit));
        }
    }
    int Summarise() const {
        int over = 0;
        std::printf("\n%-52s %-9s %12s %12s %12s\n", "benchmark", "per", "min ns", "median ns", "budget ns");
        for (const Result& r : results_) {
            std::vector<double> f = r.figures;
            std::sort(f.begin(), f.end());
            const double median =
                f.size() % 2 ? f[f.size() / 2] : (f[f.size() / 2 - 1] + f[f.size() / 2]) / 2;
            const bool ok = median <= r.budget.nanoseconds;
            over += ok ? 0 : 1;
            std::printf("%-52s %-9s %12.1f %12.1f %12.1f  %s\n", r.name.c_str(),
                        r.budget.perItem ? "item" : "iteration", f.front(), median, r.budget.nanoseconds,
                        ok ? "ok" : "over budget");
        }
        return over;
    }

private:
    struct Result {
        std::string name;
        Budget budget;
        std::vector<double> figures; // one per repetition
    };

    Result& Find(const std::string& name, const Budget& budget) {
        for (Result& r : results_)
            if (r.name == name) return r;
        return results_.emplace_back(Result{name, budget, {}});
    }
    // Items come back as a rate over CPU time; real time per item is what the budget is about. A
    // benchmark that reported no items gets no figure, which counts as over budget.
    static double NanosPerItem(const Run& r) {
        auto it = r.counters.find("items_per_second");
        const double items = it == r.counters.end() ? 0 : it->second.value * r.cpu_accumulated_time;
        return items > 0 ? r.real_accumulated_time * 1e9 / items : std::numeric_limits<double>::infinity();
    }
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
    std::vector<Result> results_;
};

} // namespace knotbench

#define KNOT_BUDGET(fn, ns) static knotbench::BudgetRegistrar fn##_budget(#fn, ns)
#define KNOT_BUDGET_PER_ITEM(fn, ns) static knotbench::BudgetRegistrar fn##_budget(#fn, ns, true)

#define KNOT_BENCH_MAIN()                                                                                    \
    int main(int argc, char** argv) {                                                                        \
        benchmark::Initialize(&argc, argv);                                                                  \
        knotbench::BudgetReporter reporter;                                                                  \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                                        \
        const int over = reporter.Summarise();                                                               \
        benchmark::Shutdown();                                                                               \
        return over == 0 ? 0 : 1;                                                                            \
    }
