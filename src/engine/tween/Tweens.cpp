/*
 * Runs value animations over time: a static table owns one record per tween or sequence, and the
 * public handles look theirs up by id on each call. Update adds the frame time to each record in
 * the running list and hands the total to Goto, which turns time into a pass, a fraction, an eased
 * progress and finally a written value. A sequence takes its children out of that list and drives
 * them from its own time, so a child follows its parent's clock and not the frame's. Killing only
 * marks a record; erasing waits until the outermost Busy scope ends, because callbacks may
 * re-enter any of this. The state has no lock, so calls belong on one thread.
 */
#include "engine/tween/Tweens.h"

#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/WorldRenderers.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

using Id = std::uint64_t;

// One tween or one sequence. Plain tweens use duration, capture and apply; sequences use items,
// end and lastPass; delay, loops, curve and onComplete serve both.
struct Record {
    Id id = 0;
    bool isSequence = false;

    // What it animates: the tween stops when the linked object is gone.
    bool linked = false;
    // Compared by address in Tweens::Kill and not dereferenced; life is what tells whether the
    // object still exists.
    const void* linkKey = nullptr;
    std::weak_ptr<const char> life;
    std::function<void()> capture;    // reads the start value when the tween first plays
    std::function<void(float)> apply; // writes the value at an eased progress

    float duration = 0;
    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    // Points into the curve database or at ownCurve below. The latter holds because records live
    // behind unique_ptr and do not move when the table grows.
    const AnimationCurve* curve = &AnimationCurveDatabase::Linear();
    std::optional<AnimationCurve> ownCurve;
    std::function<void()> onComplete;

    double elapsed = 0;     // tweens running by themselves only
    bool started = false;   // start value taken
    bool completed = false; // completion callback run (inside a sequence: once)
    bool killed = false;
    Id parent = 0;

    struct Item {
        Id tween = 0; // 0: a callback
        std::function<void()> callback;
        double at = 0;
        // The pass in which the callback last fired, so that it fires once a pass however many
        // frames follow; -1 lets pass 0 fire.
        int firedPass = -1;
    };
    std::vector<Item> items;
    double end = 0;       // length of one pass of a sequence
    double lastStart = 0; // where the item added last starts, for Join
    int lastPass = -1;

    double PassLength() const { return isSequence ? end : duration; }
    bool Endless() const { return loops == -1; }
    // The delay counts once, not once a loop: delay 0.5, duration 2 and 3 loops give 6.5 seconds.
    double Total() const {
        if (Endless()) return std::numeric_limits<double>::infinity();
        return delay + PassLength() * loops;
    }
    bool Alive() const { return !linked || !life.expired(); }
};

struct State {
    std::unordered_map<Id, std::unique_ptr<Record>> all;
    std::vector<Id> running;  // tweens running by themselves, in creation order
    std::vector<Id> stepping; // Update's copy of running, kept for its capacity
    // Starts at 1 because 0 stands for no parent in a record and for a callback in an item.
    Id next = 1;
    int busy = 0; // inside a step or callback: killed records are dropped afterwards
};

State& S() {
    static State s;
    return s;
}

// A killed record counts as absent even while its memory is still held, so code that calls back
// into user code can look an id up again to learn whether it survived.
Record* Find(Id id) {
    auto& all = S().all;
    auto it = all.find(id);
    return it == all.end() || it->second->killed ? nullptr : it->second.get();
}

void Sweep() {
    State& s = S();
    if (s.busy > 0) return;
    std::erase_if(s.running, [&](Id id) { return !Find(id); });
    std::erase_if(s.all, [](const auto& kv) { return kv.second->killed; });
}

// Killed records are kept until the outermost call returns, so pointers up the stack stay valid.
struct Busy {
    Busy() { ++S().busy; }
    ~Busy() {
        --S().busy;
        Sweep();
    }
};

// Takes a sequence's children along, nested ones too, since they are in no running list and
// nothing else would end them. Callback items carry id 0, which Find does not know.
void MarkKilled(Record& r) {
    r.killed = true;
    for (auto& item : r.items)
        if (Record* child = Find(item.tween)) MarkKilled(*child);
}

void Fire(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback; // the callback may change the tween that holds it
    RunGuarded("tween callback", [&] { copy(); });
}

