/*
 * Reads a board's ECS world to pick the bot's next tap and to tell whether the board can take one.
 * BoardReader holds prebuilt queries, and its predicates mostly ask whether those queries are
 * empty. ChooseScrew collects the kinds of the free slots, ranks the candidate screws by a
 * three-part key and returns the smallest. The free functions ChooseScrew, BoardSettled and
 * BoardReady build a reader for one call, while TapTarget checks one known screw straight from the
 * component pools.
 */
#include "debug/bot/BotChoice.h"
#include "common/removal/Removal.h"

#include "board/boxes/BoxComponents.h"
#include "board/chain/ChainComponents.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/level/LevelComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace debug {

namespace {

using namespace board;
using Ravi::Ecs::ViewRef;

// A screw without an object link, or whose object is gone, counts as layer 0, so callers need no
// null check.
int ObjectLayer(ecs::World& world, ecs::Entity e) {
    auto& links = world.GetPool<Ravi::Ecs::ObjectLink>();
    if (!links.Has(e)) return 0;
    const engine::GameObject* object = links.Get(e).object.Get();
    return object ? object->layer() : 0;
}

// Only the first slotCount shapes count, capped by the size of the array: with slotCount 2 and
// three stored shapes, the third is never compared. With slotCount 0 the searched range is empty
// and the answer is false.
bool BoxTakes(const SlotModuleData& box, ColorType color, ScrewShape shape) {
    if (box.colorType != color) return false;
    const int n = std::min<int>(box.slotCount, static_cast<int>(box.shapes.size()));
    return std::find(box.shapes.begin(), box.shapes.begin() + n, shape) != box.shapes.begin() + n;
}

// A screw carrying any of these has left the board or is on its way off it.
template <class... T> struct Tags {};
using Held = Tags<IceComponent, ScrewLockComponent, SlaveComponent, ShutterBlockedComponent>;
using OffBoard = Tags<PlacedOnColorSlotComponent, PlacedOnGemericSlotComponent, NewSlotFoundComponent,
                      GoToSlotComponent, ScrewMoveComponent, ScrewUpDownComponent, ScrewCurvedMoveComponent>;

// The tag list is passed as an empty value only so that its types can be deduced; the fold then
// adds one Without filter per type.
template <class Q, class... T> void ExcludeAll(Q& query, Tags<T...>) {
    (query.template Without<T>(), ...);
}
// Stops at the first pool that has the entity; an empty tag list would give false.
template <class... T> bool HasAny(ecs::World& world, ecs::Entity e, Tags<T...>) {
    return (world.GetPool<T>().Has(e) || ...);
}

// The level's box list and the active box's order; empty list before the level is injected.
struct Boxes {
    // Borrowed from the level data component and used only within one ChooseScrew call.
    const SlotModuleList* list = nullptr;
    int active = 0;
};

} // namespace

bool PhysicsCovered(ecs::World& world, ecs::Entity screw, float radius) {
    auto& transforms = world.GetPool<ViewRef<engine::Transform>>();
    // A screw without a live transform has no position to test, so it is reported as not covered;
    // ChooseScrew and TapTarget turn such a screw down themselves before they ask.
    if (!transforms.Has(screw) || !transforms.Get(screw)) return false;
    const engine::Vec3 p = transforms.Get(screw)->position();
    // Room made once: the first covered screw may come after the warm-up.
    static std::vector<engine::Collider2D*> hits = [] {
        std::vector<engine::Collider2D*> v;
        v.reserve(1);
        return v;
    }();
    // The buffer is shared by all calls, so hits of the previous screw must go first. A single
    // collider is enough for a yes, hence the limit of 1 below.
    hits.clear();
    return engine::Physics2D::OverlapCircle({p.x, p.y}, radius,
                                            engine::LayersAbove(ObjectLayer(world, screw)), hits, 1) > 0;
}

bool HeldInPlace(ecs::World& world, ecs::Entity screw) {
    return HasAny(world, screw, Held{});
}

