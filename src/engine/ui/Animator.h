#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CanvasGroup;

// What a track drives on the animator's own object.
enum class AnimatorProperty {
    LocalScale,       // the transform's local scale
    AnchoredPosition, // an offset (x, y) from the UI rectangle's anchored position when the animator woke
    Rotation,         // the local rotation in degrees: a number
    Alpha,            // the alpha of the object's CanvasGroup (x of the value)
};

// One property over a state's normalized time: from + (to - from) * curve(t). The curve is an
// ease or authored keys over 0..1, and may leave 0..1 to overshoot.
struct AnimatorTrack {
    AnimatorProperty property = AnimatorProperty::LocalScale;
    Vec3 from{}, to{};
    AnimationCurve curve;

    Vec3 At(float normalizedTime) const;
};

struct AnimatorState {
    std::string name;
    float duration = 0; // seconds
    std::vector<AnimatorTrack> tracks;
    int exitTo = -1; // the state it moves on to when its duration is over; -1: it stays
};

// A move to state `to`, from state `from` (-1: from any state), when its trigger is set (the
// trigger is used up) and every bool condition holds. A move from any state fired by bools alone
// does not restart the state already playing.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    int trigger = -1; // index into triggers(); -1: none
    struct BoolCondition {
        int parameter; // index into bools()
        bool value;
    };
    std::vector<BoolCondition> bools;
};

// The states of an animator and how it moves between them, read from a JSON asset:
//   {"entry": "Show",
//    "states": [{"name": "Show", "duration": 0.25, "exitTo": "Idle",
//                "tracks": [{"property": "scale", "from": 0.85, "to": 1, "ease": "EaseOutBack"},
//                           {"property": "alpha", "from": 0, "to": 1}]},
//               {"name": "Idle"}],
//    "transitions": [{"from": "Idle", "to": "Hide", "trigger": "Hide"},
//                    {"to": "Show", "trigger": "Show"},
//                    {"to": "Open", "bools": {"Pressed": true}}]}
// Properties: "scale", "anchoredPosition", "rotation", "alpha"; a value is a number or [x, y(, z)]
// (a number scales evenly); "ease" names an ease (Linear when left out) and "curve" gives keys
// instead: [{"time", "value", "inTangent", "outTangent"}]. "from" left out or "Any": any state.
// The entry is the first state when not named. Triggers and bools are the names the transitions use.
class AnimatorController {
public:
    // Cached by path; null, with a log line, when the file is missing or not such a document.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // Null, with a log line naming source, when the text is not a controller. Entries that are
    // wrong in themselves (an unknown state, property or ease) are logged and left out.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source);

    const std::string& source() const { return source_; }
    int entry() const { return entry_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<std::string>& triggers() const { return triggers_; }
    const std::vector<std::string>& bools() const { return bools_; }

    // -1 when there is none of that name.
    int FindState(std::string_view name) const { return Find(stateNames_, name); }
    int FindTrigger(std::string_view name) const { return Find(triggers_, name); }
    int FindBool(std::string_view name) const { return Find(bools_, name); }

private:
    static int Find(const std::vector<std::string>& names, std::string_view name);

    std::string source_;
    int entry_ = 0;
    std::vector<AnimatorState> states_;
    std::vector<std::string> stateNames_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::string> triggers_, bools_;
};

// Plays a controller's states on its own object. Animators are advanced by the frame driver after
// the per-frame pass (so a trigger set by this frame's game code shows in this frame's picture),
// from a list kept as they are enabled and disabled. Without a controller it does nothing.
//
// Each step: the first transition whose conditions hold moves to its state (time 0), then time
// runs on; a state with an exit writes its end values and moves on when its duration is over,
// keeping the time left over; then the playing state's tracks are written at its normalized time,
// clamped to 0..1. A state
// without tracks leaves the object as it is. The entry state starts when the animator is first
// enabled (or given another controller) and writes its first values at once; being disabled and
// enabled again keeps the state and time where they were.
class Animator final : public Behaviour {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // A trigger stays set until a transition uses it or it is reset. A name the controller does
    // not use is logged and changes nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Starts the named state from its beginning at once, whatever plays; a name the controller
    // does not have is logged and changes nothing.
    void Play(std::string_view stateName);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Empty without a controller.
    std::string_view currentStateName() const;
    // Seconds in the state over its duration: grows past 1 in a state that stays; 1 when the
    // duration is 0, and 0 without a controller.
    float normalizedTime() const;
    bool IsPlaying(std::string_view stateName) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

    // Frame driver: one step of every enabled animator.
    static void UpdateAll(float deltaTime);
    static std::size_t EnabledCount();

private:
    // The index of the trigger (or bool) of that name; -1, logged, when the controller has none.
    int ParameterIndex(bool trigger, std::string_view name) const;
    void Step(float deltaTime);
    void Enter(int state, float time);
    void Write();
    void Leave();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> triggers_, bools_; // by the controller's parameter index
    int state_ = -1;
    float time_ = 0;
    bool started_ = false;         // the entry state has begun
    Vec2 anchoredBase_{};          // where anchored-position offsets start from
    CanvasGroup* group_ = nullptr; // found on first use
    bool warned_ = false;          // a track with nothing to drive has been logged
    std::ptrdiff_t slot_ = -1;     // place in the enabled list
};

} // namespace engine
