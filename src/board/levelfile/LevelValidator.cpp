#include "board/levelfile/LevelValidator.h"

#include "board/levelfile/LevelGeometry.h"
#include "board/levelfile/LevelSolver.h"
#include "common/setting/Setting.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace board {

namespace {

std::string Num(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 4);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string KindName(ColorType c, ScrewShape s) {
    return std::string(ColorName(c)) + " " + std::string(ShapeName(s));
}

// Slack for float rounding when a turned outline is measured against the view.
constexpr float kViewTolerance = 1e-3f;

// A panel on a single hinge swings unless the hinge holds it at its centre of mass.
constexpr float kMaxSingleScrewOffset = 0.15f;

bool InView(Vec2 p) {
    return std::abs(p.x) <= kViewHalfWidth && std::abs(p.y) <= kViewHalfHeight;
}

// Two squares of one size around a and b share area (touching does not count).
bool SquaresOverlap(Vec2 a, Vec2 b, float size) {
    constexpr float kTouch = 1e-3f;
    return std::abs(a.x - b.x) < size - kTouch && std::abs(a.y - b.y) < size - kTouch;
}

class Checker {
public:
    Checker(const LevelFileData& level, const Setting& settings) : level_(level), settings_(settings) {}

    std::vector<Problem> Run(Winnability winnability) {
        Ids();
        Boxes();
        HoldingSlots();
        Panels();
        Screws();
        Counts();
        Blockers();
        if (problems_.empty() && winnability == Winnability::Solve) Solve();
        return std::move(problems_);
    }

private:
    void Add(const std::string& id, std::string message) { problems_.push_back({id, std::move(message)}); }

    const ScrewData* Screw(const std::string& id) const {
        auto it = screws_.find(id);
        return it == screws_.end() ? nullptr : it->second;
    }

    void Ids() {
        std::set<std::string> seen;
        for (const auto& p : level_.panels)
            if (!seen.insert(p.id).second) Add(p.id, "id used twice");
        for (const auto& s : level_.screws) {
            if (!seen.insert(s.id).second) Add(s.id, "id used twice");
            screws_.emplace(s.id, &s);
        }
    }

    void Boxes() {
        if (level_.boxes.empty()) Add("level", "has no boxes");
        if (std::abs(level_.boxRowAnchor.x - kBoxRowAnchor.x) > 1e-3f ||
            std::abs(level_.boxRowAnchor.y - kBoxRowAnchor.y) > 1e-3f)
            Add("level", "the box row anchor must be at (0, 8): every box change slides boxes to height 8");
        // A box is baseWidth + slotWidth per slot wide and must fit the view.
        const int maxSlots = static_cast<int>((2 * kViewHalfWidth - settings_.baseWidth) /
                                              std::max(settings_.slotWidth, 0.01f));
        for (size_t i = 0; i < level_.boxes.size(); ++i) {
            const BoxData& b = level_.boxes[i];
            std::string id = "box " + std::to_string(i);
            if (static_cast<int>(b.shapes.size()) < b.slotCount)
                Add(id, "has " + std::to_string(b.shapes.size()) + " shapes for " +
                            std::to_string(b.slotCount) + " slots");
            if (b.slotCount < 1 || b.slotCount > maxSlots)
                Add(id,
                    "has " + std::to_string(b.slotCount) + " slots, must be 1.." + std::to_string(maxSlots));
        }
    }

    // Past the limit the slots are not looked at one by one: a file with thousands of them gets
    // one line, not thousands.
    bool HoldingSlotsShown() const {
        return level_.holdingSlots.size() <= static_cast<std::size_t>(kMaxHoldingSlots);
    }

    void HoldingSlots() {
        const auto& slots = level_.holdingSlots;
        if (slots.empty()) Add("level", "has no holding slots");
        if (!HoldingSlotsShown()) {
            Add("level", "has " + std::to_string(slots.size()) + " holding slots, more than the " +
                             std::to_string(kMaxHoldingSlots) + " the board shows");
            return;
        }
        // The slot search fills the lowest free order first; orders 0..count-1 each once make
        // that one fixed sequence.
        const int count = static_cast<int>(slots.size());
        std::set<int> orders;
        for (size_t i = 0; i < slots.size(); ++i) {
            const auto& h = slots[i];
            std::string id = "holding slot " + std::to_string(i);
            if (h.order < 0 || h.order >= count)
                Add(id, "order " + std::to_string(h.order) + " is outside 0.." + std::to_string(count - 1));
            else if (!orders.insert(h.order).second)
                Add(id, "order " + std::to_string(h.order) + " used twice");
            if (!InView(h.position)) Add(id, "lies outside the view");
            // Boxes may stand anywhere along their row, so the whole row's height is taken.
            if (std::abs(h.position.y - level_.boxRowAnchor.y) < (kHoldingSlotSize + kBoxHeight) / 2)
                Add(id, "overlaps the box row");
            for (size_t j = 0; j < i; ++j)
                if (SquaresOverlap(h.position, slots[j].position, kHoldingSlotSize))
                    Add(id, "overlaps holding slot " + std::to_string(j));
        }
    }

