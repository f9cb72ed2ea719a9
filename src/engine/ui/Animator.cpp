/*
 * Turns a JSON document into a shared, read-only set of states and transitions, and plays such
 * sets on game objects frame by frame. Load reads and caches a file, Parse checks it entry by
 * entry through Reader, and names become indices that stand in for strings while playing. An
 * enabled Animator sits in one global list; UpdateAll walks it, and Step picks a transition,
 * advances time, follows exits and has Write put the track values on the object. The controller
 * holds no play state: flags, current state and time belong to each Animator and are reset by
 * SetController.
 */
#include "engine/ui/Animator.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// The enabled animators, in no particular order; each knows its place for a quick removal.
std::vector<Animator*>& Enabled() {
    static auto* list = new std::vector<Animator*>; // never freed: animators of scenes left at exit
    return *list;
}

// Reads one controller document, logging each entry it has to leave out.
class Reader {
public:
    explicit Reader(const std::string& source) : source_(source) {}

    void Warn(const std::string& where, const std::string& what) const {
        Log::Warning("Animator controller " + source_ + ": " + where + ": " + what);
    }

    // Leaves out untouched on failure, so callers can keep a default; a number written as a string
    // is refused.
    bool Number(const json& j, float& out) const {
        if (!j.is_number()) return false;
        out = j.get<float>();
        return true;
    }

    // A number (even in every axis) or [x, y(, z)].
    bool Value(const json& j, Vec3& out) const {
        float v;
        if (Number(j, v)) {
            out = {v, v, v};
            return true;
        }
        if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
        // z stays 0 for a two-element array: [0.5, 2] reads as (0.5, 2, 0), while the plain number
        // 2 reads as (2, 2, 2).
        float c[3] = {0, 0, 0};
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!Number(j[i], c[i])) return false;
        out = {c[0], c[1], c[2]};
        return true;
    }

    // Keys win over an ease when a track has both. False means the reason has been logged and the
    // track is to be dropped.
    bool Curve(const json& track, const std::string& where, AnimationCurve& out) const {
        if (track.contains("curve")) {
            const json& keys = track["curve"];
            std::vector<Keyframe> read;
            if (keys.is_array())
                for (const json& k : keys) {
                    Keyframe key;
                    if (!k.is_object() || !k.contains("time") || !k.contains("value") ||
                        !Number(k["time"], key.time) || !Number(k["value"], key.value)) {
                        // One bad key discards the whole curve: the emptied list falls into the
                        // same warning as a missing or empty one.
                        read.clear();
                        break;
                    }
                    // Tangents are optional, so the result is ignored: one that is not a number
                    // leaves the key's default.
                    if (k.contains("inTangent")) Number(k["inTangent"], key.inTangent);
                    if (k.contains("outTangent")) Number(k["outTangent"], key.outTangent);
                    read.push_back(key);
                }
            if (read.empty()) {
                Warn(where, "\"curve\" must be a list of {\"time\", \"value\"} keys");
                return false;
            }
            out = AnimationCurve(std::move(read));
            return true;
        }
        Ease ease = Ease::Linear;
        if (track.contains("ease")) {
            // An ease that is not a string becomes an empty optional and so shares the warning for
            // an unknown name.
            const auto named = track["ease"].is_string() ? EaseFromName(track["ease"].get<std::string>())
                                                         : std::optional<Ease>();
            if (!named) {
                Warn(where, "unknown ease " + track["ease"].dump());
                return false;
            }
            ease = *named;
        }
        out = AnimationCurveDatabase::Get(ease);
        return true;
    }

    bool Track(const json& j, const std::string& where, AnimatorTrack& out) const {
        static const std::map<std::string, AnimatorProperty, std::less<>> kProperties = {
            {"scale", AnimatorProperty::LocalScale},
            {"anchoredPosition", AnimatorProperty::AnchoredPosition},
            {"rotation", AnimatorProperty::Rotation},
            {"alpha", AnimatorProperty::Alpha}};
        if (!j.is_object() || !j.contains("property") || !j["property"].is_string()) {
            Warn(where, "a track needs a \"property\"");
            return false;
        }
        const auto property = kProperties.find(j["property"].get<std::string>());
        if (property == kProperties.end()) {
            Warn(where, "unknown property " + j["property"].dump() +
                            " (scale, anchoredPosition, rotation or alpha)");
            return false;
        }
        out.property = property->second;
        // The contains checks must come first: indexing a const json object with a missing key is
        // undefined behaviour.
        if (!j.contains("from") || !j.contains("to") || !Value(j["from"], out.from) ||
            !Value(j["to"], out.to)) {
            Warn(where, "\"from\" and \"to\" must be numbers or [x, y(, z)]");
            return false;
        }
        return Curve(j, where, out.curve);
    }

