#include "perf/AllocationCounter.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <utility>
#include <vector>

// The replacement pairs malloc with free; with the sanitizers on, g++ inlines the library's
// sized delete into it and takes the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace perf {
namespace {

constexpr int kDepth = 28;
// Stacks that agree on their innermost frames count as one site (recursion deeper down, such
// as a walk over the scene tree, would otherwise make each depth a site of its own).
constexpr int kSiteFrames = 10;
// Frames printed per site.
constexpr int kShownFrames = 16;
// Frames of the counting itself (the hook and operator new) at the top of every stack.
constexpr int kOwnFrames = 2;

std::atomic<bool> g_on{false};
std::atomic<long> g_count{0};
// Distinct call stacks, each with how many allocations came through it. Filled under a lock by
// whichever thread allocates; fixed storage, so keeping a stack allocates nothing.
std::mutex g_lock;
void* g_stacks[AllocationCounter::kMaxStacks][kDepth];
int g_depths[AllocationCounter::kMaxStacks];
long g_times[AllocationCounter::kMaxStacks];
int g_kept = 0;
long g_unkept = 0; // allocations through stacks past the first kMaxStacks
thread_local bool t_inHook = false;

void Note() {
    if (!g_on.load(std::memory_order_relaxed) || t_inHook) return;
    g_count.fetch_add(1, std::memory_order_relaxed);
    t_inHook = true; // backtrace may allocate the first time it unwinds
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    {
        std::lock_guard<std::mutex> hold(g_lock);
        int i = 0;
        const int key = std::min(depth, kSiteFrames);
        while (i < g_kept &&
               !(std::min(g_depths[i], kSiteFrames) == key && std::equal(frames, frames + key, g_stacks[i])))
            ++i;
        if (i < g_kept) {
            ++g_times[i];
        } else if (g_kept < AllocationCounter::kMaxStacks) {
            std::copy(frames, frames + depth, g_stacks[g_kept]);
            g_depths[g_kept] = depth;
            g_times[g_kept++] = 1;
        } else {
            ++g_unkept;
        }
    }
    t_inHook = false;
}

void* Allocate(std::size_t size) {
    Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

// addr2line wants an offset into the file for a position-independent object, the address itself
// for a fixed-address one.
std::uintptr_t FileAddress(const Dl_info& info, void* pc) {
    const auto* header = static_cast<const Elf64_Ehdr*>(info.dli_fbase);
    const auto addr = reinterpret_cast<std::uintptr_t>(pc) - 1; // the call, not the return
    return header->e_type == ET_DYN ? addr - reinterpret_cast<std::uintptr_t>(info.dli_fbase) : addr;
}

// "function at file:line" for each address, one addr2line run per object file.
std::map<void*, std::string> Symbolise(const std::set<void*>& pcs) {
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byFile;
    std::map<void*, std::string> names;
    for (void* pc : pcs) {
        Dl_info info{};
        if (!dladdr(pc, &info) || !info.dli_fname || !info.dli_fbase) {
            names[pc] = "??";
            continue;
        }
        names[pc] = info.dli_sname ? info.dli_sname : "??";
        byFile[info.dli_fname].emplace_back(pc, FileAddress(info, pc));
    }
    for (const auto& [file, list] : byFile) {
        // -a starts each address's answer with the address; -i adds the calls inlined there.
        std::string command = "addr2line -a -i -C -f -p -e '" + file + "'";
        for (const auto& entry : list) {
            char hex[32];
            std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(entry.second));
            command += hex;
        }
        FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
        if (!pipe) continue;
        std::vector<std::string> answers;
        char buf[2048];
        while (std::fgets(buf, sizeof buf, pipe)) {
            std::string line = buf;
            while (!line.empty() && line.back() == '\n')
                line.pop_back();
            if (line.rfind("0x", 0) == 0) {
                const auto colon = line.find(": ");
                answers.push_back(colon == std::string::npos ? std::string() : line.substr(colon + 2));
            } else if (!answers.empty()) {
                answers.back() += "\n      " + line; // " (inlined by) caller at file:line"
            }
        }
        ::pclose(pipe);
        for (std::size_t i = 0; i < list.size() && i < answers.size(); ++i)
            if (!answers[i].empty() && answers[i].rfind("??", 0) != 0) names[list[i].first] = answers[i];
    }
    return names;
}

// The standard library's own frames (allocators, containers) say little about the site.
bool IsLibrary(const std::string& frame) {
    const std::size_t start = frame.find_first_not_of(" (inlinedby)");
    return frame.compare(start, 5, "std::") == 0 || frame.compare(start, 9, "__gnu_cxx") == 0 ||
           frame.find(" at /usr/include/") != std::string::npos;
}

std::string WithoutLibraryLines(const std::string& frame) {
    std::string out;
    std::size_t begin = 0;
    while (begin <= frame.size()) {
        std::size_t end = frame.find('\n', begin);
        if (end == std::string::npos) end = frame.size();
        const std::string line = frame.substr(begin, end - begin);
        if (out.empty() || !IsLibrary(line)) out += (out.empty() ? "" : "\n") + line;
        begin = end + 1;
    }
    return out;
}

} // namespace

void AllocationCounter::Begin() {
    void* warm[4];
    backtrace(warm, 4); // loads the unwinder now rather than inside a counted allocation
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_kept = 0;
        g_unkept = 0;
    }
    g_count.store(0);
    g_on.store(true);
}

long AllocationCounter::End() {
    g_on.store(false);
    return g_count.load();
}

long AllocationCounter::Count() {
    return g_count.load();
}

std::string AllocationCounter::Report() {
    std::lock_guard<std::mutex> hold(g_lock);
    std::string out = std::to_string(g_count.load()) + " allocation(s)";
    if (g_kept == 0) return out;
    std::set<void*> pcs;
    for (int i = 0; i < g_kept; ++i)
        pcs.insert(g_stacks[i] + std::min(kOwnFrames, g_depths[i]), g_stacks[i] + g_depths[i]);
    const std::map<void*, std::string> names = Symbolise(pcs);
    out += " through " + std::to_string(g_kept) + (g_unkept ? "+" : "") + " site(s):\n";
    for (int i = 0; i < g_kept; ++i) {
        out += "  " + std::to_string(g_times[i]) + "x:\n";
        const int first = std::min(kOwnFrames, g_depths[i]);
        for (int f = first; f < g_depths[i] && f < first + kShownFrames; ++f) {
            const std::string& name = names.at(g_stacks[i][f]);
            if (f > first && IsLibrary(name)) continue;
            out += "    " + WithoutLibraryLines(name) + "\n";
            if (name.rfind("testing::", 0) == 0 || name.find("StepFrame()") != std::string::npos) break;
        }
    }
    if (g_unkept) out += "  " + std::to_string(g_unkept) + " more through other stacks\n";
    return out;
}

} // namespace perf

// Every form of the global allocation functions goes through the counter.
void* operator new(std::size_t n) {
    return perf::Allocate(n);
}
void* operator new[](std::size_t n) {
    return perf::Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return perf::Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return perf::Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) {
    return perf::AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return perf::AllocateAligned(n, a);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return perf::AllocateAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return perf::AllocateAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
