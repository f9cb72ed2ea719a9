#pragma once
#include "ecs/ravi/Injection.h"

#include <functional>
#include <utility>

namespace gametest {

// A system that runs its callback once, in its place in the group: to send events or place
// requests among the systems under test.
struct ProbeSystem : Ravi::Ecs::UpdateSystem {
    std::function<void(ecs::World&)> run;
    void OnUpdate(float) override {
        if (auto r = std::exchange(run, nullptr)) r(*world());
    }
};

} // namespace gametest
