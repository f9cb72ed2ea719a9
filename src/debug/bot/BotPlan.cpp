/*
 * Turns the level on the board into a list of taps that wins it. PlanLevel goes from the level
 * record to its scene name, loads that level file, has it solved, and swaps each id in the
 * solution for the entity BoardScrews found under that name. Any step that fails ends in NoPlan,
 * so a caller gets the whole plan or nothing.
 */
#include "debug/bot/BotPlan.h"

#include "board/level/Level.h"
#include "board/level/LevelComponents.h"
#include "board/levelfile/LevelBuilder.h"
#include "board/levelfile/LevelFileParser.h"
#include "board/levelfile/LevelSolver.h"
#include "board/pieces/PieceComponents.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Transform.h"

#include <map>

namespace debug {

namespace {

// Returns the caller's own result type, so each failure can log its reason and leave in one
// statement.
std::optional<std::vector<PlannedTap>> NoPlan(const std::string& why) {
    engine::Log::Warning("Autoplay: no plan, " + why);
    return std::nullopt;
}

// The level's screws by object name; the level builder names each one by its id under "Screws".
std::map<std::string, ecs::Entity> BoardScrews(ecs::World& world) {
    std::map<std::string, ecs::Entity> screws;
    Ravi::Ecs::Query<board::ScrewComponent, Ravi::Ecs::ObjectLink> query(world);
    query.ForEach([&](ecs::Entity e, board::ScrewComponent&, Ravi::Ecs::ObjectLink& link) {
        const engine::GameObject* object = link.object.Get();
        const engine::Transform* parent = object ? object->transform().parent() : nullptr;
        // The parent check keeps out screws that hang elsewhere in the scene. If two share a name,
        // emplace keeps the first.
        if (parent && parent->gameObject().name() == "Screws") screws.emplace(object->name(), e);
    });
    return screws;
}

} // namespace

std::optional<std::vector<PlannedTap>> PlanLevel(ecs::World& world, const Setting& setting) {
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels(world);
    const ecs::Entity e = levels.FirstOrDefault();
    // The cast gives null both for a null currentLevel and for a level of another type, so the one
    // check below covers a missing entity too.
    const auto* record = e ? dynamic_cast<const board::SceneLevel*>(
                                 world.GetPool<Game::ManagerSystem::LevelDataComponent>().Get(e).currentLevel)
                           : nullptr;
    if (!record) return NoPlan("the level is not a scene level");
    const std::string& scene = record->sceneName;
    // Checked before the name becomes part of a file path.
    if (!board::IsLevelSceneName(scene)) return NoPlan("'" + scene + "' names no level file");
    const auto level = board::LoadLevelFile(engine::Paths::Asset("levels/" + scene + ".json"), setting);
    if (!level) return NoPlan("the level file of '" + scene + "' was refused");

    // The file is loaded and solved with the same setting, so both steps work from the same rules.
    const board::SolveResult solved = board::SolveLevel(*level, setting);
    // gaveUp tells a search that ran out of budget from one that ended without a win.
    if (!solved.won)
        return NoPlan("the solver found no win for '" + scene + "'" +
                      (solved.gaveUp ? " within its budget" : ""));

    const auto screws = BoardScrews(world);
    std::vector<PlannedTap> plan;
    // The order of the taps is the solution itself, so it is kept as given. One id without a screw
    // drops the whole plan, since later taps may depend on the missing one.
    for (const std::string& id : solved.taps) {
        const auto it = screws.find(id);
        if (it == screws.end())
            return NoPlan("planned screw '" + id + "' of '" + scene + "' is not on the board");
        plan.push_back({it->second, id});
    }
    return plan;
}

} // namespace debug
