#pragma once
#include "board/boxes/BoxRequests.h"
#include "board/holding/HoldingSlotComponents.h"
#include "common/input/InputData.h"
#include "common/scene/SmallSystems.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"

// The holding slots' extras: taps on slot covers, the extra holding slot the power-up asks for,
// and freeing a holding slot.
namespace board {

// Marks every holding-slot cover under the pointer when it goes down (cleared at the frame's end).
class BonusSlotClickSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> input{this};
    Ravi::Ecs::Query<BonusSlotCoverComponent, Ravi::Ecs::ObjectLink> covers{this};

    void OnUpdate(float deltaTime) override;
};

// The extra holding slot was granted: ask for the slot and spend the power-up.
class BonusSlotPurchaseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<NewSlotPurchasedComponent> requests{this};

    void OnUpdate(float deltaTime) override;
};

// A clicked cover that cannot be paid for: no feedback (covers are never priced in play).
class BonusSlotCantAffordSystem final : public Ravi::Ecs::UpdateSystem {
public:
    void OnUpdate(float) override {}
};

// A holding slot given UnlockComponent becomes free.
class BonusSlotUnlockSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<GenericSlotComponent, UnlockComponent> slots{this};

    void OnUpdate(float deltaTime) override;
};

// Adds one holding slot per request, alternately at the row's right end (odd count) and left end
// (even count), bonusSlotWidth beyond it.
class GenericSlotSpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<SpawnNewSlotComponent> requests{this};
    Ravi::Ecs::Query<GenericSlotComponent, Ravi::Ecs::ViewRef<engine::Transform>> slots{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
