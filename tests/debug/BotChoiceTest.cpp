/*
 * Checks how the autoplay bot picks the next screw to tap, and the board queries it relies on,
 * against a small board built by hand in an ECS world. The fixture lays down a level with a list
 * of boxes; each test adds screws and slots through the helpers and then asks ChooseScrew, with
 * cover decided by a plain list instead of physics. The cover rule itself runs on its own test
 * against real colliders in the scene, and the last test takes the settled and ready checks. The
 * helpers that add something commit the world, so it is there for the query that follows.
 */
#include "debug/bot/BotChoice.h"

#include "board/boxes/BoxComponents.h"
#include "board/level/LevelComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace board;
using common::AutoplayStrategy;

namespace {

// A board in code: screws with their objects, the active box's slots and the level's box list.
class BotChoice : public ::testing::Test {
protected:
    void SetUp() override {
        engine = enginetest::MakeEngine();
        scene = engine::SceneManager::CreateScene("game");
        world = ecs::World::Create("Default World");
        auto boxes = std::make_shared<SlotModuleList>();
        // Blue is the box being filled in these tests, and red, second in the list, is the next
        // one. A red star screw therefore ranks above a green one, which no box in the list wants.
        boxes->push_back({ColorType::Blue, 2, {ScrewShape::Phillips, ScrewShape::Star}});
        boxes->push_back({ColorType::Red, 1, {ScrewShape::Star}});
        boxes->push_back({ColorType::Yellow, 1, {ScrewShape::Phillips}});
        const ecs::Entity level = world->CreateEntity();
        world->GetPool<Game::ManagerSystem::LevelDataComponent>().Add(level).slotModules = boxes;
        world->GetPool<LevelDataInjectedComponent>().Add(level);
        world->GetPool<ActiveSlotModuleComponent>().Add(world->CreateEntity());
        world->Commit();
    }
    // The reverse of SetUp: the world's pools refer to transforms and objects of the scene, so the
    // world goes before the scene, and the scene before the engine.
    void TearDown() override {
        world.reset();
        engine::SceneManager::UnloadAll();
        engine.reset();
    }

