#include "debug/console/PopUpControlSystem.h"
#include "support/UiWorldSupport.h"

#include "common/removal/Removal.h"
#include "ecs/ravi/PopupComponents.h"

#include <gtest/gtest.h>

namespace {

// Where someone adds it: the popup queue is held back from its start; each frame closes the
// timed-level menus, drops the time warnings and stops the ticking timers (timers stay).
class PopUpControl : public UiWorldTest {};

TEST_F(PopUpControl, HoldsThePopupsBackAndStopsTheTimedLevelsPopups) {
    group->Add<debugtools::PopUpControlSystem>();
    Start();
    ecs::World& w = *world;
    const ecs::Entity menu = w.CreateEntity();
    w.GetPool<board::TimerLevelMenuComponent>().Set(menu, {});
    const ecs::Entity warning = w.CreateEntity();
    w.GetPool<common::TimerWarningShowingComponent>().Add(warning);
    const ecs::Entity timer = w.CreateEntity();
    w.GetPool<board::TimerComponent>().Set(timer, {});
    w.GetPool<board::TimerTickingComponent>().Add(timer);
    Frame(1.f / 60);
    EXPECT_EQ(Ravi::Ecs::Query<Ravi::Ecs::PopupBlockerComponent>(w).GetLengthSlow(), 1);
    EXPECT_TRUE(w.GetPool<Game::ManagerSystem::DestroyComponent>().Has(menu));
    EXPECT_FALSE(w.GetPool<common::TimerWarningShowingComponent>().Has(warning));
    EXPECT_FALSE(w.GetPool<board::TimerTickingComponent>().Has(timer));
    EXPECT_TRUE(w.GetPool<board::TimerComponent>().Has(timer));
}

} // namespace
