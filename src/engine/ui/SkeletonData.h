#pragma once
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/ui/UiShape.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where a part sits relative to the part it hangs from (or to the skeleton's origin), and its tint.
struct PartPose {
    Vec2 position;
    float rotation = 0; // degrees, counter-clockwise
    Vec2 scale{1, 1};
    Color color;
};

// One drawn piece of a skeleton: a shape or picture placed by its pose.
struct SkeletonPart {
    std::string name;
    int parent = -1; // the part it hangs from, always listed before it; -1: the origin
    UiShape shape;
    PartPose setup; // the pose with no animation playing
};

enum class SkeletonProperty { Position, Rotation, Scale, Color, Alpha };
// How a key's value goes over to the next key's.
enum class KeyCurve { Linear, Stepped, Eased };

struct SkeletonKey {
    float time = 0;
    std::array<float, 4> value{}; // the property's numbers: x, y / degrees / r, g, b, a / alpha
    KeyCurve curve = KeyCurve::Linear;
    Ease ease = Ease::Linear; // Eased
};

// One property of one part, keyed over time.
struct SkeletonTimeline {
    std::size_t part = 0;
    SkeletonProperty property = SkeletonProperty::Position;
    std::vector<SkeletonKey> keys; // by time, at least one
};

// A named clip. A key's position adds to its part's setup offset, rotation adds to the setup
// rotation, scale multiplies the setup scale, colour and alpha replace the setup tint's.
struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<SkeletonTimeline> timelines;

    // Writes what this clip keys, at time (held at the first and last keys), over pose.
    void Apply(float time, std::span<const SkeletonPart> parts, std::span<PartPose> pose) const;
};

// A named look of a skeleton: parts tinted by a colour multiplied into what their pose shows
// (one skeleton, two teams).
struct SkeletonSkin {
    std::string name;
    std::vector<std::pair<std::size_t, Color>> tints; // part, tint
};

// A skeleton asset (JSON):
//   {"parts": [{"name", "parent", "shape", "size", "cornerRadius", "image", "offset", "rotation",
//               "scale", "color"}, ...],
//    "animations": {"<name>": {"duration", "timelines": [{"part", "property": "position" |
//               "rotation" | "scale" | "color" | "alpha", "keys": [{"time", "value",
//               "curve": "Linear" | "Stepped" | <ease name>}, ...]}, ...]}, ...},
//    "skins": {"<name>": {"<part>": <color>, ...}, ...}}
// Parts are drawn in their order. What is malformed is logged and left out.
class SkeletonData {
public:
    // Read once per asset path; null, with a log line, when the file cannot be read.
    static std::shared_ptr<const SkeletonData> Load(const std::string& assetPath);
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string source);

    const std::string& source() const { return source_; }
    std::span<const SkeletonPart> parts() const { return parts_; }
    std::span<const SkeletonAnimation> animations() const { return animations_; }
    std::span<const SkeletonSkin> skins() const { return skins_; }
    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    const SkeletonSkin* FindSkin(std::string_view name) const;
    int FindPart(std::string_view name) const;
    void SetToSetupPose(std::span<PartPose> pose) const;

private:
    explicit SkeletonData(std::string source) : source_(std::move(source)) {}

    std::string source_;
    std::vector<SkeletonPart> parts_;
    std::vector<SkeletonAnimation> animations_;
    std::vector<SkeletonSkin> skins_;
};

} // namespace engine
