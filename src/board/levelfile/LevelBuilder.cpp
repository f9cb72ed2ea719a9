/*
 * Turns a level file into a scene of linked game objects. InstallLevelSceneHooks gives the scene
 * loader a hook that runs LoadLevelIntoScene, which checks the name, reads the file and only then
 * creates the scene for BuildLevelObjects to fill. That function works under an inactive root in a
 * fixed order: panels, screws, hinges, blockers, then collision layers, because hinges and
 * blockers look screws up by id in a map of their colliders. Pieces refer to each other by plain
 * pointers to providers, so linked objects have to exist before they are joined.
 */
#include "board/levelfile/LevelBuilder.h"
#include "board/motion/MotionComponents.h"

#include "board/bomb/BombProviders.h"
#include "board/chain/ChainProviders.h"
#include "board/colorswap/ColorSwapProviders.h"
#include "board/ice/IceProviders.h"
#include "board/keylock/KeyLockProviders.h"
#include "board/levelfile/LevelFileParser.h"
#include "board/pieces/BoardProviders.h"
#include "board/rope/RopeProviders.h"
#include "board/shutter/ShutterProviders.h"
#include "common/level/SceneLoader.h"
#include "common/setting/Setting.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Palette.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace board {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;

// Head patterns and slot icons are drawn for a radius of 1 and scaled to their piece.
constexpr float kSlotHoleRadius = 0.4f;
constexpr float kSlotIconRadius = 0.26f;
// A plate's hole is a little wider than the screw's shaft and hides under its head.
constexpr float kPanelHoleScale = 0.62f;
constexpr int kPanelHoleOrder = 1; // over its plate, under anything of the layer above

// The board's fixed colours are the palette's.
engine::Color PaletteColor(std::string_view name) {
    return engine::Palette::Current().Get(name, "LevelBuilder");
}

// The depth of the pieces, one look per kind (lengths in world units, or in head units for the
// head pattern, which is scaled to the screw).
engine::SpriteLook PlateLook() {
    return {.rim = 0.075f, .rimShade = 0.72f, .highlight = 0.07f, .highlightAlpha = 0.32f};
}

engine::SpriteLook ScrewHeadLook() {
    return {.shadowOffset = {0.04f, -0.07f},
            .shadowColor = engine::WithAlpha(PaletteColor("pieceShadow"), 0.45f),
            .shadowSoftness = 0.03f,
            .rim = 0.05f,
            .rimShade = 0.7f,
            .highlight = 0.05f,
            .highlightAlpha = 0.55f};
}

engine::SpriteLook BoxLook() {
    return {.shadowOffset = {0.05f, -0.12f},
            .shadowColor = engine::WithAlpha(PaletteColor("pieceShadow"), 0.5f),
            .shadowSoftness = 0.05f,
            .rim = 0.07f,
            .rimShade = 0.7f,
            .highlight = 0.08f,
            .highlightAlpha = 0.4f};
}

GameObject& Child(GameObject& parent, std::string name) {
    return *GameObject::Create(std::move(name), &parent.transform());
}

// Colour and look are set by the callers on the returned renderer, after the drawing has been
// applied. Pieces on a level layer leave the order at 0 and carry a RenderOrderAdjusterProvider
// instead; slots and boxes pass a fixed order.
SpriteRenderer& Draw(GameObject& o, const SpriteDrawing& d, int sortingOrder = 0) {
    auto& r = o.AddComponent<SpriteRenderer>();
    d.ApplyTo(r);
    r.sortingOrder = sortingOrder;
    return r;
}

SpriteDrawing Circle(float radius) {
    SpriteDrawing d;
    d.kind = SpriteDrawing::Kind::Circle;
    // The size is the full extent, so a radius of 0.4 gives 0.8 by 0.8.
    d.size = {2 * radius, 2 * radius};
    return d;
}