    void Panels() {
        for (const auto& p : level_.panels) {
            if (p.shape.type == PanelShapeType::Polygon)
                if (auto why = PolygonProblem(p.shape.points)) Add(p.id, *why);
            if (p.screws.empty()) Add(p.id, "is pinned by no screw, so it falls at the start");
            // A panel larger than the view is never seen whole, wherever it hangs or falls.
            const Bounds b = PanelBounds(p);
            const Vec2 size{b.max.x - b.min.x, b.max.y - b.min.y};
            if (size.x > 2 * kViewHalfWidth + kViewTolerance || size.y > 2 * kViewHalfHeight + kViewTolerance)
                Add(p.id, "is " + Num(size.x) + " x " + Num(size.y) + ", larger than the " +
                              Num(2 * kViewHalfWidth) + " x " + Num(2 * kViewHalfHeight) + " view");
            if (p.screws.size() == 1)
                if (const ScrewData* s = Screw(p.screws[0]);
                    s && Distance(s->position, PanelCentroid(p)) > kMaxSingleScrewOffset)
                    Add(p.id, "pinned by one screw away from its centre: it would swing at load");
            std::set<std::string> listed;
            for (const auto& id : p.screws) {
                if (!listed.insert(id).second) Add(p.id, "lists screw " + id + " twice");
                const ScrewData* s = Screw(id);
                if (!s) {
                    Add(p.id, "is pinned by unknown screw " + id);
                    continue;
                }
                if (PanelDistance(p, s->position) > -level_.screwRadius)
                    Add(s->id, "does not lie inside its panel " + p.id);
                if (s->objectLayer < p.objectLayer)
                    Add(s->id,
                        "has a lower object layer than its panel " + p.id + ", which covers it for good");
                if (s->layer < p.layer) Add(s->id, "is drawn under its panel " + p.id);
            }
        }
    }

    void Screws() {
        const float snap = settings_.maxScrewSelectionDistance;
        for (size_t i = 0; i < level_.screws.size(); ++i) {
            const ScrewData& s = level_.screws[i];
            if (s.layer < kMinBoardLayer || s.layer > kMaxBoardLayer)
                Add(s.id, "layer " + std::to_string(s.layer) + " is outside 9..19");
            if (!InView(s.position)) Add(s.id, "lies outside the view");
            // A tap snaps to the nearest screw within the snap distance, slots included.
            if (std::abs(s.position.y - level_.boxRowAnchor.y) < snap)
                Add(s.id, "is nearer than " + Num(snap) + " to the box row");
            for (size_t h = 0; HoldingSlotsShown() && h < level_.holdingSlots.size(); ++h)
                if (Distance(s.position, level_.holdingSlots[h].position) < snap)
                    Add(s.id, "is nearer than " + Num(snap) + " to holding slot " + std::to_string(h));
            for (size_t j = i + 1; j < level_.screws.size(); ++j) {
                const ScrewData& o = level_.screws[j];
                if (o.objectLayer == s.objectLayer &&
                    Distance(s.position, o.position) < 2 * level_.screwRadius)
                    Add(o.id, "overlaps screw " + s.id);
            }
        }
        for (const auto& p : level_.panels)
            if (p.layer < kMinBoardLayer || p.layer > kMaxBoardLayer)
                Add(p.id, "layer " + std::to_string(p.layer) + " is outside 9..19");
    }

    // The level is won only when every box is full, and then it ends: a screw without a slot
    // would only fill a holding slot or stay behind, so screws and slots match one for one.
    void Counts() {
        std::map<std::pair<int, int>, std::pair<int, int>> kinds; // kind -> (screws, slots)
        for (const auto& s : level_.screws)
            ++kinds[{int(s.color), int(s.shape)}].first;
        for (const auto& b : level_.boxes)
            for (int i = 0; i < b.slotCount && i < static_cast<int>(b.shapes.size()); ++i)
                ++kinds[{int(b.color), int(b.shapes[i])}].second;
        for (const auto& [kind, n] : kinds)
            if (n.first != n.second)
                Add("level", std::to_string(n.first) + " " +
                                 KindName(ColorType(kind.first), ScrewShape(kind.second)) + " screws for " +
                                 std::to_string(n.second) + " slots");
    }

