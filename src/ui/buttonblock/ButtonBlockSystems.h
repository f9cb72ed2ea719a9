#pragma once
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/buttonblock/ButtonBlockComponents.h"

#include <bitset>

namespace ui {

// Switches each blockable group off while any blocker names its kind, and back on once none
// does. A group is touched only when its state changes, so other code may switch its buttons in
// between; a new group is taken to be open as the designer left it.
class ButtonInteractableControlSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ButtonControlComponent> untagged{this};
    Ravi::Ecs::Query<ButtonBlockerComponent> blockers{this};
    Ravi::Ecs::Query<ButtonControlComponent, ButtonOpenedTag> opened{this};
    Ravi::Ecs::Query<ButtonControlComponent, ButtonClosedTag> closed{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    static constexpr std::size_t kKinds = 3;
    std::bitset<kKinds> blocked_; // the kinds some blocker names this frame
    bool Blocked(ButtonType type) const;
};

} // namespace ui