SpriteDrawing Rounded(engine::Vec2 size, float radius) {
    SpriteDrawing d;
    d.kind = SpriteDrawing::Kind::RoundedRect;
    d.size = size;
    d.cornerRadius = radius;
    return d;
}

// Turns counter-clockwise for positive degrees: (1, 0) by 90 becomes (0, 1). BuildPanel passes the
// negated panel rotation to bring a world offset into the panel's own axes.
engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Rounded rectangles become polygons: the engine draws a turned rounded rectangle square.
std::vector<engine::Vec2> RoundedOutline(engine::Vec2 size, float radius) {
    constexpr int kSteps = 6;
    const float hx = size.x / 2, hy = size.y / 2;
    // Keeps the corner centres from crossing over: a 2 by 1 plate with radius 0.8 is cut to 0.5,
    // which makes its short sides half circles.
    radius = std::fmin(radius, std::fmin(hx, hy));
    // The centres run counter-clockwise from the top right, so that index c matches the quarter
    // turn at which its arc begins. Another order would make the outline cross itself.
    const engine::Vec2 centres[4] = {{hx - radius, hy - radius},
                                     {-hx + radius, hy - radius},
                                     {-hx + radius, -hy + radius},
                                     {hx - radius, -hy + radius}};
    std::vector<engine::Vec2> points;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= kSteps; ++i) {
            // Each corner sweeps 90 degrees in steps of 15, both ends included, which gives 7
            // points a corner and 28 in total. For c = 1 and i = 3 the angle is 1.5 quarter turns,
            // or 135 degrees, the middle of the top left corner.
            const float a =
                (static_cast<float>(c) + static_cast<float>(i) / kSteps) * std::numbers::pi_v<float> / 2;
            points.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
        }
    return points;
}

// AddPanelCollider has a matching switch over the same shapes. A shape type added or changed here
// needs the same change there, or the plate that is seen and the one that physics moves will
// differ.
SpriteDrawing PanelDrawing(const board::PanelShape& shape) {
    SpriteDrawing d;
    switch (shape.type) {
    case board::PanelShapeType::Rect:
        d.kind = SpriteDrawing::Kind::Rect;
        d.size = {shape.size.x, shape.size.y};
        break;
    case board::PanelShapeType::RoundedRect:
        d.kind = SpriteDrawing::Kind::Polygon;
        d.points = RoundedOutline({shape.size.x, shape.size.y}, shape.radius);
        break;
    case board::PanelShapeType::Circle:
        d = Circle(shape.radius);
        break;
    case board::PanelShapeType::Polygon:
        d.kind = SpriteDrawing::Kind::Polygon;
        for (const auto& p : shape.points)
            d.points.push_back({p.x, p.y});
        break;
    }
    return d;
}

// A renderer coloured after a target, sorted by a layer target: what every layered piece uses.
void Layered(GameObject& o, ColorTargetProvider& color, ColorReceiverType type, LayerTargetProvider& layer,
             int offset) {
    // The receivers hold bare pointers to providers on the piece's root, so those must outlive
    // this object. Here the object is a descendant of that root.
    o.AddComponent<ColorReceiverProvider>(ColorReceiverComponent{&color, type});
    o.AddComponent<LayerReceiverProvider>(LayerReceiverComponent{&layer});
    o.AddComponent<RenderOrderAdjusterProvider>(RenderOrderAdjustComponent{offset});
}

// Reaches only the children present at the time of the call, so the builders call it last, once
// the whole piece is put together.
void SetLayerRecursive(GameObject& o, int layer) {
    o.SetLayer(layer);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        SetLayerRecursive(*o.child(i), layer);
}