BoardReader::BoardReader(ecs::World& world)
    : world_(world), level_(world), powerUpPanels_(world), popups_(world), popupRequests_(world),
      featurePopups_(world), injected_(world), activeOrder_(world), activeBoxes_(world), freeSlots_(world),
      boardScrews_(world), inputBlocks_(world), moving_(world), turning_(world), curving_(world),
      reserving_(world), going_(world), boxesMoving_(world), boxesSliding_(world), keysFlying_(world),
      timerIntroBlocks_(world), openTimerIntros_(world), linksSwitching_(world), linksToSwitch_(world),
      explosions_(world) {
    freeSlots_.Without<SlotOccupiedComponent>();
    powerUpPanels_.Without<Game::ManagerSystem::DestroyComponent>();
    popups_.Without<Ravi::Ecs::PopupHiddenComponent>();
    featurePopups_.Without<Game::ManagerSystem::DestroyComponent>();
    openTimerIntros_.Without<Game::ManagerSystem::DestroyComponent>();
    // OffBoard and Held are both filtered in the query, so ChooseScrew never visits such screws
    // and needs no check of its own for them.
    ExcludeAll(boardScrews_, OffBoard{});
    ExcludeAll(boardScrews_, Held{});
    freeSlotKinds_.reserve(16);
}

std::optional<Choice> BoardReader::ChooseScrew(common::AutoplayStrategy strategy, const CoverTest& covered,
                                               const std::vector<ecs::Entity>& skip) {
    ecs::World& world = world_;
    // With neither entity present, the list stays null and active stays 0: every distance is then
    // INT_MAX and only the free slots and the layer tell screws apart.
    Boxes boxes;
    if (const ecs::Entity e = injected_.FirstOrDefault())
        boxes.list = world.GetPool<Game::ManagerSystem::LevelDataComponent>().Get(e).slotModules.get();
    if (const ecs::Entity e = activeOrder_.FirstOrDefault())
        boxes.active = world.GetPool<ActiveSlotModuleComponent>().Get(e).order;

    // Free slots of the active boxes, by kind.
    freeSlotKinds_.clear();
    freeSlots_.ForEach([&](ecs::Entity, ColorSlotComponent& slot, SlotReadyComponent&) {
        freeSlotKinds_.push_back({slot.receivingColor, slot.shape});
    });

    // Smaller keys are better.
    using Key = std::tuple<int, int, int>; // preference, how soon a later box needs it, -layer
    // Holds the winner so far; bestKey means something only once this is set.
    std::optional<Choice> best;
    Key bestKey{};
    boardScrews_.ForEach([&](ecs::Entity e, ScrewComponent&, ColorTargetComponent& color,
                             ShapeComponent& shape, ViewRef<engine::Transform>& transform) {
        // The cheap tests run before the cover test, which may query physics. An empty covered
        // function means no screw counts as covered.
        if (!transform || std::find(skip.begin(), skip.end(), e) != skip.end()) return;
        if (covered && covered(world, e)) return;
        const bool fitsActive = std::any_of(freeSlotKinds_.begin(), freeSlotKinds_.end(), [&](const Kind& k) {
            return k.color == color.colorType && k.shape == shape.shape;
        });
        // Example: with active 2, and box 5 the first later one to take this kind, the distance is
        // 3 and the preference is 2 unless a free slot fits. INT_MAX stays when no later box takes
        // it.
        int distance = INT_MAX; // boxes after the active one until one takes this kind
        if (boxes.list)
            for (int i = boxes.active + 1; i < static_cast<int>(boxes.list->size()); ++i)
                if (BoxTakes((*boxes.list)[i], color.colorType, shape.shape)) {
                    distance = i - boxes.active;
                    break;
                }
        const bool fitsNext = distance == 1;
        int preference = fitsActive ? 0 : fitsNext ? 1 : 2;
        // Worst turns 0, 1, 2 into 2, 1, 0 and negates the distance, so the furthest need wins and
        // a kind no later box takes (-INT_MAX) comes before all others. Starting from INT_MAX
        // rather than INT_MIN keeps the negation within range.
        if (strategy == common::AutoplayStrategy::Worst) {
            preference = 2 - preference;
            distance = -distance;
        }
        // Compared left to right: {0, 4, -7} beats {1, 1, -9}, as the preference decides first.
        // The layer is negated so that a higher one gives a smaller key.
        const Key key{preference, distance, -ObjectLayer(world, e)};
        // The strict comparison keeps the earlier screw when two keys are equal.
        if (!best || key < bestKey) {
            best = Choice{e, transform->position()};
            bestKey = key;
        }
    });
    return best;
}