struct Position {
    int pass = 0;
    double fraction = 1; // 0..1 within the pass, already reversed on backward passes
};

// Maps time played, delay already taken off, to a pass and a fraction. With length 2, 3 loops and
// Yoyo, 2.5 seconds is pass 1 at 0.25, reversed to 0.75.
Position Locate(const Record& r, double played) {
    const double length = r.PassLength();
    // A pass without length sits at its end at once; this also keeps the divisions below from
    // dividing by zero.
    if (length <= 0) return {0, 1};
    // The end is pinned to the last pass. Without this, 6 seconds of 3 loops of length 2 would
    // read as the start of a fourth pass. A Yoyo with an even number of loops finishes where it
    // began, at 0.
    if (!r.Endless() && played >= length * r.loops) {
        const int last = r.loops - 1;
        return {last, r.loopType == LoopType::Yoyo && last % 2 == 1 ? 0.0 : 1.0};
    }
    const double pass = std::floor(played / length);
    double f = (played - pass * length) / length;
    const int p = static_cast<int>(pass);
    if (r.loopType == LoopType::Yoyo && p % 2 == 1) f = 1 - f;
    return {p, f};
}

float Eased(const Record& r, double fraction) {
    return r.curve->Evaluate(static_cast<float>(fraction));
}

void Goto(Record& r, double time);

// Puts every item of a sequence where it is at inner time of the given pass.
void RunInner(Record& seq, double inner, int pass) {
    // Callbacks fire on forward passes only; on a backward Yoyo pass just the child tweens are
    // moved.
    const bool forward = !(seq.loopType == LoopType::Yoyo && pass % 2 == 1);
    // Walks by index and checks the size each time, because a callback may append to this very
    // sequence; one that kills it ends the walk.
    for (std::size_t i = 0; i < seq.items.size() && !seq.killed; ++i) {
        Record::Item& item = seq.items[i];
        if (item.tween == 0) {
            if (forward && inner >= item.at && item.firedPass != pass) {
                // Set before firing: the callback may grow items, after which the reference to
                // this item no longer holds.
                item.firedPass = pass;
                Fire(item.callback);
            }
            continue;
        }
        Record* child = Find(item.tween);
        if (!child || !child->Alive()) continue;
        const double local = inner - item.at;
        // A child whose turn has not come is left untouched, so it takes its start value only when
        // it begins, after earlier items have moved the target. Once started, it is put back to
        // its start when inner time lies before it, as on a backward pass.
        if (local < 0 && !child->started) continue;
        const double total = child->Total();
        Goto(*child, std::clamp(local, 0.0, total));
        // The flag stays set when the sequence loops, so a child's completion callback runs once
        // and not once a pass.
        if (local >= total && !child->completed) {
            child->completed = true;
            Fire(child->onComplete);
        }
    }
}

// Puts a record where it belongs at the given time, counted from before its delay. The first call
// at or past the delay takes the start value; a started record sent back into its delay is held at
// progress 0.
void Goto(Record& r, double time) {
    if (!r.Alive()) return;
    if (time < r.delay && !r.started) return;
    if (!r.started) {
        r.started = true;
        if (r.capture) r.capture();
    }
    const Position at = Locate(r, std::max(0.0, time - r.delay));
    if (!r.isSequence) {
        if (r.apply) r.apply(Eased(r, at.fraction));
        return;
    }
    if (r.lastPass >= 0 && at.pass > r.lastPass) {
        // A long frame ran past the end of a pass: finish it before starting the next one.
        const bool backward = r.loopType == LoopType::Yoyo && r.lastPass % 2 == 1;
        // A backward pass finishes at inner time 0, a forward one at the full length.
        RunInner(r, backward ? 0.0 : r.end, r.lastPass);
    }
    r.lastPass = at.pass;
    // The sequence's own curve bends the time of everything inside it: with end 4 and an eased
    // progress of 0.25, the items are placed at 1 second.
    RunInner(r, Eased(r, at.fraction) * r.end, at.pass);
}

