/*
 * Reads skeleton files in JSON into parts, animations and skins, and evaluates animations into
 * poses. Load finds the file and caches the result of Parse, which checks the outline and fills
 * the data through Reader, parts first because timelines and skins refer to them by index. Faulty
 * entries are mostly logged and left out while the rest still loads; only an unreadable file or a
 * missing parts list yields null. At run time SetToSetupPose lays down the base pose and
 * SkeletonAnimation::Apply writes sampled keys over it.
 */
#include "engine/ui/SkeletonData.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace engine {
namespace {

constexpr std::array<std::pair<const char*, SkeletonProperty>, 5> kProperties = {{
    {"position", SkeletonProperty::Position},
    {"rotation", SkeletonProperty::Rotation},
    {"scale", SkeletonProperty::Scale},
    {"color", SkeletonProperty::Color},
    {"alpha", SkeletonProperty::Alpha},
}};

// Returns the index of the first match, or -1. Callers must test for -1 before converting it to an
// unsigned index.
int FindPartIn(const std::vector<SkeletonPart>& parts, std::string_view name) {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

// Unclamped, so eases that overshoot (back, elastic) do so here too.
float Mix(float a, float b, float u) {
    return a + (b - a) * u;
}

// Needs at least one key and keys sorted by time, both ensured by Reader::Timeline. Outside the
// keys the first or last value is held.
std::array<float, 4> Sample(const std::vector<SkeletonKey>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time, so a.time <= time < b.time and the division
    // below is never by 0, even where keys share a time. Among such keys in the middle, the last
    // one counts from that moment on, which makes a jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const SkeletonKey& k) { return t < k.time; });
    const SkeletonKey& a = *(next - 1);
    const SkeletonKey& b = *next;
    // Keys of 10 at time 0 and 20 at time 2, sampled at 0.5, give u = 0.25 and a linear value of
    // 12.5.
    float u = (time - a.time) / (b.time - a.time);
    // The curve of the earlier key shapes the whole stretch up to the next; the curve on the last
    // key has no effect.
    switch (a.curve) {
    case KeyCurve::Stepped:
        return a.value;
    case KeyCurve::Eased:
        u = AnimationCurveDatabase::Get(a.ease).Evaluate(u);
        break;
    case KeyCurve::Linear:
        break;
    }
    std::array<float, 4> v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = Mix(a.value[i], b.value[i], u);
    return v;
}

// A key's value in the shape its property takes; false (logged) when it has another.
bool ReadKeyValue(const Fields& f, SkeletonProperty property, std::array<float, 4>& out) {
    if (!f.Has("value")) {
        f.Warn("a key without a \"value\"; left out");
        return false;
    }
    const nlohmann::json& v = f.json()["value"];
    switch (property) {
    case SkeletonProperty::Rotation:
    case SkeletonProperty::Alpha:
        if (!v.is_number()) break;
        out[0] = v.get<float>();
        return true;
    case SkeletonProperty::Scale:
        if (v.is_number()) { // one number scales both ways
            out[0] = out[1] = v.get<float>();
            return true;
        }
        // A scale that is not a single number must be a pair, checked just as a position is.
        [[fallthrough]];
    case SkeletonProperty::Position:
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) break;
        out[0] = v[0].get<float>();
        out[1] = v[1].get<float>();
        return true;
    case SkeletonProperty::Color: {
        // Serves as the fallback, with components no ordinary colour has, so getting it back means
        // the value could not be read.
        const Color none{-1, -1, -1, -1};
        const Color c = f.Color("value", none);
        if (c == none) return false; // Color has said why
        out = {c.r, c.g, c.b, c.a};
        return true;
    }
    }
    f.Warn("value: not the shape of its property; the key is left out");
    return false;
}

// A missing, linear or unknown curve leaves the key's curve at its initial value, so a bad name
// costs the easing but not the key.
void ReadCurve(const Fields& f, SkeletonKey& key) {
    const std::string curve = f.String("curve", "Linear");
    if (curve == "Linear") return;
    if (curve == "Stepped") {
        key.curve = KeyCurve::Stepped;
    } else if (auto ease = EaseFromName(curve)) {
        key.curve = KeyCurve::Eased;
        key.ease = *ease;
    } else {
        f.Warn("curve: unknown value '" + curve + "'; linear instead");
    }
}

// Fills the two vectors it is given by reference, which must outlive it. Parts has to run before
// Animation, because timelines turn part names into indices of parts_.
class Reader {
public:
    // The parameter is moved from first, so refs_ is built from the member source_; this relies on
    // source_ being declared before refs_.
    Reader(std::string source, std::vector<SkeletonPart>& parts, std::vector<SkeletonAnimation>& animations)
        : source_(std::move(source)), refs_(source_), parts_(parts), animations_(animations) {}