// Each query stands for one kind of movement or pending change, so a single matching entity keeps
// the board unsettled. A new kind of motion needs its own query here, or the bot would tap during
// it.
bool BoardReader::Settled() {
    return moving_.IsEmpty() && turning_.IsEmpty() && curving_.IsEmpty() && reserving_.IsEmpty() &&
           going_.IsEmpty() && boxesMoving_.IsEmpty() && boxesSliding_.IsEmpty() && keysFlying_.IsEmpty() &&
           linksSwitching_.IsEmpty() && linksToSwitch_.IsEmpty();
}

bool BoardReader::Ready() {
    return !injected_.IsEmpty() && !activeBoxes_.IsEmpty();
}

const board::PowerUpPurchasePanelComponent* BoardReader::OpenPowerUpPanel() {
    const board::PowerUpPurchasePanelComponent* found = nullptr;
    // If several panels match, the last one visited is returned. The pointer leads into the
    // component's own storage, so use it at once and don't keep it.
    powerUpPanels_.ForEach([&](ecs::Entity, board::PowerUpPurchasePanelComponent& p) { found = &p; });
    return found;
}

// ok is written only when the button's object is found, so the caller sets it to null beforehand.
// The popup can be open with ok still null.
bool BoardReader::FeaturePopupOpen(const engine::Button*& ok) {
    bool open = false;
    featurePopups_.ForEach([&](ecs::Entity, board::NewFeaturePopUpComponent&, Ravi::Ecs::ObjectLink& link) {
        open = true;
        if (const engine::GameObject* root = link.object.Get())
            if (const engine::GameObject* o = root->FindChild("Content/Panel/OkButton"))
                ok = o->GetComponent<engine::Button>();
    });
    return open;
}

bool BoardReader::PopupPending() {
    return !popups_.IsEmpty() || !popupRequests_.IsEmpty();
}

// Popups on screen block input, but queued requests don't; PopupPending counts both.
bool BoardReader::InputBlocked() {
    return !inputBlocks_.IsEmpty() || !timerIntroBlocks_.IsEmpty() || !popups_.IsEmpty() ||
           !explosions_.IsEmpty();
}

bool BoardReader::TimerIntroToClose() {
    // While the warning still shows, the intro isn't ready for the press, so both conditions are
    // needed.
    return timerIntroBlocks_.IsEmpty() && !openTimerIntros_.IsEmpty();
}

ecs::Entity BoardReader::Level() {
    return level_.FirstOrDefault();
}

std::optional<Choice> ChooseScrew(ecs::World& world, common::AutoplayStrategy strategy,
                                  const CoverTest& covered, const std::vector<ecs::Entity>& skip) {
    // The reader and its queries live for this call only; a caller that asks every frame should
    // keep a BoardReader instead.
    return BoardReader(world).ChooseScrew(strategy, covered, skip);
}

std::optional<Choice> TapTarget(ecs::World& world, ecs::Entity screw, const CoverTest& covered) {
    // The entity may come from a plan made earlier and be gone by now, so IsAlive comes before any
    // pool is asked about it. Held screws are not turned down here; HeldInPlace answers that
    // separately.
    if (!world.IsAlive(screw) || !world.GetPool<ScrewComponent>().Has(screw) ||
        HasAny(world, screw, OffBoard{}))
        return std::nullopt;
    auto& transforms = world.GetPool<ViewRef<engine::Transform>>();
    if (!transforms.Has(screw) || !transforms.Get(screw)) return std::nullopt;
    if (covered && covered(world, screw)) return std::nullopt;
    return Choice{screw, transforms.Get(screw)->position()};
}

bool BoardSettled(ecs::World& world) {
    return BoardReader(world).Settled();
}

bool BoardReady(ecs::World& world) {
    return BoardReader(world).Ready();
}

} // namespace debug
