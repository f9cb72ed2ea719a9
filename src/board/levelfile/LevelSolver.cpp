#include "board/levelfile/LevelSolver.h"

#include "board/levelfile/LevelGeometry.h"
#include "common/setting/Setting.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace board {

namespace {

constexpr int kNone = -1;

int KindOf(ColorType c, ScrewShape s) {
    return static_cast<int>(c) * kShapeCount + static_cast<int>(s);
}
ColorType ColorOfKind(int kind) {
    return static_cast<ColorType>(kind / kShapeCount);
}

// Everything a board position needs; blockers that change with play live here too.
struct State {
    std::vector<char> onBoard;
    std::vector<int> kind;        // colour and head shape; colour swaps exchange them
    std::vector<int> ice;         // melt steps taken, kNone when free
    std::vector<int> bomb;        // moves left, kNone without a bomb
    std::vector<int> shutter;     // kNone without, 0 closed, 1 open
    std::vector<char> swapPaired; // still swapping with its mate
    int activeBox = 0;
    std::vector<char> filled; // slots of the active box
    std::vector<int> holding; // kinds of the waiting screws

    std::string Key() const {
        std::string k(onBoard.begin(), onBoard.end());
        auto ints = [&](const std::vector<int>& v) {
            for (int x : v)
                k.push_back(static_cast<char>(x + 2));
        };
        ints(kind), ints(ice), ints(bomb), ints(shutter);
        k.append(swapPaired.begin(), swapPaired.end());
        k.push_back(static_cast<char>(activeBox));
        k.append(filled.begin(), filled.end());
        std::vector<int> h = holding;
        std::sort(h.begin(), h.end()); // which holding slot a screw waits in changes nothing here
        ints(h);
        return k;
    }
};

enum class Outcome { Illegal, Going, Won, Lost };

class Solver {
public:
    Solver(const LevelFileData& level, const Setting& settings, std::size_t budget)
        : level_(level), budget_(budget), holdingCount_(static_cast<int>(level.holdingSlots.size())) {
        const int n = static_cast<int>(level.screws.size());
        for (int i = 0; i < n; ++i)
            index_[level.screws[i].id] = i;
        auto idx = [&](const std::string& id) {
            auto it = index_.find(id);
            return it == index_.end() ? kNone : it->second;
        };
        rope_.assign(n, kNone);
        mate_.assign(n, kNone);
        keyOf_.assign(n, {});
        mastersOf_.assign(n, {});
        for (const auto& r : level.blockers.ropes)
            if (int a = idx(r.first), b = idx(r.second); a != kNone && b != kNone) rope_[a] = b, rope_[b] = a;
        for (const auto& s : level.blockers.colorSwaps)
            if (int a = idx(s.first), b = idx(s.second); a != kNone && b != kNone) mate_[a] = b, mate_[b] = a;
        for (const auto& k : level.blockers.keys)
            if (int key = idx(k.key), lock = idx(k.lock); key != kNone && lock != kNone)
                keyOf_[lock].push_back(key);
        for (const auto& c : level.blockers.chains)
            if (int m = idx(c.master), s = idx(c.slave); m != kNone && s != kNone) mastersOf_[s].push_back(m);

        // What can cover each screw: higher object layers within the tap's circle.
        const float r = settings.spherecastRadius;
        coverPanels_.assign(n, {});
        coverScrews_.assign(n, {});
        for (int i = 0; i < n; ++i) {
            const ScrewData& s = level.screws[i];
            for (int p = 0; p < static_cast<int>(level.panels.size()); ++p)
                if (level.panels[p].objectLayer > s.objectLayer &&
                    CircleOverlapsPanel(level.panels[p], s.position, r))
                    coverPanels_[i].push_back(p);
            for (int j = 0; j < n; ++j)
                if (level.screws[j].objectLayer > s.objectLayer &&
                    Distance(level.screws[j].position, s.position) < r + level.screwRadius)
                    coverScrews_[i].push_back(j);
        }
        pins_.assign(level.panels.size(), {});
        for (size_t p = 0; p < level.panels.size(); ++p)
            for (const auto& id : level.panels[p].screws)
                if (int s = idx(id); s != kNone) pins_[p].push_back(s);

        State& st = start_;
        st.onBoard.assign(n, 1);
        st.ice.assign(n, kNone);
        st.bomb.assign(n, kNone);
        st.shutter.assign(n, kNone);
        st.swapPaired.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            st.kind.push_back(KindOf(level.screws[i].color, level.screws[i].shape));
            st.swapPaired[i] = mate_[i] != kNone;
        }
        for (const auto& [id, count] : level.blockers.ice)
            if (int s = idx(id); s != kNone) st.ice[s] = count;
        for (const auto& [id, count] : level.blockers.bombs)
            if (int s = idx(id); s != kNone) st.bomb[s] = count;
        for (const auto& [id, open] : level.blockers.shutters)
            if (int s = idx(id); s != kNone) st.shutter[s] = open ? 1 : 0;
        if (!level.boxes.empty()) st.filled.assign(level.boxes[0].slotCount, 0);
        Settle(st); // an empty level, or boxes without slots
    }