    void Parts(const nlohmann::json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& p = list[i];
            Fields f(p, refs_, source_ + ": part " + std::to_string(i));
            SkeletonPart part;
            part.name = f.String("name");
            // Only parts already accepted are searched, so the first of two equal names is kept.
            if (part.name.empty() || FindPart(part.name) >= 0) {
                f.Warn(part.name.empty() ? "a part without a name; left out"
                                         : "a second part named '" + part.name + "'; left out");
                continue;
            }
            if (const std::string parent = f.String("parent"); !parent.empty()) {
                // The part itself is not in the list yet, so a parent's index is always smaller
                // than its child's and no cycle can arise. An unknown parent leaves -1, and the
                // part is kept.
                part.parent = FindPart(parent);
                if (part.parent < 0)
                    f.Warn("parent '" + parent + "' is not a part listed before it; hung from the origin");
            }
            ReadUiShape(f, part.shape);
            part.setup.position = f.Vector2("offset", part.setup.position);
            part.setup.rotation = f.Float("rotation", part.setup.rotation);
            // Has comes first because reading a missing key through a const JSON object is
            // undefined.
            if (f.Has("scale") && p["scale"].is_number())
                part.setup.scale = {p["scale"].get<float>(), p["scale"].get<float>()};
            else
                part.setup.scale = f.Vector2("scale", part.setup.scale);
            part.setup.color = f.Color("color", part.setup.color);
            parts_.push_back(std::move(part));
        }
    }

    void Animation(const std::string& name, const nlohmann::json& j) {
        Fields f(j, refs_, source_ + ": animation '" + name + "'");
        SkeletonAnimation animation;
        animation.name = name;
        // Restarts the numbering used in warnings, so it matches the position in this animation's
        // own list.
        timelineCount_ = 0;
        float lastKey = 0;
        if (f.Has("timelines") && !j["timelines"].is_array()) f.Warn("timelines: expected a list");
        if (f.Has("timelines") && j["timelines"].is_array())
            for (const nlohmann::json& t : j["timelines"])
                if (auto timeline = Timeline(t, f.context())) {
                    // Timeline never returns an empty or unsorted list, so back() exists and holds
                    // the latest time.
                    lastKey = std::max(lastKey, timeline->keys.back().time);
                    animation.timelines.push_back(std::move(*timeline));
                }
        // Without a stated duration the animation ends at its latest key: timelines ending at 0.8
        // and 1.2 give 1.2. A longer stated one holds the last values until then, a shorter one
        // cuts keys off.
        animation.duration = f.Float("duration", lastKey);
        if (animation.duration < 0) {
            f.Warn("duration below 0; taken as 0");
            animation.duration = 0;
        }
        animations_.push_back(std::move(animation));
    }

private:
    int FindPart(std::string_view name) const { return FindPartIn(parts_, name); }

    // Yields nothing when the part or property is unknown or no usable key remains, so each stored
    // timeline has a valid part index and at least one key.
    std::optional<SkeletonTimeline> Timeline(const nlohmann::json& j, const std::string& where) {
        // The counter goes up for rejected timelines too, which keeps the numbers in warnings in
        // step with the file.
        Fields f(j, refs_, where + ": timeline " + std::to_string(timelineCount_++));
        const int part = FindPart(f.String("part"));
        if (part < 0) {
            f.Warn("no such part; the timeline is left out");
            return std::nullopt;
        }
        SkeletonTimeline timeline;
        timeline.part = static_cast<std::size_t>(part);
        const std::string property = f.String("property");
        const auto known = std::find_if(kProperties.begin(), kProperties.end(),
                                        [&property](const auto& p) { return property == p.first; });
        if (known == kProperties.end()) {
            f.Warn("property: unknown value '" + property + "'; the timeline is left out");
            return std::nullopt;
        }
        timeline.property = known->second;
        if (f.Has("keys") && j["keys"].is_array())
            for (const nlohmann::json& k : j["keys"]) {
                Fields kf(k, refs_, f.context() + ": key");
                SkeletonKey key;
                key.time = kf.Float("time", 0);
                // A bad key is dropped alone; the neighbours on both sides are then blended
                // directly.
                if (!ReadKeyValue(kf, timeline.property, key.value)) continue;
                ReadCurve(kf, key);
                timeline.keys.push_back(key);
            }
        if (timeline.keys.empty()) {
            f.Warn("no keys; the timeline is left out");
            return std::nullopt;
        }
        // Sample depends on this order. A stable sort keeps keys with equal times as the file
        // lists them, so the author of a file decides which side of a jump comes first.
        std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                         [](const SkeletonKey& a, const SkeletonKey& b) { return a.time < b.time; });
        return timeline;
    }

    std::string source_;
    RefResolver refs_; // skeleton files have no references; the field readers want one
    std::vector<SkeletonPart>& parts_;
    std::vector<SkeletonAnimation>& animations_;
    int timelineCount_ = 0;
};

} // namespace