// The screw's collider is a trigger: panels hang on it through their hinges, and the cover tests
// find it, but it pushes nothing.
engine::CircleCollider2D& BuildScrew(GameObject& parent, const board::ScrewData& s, float radius,
                                     float shaftLength) {
    // The collider that is returned stands for the screw from here on: PinPanel joins hinges to
    // it, and PlaceBlockers gets from it to the screw's object.
    GameObject& root = Child(parent, s.id);
    root.transform().SetLocalPosition({s.position.x, s.position.y, 0});
    auto& screw = root.AddComponent<ScrewProvider>();
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(radius);
    collider.isTrigger = true;
    screw.value.collider = &collider;
    auto& color = root.AddComponent<ColorTargetProvider>(ColorTargetComponent{s.color});
    auto& shape = root.AddComponent<ShapeProvider>(ShapeComponent{s.shape});
    auto& layer = root.AddComponent<LayerTargetProvider>(LayerTargetComponent{s.layer});

    GameObject& body = Child(root, "Body");
    auto& bodyProvider = body.AddComponent<ScrewBodyProvider>();

    // The shaft hangs from the head's centre, its object the pivot that the turning scales: it
    // reaches down to the hole as the head lifts, and in the screwed-in pose hides under the head.
    GameObject& shaft = Child(body, "Shaft");
    shaft.transform().SetLocalScale({1, kShaftScrewedInScale, 1});
    GameObject& shaftSprite = Child(shaft, "Sprite");
    // Half a length down puts the sprite's top edge on the pivot. With a length of 0.6 it spans 0
    // to -0.6, so scaling the pivot in y stretches or shrinks the shaft from the head downwards
    // and never moves its upper end.
    shaftSprite.transform().SetLocalPosition({0, -shaftLength / 2, 0});
    // The shaft's width follows the head: a radius of 0.5 gives a shaft 0.3 wide with corners of
    // 0.075. Only its length comes from the settings, through the caller.
    SpriteRenderer& shaftRenderer = Draw(shaftSprite, Rounded({0.6f * radius, shaftLength}, 0.15f * radius));
    shaftRenderer.color = PaletteColor("screwShaft");
    shaftRenderer.look.rim = 0.035f;
    shaftRenderer.look.rimShade = 0.62f;
    // The shaft takes the screw's layer but no ColorReceiverProvider, so it keeps the palette
    // colour set above. The pattern does the same; only the top is coloured after the screw.
    shaftSprite.AddComponent<LayerReceiverProvider>(LayerReceiverComponent{&layer});
    shaftSprite.AddComponent<RenderOrderAdjusterProvider>(
        RenderOrderAdjustComponent{PieceOrder::kScrewShaft});

    GameObject& top = Child(body, "Top");
    SpriteRenderer& topRenderer = Draw(top, Circle(radius));
    topRenderer.look = ScrewHeadLook();
    Layered(top, color, ColorReceiverType::Screw, layer, PieceOrder::kScrewTop);

    GameObject& pattern = Child(body, "Pattern");
    pattern.transform().SetLocalScale({radius, radius, 1});
    SpriteRenderer& patternRenderer =
        Draw(pattern, SpriteDrawing{}); // the head shape comes with ShapeSetSystem
    patternRenderer.color = PaletteColor("screwPattern");
    // Cut into the head: a dark copy just under it, as seen from above-left.
    patternRenderer.look.shadowOffset = {0.05f, -0.12f};
    patternRenderer.look.shadowColor = engine::WithAlpha(PaletteColor("pieceShadow"), 0.45f);
    // The receiver points at the ShapeProvider on the root, which is how the head's drawing, empty
    // until then, can be found from the screw's shape.
    pattern.AddComponent<ShapeReceiverProvider>(ShapeReceiverComponent{&shape});
    pattern.AddComponent<LayerReceiverProvider>(LayerReceiverComponent{&layer});
    pattern.AddComponent<RenderOrderAdjusterProvider>(RenderOrderAdjustComponent{PieceOrder::kScrewPattern});

    ScrewBodyComponent& b = bodyProvider.value;
    // Filled in only now because it gathers pointers to parts made above. The link runs both ways:
    // the body names its screw here, and the screw names its body below.
    b.targetScrew = &screw;
    b.shaft = &shaftRenderer;
    b.top = &topRenderer;
    b.pattern = &patternRenderer;
    b.shaftTransform = &shaft.transform();
    b.patternTransform = &pattern.transform();
    b.bodyTransform = &body.transform();
    // The shaft's sprite is listed and not its pivot, since the pivot carries just a transform
    // while the renderer and receivers sit on the sprite.
    for (GameObject* o : {&shaftSprite, &top, &pattern})
        b.childEntities.push_back(&Ravi::Ecs::EntityProvider::Of(*o));
    screw.value.bodyProvider = &bodyProvider;
    SetLayerRecursive(root, s.objectLayer);
    return collider;
}