    // Layer and position go on the scene object, colour and shape on the entity; the ViewRef and
    // the ObjectLink tie the two together. The position matters to the physics test alone, so the
    // others leave every screw at the origin.
    ecs::Entity Screw(ColorType color, ScrewShape shape, int objectLayer, engine::Vec2 at = {}) {
        engine::GameObject* object = scene->CreateObject("Screw");
        object->SetLayer(objectLayer);
        object->transform().SetPosition({at.x, at.y, 0});
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<ScrewComponent>().Add(e);
        world->GetPool<ColorTargetComponent>().Set(e, {color});
        world->GetPool<ShapeComponent>().Set(e, {shape});
        world->GetPool<Ravi::Ecs::ViewRef<engine::Transform>>().Set(e, {&object->transform()});
        world->GetPool<Ravi::Ecs::ObjectLink>().Set(e, {object});
        world->Commit();
        return e;
    }
    // The slot is free as long as it carries no SlotOccupiedComponent; a test takes it out of play
    // by adding that with Tag.
    ecs::Entity ActiveSlot(ColorType color, ScrewShape shape) {
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<ColorSlotComponent>().Set(e, {color, shape, 0});
        world->GetPool<SlotReadyComponent>().Add(e);
        world->Commit();
        return e;
    }
    template <class T> void Tag(ecs::Entity e) {
        world->GetPool<T>().Add(e);
        world->Commit();
    }
    // An absent choice comes back as a default entity, so a test can compare with ecs::Entity{}
    // when nothing may be tapped.
    ecs::Entity Choose(common::AutoplayStrategy strategy, std::vector<ecs::Entity> coveredScrews = {},
                       std::vector<ecs::Entity> skip = {}) {
        // Stands in for the physics: a screw is covered when it is in the list, whatever its layer
        // or position. The list is captured by value, so the test function holds its own copy.
        const debug::CoverTest covered = [coveredScrews](ecs::World&, ecs::Entity s) {
            return std::find(coveredScrews.begin(), coveredScrews.end(), s) != coveredScrews.end();
        };
        const auto choice = debug::ChooseScrew(*world, strategy, covered, skip);
        return choice ? choice->screw : ecs::Entity{};
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    std::unique_ptr<ecs::World> world;
};

// The three screws share layer 9 and are created from worst to best, so neither the layer nor
// simply taking the first one found can give the expected answer for Best.
TEST_F(BotChoice, PrefersAScrewForTheActiveBoxThenTheNextBoxThenTheRest) {
    const ecs::Entity other = Screw(ColorType::Green, ScrewShape::Phillips, 9);
    const ecs::Entity forNext = Screw(ColorType::Red, ScrewShape::Star, 9);
    const ecs::Entity forActive = Screw(ColorType::Blue, ScrewShape::Star, 9);
    const ecs::Entity slot = ActiveSlot(ColorType::Blue, ScrewShape::Star);
    ActiveSlot(ColorType::Blue, ScrewShape::Phillips);

    EXPECT_EQ(Choose(common::AutoplayStrategy::Best), forActive);
    EXPECT_EQ(Choose(common::AutoplayStrategy::Worst), other);

    // The blue Phillips slot is still free, but the blue screw is a star: colour and shape must
    // both match, so it loses its place to the red one.
    Tag<SlotOccupiedComponent>(slot);
    EXPECT_EQ(Choose(common::AutoplayStrategy::Best), forNext) << "the blue star slot is taken";
    // With red covered, neither the green nor the blue star screw has a free slot in the active
    // box or a match in the next; green, created first, is expected.
    EXPECT_EQ(Choose(common::AutoplayStrategy::Best, {forNext}), other);
}

// Each of the four blue screws fits the active box and is ruled out for a different reason:
// covered, already on a slot, turning, or in the skip list. The yellow one fits neither the active
// nor the next box, so it is chosen only if all four reasons hold.
TEST_F(BotChoice, SkipsCoveredScrewsAndScrewsOffTheBoard) {
    ActiveSlot(ColorType::Blue, ScrewShape::Phillips);
    const ecs::Entity covered = Screw(ColorType::Blue, ScrewShape::Phillips, 9);
    const ecs::Entity waiting = Screw(ColorType::Blue, ScrewShape::Phillips, 9);
    const ecs::Entity turning = Screw(ColorType::Blue, ScrewShape::Phillips, 9);
    const ecs::Entity refused = Screw(ColorType::Blue, ScrewShape::Phillips, 9);
    const ecs::Entity free = Screw(ColorType::Yellow, ScrewShape::Phillips, 9);
    Tag<PlacedOnGemericSlotComponent>(waiting);
    Tag<ScrewUpDownComponent>(turning);

    EXPECT_EQ(Choose(common::AutoplayStrategy::Best, {covered}, {refused}), free);
    EXPECT_EQ(Choose(common::AutoplayStrategy::Best, {covered, free}, {refused}), ecs::Entity{})
        << "nothing may be tapped";
}

// The top screw is created between two lower ones, so taking the first or the last of the equals
// would fail.
TEST_F(BotChoice, AmongEqualScrewsTheHigherLayerGoesFirst) {
    ActiveSlot(ColorType::Blue, ScrewShape::Phillips);
    Screw(ColorType::Blue, ScrewShape::Phillips, 9);
    const ecs::Entity top = Screw(ColorType::Blue, ScrewShape::Phillips, 12);
    Screw(ColorType::Blue, ScrewShape::Phillips, 10);
    EXPECT_EQ(Choose(common::AutoplayStrategy::Best), top);
}

// The cover rule through the physics: only a collider on a higher object layer covers.
TEST_F(BotChoice, PhysicsCoverSeesOnlyHigherLayers) {
    const ecs::Entity screw = Screw(ColorType::Blue, ScrewShape::Phillips, 10, {1, 1});
    auto* own = world->GetPool<Ravi::Ecs::ObjectLink>().Get(screw).object.Get();
    // The collider sits at the centre of the tested circle and surely meets it; it does not count
    // because it is on the screw's own layer, 10.
    own->AddComponent<engine::CircleCollider2D>().isTrigger = true;
    EXPECT_FALSE(debug::PhysicsCovered(*world, screw, 0.5f)) << "its own collider";

    engine::GameObject* below = scene->CreateObject("PanelBelow");
    // This box spans 0.8 to 1.8 in x and overlaps the circle, which spans 0.5 to 1.5. Only its
    // layer, 9 under the screw's 10, keeps it from covering.
    below->SetLayer(9);
    below->transform().SetPosition({1.3f, 1, 0});
    below->AddComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(debug::PhysicsCovered(*world, screw, 0.5f));

    engine::GameObject* above = scene->CreateObject("PanelAbove");
    above->SetLayer(11);
    above->transform().SetPosition({2.2f, 1, 0}); // its left edge at 1.7, the circle ends at 1.5
    above->AddComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(debug::PhysicsCovered(*world, screw, 0.5f)) << "out of the circle";
    // The left edge is now at 1.4, 0.1 inside the circle. The query must see the new position at
    // once, as no frame is stepped after the move.
    above->transform().SetPosition({1.9f, 1, 0});
    EXPECT_TRUE(debug::PhysicsCovered(*world, screw, 0.5f));
}

// Settled and ready are separate answers: the board starts settled but not ready, and ends ready
// while its box is still moving.
TEST_F(BotChoice, TheBoardIsSettledOnlyWhileNothingMoves) {
    const ecs::Entity screw = Screw(ColorType::Blue, ScrewShape::Phillips, 9);
    EXPECT_TRUE(debug::BoardSettled(*world));
    EXPECT_FALSE(debug::BoardReady(*world)) << "no box takes screws yet";
    Tag<ScrewMoveComponent>(screw);
    EXPECT_FALSE(debug::BoardSettled(*world));
    // The screw has to stop first, or it would hide whether a moving box alone unsettles the
    // board. Tag below commits this removal together with the new box.
    world->GetPool<ScrewMoveComponent>().Remove(screw);
    const ecs::Entity box = world->CreateEntity();
    world->GetPool<ColorSlotModuleComponent>().Add(box);
    world->GetPool<ActiveComponent>().Add(box);
    Tag<ModuleMoveComponent>(box);
    EXPECT_FALSE(debug::BoardSettled(*world));
    EXPECT_TRUE(debug::BoardReady(*world));
}

} // namespace