// Jumps to the final state, kills, then notifies. An endless tween has no final time, so it goes
// to progress 1, and an endless sequence to the end length of its current pass. When the linked
// object is gone, nothing is written and no callback runs.
void CompleteRecord(Record& r) {
    Busy busy;
    if (r.Alive()) {
        if (!r.Endless()) {
            Goto(r, r.Total());
        } else if (r.isSequence) {
            RunInner(r, r.end, std::max(0, r.lastPass));
        } else {
            if (!r.started) {
                r.started = true;
                if (r.capture) r.capture();
            }
            if (r.apply) r.apply(Eased(r, 1.0));
        }
    }
    const bool notify = r.Alive() && !r.completed;
    // Killed before the callback runs, so the callback sees the tween as inactive and cannot
    // complete it a second time.
    MarkKilled(r);
    r.completed = true;
    if (notify) Fire(r.onComplete);
}

// The record joins the running list at once, but its start value is not read until a later Goto,
// which leaves time to chain settings or to add it to a sequence.
Id Add(std::unique_ptr<Record> r) {
    State& s = S();
    r->id = s.next++;
    const Id id = r->id;
    s.running.push_back(id);
    s.all.emplace(id, std::move(r));
    return id;
}

void Link(Record& r, const Object& owner) {
    r.linked = true;
    r.linkKey = &owner;
    r.life = owner.lifeToken();
}

// Progress outside 0..1 carries on past the ends, so a curve that overshoots shows: from 10 to 20
// at 1.1 gives 21.
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}

// A tween of one value of target from wherever it is when the tween starts to `to`.
template <class Target, class Value, class Get, class Set>
Id MakeValueTween(Target& target, Value to, float duration, Get get, Set set) {
    auto r = std::make_unique<Record>();
    r->duration = std::max(0.f, duration);
    Link(*r, target);
    // Looked up on every call as well as through the link, since SetLink can tie the tween's life
    // to some other object than its target.
    Handle<Target> h(&target);
    // Shared because capture writes it and apply reads it, and each is a separate function object.
    auto from = std::make_shared<Value>();
    r->capture = [h, from, get] {
        if (Target* t = h.Get()) *from = get(*t);
    };
    r->apply = [h, from, to, set](float e) {
        if (Target* t = h.Get()) set(*t, LerpUnclamped(*from, to, e));
    };
    return Add(std::move(r));
}

} // namespace

// ---- Tween ------------------------------------------------------------------------------------

bool Tween::IsActive() const {
    return Find(id_) != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = Find(id_)) {
        r->ownCurve.reset();
        r->curve = &AnimationCurveDatabase::Get(ease);
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (Record* r = Find(id_)) {
        // Copied into the record, so the caller's curve need not outlive the call.
        r->ownCurve = curve;
        r->curve = &*r->ownCurve;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Record* r = Find(id_)) r->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Record* r = Find(id_)) {
        if (loops < -1 || loops == 0) {
            Log::Warning("Tween: " + std::to_string(loops) + " loops plays once");
            loops = 1;
        }
        // An endless child would have an infinite total and could never reach its completion
        // inside the sequence.
        if (loops == -1 && r->parent) {
            Log::Warning("Tween: a tween inside a sequence cannot loop for ever; it plays once");
            loops = 1;
        }
        r->loops = loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record* r = Find(id_)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    // Replaces the earlier link, so Tweens::Kill then finds this tween by the new owner and no
    // longer by its target.
    if (Record* r = Find(id_)) Link(*r, owner);
    return *this;
}

void Tween::Complete() {
    Record* r = Find(id_);
    if (!r) return;
    if (r->parent) {
        Log::Warning("Tween: a tween inside a sequence completes with its sequence");
        return;
    }
    CompleteRecord(*r);
}

void Tween::Kill(bool complete) {
    Record* r = Find(id_);
    if (!r) return;
    if (r->parent) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) {
        CompleteRecord(*r);
        return;
    }
    Busy busy;
    MarkKilled(*r);
}

// ---- Sequence ---------------------------------------------------------------------------------