// The panel's outline as its collider, on the panel's root beside its body.
void AddPanelCollider(GameObject& o, const board::PanelShape& shape) {
    switch (shape.type) {
    case board::PanelShapeType::Rect:
        o.AddComponent<engine::BoxCollider2D>().SetSize({shape.size.x, shape.size.y});
        break;
    case board::PanelShapeType::RoundedRect:
        // Uses the same outline function as the drawing, so the radius is cut to fit in the same
        // way and the collider follows the visible edge.
        o.AddComponent<engine::PolygonCollider2D>().SetPoints(
            RoundedOutline({shape.size.x, shape.size.y}, shape.radius));
        break;
    case board::PanelShapeType::Circle:
        o.AddComponent<engine::CircleCollider2D>().SetRadius(shape.radius);
        break;
    case board::PanelShapeType::Polygon: {
        std::vector<engine::Vec2> points;
        for (const auto& q : shape.points)
            points.push_back({q.x, q.y});
        o.AddComponent<engine::PolygonCollider2D>().SetPoints(std::move(points));
        break;
    }
    }
}

GameObject& BuildPanel(GameObject& parent, const board::PanelData& p, const std::vector<ScrewData>& screws,
                       float screwRadius, const Setting& settings) {
    GameObject& root = Child(parent, p.id);
    root.transform().SetLocalPosition({p.position.x, p.position.y, 0});
    root.transform().SetLocalRotation(p.rotation);
    // One drawing serves the body, the shadow and the PanelComponent, so the three keep the same
    // outline.
    const SpriteDrawing drawing = PanelDrawing(p.shape);
    auto& panel = root.AddComponent<PanelProvider>();
    auto& color = root.AddComponent<ColorTargetProvider>(ColorTargetComponent{p.color});
    auto& layer = root.AddComponent<LayerTargetProvider>(LayerTargetComponent{p.layer});

    // The shadow falls by shadowDirection in the world, whatever the panel's turn.
    GameObject& shadow = Child(root, "Shadow");
    shadow.AddComponent<PanelBodyShadow>();
    // The shadow is a child and turns with the panel, so the world direction is turned back first.
    // For a direction of (0, -1) and a panel at 90 degrees the local offset is (-1, 0), which the
    // panel's own turn brings back to (0, -1).
    const engine::Vec2 local = Rotate(settings.shadowDirection, -p.rotation);
    shadow.transform().SetLocalPosition({local.x, local.y, 0});
    SpriteRenderer& shadowRenderer = Draw(shadow, drawing);
    shadowRenderer.look.soften = 0.09f;
    Layered(shadow, color, ColorReceiverType::PanelShadow, layer, PieceOrder::kPanelShadow);

    GameObject& body = Child(root, "Body");
    body.AddComponent<PanelBody>();
    SpriteRenderer& bodyRenderer = Draw(body, drawing);
    bodyRenderer.look = PlateLook();
    Layered(body, color, ColorReceiverType::Panel, layer, PieceOrder::kPanelBody);

    // The holes its screws sit in, which stay when a screw is taken out.
    for (const auto& id : p.screws) {
        const auto it =
            std::find_if(screws.begin(), screws.end(), [&](const ScrewData& s) { return s.id == id; });
        if (it == screws.end()) continue; // PinPanel says so
        GameObject& hole = Child(root, "Hole_" + id);
        // The screw's offset from the panel, turned back into the panel's axes. For a panel at (2,
        // 1) turned by 90 degrees and a screw at (2, 2), the offset (0, 1) becomes (1, 0). This
        // relies on panels and screws being placed from the same origin, which holds because
        // neither the "Panels" nor the "Screws" parent is moved.
        const engine::Vec2 at =
            Rotate({it->position.x - p.position.x, it->position.y - p.position.y}, -p.rotation);
        hole.transform().SetLocalPosition({at.x, at.y, 0});
        SpriteRenderer& r = Draw(hole, Circle(screwRadius * kPanelHoleScale));
        r.color = PaletteColor("hole");
        r.look.rim = 0.03f;
        r.look.rimShade = 0.5f;
        // The hole follows the panel's layer, not the screw's: it is part of the plate and moves
        // with it as a child of the panel's root.
        hole.AddComponent<LayerReceiverProvider>(LayerReceiverComponent{&layer});
        hole.AddComponent<RenderOrderAdjusterProvider>(RenderOrderAdjustComponent{kPanelHoleOrder});
    }

    panel.value = PanelComponent{drawing, &bodyRenderer, &shadowRenderer};
    auto& rigidbody = root.AddComponent<engine::Rigidbody2D>();
    // A dynamic body falls unless something holds it. Its hinges are added later by PinPanel,
    // while the level's root is still inactive.
    rigidbody.bodyType = engine::BodyType::Dynamic;
    rigidbody.linearDamping = settings.panelBodySetting.linearDamping;
    rigidbody.angularDamping = settings.panelBodySetting.angularDamping;
    AddPanelCollider(root, p.shape);
    SetLayerRecursive(root, p.objectLayer);
    return root;
}

