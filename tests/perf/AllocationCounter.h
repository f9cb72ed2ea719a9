#pragma once
#include <cstddef>
#include <string>

// Counts every global operator new of the process (all threads) between Begin and End, and keeps
// the first distinct call stacks with their counts, so that a test can say where they came from.
namespace perf {

class AllocationCounter {
public:
    static constexpr int kMaxStacks = 32;

    static void Begin();
    // The number of allocations since Begin.
    static long End();
    static long Count();
    // The count and the kept call stacks with their counts, symbolised (function and file:line).
    static std::string Report();
};

// Counts over its lifetime: `AllocationScope s; ...; s.End()`.
class AllocationScope {
public:
    AllocationScope() { AllocationCounter::Begin(); }
    ~AllocationScope() {
        if (!ended_) AllocationCounter::End();
    }
    long End() {
        ended_ = true;
        return AllocationCounter::End();
    }

private:
    bool ended_ = false;
};

} // namespace perf
