#pragma once
#include "common/data/DataManager.h"
#include "common/haptics/Haptics.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

#include <array>

namespace Game::ManagerSystem {

// A haptic request, on a new or an existing entity. It counts only when more than intervalTime
// seconds have passed since the previous haptic played; it is consumed in the frame it is seen.
struct HapticComponent {
    common::HapticPreset hapticTypes = common::HapticPreset::None;
    float intervalTime = 0;
};

// Plays at most one haptic per frame, after every per-frame system: the most important request
// that is not too early, while the player has haptics switched on. Every request is removed,
// played or not; the entities stay.
class HapticSystem final : public Ravi::Ecs::LateSystem {
public:
    HapticSystem();

    Ravi::Ecs::Query<HapticComponent> _hapticQuery{this};
    Ravi::Ecs::Inject<Ravi::DataManager> _dataManager{this};

    // Highest first.
    std::array<common::HapticPreset, 9> hapticPriority;

    // currentHaptic when it ranks strictly above sourceHaptic, otherwise sourceHaptic.
    common::HapticPreset GetHaptic(common::HapticPreset currentHaptic,
                                   common::HapticPreset sourceHaptic) const;

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    float hapticTime() const { return _hapticTime; }

private:
    int Position(common::HapticPreset preset) const;

    float _hapticTime = 0;
};

} // namespace Game::ManagerSystem
