#pragma once
// Shared main for our benchmarks. Each benchmark may name the budget it must stay under:
//
//   KNOT_BUDGET(Function, ns)           real time per iteration, in nanoseconds;
//   KNOT_BUDGET_PER_ITEM(Function, ns)  real time per item (the benchmark reports its items with
//                                       state.SetItemsProcessed);
//   KNOT_BUDGET_RATIO("A/x", "B/y", r)  the figure of run A/x at most r times that of run B/y.
//
// A budget by function covers every run of it (Function/arg, Function/name...). The run ends with
// a table: for each budgeted run the lowest and the median figure over its repetitions against
// the budget, then the ratio lines. The median decides; a miss, or a budgeted run that gave no
// figure (skipped, failed), says "over budget" or "no figure" and makes the exit code 1.
//
// The table is built from every repetition whatever the output options: the library is asked
// for all runs, and what the options would leave out (--benchmark_report_aggregates_only,
// --benchmark_display_aggregates_only) is left out here, on the way to the chosen reporters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The library's command-line flags (defined and exported by it, declared only in its private
// headers): the aggregate options must be turned off to see every repetition.
namespace benchmark {
extern bool FLAGS_benchmark_report_aggregates_only;
extern bool FLAGS_benchmark_display_aggregates_only;
extern bool FLAGS_benchmark_list_tests;
extern std::string FLAGS_benchmark_format;
extern std::string FLAGS_benchmark_out;
extern std::string FLAGS_benchmark_out_format;
} // namespace benchmark