private:
    // Held by reference, so a Reader must not outlive the string it was made with.
    const std::string& source_;
};

// The parameter of that name, added to names when new.
int Parameter(std::vector<std::string>& names, const std::string& name) {
    // The position found here is the index animators use for their own flags, so names may only be
    // appended, never reordered.
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}

} // namespace

// The curve's result is not clamped, which lets an ease overshoot: from 0.85 to 1 with a curve
// value of 1.1 gives 0.85 + 0.15 * 1.1 = 1.015.
Vec3 AnimatorTrack::At(float normalizedTime) const {
    const float t = curve.Evaluate(normalizedTime);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

int AnimatorController::Find(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        Log::Error("Animator controller " + source + ": not JSON (" + e.what() + ")");
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
        Log::Error("Animator controller " + source + ": needs a non-empty \"states\" list");
        return nullptr;
    }
    // Filled in through a non-const pointer but returned as const, since many animators may share
    // one controller.
    auto c = std::shared_ptr<AnimatorController>(new AnimatorController);
    c->source_ = source;
    const Reader read(source);

    // Names first, so exits and transitions may name states listed after them.
    std::vector<std::size_t> entries; // the document entry of each state kept
    for (std::size_t i = 0; i < doc["states"].size(); ++i) {
        const json& s = doc["states"][i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            s["name"].get<std::string>().empty()) {
            read.Warn(where, "a state needs a \"name\"; left out");
            continue;
        }
        const std::string name = s["name"].get<std::string>();
        // The search goes through stateNames_, which holds just the states kept so far, so the
        // first of two equal names wins.
        if (c->FindState(name) >= 0) {
            read.Warn(where, "a second state named '" + name + "'; left out");
            continue;
        }
        AnimatorState state;
        state.name = name;
        if (s.contains("duration") && (!read.Number(s["duration"], state.duration) || state.duration < 0)) {
            read.Warn(where, "\"duration\" must be seconds, 0 or more; 0 taken");
            // Number has already stored a negative value by the time it is refused, hence the
            // reset.
            state.duration = 0;
        }
        if (s.contains("tracks") && s["tracks"].is_array())
            for (std::size_t t = 0; t < s["tracks"].size(); ++t) {
                // Track may fail with this half filled; it is then simply dropped, and the state
                // keeps its other tracks.
                AnimatorTrack track;
                if (read.Track(s["tracks"][t], where + ".tracks[" + std::to_string(t) + "]", track))
                    state.tracks.push_back(std::move(track));
            }
        // states_, stateNames_ and entries grow together: one index k must mean the same state in
        // all three.
        c->states_.push_back(std::move(state));
        c->stateNames_.push_back(name);
        entries.push_back(i);
    }
    // Past this point there is at least one state, which makes the default entry index 0 valid.
    if (c->states_.empty()) {
        Log::Error("Animator controller " + source + ": no usable state");
        return nullptr;
    }
    // Gives -1 after logging. For exitTo that value also means "stay", so a state with an unknown
    // exit is kept and merely never leaves by itself.
    auto stateNamed = [&](const json& j, const std::string& where) {
        const int index = j.is_string() ? c->FindState(j.get<std::string>()) : -1;
        if (index < 0) read.Warn(where, "no state named " + j.dump());
        return index;
    };
    // k counts the states kept and entries[k] the document's: if states[1] was left out, the
    // document's states[2] is k = 1.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const json& s = doc["states"][entries[k]];
        if (s.contains("exitTo"))
            c->states_[k].exitTo =
                stateNamed(s["exitTo"], "states[" + std::to_string(entries[k]) + "].exitTo");
    }
    if (doc.contains("entry")) {
        const int entry = stateNamed(doc["entry"], "entry");
        c->entry_ = entry < 0 ? 0 : entry;
    }

    const json transitions = doc.contains("transitions") ? doc["transitions"] : json::array();
    for (std::size_t i = 0; transitions.is_array() && i < transitions.size(); ++i) {
        const json& t = transitions[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object() || !t.contains("to")) {
            read.Warn(where, "a transition needs \"to\"; left out");
            continue;
        }
        AnimatorTransition move;
        move.to = stateNamed(t["to"], where + ".to");
        const bool anyState = !t.contains("from") || t["from"] == "Any";
        move.from = anyState ? -1 : stateNamed(t["from"], where + ".from");
        // No warning here, as stateNamed has already logged the unknown name.
        if (move.to < 0 || (!anyState && move.from < 0)) continue;
        bool valid = true;
        if (t.contains("trigger")) {
            if (t["trigger"].is_string() && !t["trigger"].get<std::string>().empty())
                move.trigger = Parameter(c->triggers_, t["trigger"].get<std::string>());
            else
                valid = false;
        }
        if (t.contains("bools")) {
            if (!t["bools"].is_object()) valid = false;
            // Testing valid first ends the walk before it.key() is reached, which throws when the
            // value is not an object.
            for (auto it = t["bools"].begin(); valid && it != t["bools"].end(); ++it) {
                if (!it.value().is_boolean())
                    valid = false;
                else
                    move.bools.push_back({Parameter(c->bools_, it.key()), it.value().get<bool>()});
            }
        }
        // A transition without any condition would fire on each step, so it is refused; an empty
        // "bools" object counts as no condition.
        if (!valid || (move.trigger < 0 && move.bools.empty())) {
            read.Warn(where, "needs a \"trigger\" name and/or \"bools\" {name: true|false}; left out");
            continue;
        }
        // Document order is kept and acts as priority, because Step takes the first transition
        // that fits.
        c->transitions_.push_back(std::move(move));
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    static auto* cache = new std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;
    if (auto it = cache->find(path); it != cache->end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Animator controller " + path + ": cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto controller = Parse(text.str(), path);
    // Only successes are cached, so a path that failed is read again on the next call. The cache
    // keeps its controllers for the rest of the run.
    if (controller) (*cache)[path] = controller;
    return controller;
}

// ---- Animator ---------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Flags are sized to the new controller's names; indices from the previous one mean nothing
    // any more.
    triggers_.assign(controller_ ? controller_->triggers().size() : 0, false);
    bools_.assign(controller_ ? controller_->bools().size() : 0, false);
    state_ = -1;
    started_ = false;
    warned_ = false;
    // When the animator is not active, started_ stays false and OnEnable begins the entry state
    // instead.
    if (isActiveAndEnabled() && controller_) {
        started_ = true;
        Enter(controller_->entry(), 0);
        Write();
    }
}

