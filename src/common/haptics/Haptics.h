#pragma once
#include <memory>
#include <string>
#include <vector>

namespace common {

// The device haptics library's presets, as the game uses them.
enum class HapticPreset {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    Vibrate = 9,
};

// "Success", "MediumImpact"...; a value outside the enum reads "HapticPreset(42)".
std::string HapticPresetName(HapticPreset preset);

// The device's vibration feedback.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticPreset preset) = 0;
};

// Our platform has no vibration motor: every played preset is kept, in order, for tests and
// the bot to read.
class HapticsRecorder final : public IHaptics {
public:
    // Room for a long session up front: a preset plays in the frame of a tap.
    HapticsRecorder() { played_.reserve(4096); }
    void Play(HapticPreset preset) override { played_.push_back(preset); }
    const std::vector<HapticPreset>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

// The process-wide haptics; a HapticsRecorder until something else is installed.
IHaptics& CurrentHaptics();
// Installs haptics and returns the previous ones (tests put a recorder in and restore). A null
// argument puts a fresh recorder in.
std::unique_ptr<IHaptics> SetCurrentHaptics(std::unique_ptr<IHaptics> haptics);

} // namespace common