namespace {

// Takes tween out of the running list for seq; null (with a log line) when it cannot join.
Record* Adopt(Id seqId, Id tweenId) {
    Record* seq = Find(seqId);
    Record* child = Find(tweenId);
    if (!seq || !child) return nullptr;
    // The sequence plays a child from time 0 and is its only driver, so one that has begun or has
    // a parent is refused.
    if (child == seq || child->parent || child->started || child->elapsed > 0) {
        Log::Warning("Tween: only a fresh tween that is in no sequence can be added to a sequence");
        return nullptr;
    }
    if (child->Endless()) {
        Log::Warning("Tween: a tween inside a sequence cannot loop for ever; it plays once");
        child->loops = 1;
    }
    child->parent = seqId;
    // Only the running list lets go of it; the record stays in the table, where the sequence finds
    // it by id.
    std::erase(S().running, tweenId);
    return child;
}

} // namespace

Sequence& Sequence::Append(Tween tween) {
    Record* seq = Find(id());
    if (Record* child = Adopt(id(), tween.id())) {
        seq->items.push_back({child->id, {}, seq->end, -1});
        seq->lastStart = seq->end;
        // The child's total is read here once, so its delay and loops need to be set before it is
        // added. With end at 2, a child of 1.5 seconds starts at 2 and moves end to 3.5.
        seq->end += child->Total();
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Record* seq = Find(id());
    if (Record* child = Adopt(id(), tween.id())) {
        seq->items.push_back({child->id, {}, seq->lastStart, -1});
        // Starts with the item added last, and the longer one decides the end: beside an item
        // starting at 2 with end 3.5, a child of 3 seconds moves end to 5. lastStart stays, so
        // further joins start there too.
        seq->end = std::max(seq->end, seq->lastStart + child->Total());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* seq = Find(id())) {
        // A Join after an interval starts together with the gap, not after it.
        seq->lastStart = seq->end;
        seq->end += std::max(0.f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Record* seq = Find(id())) {
        seq->items.push_back({0, std::move(callback), seq->end, -1});
        seq->lastStart = seq->end;
    }
    return *this;
}

// ---- Tweens -----------------------------------------------------------------------------------

Tween Tweens::Move(Transform& target, Vec3 to, float duration) {
    return Tween(MakeValueTween(
        target, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); }));
}

Tween Tweens::MoveLocal(Transform& target, Vec3 to, float duration) {
    return Tween(MakeValueTween(
        target, to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }));
}

Tween Tweens::Rotate(Transform& target, float degrees, float duration) {
    // Degrees are blended as plain numbers: from a reading of 350 to 10 it turns back through 340
    // degrees rather than on through 20.
    return Tween(MakeValueTween(
        target, degrees, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, float v) { t.SetRotation(v); }));
}

Tween Tweens::RotateLocal(Transform& target, float degrees, float duration) {
    return Tween(MakeValueTween(
        target, degrees, duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, float v) { t.SetLocalRotation(v); }));
}

Tween Tweens::Scale(Transform& target, Vec3 to, float duration) {
    return Tween(MakeValueTween(
        target, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); }));
}

Tween Tweens::Scale(Transform& target, float to, float duration) {
    return Scale(target, Vec3{to, to, to}, duration);
}

Tween Tweens::AnchorPos(RectTransform& target, Vec2 to, float duration) {
    return Tween(MakeValueTween(
        target, to, duration, [](RectTransform& t) { return t.anchoredPosition; },
        [](RectTransform& t, Vec2 v) { t.anchoredPosition = v; }));
}

Tween Tweens::SizeDelta(RectTransform& target, Vec2 to, float duration) {
    return Tween(MakeValueTween(
        target, to, duration, [](RectTransform& t) { return t.sizeDelta; },
        [](RectTransform& t, Vec2 v) { t.sizeDelta = v; }));
}

Tween Tweens::Fade(CanvasGroup& target, float alpha, float duration) {
    return Tween(MakeValueTween(
        target, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; }));
}

Tween Tweens::Fade(Graphic& target, float alpha, float duration) {
    return Tween(MakeValueTween(
        target, alpha, duration, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float v) { g.color.a = v; }));
}

Tween Tweens::Fade(Renderer& target, float alpha, float duration) {
    return Tween(MakeValueTween(
        target, alpha, duration, [](Renderer& r) { return r.color.a; },
        [](Renderer& r, float v) { r.color.a = v; }));
}

Tween Tweens::Fill(Image& target, float amount, float duration) {
    return Tween(MakeValueTween(
        target, amount, duration, [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = v; }));
}