// One hinge per pinning screw, held by that screw's collider: the panel hangs on the screws
// still in it and falls once the last one is out.
void PinPanel(GameObject& panel, const board::PanelData& p,
              const std::map<std::string, engine::CircleCollider2D*>& screwColliders) {
    // A panel that names no screws gets no hinge and is free from the start. An unknown id costs
    // only its own hinge; the remaining screws still hold the panel.
    for (const auto& id : p.screws) {
        const auto it = screwColliders.find(id);
        if (it == screwColliders.end()) {
            engine::Log::Error("Level panel '" + p.id + "' names a screw '" + id +
                               "' that is not built; not pinned by it");
            continue;
        }
        panel.AddComponent<engine::HingeJoint2D>().SetConnectedCollider(it->second);
    }
}

// Panels collide with nothing: they are stacked plates, not neighbours, and nothing else on the
// board is solid (screws are triggers). Turning their layers off against every layer, not only
// against each other, also keeps a level that is still unloading from pushing the next one's.
void SeparatePanelLayers(const std::vector<board::PanelData>& panels) {
    // Panels often share a layer, and the set keeps the work below to one pass for each distinct
    // layer.
    std::set<int> layers;
    for (const auto& p : panels)
        layers.insert(p.objectLayer);
    // The upper bound is included, so the highest object layer is switched off as well. The switch
    // is made on the physics engine by layer number, not on this level's objects, and nothing here
    // turns it back on.
    for (int a : layers)
        for (int b = 0; b <= board::kMaxObjectLayer; ++b)
            engine::Physics2D::SetLayerCollision(a, b, false);
}

