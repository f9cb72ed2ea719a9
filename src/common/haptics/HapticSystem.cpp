/*
 * Reduces the haptic requests waiting in a frame to at most one played preset. OnUpdate folds them
 * through GetHaptic, which compares the table positions given by Position, and removes them before
 * deciding whether to play. The time since the last played haptic carries over between frames and
 * returns to zero only when a preset is played.
 */
#include "common/haptics/HapticSystem.h"

#include "engine/Log.h"

#include <algorithm>
#include <limits>

namespace Game::ManagerSystem {

HapticSystem::HapticSystem()
    : hapticPriority{common::HapticPreset::Success,     common::HapticPreset::Failure,
                     common::HapticPreset::Warning,     common::HapticPreset::HeavyImpact,
                     common::HapticPreset::Selection,   common::HapticPreset::MediumImpact,
                     common::HapticPreset::LightImpact, common::HapticPreset::Vibrate,
                     common::HapticPreset::None} {}

int HapticSystem::Position(common::HapticPreset preset) const {
    // With nine entries, Vibrate at index 7 gives 14, a missing preset 2 * 8 - 1 = 15 and None 16.
    const auto it = std::find(hapticPriority.begin(), hapticPriority.end(), preset);
    // Positions are doubled so that presets missing from the table (RigidImpact, SoftImpact)
    // fit between the last real preset and None: outranked by all, yet a lone request plays.
    if (it == hapticPriority.end()) return 2 * static_cast<int>(hapticPriority.size() - 1) - 1;
    return 2 * static_cast<int>(it - hapticPriority.begin());
}

common::HapticPreset HapticSystem::GetHaptic(common::HapticPreset currentHaptic,
                                             common::HapticPreset sourceHaptic) const {
    // On a tie the source wins, so of RigidImpact followed by SoftImpact, both at 15, the later
    // one is kept.
    return Position(currentHaptic) < Position(sourceHaptic) ? currentHaptic : sourceHaptic;
}

void HapticSystem::OnAwake() {
    // The first request of a scene always counts.
    _hapticTime = std::numeric_limits<float>::max();
    if (!_dataManager) engine::Log::Warning("HapticSystem: no DataManager injected; haptics stay silent");
}

void HapticSystem::OnUpdate(float deltaTime) {
    _hapticTime += deltaTime;
    common::HapticPreset best = common::HapticPreset::None;
    _hapticQuery.ForEach([&](ecs::Entity, HapticComponent& request) {
        if (request.intervalTime < _hapticTime) best = GetHaptic(best, request.hapticTypes);
    });
    // Removed ahead of the early return, so a request that is too early or silenced does not wait
    // for a later frame.
    _hapticQuery.RemoveComponentForAll<HapticComponent>();

    if (best == common::HapticPreset::None || !_dataManager || !_dataManager->GameData.hapticActive) return;
    common::CurrentHaptics().Play(best);
    _hapticTime = 0;
    if (engine::Log::Enabled()) engine::Log::Info("Haptic: " + common::HapticPresetName(best));
}

} // namespace Game::ManagerSystem
