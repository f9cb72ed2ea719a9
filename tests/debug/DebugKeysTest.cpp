/*
 * Checks the date steps behind the debug clock keys and the key state that engine::Input reports.
 * The date tests call static functions on fixed dates and compare the results as text. The input
 * test feeds hand-made events to the shared input state, one Update for each frame, and resets
 * that state before and after.
 */
#include "debug/console/DebugKeys.h"

#include "engine/Input.h"
#include "engine/Window.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using debugtools::DebugSystem;

// The result is dereferenced unchecked, so the parts must form a real date.
Ravi::DateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return *Ravi::DateTime::FromParts(y, mo, d, h, mi);
}

// The flags are a minute, an hour, a day and a month, in that order. With all four set, the day
// leads to 1 February and the month to 1 March; month first would give 28 February and then 1
// March as well, so that row does not fix the order.
TEST(DebugSystem, TheStepsOfOneFrameAddUp) {
    struct Case {
        DebugSystem::Steps steps;
        Ravi::DateTime want;
    } cases[] = {
        {{true, false, false, false}, At(2026, 1, 31, 10, 1)},
        {{true, true, false, false}, At(2026, 1, 31, 11, 1)}, // Y and U together: 1 h 1 min
        {{false, false, true, false}, At(2026, 2, 1, 10, 0)},
        {{false, false, false, true}, At(2026, 2, 28, 10, 0)}, // J on 31 January: end of February
        {{true, true, true, true}, At(2026, 3, 1, 11, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugSystem::Advance(At(2026, 1, 31, 10, 0), c.steps).ToInvariantString(),
                  c.want.ToInvariantString());
}

// A day the next month lacks becomes that month's last day, December runs on into January of the
// next year, and the time of day stays.
TEST(DebugSystem, AMonthOnIsTheCalendarMonth) {
    struct Case {
        Ravi::DateTime from, want;
    } cases[] = {
        {At(2028, 1, 31, 8, 30), At(2028, 2, 29, 8, 30)}, // a leap year
        {At(2026, 3, 31), At(2026, 4, 30)},
        {At(2026, 12, 31, 23, 59), At(2027, 1, 31, 23, 59)},
        {At(2026, 5, 15), At(2026, 6, 15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugSystem::AddMonth(c.from).ToInvariantString(), c.want.ToInvariantString());
}

// T is held from its press until the frame after its release; a press released within its own
// frame still counts as held in it.
TEST(DebugKeysInput, AKeyIsHeldUntilTheFrameAfterItsRelease) {
    using K = engine::PlatformEvent::Kind;
    engine::Input::Reset();
    const std::vector<engine::PlatformEvent> press{{K::Key, {}, SDLK_t}}, none{},
        release{{K::KeyUp, {}, SDLK_t}};
    const std::vector<engine::PlatformEvent> tap{{K::Key, {}, SDLK_y}, {K::KeyUp, {}, SDLK_y}};
    engine::Input::Update(press);
    EXPECT_TRUE(engine::Input::GetKey(SDLK_t));
    engine::Input::Update(tap);
    // This frame brought no event for T, so the held state must carry over from the frame before.
    EXPECT_TRUE(engine::Input::GetKey(SDLK_t));
    EXPECT_TRUE(engine::Input::GetKey(SDLK_y));
    EXPECT_TRUE(engine::Input::GetKeyDown(SDLK_y));
    engine::Input::Update(release);
    EXPECT_TRUE(engine::Input::GetKey(SDLK_t));
    EXPECT_FALSE(engine::Input::GetKey(SDLK_y));
    engine::Input::Update(none);
    EXPECT_FALSE(engine::Input::GetKey(SDLK_t));
    engine::Input::Reset();
}

} // namespace
