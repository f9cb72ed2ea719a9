/*
 * Feeds CheckGroup small groups made of empty systems and compares the problems it reports. The
 * table test covers one rule per row and expects either no problem or exactly one, while the
 * second test pins the full text of two problems caused by one swap. Groups are built against a
 * world but never run, since only names, passes and order matter.
 */
#include "frame/GroupCheck.h"

#include "ecs/framework/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct AlphaSystem : ecs::ISystem {};
// The one system here whose base places it in the late pass, which the phase and pass-order cases
// depend on.
struct BetaSystem : ecs::LateSystem {};
struct GammaSystem : ecs::ISystem {};
struct StraySystem : ecs::ISystem {};

using Maker = std::unique_ptr<ecs::ISystem> (*)();
// Instances of this template are plain function pointers, so a table row can name the systems it
// wants without owning any.
template <class T> std::unique_ptr<ecs::ISystem> New() {
    return std::make_unique<T>();
}

using enum ecs::SystemPhase;
using frametest::SystemList;

// An entry that gives no phase counts as update, as the wrong phase row shows with its message
// "listed for update".
const SystemList kListed = {{"AlphaSystem"}, {"BetaSystem", Late}, {"GammaSystem"}};

struct CheckCase {
    const char* what;
    // Makers are stored instead of systems because a braced list copies its elements, which a
    // unique_ptr does not allow.
    std::vector<Maker> added;
    SystemList listed;
    bool debugTools;
    const char* problem; // a part of the one expected problem line; null: no problem
};

TEST(GroupCheck, FindsWhatBreaksTheListedGroup) {
    // In the row for wrong order across passes, Beta is late and Alpha is update. Each pass then
    // holds a single system and has no order to break, which leaves only the order of addition to
    // complain about.
    const CheckCase cases[] = {
        {"listed order", {New<AlphaSystem>, New<BetaSystem>, New<GammaSystem>}, kListed, true, nullptr},
        {"systems not written yet", {New<AlphaSystem>, New<GammaSystem>}, kListed, true, nullptr},
        {"unlisted system", {New<AlphaSystem>, New<StraySystem>}, kListed, true, "StraySystem is not listed"},
        {"added twice",
         {New<AlphaSystem>, New<AlphaSystem>},
         kListed,
         true,
         "AlphaSystem is added more often"},
        {"wrong order across passes",
         {New<BetaSystem>, New<AlphaSystem>},
         kListed,
         true,
         "BetaSystem (listed 2) comes before AlphaSystem (listed 1) in order of addition"},
        {"wrong phase",
         {New<AlphaSystem>, New<BetaSystem>},
         {{"AlphaSystem"}, {"BetaSystem"}},
         true,
         "BetaSystem runs in the late pass, listed for update"},
        {"debug system with debug tools",
         {New<AlphaSystem>},
         {{"AlphaSystem", Update, {}, true}},
         true,
         nullptr},
        {"debug system without debug tools",
         {New<AlphaSystem>},
         {{"AlphaSystem", Update, {}, true}},
         false,
         "AlphaSystem is a debug-tools system"},
    };
    auto world = ecs::World::Create("check");
    for (const CheckCase& c : cases) {
        ecs::SystemsGroup group(*world);
        for (Maker make : c.added)
            group.AddSystem(make());
        // A row with a problem text must produce one line and no more, so a side effect of the
        // same mistake would fail it as well.
        const auto problems = frametest::CheckGroup(group, c.listed, c.debugTools);
        if (!c.problem)
            EXPECT_THAT(problems, testing::IsEmpty()) << c.what;
        else
            EXPECT_THAT(problems, testing::ElementsAre(testing::HasSubstr(c.problem))) << c.what;
    }
}

// Within one pass the order is reported as such (and in order of addition as well).
TEST(GroupCheck, WrongOrderWithinAPassNamesThePass) {
    auto world = ecs::World::Create("check");
    ecs::SystemsGroup group(*world);
    group.Add<GammaSystem>();
    group.Add<AlphaSystem>();
    // One swap breaks two rules. Pass problems come out before the order of addition, and the
    // matcher expects them in that sequence.
    EXPECT_THAT(frametest::CheckGroup(group, kListed, true),
                testing::ElementsAre(
                    "GammaSystem (listed 3) comes before AlphaSystem (listed 1) in the update pass",
                    "GammaSystem (listed 3) comes before AlphaSystem (listed 1) in order of addition"));
}

} // namespace