Tween Tweens::PunchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto r = std::make_unique<Record>();
    r->duration = std::max(0.f, duration);
    Link(*r, target);
    Handle<Transform> h(&target);
    auto from = std::make_shared<Vec3>();
    r->capture = [h, from] {
        if (Transform* t = h.Get()) *from = t->localScale();
    };
    // The number of half waves over the duration, at least one; odd ones push along punch, even
    // ones against it.
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float back = Clamp01(elasticity);
    r->apply = [h, from, punch, swings, back](float e) {
        Transform* t = h.Get();
        if (!t) return;
        float s = std::sin(std::numbers::pi_v<float> * swings * e);
        // Elasticity scales only the swings against the punch; at 0 there are none.
        if (s < 0) s *= back;
        // The swing fades to nothing at progress 1, which returns the scale to its start. With 3
        // swings and elasticity 0.5, progress 0.5 gives a sine of -1, halved to -0.5 and faded to
        // -0.25.
        const float amount = s * (1 - Clamp01(e));
        t->SetLocalScale(*from + punch * amount);
    };
    return Tween(Add(std::move(r)));
}

// Has no link, so it runs until it ends or is killed, and Tweens::Kill finds it only after
// SetLink.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    auto r = std::make_unique<Record>();
    r->duration = std::max(0.f, duration);
    r->apply = [from, to, onValue = std::move(onValue)](float e) {
        if (onValue) onValue(LerpUnclamped(from, to, e));
    };
    return Tween(Add(std::move(r)));
}

// It runs from the start with length 0, so unless it loops endlessly, the next Update completes it
// if nothing was added by then.
Sequence Tweens::NewSequence() {
    auto r = std::make_unique<Record>();
    r->isSequence = true;
    return Sequence(Add(std::move(r)));
}

void Tweens::KillAll(bool complete) {
    Busy busy;
    // A copy, because completion callbacks may add tweens to the list; those new ones are left
    // running.
    const std::vector<Id> ids = S().running;
    for (Id id : ids) {
        Record* r = Find(id);
        if (!r) continue;
        if (complete)
            CompleteRecord(*r);
        else
            MarkKilled(*r);
    }
}

int Tweens::Kill(const Object& target, bool complete) {
    Busy busy;
    int n = 0;
    const std::vector<Id> ids = S().running;
    for (Id id : ids) {
        Record* r = Find(id);
        // Goes by link and through the running list only, so a tween inside a sequence is reached
        // through its sequence's own link.
        if (!r || r->linkKey != &target) continue;
        ++n;
        if (complete)
            CompleteRecord(*r);
        else
            MarkKilled(*r);
    }
    return n;
}

// A sequence counts as one, whatever it holds, and killed records awaiting the sweep are skipped.
std::size_t Tweens::ActiveCount() {
    std::size_t n = 0;
    for (Id id : S().running)
        if (Find(id)) ++n;
    return n;
}

void Tweens::Update(float deltaTime) {
    Busy busy;
    // Tweens made by callbacks start next frame. The copy reuses the last frame's memory.
    std::vector<Id> ids = std::move(S().stepping);
    ids.assign(S().running.begin(), S().running.end());
    // Hands the buffer back on every way out of the function, an exception included.
    struct GiveBack {
        std::vector<Id>& ids;
        ~GiveBack() { S().stepping = std::move(ids); }
    } giveBack{ids};
    for (Id id : ids) {
        Record* r = Find(id);
        if (!r) continue;
        if (!r->Alive()) {
            MarkKilled(*r);
            continue;
        }
        r->elapsed += deltaTime;
        // Cleared only once Goto has returned, so an exception stopped by RunGuarded leaves it
        // set.
        bool failed = true;
        RunGuarded("tween", [&] {
            Goto(*r, r->elapsed);
            failed = false;
        });
        if (failed) { // one that throws would throw every frame
            MarkKilled(*r);
            continue;
        }
        // Goto has already placed the record at its exact end, even when the frame overshot it. A
        // callback inside Goto may have killed it, in which case it was dealt with there.
        if (!r->killed && r->elapsed >= r->Total()) {
            const bool notify = r->Alive() && !r->completed;
            MarkKilled(*r);
            r->completed = true;
            if (notify) Fire(r->onComplete);
        }
    }
}

} // namespace engine