    SolveResult Run() {
        SolveResult result;
        if (BoxesDone(start_)) {
            result.won = true;
        } else {
            result.won = Search(start_, result.taps);
        }
        result.gaveUp = !result.won && visited_.size() >= budget_;
        result.statesVisited = visited_.size();
        return result;
    }

private:
    bool BoxesDone(const State& st) const { return st.activeBox >= static_cast<int>(level_.boxes.size()); }

    bool PanelPresent(const State& st, int p) const {
        for (int s : pins_[p])
            if (st.onBoard[s]) return true;
        return false;
    }

    bool Covered(const State& st, int s) const {
        for (int p : coverPanels_[s])
            if (PanelPresent(st, p)) return true;
        for (int o : coverScrews_[s])
            if (st.onBoard[o]) return true;
        return false;
    }

    bool Tappable(const State& st, int s) const {
        if (!st.onBoard[s] || st.ice[s] != kNone || st.shutter[s] == 0 || Covered(st, s)) return false;
        for (int key : keyOf_[s])
            if (st.onBoard[key]) return false; // the key opens the lock once its screw leaves
        for (int m : mastersOf_[s])
            if (st.onBoard[m]) return false; // a master's chain is cut when the master is tapped
        return true;
    }

    // The active box's first free slot that takes this kind, or kNone.
    int FreeSlot(const State& st, int kind) const {
        if (BoxesDone(st)) return kNone;
        const BoxData& box = level_.boxes[st.activeBox];
        if (box.color != ColorOfKind(kind)) return kNone;
        for (int i = 0; i < box.slotCount; ++i)
            if (!st.filled[i] && KindOf(box.color, box.shapes[i]) == kind) return i;
        return kNone;
    }

    // Box changes and waiting screws jumping into the new box, until nothing moves.
    void Settle(State& st) const {
        for (bool moved = true; moved;) {
            moved = false;
            if (!BoxesDone(st) &&
                std::all_of(st.filled.begin(), st.filled.end(), [](char f) { return f != 0; })) {
                ++st.activeBox;
                st.filled.assign(BoxesDone(st) ? 0 : level_.boxes[st.activeBox].slotCount, 0);
                moved = true;
            }
            for (size_t h = 0; h < st.holding.size(); ++h)
                if (int slot = FreeSlot(st, st.holding[h]); slot != kNone) {
                    st.filled[slot] = 1;
                    st.holding.erase(st.holding.begin() + static_cast<long>(h));
                    moved = true;
                    break;
                }
        }
    }

    // One screw leaves the board for a box or a holding slot; false when it has nowhere to go.
    bool Place(State& st, int s) const {
        int kind = st.kind[s];
        if (int slot = FreeSlot(st, kind); slot != kNone) {
            st.filled[slot] = 1;
        } else if (static_cast<int>(st.holding.size()) < holdingCount_) {
            st.holding.push_back(kind);
        } else {
            return false;
        }
        st.onBoard[s] = 0;
        st.bomb[s] = kNone;    // a tapped bomb is disarmed
        st.shutter[s] = kNone; // an open shutter goes with its screw
        if (mate_[s] != kNone) st.swapPaired[s] = st.swapPaired[mate_[s]] = 0;
        Settle(st);
        return true;
    }