void SkeletonAnimation::Apply(float time, std::span<const SkeletonPart> parts,
                              std::span<PartPose> pose) const {
    for (const SkeletonTimeline& t : timelines) {
        // Skips timelines for parts that the caller's pose has no room for.
        if (t.part >= pose.size() || t.part >= parts.size()) continue;
        const PartPose& setup = parts[t.part].setup;
        PartPose& p = pose[t.part];
        const std::array<float, 4> v = Sample(t.keys, time);
        switch (t.property) {
        // Position and rotation keys are added to the setup pose and scale keys multiply it: a
        // setup rotation of 30 with a key of 15 gives 45, a setup scale of 2 with a key of 1.5
        // gives 3. Starting from setup, not from the pose so far, is what lets a later track
        // replace an earlier one.
        case SkeletonProperty::Position:
            p.position = setup.position + Vec2{v[0], v[1]};
            break;
        case SkeletonProperty::Rotation:
            p.rotation = setup.rotation + v[0];
            break;
        case SkeletonProperty::Scale:
            p.scale = setup.scale * Vec2{v[0], v[1]};
            break;
        // Colour keys replace the setup colour, alpha included, so an alpha timeline for the same
        // part only shows if it comes after the colour one.
        case SkeletonProperty::Color:
            p.color = {v[0], v[1], v[2], v[3]};
            break;
        case SkeletonProperty::Alpha:
            p.color.a = v[0];
            break;
        }
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& assetPath) {
    // Lives until the program ends and shares one instance per full path, so changes to a file
    // already loaded are not picked up.
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    const std::string full = Paths::Asset(assetPath);
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        Log::Error(full + ": cannot open the skeleton file");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto data = Parse(text.str(), assetPath);
    // Failures are not stored; a later call tries the file again.
    if (data) cache.emplace(full, data);
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string source) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("parts") || !j["parts"].is_array()) {
        Log::Error(source + ": not a skeleton (expected {\"parts\": [...], \"animations\": {...}})");
        return nullptr;
    }
    std::shared_ptr<SkeletonData> data(new SkeletonData(source));
    // source is given away here; later messages use the copy held in data->source_.
    Reader reader(std::move(source), data->parts_, data->animations_);
    reader.Parts(j["parts"]);
    if (j.contains("animations")) {
        // A wrong shape is logged but does not fail the load: the skeleton keeps its parts and
        // simply has no animations. Skins are treated the same way.
        if (j["animations"].is_object())
            for (const auto& [name, animation] : j["animations"].items())
                reader.Animation(name, animation);
        else
            Log::Error(data->source_ + ": animations: expected an object of named animations");
    }
    if (j.contains("skins")) {
        if (j["skins"].is_object())
            for (const auto& [name, skin] : j["skins"].items()) {
                SkeletonSkin read{name, {}};
                RefResolver refs(data->source_);
                Fields f(skin, refs, data->source_ + ": skin " + name);
                if (skin.is_object())
                    for (const auto& [part, value] : skin.items()) {
                        const int index = data->FindPart(part);
                        // Tints are stored by part index, so an unknown name has nowhere to go;
                        // the rest of the skin is still read.
                        if (index < 0) {
                            f.Warn("no part named '" + part + "'; left out");
                            continue;
                        }
                        // White is the fallback for a colour that cannot be read, so the entry is
                        // still added.
                        read.tints.emplace_back(static_cast<std::size_t>(index),
                                                f.Color(part, Color{1, 1, 1, 1}));
                    }
                else
                    f.Warn("expected an object of part tints; the skin is empty");
                data->skins_.push_back(std::move(read));
            }
        else
            Log::Error(data->source_ + ": skins: expected an object of named skins");
    }
    return data;
}

// The pointer leads into animations_, which is not changed once Parse has returned, so it stays
// valid as long as the data does. SkeletonAnimationState keeps such pointers in its entries.
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkeletonSkin& skin : skins_)
        if (skin.name == name) return &skin;
    return nullptr;
}

int SkeletonData::FindPart(std::string_view name) const {
    return FindPartIn(parts_, name);
}

void SkeletonData::SetToSetupPose(std::span<PartPose> pose) const {
    // Stops at the shorter of the two; pose elements beyond the last part are left as they were.
    for (std::size_t i = 0; i < pose.size() && i < parts_.size(); ++i)
        pose[i] = parts_[i].setup;
}

} // namespace engine
