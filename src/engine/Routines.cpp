/*
 * Runs coroutines a stretch at a time, with one pass per RunFrame. The wait functions only
 * describe a wait; co_await moves it into the coroutine's promise, where Ready tests it on later
 * passes and Resume clears it before running on. Start runs the first stretch at once and keeps
 * the routine only if it is unfinished. Entries, pollers and counters share one State; during a
 * pass Stop and StopAll only mark entries, and Compact erases them when the pass is over.
 */
#include "engine/Routines.h"

#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace engine {

// The friend named by Routine, through which the functions here reach its private handle.
struct RoutineAccess {
    static Routine::Handle HandleOf(const Routine& r) { return r.h_; }
};

// A coroutine frame has one owner: the old frame is destroyed before the new one is taken, and o
// is emptied so its destructor leaves the frame alone. Compact relies on this when it shifts
// entries.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

detail::WaitAwaiter WaitForSeconds(float seconds) {
    // An empty Wait has kind None, so await_ready is true and the coroutine goes on without
    // suspending.
    if (seconds <= 0) return {};
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Seconds;
    w.until = Time::time() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Frame;
    // Asked for in frame 7, the wait holds until the count is 8 or more.
    w.frame = Time::frameCount() + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> done) {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Until;
    w.frame = Time::frameCount() + 1;
    w.done = std::move(done);
    return {std::move(w)};
}

namespace {

struct Entry {
    Routines::Id id;
    std::string name;
    // Tells a routine started without an owner, which runs on, from one whose owner is gone, which
    // must stop.
    bool hasOwner;
    Handle<GameObject> owner;
    Routine routine;
    // Set instead of erasing at once; a marked entry is neither resumed nor counted.
    bool stopped = false;
};

struct State {
    std::deque<Entry> entries; // a routine may start others while it runs: references must stay valid
    Routines::Id nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> pollers;
    int nextPoller = 1;
    bool running = false; // inside RunFrame: removal waits for the end of the pass
};

State& S() {
    static State s;
    return s;
}

bool OwnerGone(const Entry& e) {
    if (!e.hasOwner) return false;
    GameObject* o = e.owner.Get();
    return !o || o->isDestroyed();
}

// Resumes once; false when the routine is finished (returned, threw, or its wait threw).
bool Resume(const Entry& e) {
    auto h = RoutineAccess::HandleOf(e.routine);
    // Drops the finished wait, and whatever its condition captured, before the body runs on.
    h.promise().wait = {};
    h.resume();
    // The promise kept what the body threw; it is thrown again here only to get at its text for
    // the log.
    if (auto error = h.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Log::Error("exception in " + e.name + ": " + ex.what());
        } catch (...) {
            Log::Error("exception in " + e.name + ": unknown exception");
        }
        return false;
    }
    return !h.done();
}

// May itself mark e as stopped, so the caller has to look at the flag again after a true result.
bool Ready(Entry& e) {
    auto& wait = RoutineAccess::HandleOf(e.routine).promise().wait;
    switch (wait.kind) {
    case Routine::Wait::Kind::None:
        return true;
    case Routine::Wait::Kind::Seconds:
        // The margin absorbs rounding: a clock at 1.9999999995 already meets an until of 2.
        return Time::time() + 1e-9 >= wait.until;
    case Routine::Wait::Kind::Frame:
        return Time::frameCount() >= wait.frame;
    case Routine::Wait::Kind::Until: {
        if (Time::frameCount() < wait.frame) return false;
        bool done = false;
        // Cleared only after the condition has returned, so a value still true past RunGuarded
        // means it threw, and the routine ends.
        bool threw = true;
        RunGuarded("wait condition of " + e.name, [&] {
            done = wait.done();
            threw = false;
        });
        if (threw) e.stopped = true;
        return done;
    }
    }
    return false;
}

void Compact() {
    std::erase_if(S().entries, [](const Entry& e) { return e.stopped; });
}

} // namespace

Routines::Id Routines::Start(GameObject* owner, Routine routine, std::string name) {
    State& s = S();
    Entry e{s.nextId++, std::move(name), owner != nullptr, owner, std::move(routine)};
    // The routine is freed without having run. Ids start at 1, so 0 tells the caller that nothing
    // was started.
    if (OwnerGone(e)) return 0;
    const Id id = e.id;
    // The entry is not in the list yet, so Stop, StopAll and count do not see the routine during
    // its first stretch.
    if (!Resume(e)) return id; // finished before its first wait
    s.entries.push_back(std::move(e));
    return id;
}

void Routines::Stop(Id id) {
    for (auto& e : S().entries)
        if (e.id == id) e.stopped = true;
    // During a pass the routine being stopped may be the one running, whose frame must not be
    // destroyed under it; RunFrame compacts at its end.
    if (!S().running) Compact();
}

void Routines::StopAll(const GameObject* owner) {
    for (auto& e : S().entries)
        if (e.hasOwner && e.owner.Get() == owner) e.stopped = true;
    if (!S().running) Compact();
}

std::size_t Routines::count() {
    const auto& v = S().entries;
    return static_cast<std::size_t>(
        std::count_if(v.begin(), v.end(), [](const Entry& e) { return !e.stopped; }));
}

int Routines::AddPoller(std::function<void()> poll) {
    State& s = S();
    s.pollers.emplace_back(s.nextPoller, std::move(poll));
    return s.nextPoller++;
}

void Routines::RemovePoller(int token) {
    std::erase_if(S().pollers, [token](const auto& p) { return p.first == token; });
}

void Routines::RunFrame() {
    State& s = S();
    auto pollers = s.pollers; // a poller may remove itself
    // Pairs, not a structured binding: clang 14 cannot capture one in the lambda.
    for (auto& entry : pollers)
        RunGuarded("poller", [&] { entry.second(); });

    s.running = true;
    // Routines started during this pass already ran to their first wait; they join next frame.
    const std::size_t n = s.entries.size();
    // Indexes below n stay put, since stopping only marks entries during the pass and new ones go
    // to the back.
    for (std::size_t i = 0; i < n; ++i) {
        if (s.entries[i].stopped) continue;
        // Comes before Ready, so a wait condition is not called once its owner is gone.
        if (OwnerGone(s.entries[i])) {
            s.entries[i].stopped = true;
            continue;
        }
        // The condition may have thrown or stopped its own routine, hence the second look at
        // stopped.
        if (!Ready(s.entries[i]) || s.entries[i].stopped) continue;
        if (!Resume(s.entries[i])) s.entries[i].stopped = true;
    }
    s.running = false;
    Compact();
}

// The counters go on, so an id or token from before does not match a later routine or poller.
void Routines::Clear() {
    S().entries.clear();
    S().pollers.clear();
}

} // namespace engine