// Having no controller counts as an unknown name and is logged too.
int Animator::ParameterIndex(bool trigger, std::string_view name) const {
    const int i = !controller_ ? -1 : trigger ? controller_->FindTrigger(name) : controller_->FindBool(name);
    if (i < 0)
        Log::Warning("Animator on '" + gameObject().name() + "': no " + (trigger ? "trigger" : "bool") +
                     " '" + std::string(name) + "'");
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    // The flag does not count: setting a trigger twice before a step fires it once.
    if (const int i = ParameterIndex(true, name); i >= 0) triggers_[static_cast<std::size_t>(i)] = true;
}

void Animator::Play(std::string_view stateName) {
    if (!controller_) return;
    const int state = controller_->FindState(stateName);
    if (state < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': no state '" + std::string(stateName) + "'");
        return;
    }
    Enter(state, 0);
    // Shows the first values at once rather than at the next step. Pending triggers are left set.
    Write();
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(true, name); i >= 0) triggers_[static_cast<std::size_t>(i)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(false, name); i >= 0) bools_[static_cast<std::size_t>(i)] = value;
}

// Asks the controller directly instead of through ParameterIndex, so an unknown name reads as
// false without a log line.
bool Animator::GetBool(std::string_view name) const {
    const int i = controller_ ? controller_->FindBool(name) : -1;
    return i >= 0 && bools_[static_cast<std::size_t>(i)];
}

// The view points into the controller's own string and is good only while that controller lives.
std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states()[static_cast<std::size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const float duration = controller_->states()[static_cast<std::size_t>(state_)].duration;
    return duration > 0 ? time_ / duration : 1;
}

bool Animator::IsPlaying(std::string_view stateName) const {
    return state_ >= 0 && currentStateName() == stateName;
}

void Animator::Awake() {
    // Taken once, so offsets are always added to the same base and do not build up from frame to
    // frame.
    if (const RectTransform* rect = gameObject().rectTransform()) anchoredBase_ = rect->anchoredPosition;
}

void Animator::OnEnable() {
    auto& list = Enabled();
    // Must be read before the push, when the size is still the index this animator is about to
    // get.
    slot_ = static_cast<std::ptrdiff_t>(list.size());
    list.push_back(this);
    if (controller_ && !started_) {
        started_ = true;
        Enter(controller_->entry(), 0);
        Write();
    }
}

void Animator::OnDisable() {
    Leave();
}

Animator::~Animator() {
    // The list holds raw pointers, so an animator must be out of it before it dies. After
    // OnDisable this call does nothing.
    Leave();
}