namespace knotbench {

struct Budget {
    double nanoseconds = 0;
    bool perItem = false;
};

struct RatioBudget {
    std::string numerator, denominator; // full run names, as the table shows them
    double most = 0;
};

inline std::map<std::string, Budget>& Budgets() {
    static std::map<std::string, Budget> budgets;
    return budgets;
}

inline std::vector<RatioBudget>& RatioBudgets() {
    static std::vector<RatioBudget> ratios;
    return ratios;
}

struct BudgetRegistrar {
    BudgetRegistrar(const char* name, double nanoseconds, bool perItem = false) {
        Budgets()[name] = Budget{nanoseconds, perItem};
    }
};

struct RatioRegistrar {
    RatioRegistrar(const char* numerator, const char* denominator, double most) {
        RatioBudgets().push_back(RatioBudget{numerator, denominator, most});
    }
};

inline double Median(std::vector<double> f) {
    if (f.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(f.begin(), f.end());
    return f.size() % 2 ? f[f.size() / 2] : (f[f.size() / 2 - 1] + f[f.size() / 2]) / 2;
}

using Run = benchmark::BenchmarkReporter::Run;

// Passes runs on to a reporter of the library's, leaving out the single repetitions where the
// user asked for aggregates only.
class Forwarder : public benchmark::BenchmarkReporter {
public:
    Forwarder(std::unique_ptr<benchmark::BenchmarkReporter> inner, bool aggregatesOnly)
        : inner_(std::move(inner)), aggregatesOnly_(aggregatesOnly) {}

    bool ReportContext(const Context& context) override {
        // The library points this reporter's streams at the terminal or the output file.
        inner_->SetOutputStream(&GetOutputStream());
        inner_->SetErrorStream(&GetErrorStream());
        return inner_->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        // The library follows the repetitions with their aggregates when at least two of them
        // succeeded; asked for aggregates only, it then reports those alone.
        if (aggregatesOnly_ && !runs.empty() && runs.front().run_type == Run::RT_Iteration) {
            const auto ok =
                std::count_if(runs.begin(), runs.end(), [](const Run& r) { return !r.error_occurred; });
            if (ok >= 2) return;
        }
        inner_->ReportRuns(runs);
    }
    void Finalize() override { inner_->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> inner_;
    bool aggregatesOnly_;
};

// The display reporter: forwards, and keeps one figure per repetition of every budgeted run.
class BudgetReporter : public Forwarder {
public:
    using Forwarder::Forwarder;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            benchmark::BenchmarkName key = r.run_name;
            key.repetitions.clear();
            Result& result = Find(key.str(), BaseName(r.run_name.function_name));
            if (!r.error_occurred)
                result.figures.push_back(result.budget && result.budget->perItem
                                             ? NanosPerItem(r)
                                             : r.GetAdjustedRealTime() * ToNanos(r.time_unit));
        }
        Forwarder::ReportRuns(runs);
    }

    // Prints the table; returns the number of lines that failed.
    int Summarise(std::FILE* out) const {
        int failed = 0;
        std::fprintf(out, "\n%-52s %-9s %12s %12s %12s\n", "benchmark", "per", "min ns", "median ns",
                     "budget ns");
        for (const Result& r : results_) {
            if (!r.budget) continue;
            const char* per = r.budget->perItem ? "item" : "iteration";
            if (r.figures.empty()) {
                ++failed;
                std::fprintf(out, "%-52s %-9s %12s %12s %12.1f  no figure\n", r.name.c_str(), per, "-", "-",
                             r.budget->nanoseconds);
                continue;
            }
            const double median = Median(r.figures);
            const bool ok = median <= r.budget->nanoseconds;
            failed += ok ? 0 : 1;
            std::fprintf(out, "%-52s %-9s %12.1f %12.1f %12.1f  %s\n", r.name.c_str(), per,
                         *std::min_element(r.figures.begin(), r.figures.end()), median, r.budget->nanoseconds,
                         ok ? "ok" : "over budget");
        }
        for (const RatioBudget& ratio : RatioBudgets()) {
            const Result* top = Get(ratio.numerator);
            const Result* bottom = Get(ratio.denominator);
            const std::string name = ratio.numerator + " / " + ratio.denominator;
            if (!top || !bottom) { // a side left out by the filter: nothing to judge
                if (top || bottom)
                    std::fprintf(out, "%-76s ratio %8s (budget %.1f)  not judged: %s not run\n", name.c_str(),
                                 "-", ratio.most, (top ? ratio.denominator : ratio.numerator).c_str());
                continue;
            }
            const double value = Median(top->figures) / Median(bottom->figures);
            if (!(value >= 0)) { // a side ran without a figure
                ++failed;
                std::fprintf(out, "%-76s ratio %8s (budget %.1f)  no figure\n", name.c_str(), "-",
                             ratio.most);
                continue;
            }
            const bool ok = value <= ratio.most;
            failed += ok ? 0 : 1;
            std::fprintf(out, "%-76s ratio %8.2f (budget %.1f)  %s\n", name.c_str(), value, ratio.most,
                         ok ? "ok" : "over budget");
        }
        return failed;
    }

private:
    struct Result {
        std::string name;
        const Budget* budget = nullptr; // null: reported, not judged (a ratio may still use it)
        std::vector<double> figures;    // one per successful repetition
    };

    Result& Find(const std::string& name, const std::string& function) {
        for (Result& r : results_)
            if (r.name == name) return r;
        auto it = Budgets().find(function);
        return results_.emplace_back(Result{name, it == Budgets().end() ? nullptr : &it->second, {}});
    }
    const Result* Get(const std::string& name) const {
        for (const Result& r : results_)
            if (r.name == name) return &r;
        return nullptr;
    }
    // Items come back as a rate over CPU time; real time per item is what the budget is about. A
    // benchmark that reported no items gets an infinite figure, which is over any budget.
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

// The library's reporter for a format name ("console", "json", "csv"), as its flags choose.
// Null for a name it does not know.
inline std::unique_ptr<benchmark::BenchmarkReporter> ReporterFor(const std::string& format) {
    if (format == "json") return std::make_unique<benchmark::JSONReporter>();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations" // still one of the library's formats
    if (format == "csv") return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    if (format == "console")
        return std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    return nullptr;
}

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool reportAggregatesOnly = benchmark::FLAGS_benchmark_report_aggregates_only;
    const bool displayAggregatesOnly =
        reportAggregatesOnly || benchmark::FLAGS_benchmark_display_aggregates_only;
    benchmark::FLAGS_benchmark_report_aggregates_only = false;
    benchmark::FLAGS_benchmark_display_aggregates_only = false;

    // The library's own display reporter honours --benchmark_format, colour and tabular counters;
    // it is handed over to the forwarder, which owns it from here.
    BudgetReporter display(
        std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter()),
        displayAggregatesOnly);
    std::unique_ptr<Forwarder> file;
    if (!benchmark::FLAGS_benchmark_out.empty()) {
        auto inner = ReporterFor(benchmark::FLAGS_benchmark_out_format);
        if (!inner) {
            std::fprintf(stderr, "Unexpected format: '%s'\n", benchmark::FLAGS_benchmark_out_format.c_str());
            return 1;
        }
        file = std::make_unique<Forwarder>(std::move(inner), reportAggregatesOnly);
    }
    const std::size_t matched = benchmark::RunSpecifiedBenchmarks(&display, file.get());
    benchmark::Shutdown();
    if (matched == 0) {
        std::fprintf(stderr, "No benchmark matched the filter.\n");
        return 1;
    }
    if (benchmark::FLAGS_benchmark_list_tests) return 0;
    // Machine-readable output on stdout stays parseable: the table goes to stderr then.
    std::fflush(stdout);
    const int failed = display.Summarise(benchmark::FLAGS_benchmark_format == "console" ? stdout : stderr);
    return failed == 0 ? 0 : 1;
}

} // namespace knotbench

#define KNOT_BUDGET(fn, ns) static knotbench::BudgetRegistrar fn##_budget(#fn, ns)
#define KNOT_BUDGET_PER_ITEM(fn, ns) static knotbench::BudgetRegistrar fn##_budget(#fn, ns, true)
#define KNOT_BENCH_CAT2(a, b) a##b
#define KNOT_BENCH_CAT(a, b) KNOT_BENCH_CAT2(a, b)
#define KNOT_BUDGET_RATIO(numerator, denominator, most)                                                      \
    static knotbench::RatioRegistrar KNOT_BENCH_CAT(knot_ratio_budget_, __LINE__)(numerator, denominator,    \
                                                                                  most)

#define KNOT_BENCH_MAIN()                                                                                    \
    int main(int argc, char** argv) {                                                                        \
        return knotbench::Main(argc, argv);                                                                  \
    }
