#pragma once
#include "common/popup/PopupSystems.h"
#include "ecs/framework/World.h"

namespace gametest {

// The popup queue's systems, in the order of the game's interface group.
inline void AddPopupQueue(ecs::SystemsGroup& group) {
    group.Add<Ravi::Ecs::PopupRequestSystem>();
    group.Add<Ravi::Ecs::PopupHideAnimSystem>();
    group.Add<Ravi::Ecs::PopupClearSystem>();
    group.Add<Ravi::Ecs::PopupResponseSystem>();
    group.Add<Ravi::Ecs::PopupCreateSystem>();
    group.Add<Ravi::Ecs::PopupShowAnimSystem>();
    group.Add<Ravi::Ecs::PopupHiddenClearSystem>();
}

} // namespace gametest