// The blockers' providers on the screws they name; each pair names its other side. A screw id
// the checker let through is always built, so a missing one is skipped without a word.
void PlaceBlockers(const board::BlockerData& blockers,
                   const std::map<std::string, engine::CircleCollider2D*>& screwColliders) {
    // Goes from an id to the screw's object by way of its collider, and gives null for an id that
    // is not in the map.
    const auto screw = [&](const std::string& id) -> GameObject* {
        const auto it = screwColliders.find(id);
        return it == screwColliders.end() ? nullptr : &it->second->gameObject();
    };
    for (const auto& rope : blockers.ropes) {
        GameObject *a = screw(rope.first), *b = screw(rope.second);
        // Both ends are looked up before either gets a provider, so a pair with a missing side
        // leaves no provider whose partner pointer is unset.
        if (!a || !b) continue;
        auto& ends = a->AddComponent<ConnectableProvider>();
        auto& other = b->AddComponent<ConnectableProvider>();
        ends.value.connectableProvider = &other;
        other.value.connectableProvider = &ends;
    }
    for (const auto& chain : blockers.chains) {
        GameObject *master = screw(chain.master), *slave = screw(chain.slave);
        if (!master || !slave) continue;
        // Several chains may hold the same screw, and they share one SlaveProvider. With chains
        // from A to C and from B to C, the second finds the provider that the first added, and
        // both masters point to it.
        SlaveProvider* held = slave->GetComponent<SlaveProvider>();
        if (!held) held = &slave->AddComponent<SlaveProvider>();
        master->AddComponent<MasterProvider>().value.tyingSlaveProvider = held;
    }
    for (const auto& keyLock : blockers.keys) {
        GameObject *key = screw(keyLock.key), *lock = screw(keyLock.lock);
        if (!key || !lock) continue;
        // Key and lock get different provider types, but as with ropes each points to the other,
        // so either screw can reach its partner.
        auto& carrier = key->AddComponent<ScrewKeyProvider>();
        auto& locked = lock->AddComponent<ScrewLockProvider>();
        carrier.value.targetLockProvider = &locked;
        locked.value.expectedKeyProvider = &carrier;
    }
    // Ice, bombs and shutters concern a single screw, so they need no partner and take their
    // starting value straight from the level data.
    for (const auto& [id, count] : blockers.ice)
        if (GameObject* s = screw(id)) s->AddComponent<IceProvider>(IceComponent{count});
    for (const auto& [id, count] : blockers.bombs)
        if (GameObject* s = screw(id)) s->AddComponent<BombProvider>(BombComponent{count});
    for (const auto& [id, open] : blockers.shutters)
        if (GameObject* s = screw(id)) s->AddComponent<ShutterProvider>(ShutterComponent{open});
    // No master is placed: the rope spawn makes the member it visits first the pair's master.
    for (const auto& pair : blockers.colorSwaps) {
        GameObject *a = screw(pair.first), *b = screw(pair.second);
        if (!a || !b) continue;
        auto& one = a->AddComponent<ColorSwapActorProvider>();
        auto& other = b->AddComponent<ColorSwapActorProvider>();
        one.value.mate = &other;
        other.value.mate = &one;
    }
}

} // namespace

// The slot is left at its parent's origin for the caller to place. The order goes into the slot's
// component and has no part in the drawing order, which comes from PieceOrder.
engine::GameObject* BuildGenericSlot(engine::Transform& parent, int order) {
    GameObject& root = *GameObject::Create("HoldingSlot", &parent);
    root.ReserveChildren(3); // its base and hole, and the screw that lands in it
    root.AddComponent<GenericSlotProvider>(GenericSlotComponent{order});
    SpriteRenderer& base = Draw(Child(root, "Base"), Rounded({kHoldingSlotSize, kHoldingSlotSize}, 0.24f),
                                PieceOrder::kSlotBase);
    base.color = PaletteColor("slotWell");
    base.look.rim = 0.06f;
    base.look.rimShade = 2.2f; // a lit edge round a sunken well
    base.look.highlight = 0.05f;
    base.look.highlightAlpha = 0.12f;
    SpriteRenderer& hole = Draw(Child(root, "Hole"), Circle(kSlotHoleRadius * 0.8f), PieceOrder::kSlotHole);
    hole.color = PaletteColor("hole");
    hole.look.rim = 0.04f;
    hole.look.rimShade = 0.5f;
    return &root;
}