void Animator::Leave() {
    if (slot_ < 0) return;
    auto& list = Enabled();
    const auto slot = static_cast<std::size_t>(slot_);
    // The last animator fills the gap, so removal takes constant time but changes the order:
    // removing A from A, B, C leaves C, B, with C's slot now 0.
    list[slot] = list.back();
    list[slot]->slot_ = slot_;
    list.pop_back();
    // Has to come last: when this animator is itself the last entry, the lines above write its own
    // slot back.
    slot_ = -1;
}

void Animator::UpdateAll(float deltaTime) {
    const auto& list = Enabled();
    // Going by index, with the size read on each pass, holds good even if the list grows
    // meanwhile.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->Step(deltaTime);
}

std::size_t Animator::EnabledCount() {
    return Enabled().size();
}

// Changes only the bookkeeping; nothing shows on the object until Write runs.
void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
}

void Animator::Step(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (t.from >= 0 && t.from != state_) continue;
        if (t.trigger >= 0 && !triggers_[static_cast<std::size_t>(t.trigger)]) continue;
        // Without this, a bool that stays true would re-enter the playing state on each step and
        // hold it near its start. A trigger is used up, so it may restart the state.
        if (t.trigger < 0 && t.from < 0 && t.to == state_) continue;
        const bool holds = std::all_of(t.bools.begin(), t.bools.end(), [this](const auto& b) {
            return bools_[static_cast<std::size_t>(b.parameter)] == b.value;
        });
        if (!holds) continue;
        // Used up only once the bools hold too; otherwise the trigger stays set and can fire on a
        // later step.
        if (t.trigger >= 0) triggers_[static_cast<std::size_t>(t.trigger)] = false;
        Enter(t.to, 0);
        // One transition per step: other triggers that are set wait for the next one.
        break;
    }
    // Added after the move, so a state entered just now is already deltaTime old when first
    // written.
    time_ += deltaTime;
    // Exits may chain (a zero-length state passes straight on), at most once round the states.
    const auto& states = controller_->states();
    // The limit ends the loop when zero-length states exit to each other: with two such states it
    // stops after 2 hops and goes on next frame.
    for (std::size_t hops = 0; hops < states.size(); ++hops) {
        const AnimatorState& s = states[static_cast<std::size_t>(state_)];
        if (s.exitTo < 0 || time_ < s.duration) break;
        Write(); // the state ends on its end values, so a next state that leaves them be keeps them
        // The surplus carries over so chained states do not drift: at 0.3 s in a 0.25 s state, the
        // next one starts at 0.05 s.
        Enter(s.exitTo, time_ - s.duration);
    }
    // Runs even when the state is long over, so a state that stays keeps overwriting what other
    // code sets on the properties it drives.
    Write();
}

void Animator::Write() {
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    // A zero duration goes straight to the end values and avoids dividing by 0. Time beyond the
    // duration is held at 1: 0.3 / 0.25 = 1.2 becomes 1.
    const float t = s.duration > 0 ? std::clamp(time_ / s.duration, 0.f, 1.f) : 1.f;
    Transform& transform = gameObject().transform();
    // Tracks are written in order, so of two on the same property the later one wins.
    for (const AnimatorTrack& track : s.tracks) {
        const Vec3 v = track.At(t);
        switch (track.property) {
        case AnimatorProperty::LocalScale:
            transform.SetLocalScale(v);
            break;
        case AnimatorProperty::Rotation:
            // Only x is used; a plain number in the document fills every axis, so it arrives here
            // intact.
            transform.SetLocalRotation(v.x);
            break;
        case AnimatorProperty::AnchoredPosition:
            if (RectTransform* rect = gameObject().rectTransform()) {
                // Written as base plus offset: a base of (100, 40) and a value of (0, -20) give
                // (100, 20).
                rect->anchoredPosition = anchoredBase_ + v.xy();
            } else if (!warned_) {
                // One flag serves both kinds of missing target, so an animator logs this once
                // until its controller is set again.
                warned_ = true;
                Log::Warning("Animator on '" + gameObject().name() + "': state '" + s.name +
                             "' moves an anchored position but the object is not a UI rectangle");
            }
            break;
        case AnimatorProperty::Alpha:
            // A group found is remembered, but a missing one is looked for on each write, so a
            // CanvasGroup added later is picked up.
            if (!group_) group_ = gameObject().GetComponent<CanvasGroup>();
            if (group_) {
                group_->alpha = v.x;
            } else if (!warned_) {
                warned_ = true;
                Log::Warning("Animator on '" + gameObject().name() + "': state '" + s.name +
                             "' fades a CanvasGroup but the object has none");
            }
            break;
        }
    }
}

} // namespace engine
