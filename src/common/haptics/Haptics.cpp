/*
 * Keeps the process-wide haptics object behind one owning pointer and names presets for log lines.
 * CurrentHaptics lends a reference to that object, while SetCurrentHaptics swaps it for another.
 */
#include "common/haptics/Haptics.h"

#include <utility>

namespace common {
namespace {

// The static is built on the first call, so it is ready even for code that runs during another
// static's initialisation.
std::unique_ptr<IHaptics>& Current() {
    static std::unique_ptr<IHaptics> current = std::make_unique<HapticsRecorder>();
    return current;
}

} // namespace

std::string HapticPresetName(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::None:
        return "None";
    case HapticPreset::Selection:
        return "Selection";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Warning:
        return "Warning";
    case HapticPreset::Failure:
        return "Failure";
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    case HapticPreset::SoftImpact:
        return "SoftImpact";
    case HapticPreset::Vibrate:
        return "Vibrate";
    }
    return "HapticPreset(" + std::to_string(static_cast<int>(preset)) + ")";
}

IHaptics& CurrentHaptics() {
    return *Current();
}

std::unique_ptr<IHaptics> SetCurrentHaptics(std::unique_ptr<IHaptics> haptics) {
    if (!haptics) haptics = std::make_unique<HapticsRecorder>();
    // The caller now owns the previous object; once that is destroyed, references taken earlier
    // from CurrentHaptics dangle.
    return std::exchange(Current(), std::move(haptics));
}

} // namespace common