// Makes an empty box: the colour target keeps its default, the plate and lid are one unit wide,
// and "Slots" has no children. The module's component carries the pointers through which the slot
// parent and both renderers can be reached later.
engine::GameObject* BuildColorSlotModule(engine::Transform& parent) {
    GameObject& root = *GameObject::Create("ColorSlotModule", &parent);
    auto& module = root.AddComponent<ColorSlotModuleProvider>();
    auto& color = root.AddComponent<ColorTargetProvider>();

    GameObject& panel = Child(root, "Panel");
    SpriteRenderer& panelRenderer = Draw(panel, Rounded({1, kBoxHeight}, 0.3f), PieceOrder::kSlotBase);
    panelRenderer.look = BoxLook();
    panel.AddComponent<ColorReceiverProvider>(ColorReceiverComponent{&color, ColorReceiverType::Module});

    // The lid shows only when the box closes.
    GameObject& cover = Child(root, "Cover");
    // One above the icons, so that the lid covers the slots' holes and icons as well as the plate.
    SpriteRenderer& coverRenderer = Draw(cover, Rounded({1, kBoxHeight}, 0.3f), PieceOrder::kSlotIcon + 1);
    coverRenderer.look = BoxLook();
    coverRenderer.look.rimShade = 0.6f;
    coverRenderer.SetEnabled(false);
    // The lid and the plate follow the same colour target with the same receiver type, so one
    // change of the box's colour applies to both.
    cover.AddComponent<ColorReceiverProvider>(ColorReceiverComponent{&color, ColorReceiverType::Module});
    cover.AddComponent<ColorSlotModuleCoverProvider>(ColorSlotModuleCoverComponent{&coverRenderer});

    GameObject& slots = Child(root, "Slots");
    module.value.slotParent = &slots.transform();
    module.value.panelRenderer = &panelRenderer;
    module.value.coverRenderer = &coverRenderer;
    return &root;
}

engine::GameObject* BuildColorSlot(engine::Transform& parent) {
    GameObject& root = *GameObject::Create("ColorSlot", &parent);
    root.ReserveChildren(3); // its hole and icon, and the screw that lands in it
    auto& slot = root.AddComponent<ColorSlotProvider>();
    SpriteRenderer& hole = Draw(Child(root, "Hole"), Circle(kSlotHoleRadius), PieceOrder::kSlotHole);
    hole.color = PaletteColor("boxSlotHole");
    hole.look.rim = 0.04f;
    hole.look.rimShade = 0.4f;
    GameObject& icon = Child(root, "Icon");
    // Icons are drawn for a radius of 1, so the scale alone sets the size, and a new drawing needs
    // no change here.
    icon.transform().SetLocalScale({kSlotIconRadius, kSlotIconRadius, 1});
    Draw(icon, SpriteDrawing{}, PieceOrder::kSlotIcon); // drawn by ColorSlotShapeSetSystem
    // The icon keeps a pointer to its slot, since the shape to draw belongs to the slot on the
    // root and not to the icon.
    icon.AddComponent<ColorSlotShapeProvider>(ColorSlotShapeComponent{&slot});
    return &root;
}