    void Blockers() {
        const BlockerData& b = level_.blockers;
        auto known = [&](const std::string& id, const char* what) {
            if (Screw(id)) return true;
            Add(id, std::string(what) + " names an unknown screw");
            return false;
        };
        auto pairs = [&](const std::vector<ScrewPair>& list, const char* what) {
            std::set<std::string> used;
            for (const auto& p : list) {
                bool ok = known(p.first, what) & known(p.second, what);
                if (ok && p.first == p.second) Add(p.first, std::string(what) + " ties a screw to itself");
                for (const auto* id : {&p.first, &p.second})
                    if (!used.insert(*id).second) Add(*id, std::string("is in more than one ") + what);
            }
        };
        pairs(b.ropes, "rope");
        pairs(b.colorSwaps, "colour swap");
        std::set<std::string> masters;
        for (const auto& c : b.chains) {
            bool ok = known(c.master, "chain") & known(c.slave, "chain");
            if (ok && c.master == c.slave) Add(c.master, "chain ties a screw to itself");
            if (!masters.insert(c.master).second) Add(c.master, "is the master of more than one chain");
        }
        std::set<std::string> keys, locks;
        for (const auto& k : b.keys) {
            bool ok = known(k.key, "key") & known(k.lock, "lock");
            if (ok && k.key == k.lock) Add(k.key, "carries the key to its own lock");
            if (!keys.insert(k.key).second) Add(k.key, "carries more than one key");
            if (!locks.insert(k.lock).second) Add(k.lock, "has more than one key");
        }
        for (const auto& [id, count] : b.ice) {
            if (known(id, "ice") && (count < 0 || count > 2))
                Add(id, "ice count " + std::to_string(count) + " is outside 0..2");
        }
        for (const auto& [id, count] : b.bombs)
            if (known(id, "bomb") && count < 1) Add(id, "bomb count must be at least 1");
        for (const auto& entry : b.shutters)
            known(entry.first, "shutter");
        Deadlocks();
    }

    // A screw waits for another to leave when that one carries the key to its lock or is the
    // master of one of its chains; a rope screw also waits for whatever its partner waits for,
    // since the partner must be free to be pulled along (except for a chain the screw itself
    // holds on its partner: its own tap cuts that one). A screw that waits for itself through
    // these can never leave.
    void Deadlocks() {
        const BlockerData& b = level_.blockers;
        using Wait = std::pair<std::string, std::string>; // (the other screw, why)
        std::map<std::string, std::vector<Wait>> direct, waits;
        // A screw tied to itself has its own line already.
        for (const auto& k : b.keys)
            if (k.key != k.lock) direct[k.lock].push_back({k.key, "is locked until " + k.key + " leaves"});
        for (const auto& c : b.chains)
            if (c.master != c.slave) direct[c.slave].push_back({c.master, "is chained to " + c.master});
        waits = direct;
        for (const auto& r : b.ropes)
            for (const auto& [self, partner] : {std::pair{r.first, r.second}, std::pair{r.second, r.first}})
                for (const auto& [other, why] : direct[partner]) {
                    const bool ownChain = other == self && why.rfind("is chained", 0) == 0;
                    if (!ownChain) waits[self].push_back({other, "is tied to " + partner + ", which " + why});
                }
        std::map<std::string, std::string> lockOf;
        for (const auto& k : b.keys)
            lockOf[k.key] = k.lock;
        for (const auto& s : level_.screws) {
            std::vector<std::string> path;
            std::set<std::string> seen;
            if (!WaitsFor(s.id, s.id, waits, seen, path)) continue;
            const auto lock = lockOf.find(s.id);
            std::string text = lock == lockOf.end()
                                   ? "can never leave: "
                                   : "carries the key to " + lock->second + " but can never leave: ";
            for (std::size_t i = 0; i < path.size(); ++i)
                text += i == 0 ? path[i] : ", and " + path[i];
            Add(s.id, text);
        }
    }

    // Whether `from` waits, step by step, for `target`; path gets the reasons, the first one
    // about `from` itself ("it ...") and each later one naming its screw.
    static bool WaitsFor(const std::string& from, const std::string& target,
                         const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& waits,
                         std::set<std::string>& seen, std::vector<std::string>& path) {
        const auto it = waits.find(from);
        if (it == waits.end() || !seen.insert(from).second) return false;
        for (const auto& [other, why] : it->second) {
            path.push_back((path.empty() ? "it " : from + " ") + why);
            if (other == target || WaitsFor(other, target, waits, seen, path)) return true;
            path.pop_back();
        }
        return false;
    }

    void Solve() {
        SolveResult r = SolveLevel(level_, settings_);
        if (r.won) return;
        Add("level",
            r.gaveUp ? "the solver gave up after " + std::to_string(r.statesVisited) +
                           " board states without a win"
                     : "cannot be won with " + std::to_string(level_.holdingSlots.size()) + " holding slots");
    }

    const LevelFileData& level_;
    const Setting& settings_;
    std::map<std::string, const ScrewData*> screws_;
    std::vector<Problem> problems_;
};

} // namespace

std::vector<Problem> ValidateLevel(const LevelFileData& level, const Setting& settings,
                                   Winnability winnability) {
    return Checker(level, settings).Run(winnability);
}

} // namespace board
