/*
 * Decides when a level ends and sends its success or fail event. One system watches for filled
 * boxes and full holding slots, the other for a board where no screw can be taken; each runs its
 * own countdown and sets it back to zero while certain things still move. Both finish through
 * TakeResult, so whichever countdown runs out first closes the level to the other.
 */
#include "board/results/ResultSystems.h"

#include "board/boxes/BoxComponents.h"
#include "board/ice/IceComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/results/ResultComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "common/input/InputBlockTags.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace board {

using Game::ManagerSystem::FailType;
using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::LevelFailEvent;
using Game::ManagerSystem::LevelState;
using Game::ManagerSystem::LevelStateComponent;
using Game::ManagerSystem::LevelSuccessEvent;

namespace {

// The level entity, when the level can still take a result; it is marked at once, so a second
// trigger in the same frame (or later) finds it closed. The level system sets the level's state
// when it reads the result in the next frame.
ecs::Entity TakeResult(ecs::World& world) {
    Ravi::Ecs::Query<LevelDataComponent, LevelStateComponent> levels(world);
    const ecs::Entity e = levels.FirstOrDefault();
    if (!e) return {};
    auto& sent = world.GetPool<Game::ManagerSystem::LevelResultSentComponent>();
    if (sent.Has(e) || world.GetPool<LevelStateComponent>().Get(e).levelState == LevelState::Finish)
        return {};
    sent.Add(e);
    return e;
}

// Walks the components in place: GetComponents would build a list per panel every frame.
bool HeldByAHinge(const engine::GameObject& panel) {
    for (std::size_t i = 0; i < panel.componentCount(); ++i)
        if (const auto* h = engine::ComponentAs<engine::HingeJoint2D>(&panel.component(i));
            h && h->isHolding())
            return true;
    // A panel without a holding hinge counts as falling in APanelMoves.
    return false;
}

} // namespace

bool SendLevelSuccess(ecs::World& world) {
    if (!TakeResult(world)) return false;
    Ravi::Ecs::SendEvent(world, LevelSuccessEvent{});
    return true;
}

bool SendLevelFail(ecs::World& world, FailType type) {
    if (!TakeResult(world)) return false;
    LevelFailEvent e;
    e.type = type;
    Ravi::Ecs::SendEvent(world, e);
    return true;
}

// ---- win and out of slots ----------------------------------------------------------------------

void SuccessFailCheckSystem::OnAwake() {
    // OnUpdate takes an empty openBoxes as a win, so a level is looked at only once its data is
    // injected; a board with no boxes yet would otherwise count as won.
    levels.With<LevelDataInjectedComponent>();
    openBoxes.Without<ModuleOccupiedComponent>();
    freeHoldingSlots.Without<SlotOccupiedComponent>();
    targetBoxes.Without<ModuleOccupiedComponent>();
    // Made now, so the first block of the level makes no entity in a warm frame.
    blocker_ = world()->CreateEntity();
}

void SuccessFailCheckSystem::BlockInput() {
    ecs::World& w = *world();
    if (!w.IsAlive(blocker_)) blocker_ = w.CreateEntity();
    w.GetPool<common::InputBlockComponent>().Add(blocker_);
}

void SuccessFailCheckSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const ecs::Entity level = levels.FirstOrDefault();
    if (!level) return;
    // Blocks are cleared first and set again below, so a block lasts only while a countdown runs,
    // and the early returns leave input open.
    inputBlocks.RemoveComponentForAll<common::InputBlockComponent>();

    const LevelState state = w.GetPool<LevelStateComponent>().Get(level).levelState;
    const bool instantFail = !instantFails.IsEmpty();
    // The instant fail mark lets the countdown run on through a box slide; a finished level stops
    // it either way.
    if (state == LevelState::Finish || (!instantFail && !slidingBoxes.IsEmpty())) {
        timer_ = 0;
        return;
    }
    const Setting& s = setting ? *setting : Setting::Defaults();

    // The win is tested before the slots: with the last box filled and no slot free, the level is
    // won.
    if (openBoxes.IsEmpty()) {
        BlockInput();
        timer_ += deltaTime;
        // The timer stays past the delay, so this is called again each frame until the state reads
        // Finish; TakeResult turns the repeats down.
        if (timer_ >= s.successDelay) SendLevelSuccess(w);
        return;
    }
    if (!freeHoldingSlots.IsEmpty()) return;

    BlockInput();
    timer_ += deltaTime;
    if (!instantFail) {
        const auto& list = w.GetPool<LevelDataComponent>().Get(level).slotModules;
        const ecs::Entity a = actives.FirstOrDefault();
        const int order = a ? w.GetPool<ActiveSlotModuleComponent>().Get(a).order : 0;
        // At most two colours: the active box's and the open target box's.
        std::array<ColorType, 2> wanted{};
        std::size_t wantedCount = 0;
        // With three modules, orders 0 to 2 add a colour; order 3 adds none, and only the open
        // target box counts.
        if (list && order >= 0 && order < static_cast<int>(list->size()))
            wanted[wantedCount++] = (*list)[static_cast<std::size_t>(order)].colorType;
        if (const ecs::Entity t = targetBoxes.FirstOrDefault())
            wanted[wantedCount++] = w.GetPool<ColorSlotModuleComponent>().Get(t).colorType;
        auto fits = [&](ColorType c) {
            // The search stops at wantedCount, since the unused entries hold a zero value that
            // could pass for a wanted colour.
            return std::find(wanted.begin(), wanted.begin() + wantedCount, c) != wanted.begin() + wantedCount;
        };
        bool match = false;
        flyingScrews.ForEach([&](ecs::Entity, ScrewComponent&, ScrewMoveComponent&, ColorTargetComponent& c) {
            match = match || fits(c.colorType);
        });
        waitingScrews.ForEach([&](ecs::Entity, ScrewComponent&, ColorTargetComponent& c,
                                  PlacedOnGemericSlotComponent&) { match = match || fits(c.colorType); });
        // The mark needs a screw in flight and no fitting colour among flying and waiting screws.
        // With red and blue wanted, a flying green and a waiting yellow set it; a waiting blue
        // prevents it. It is read from the next update on, and failDelay still has to pass.
        if (!flyingScrews.IsEmpty() && !match) w.GetPool<InstantFailComponent>().Add(w.CreateEntity());
    }
    if (timer_ >= s.failDelay) SendLevelFail(w, FailType::OutOfSlots);
}

// ---- stuck board -------------------------------------------------------------------------------

void LastScrewCheckSystem::OnAwake() {
    openBoxes.Without<ModuleOccupiedComponent>();
    // The screws the tap could select: on the board and held by no blocker.
    const auto selectable = [](auto& q) {
        // Both queries need the same filters: OnUpdate reads uncoveredScrews as the part of
        // selectableScrews that has been found free.
        q.template Without<PlacedOnColorSlotComponent>()
            .template Without<PlacedOnGemericSlotComponent>()
            .template Without<IceComponent>()
            .template Without<ShutterBlockedComponent>()
            .template Without<ScrewLockComponent>()
            .template Without<SlaveComponent>();
    };
    selectable(selectableScrews);
    selectable(uncoveredScrews);
}

bool LastScrewCheckSystem::APanelMoves() {
    bool moves = false;
    panels.ForEach([&](ecs::Entity, PanelComponent&, Ravi::Ecs::ViewRef<engine::Transform>& view) {
        if (moves || !view) return;
        const engine::GameObject& panel = view->gameObject();
        // The hinge is tested before the speed, because a panel that has just lost its last hinge
        // may still have zero velocity.
        if (!HeldByAHinge(panel)) {
            moves = true;
            return;
        }
        for (std::size_t i = 0; i < panel.componentCount() && !moves; ++i)
            if (const auto* body = engine::ComponentAs<engine::Rigidbody2D>(&panel.component(i)))
                moves = engine::Length(body->velocity()) > kStillSpeed ||
                        std::fabs(body->angularVelocity()) > kStillTurnRate;
    });
    return moves;
}

void LastScrewCheckSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    // APanelMoves comes last because it walks the components of the panels; it runs only when the
    // cheaper queries are all empty.
    if (!flyingScrews.IsEmpty() || !turningScrews.IsEmpty() || !flyingKeys.IsEmpty() || APanelMoves()) {
        timer_ = 0;
        return;
    }
    const ecs::Entity level = levels.FirstOrDefault();
    const bool started =
        level && w.GetPool<LevelStateComponent>().Get(level).levelState == LevelState::Started;
    if (!slidingBoxes.IsEmpty() || openBoxes.IsEmpty() || !started) {
        timer_ = 0;
        return;
    }
    // Every selectable screw is asked, however many there are; the answers read here are those to
    // the previous frame's requests.
    if (!selectableScrews.IsEmpty()) {
        selectableScrews.AddComponentForAll<BlockCheckComponent>();
        // One uncovered screw is enough to restart the countdown. Right after a request there may
        // be no answer yet, so the timer can start on a board that is not stuck; an answer that
        // comes within Delay sets it back to zero.
        if (!uncoveredScrews.IsEmpty()) {
            timer_ = 0;
            return;
        }
    }
    timer_ += deltaTime;
    // Ice takes precedence: with both ice and shutters left the type is IceLast, and ShutterLast
    // also stands for a board with neither.
    if (timer_ >= Delay) SendLevelFail(w, ice.IsEmpty() ? FailType::ShutterLast : FailType::IceLast);
}

} // namespace board