    Outcome Tap(const State& from, int s, State& st) const {
        if (!Tappable(from, s)) return Outcome::Illegal;
        int partner = rope_[s] != kNone && from.onBoard[rope_[s]] ? rope_[s] : kNone;
        // The rope holds it back while its partner may not leave (covered, iced, locked, chained).
        if (partner != kNone && !Tappable(from, partner)) return Outcome::Illegal;
        st = from;
        if (!Place(st, s)) return Outcome::Illegal; // no slot: the tap does nothing
        if (partner != kNone && !Place(st, partner)) return Outcome::Lost;
        if (BoxesDone(st)) return Outcome::Won;

        // The move's effects on the blockers, judged on the board as it was when the move began.
        const int n = static_cast<int>(st.onBoard.size());
        bool bombTicks = static_cast<int>(st.holding.size()) < holdingCount_;
        if (!bombTicks && st.activeBox < static_cast<int>(level_.boxes.size()) - 1) {
            for (int kind : st.holding)
                bombTicks = bombTicks || ColorOfKind(kind) == level_.boxes[st.activeBox].color ||
                            ColorOfKind(kind) == level_.boxes[st.activeBox + 1].color;
        }
        for (int i = 0; i < n; ++i) {
            if (!st.onBoard[i] || i == partner) continue;
            bool uncovered = !Covered(from, i);
            if (st.ice[i] != kNone && uncovered && ++st.ice[i] > 2) st.ice[i] = kNone;
            if (st.shutter[i] != kNone && uncovered) st.shutter[i] = 1 - st.shutter[i];
            if (st.bomb[i] != kNone && uncovered && bombTicks && --st.bomb[i] <= 0) return Outcome::Lost;
        }
        for (int i = 0; i < n; ++i)
            if (st.swapPaired[i] && i < mate_[i] && st.onBoard[i] && st.onBoard[mate_[i]]) {
                std::swap(st.kind[i], st.kind[mate_[i]]);
                std::swap(st.bomb[i], st.bomb[mate_[i]]);
            }
        if (static_cast<int>(st.holding.size()) >= holdingCount_) return Outcome::Lost;
        return Outcome::Going;
    }

    bool Search(const State& st, std::vector<std::string>& taps) {
        if (visited_.size() >= budget_ || !visited_.insert(st.Key()).second) return false;
        const int n = static_cast<int>(st.onBoard.size());
        // Taps into the active box first, then taps into holding slots.
        std::vector<int> order;
        for (int pass = 0; pass < 2; ++pass)
            for (int s = 0; s < n; ++s)
                if (st.onBoard[s] && ((FreeSlot(st, st.kind[s]) != kNone) == (pass == 0))) order.push_back(s);
        State next;
        for (int s : order) {
            Outcome o = Tap(st, s, next);
            if (o == Outcome::Illegal || o == Outcome::Lost) continue;
            taps.push_back(level_.screws[s].id);
            if (o == Outcome::Won || Search(next, taps)) return true;
            taps.pop_back();
        }
        return false;
    }

    const LevelFileData& level_;
    std::size_t budget_;
    int holdingCount_;
    std::map<std::string, int> index_;
    std::vector<int> rope_, mate_;
    std::vector<std::vector<int>> keyOf_, mastersOf_, coverPanels_, coverScrews_, pins_;
    State start_;
    std::unordered_set<std::string> visited_;
};

} // namespace

SolveResult SolveLevel(const LevelFileData& level, const Setting& settings, std::size_t stateBudget) {
    for (const auto& box : level.boxes)
        if (box.slotCount < 0 || static_cast<int>(box.shapes.size()) < box.slotCount) return {};
    return Solver(level, settings, stateBudget).Run();
}

} // namespace board