engine::GameObject* BuildLevelObjects(engine::Scene& scene, const board::LevelFileData& level,
                                      const Setting& settings) {
    scene.ReserveRoots(1 + level.blockers.keys.size()); // the level's root, then the keys once dropped
    GameObject* root = scene.CreateObject("Level");
    // Stays inactive until the end, so the level is switched on as a whole, with its hinges,
    // ropes, chains and locks already joined. Switching it on earlier would expose panels that are
    // not pinned yet.
    root->SetActive(false);

    GameObject& data = Child(*root, "LevelData");
    auto& injector = data.AddComponent<LevelDataInjector>();
    // Held by a shared pointer, and filled in the order of the file, so the order of the boxes is
    // kept.
    injector.value.slotModules = std::make_shared<SlotModuleList>();
    for (const auto& box : level.boxes)
        injector.value.slotModules->push_back({box.color, box.slotCount, box.shapes});

    GameObject& row = Child(*root, "BoxRow");
    row.transform().SetLocalPosition({level.boxRowAnchor.x, level.boxRowAnchor.y, 0});
    row.AddComponent<SlotModuleParentProvider>();

    GameObject& slots = Child(*root, "HoldingSlots");
    for (const auto& s : level.holdingSlots)
        BuildGenericSlot(slots.transform(), s.order)
            ->transform()
            .SetLocalPosition({s.position.x, s.position.y, 0});

    GameObject& panels = Child(*root, "Panels");
    // Kept in the same order as level.panels, because the pinning loop below pairs the two by
    // index.
    std::vector<GameObject*> panelObjects;
    for (const auto& p : level.panels)
        panelObjects.push_back(&BuildPanel(panels, p, level.screws, level.screwRadius, settings));
    GameObject& screws = Child(*root, "Screws");
    std::map<std::string, engine::CircleCollider2D*> screwColliders;
    // Ids must be unique: for a repeated one both screws would be built, but the map would keep
    // only the later collider. The shaft is as long as the unscrew offset, so an offset of (3, 4)
    // gives a length of 5.
    for (const auto& s : level.screws)
        screwColliders[s.id] =
            &BuildScrew(screws, s, level.screwRadius, engine::Length(settings.screwBodyUnscrewOffset));
    // A second pass over the panels, since a hinge needs its screw's collider and the screws are
    // built after the panels.
    for (std::size_t i = 0; i < level.panels.size(); ++i)
        PinPanel(*panelObjects[i], level.panels[i], screwColliders);
    PlaceBlockers(level.blockers, screwColliders);
    SeparatePanelLayers(level.panels);

    root->SetActive(true);
    return root;
}

// The name becomes part of a file path, so dots and slashes are refused; "../x" would otherwise
// lead out of the levels directory. An empty name fails, 64 characters pass and 65 do not. Only
// ASCII letters count, as the test goes byte by byte.
bool IsLevelSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

engine::Scene* LoadLevelIntoScene(const std::string& sceneName, const Setting& settings,
                                  const std::filesystem::path& levelsDir) {
    if (!IsLevelSceneName(sceneName)) {
        engine::Log::Error("Level scene '" + sceneName +
                           "' refused: a level scene name has only letters, digits, '_' and '-'");
        return nullptr;
    }
    // Scenes are found by name, so a second scene with the same name could not be told from the
    // first.
    if (engine::SceneManager::GetSceneByName(sceneName)) {
        engine::Log::Error("Level scene '" + sceneName + "' refused: it is loaded already");
        return nullptr;
    }
    const std::filesystem::path dir =
        levelsDir.empty() ? std::filesystem::path(engine::Paths::Asset("levels")) : levelsDir;
    // The file is read before the scene is created, so a missing or refused file leaves no empty
    // scene behind to unload.
    const auto level = board::LoadLevelFile(dir / (sceneName + ".json"), settings);
    if (!level) {
        engine::Log::Error("Level scene '" + sceneName + "' refused; nothing was built");
        return nullptr;
    }
    engine::Scene* scene = engine::SceneManager::CreateScene(sceneName);
    BuildLevelObjects(*scene, *level, settings);
    return scene;
}

// The hooks outlive this call, so they capture copies: the shared pointer keeps the settings alive
// and the directory is held by value. The settings are dereferenced at each load and must not be
// null.
void InstallLevelSceneHooks(std::shared_ptr<const Setting> settings, std::filesystem::path levelsDir) {
    Game::ManagerSystem::SceneLoader::SetHooks(
        [settings, levelsDir](const std::string& sceneName, std::function<void(bool)> onLoaded) {
            // The whole load happens inside this call, so onLoaded runs before the hook returns.
            // Callers have to be ready for a result, including a failure, while they are still
            // starting the load.
            const bool loaded = LoadLevelIntoScene(sceneName, *settings, levelsDir) != nullptr;
            if (onLoaded) onLoaded(loaded);
        },
        [](const std::string& sceneName) { engine::SceneManager::UnloadSceneAsync(sceneName); });
}

} // namespace board
