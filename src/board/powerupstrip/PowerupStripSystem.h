#pragma once
#include "board/ice/IceComponents.h"
#include "board/level/LevelFlowComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "ecs/ravi/Query.h"

// The strip that a continue after an ice or shutter fail asks for: every ice block breaks at
// once and every shutter goes, so every screw they held may be tapped again.
namespace board {

class PowerupStripSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::StripIceComponent> stripIce{this};
    Ravi::Ecs::Query<Game::ManagerSystem::StripShutterComponent> stripShutters{this};
    Ravi::Ecs::Query<ScrewComponent, IceComponent> iced{this};
    Ravi::Ecs::Query<ScrewComponent, ShutterComponent> shutters{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
