/*
 * Tests the 2D physics through game objects: panels with bodies, screws that are circle colliders,
 * and hinges that join the two. Tests change transforms or components, step frames with Run, and
 * read back positions or ask overlap queries. Many queries come straight after a change with no
 * frame between, because the world is expected to take in pending changes before it answers. Other
 * tests cover the change record behind ChangedNear, shapes built from scene files, bad shapes, and
 * whether two equal runs give equal bits.
 */
#include "EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

class Physics : public ::testing::Test {
protected:
    // Made before the scene, since members are initialised in the order they are declared.
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("test");

    // One frame is 1/60 s, so Run(60) is about a second of simulated time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->StepFrame();
    }
    GameObject* Object(const char* name, Vec2 at, int layer = 0) {
        GameObject* o = scene->CreateObject(name);
        o->transform().SetPosition({at});
        o->SetLayer(layer);
        return o;
    }
    // A 4 x 2 plate as the board lays one out.
    GameObject* Panel(Vec2 at, int layer = 1) {
        GameObject* o = Object("panel", at, layer);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>().SetSize({4, 2});
        return o;
    }
    // A screw through the panel, pinning it where it stands.
    CircleCollider2D* Screw(GameObject* panel, Vec2 at) {
        // The circle has no body of its own, and being a trigger it does not push the panel; the
        // hinge on the panel does the holding. It shares the panel's layer. Hinges are added in
        // call order, so GetComponents<HingeJoint2D>()[0] belongs to the first screw passed in.
        auto& c = Object("screw", at, panel->layer())->AddComponent<CircleCollider2D>();
        c.SetRadius(0.3f);
        c.isTrigger = true;
        panel->AddComponent<HingeJoint2D>().SetConnectedCollider(&c);
        return &c;
    }
    // Gives the world position of a point fixed to the object, used to see whether a pivot has
    // stayed where it was.
    static Vec2 At(GameObject* o, Vec2 local) { return o->transform().TransformPoint(local); }
};

// Two pins fix both place and angle, so three seconds of gravity should leave just the solver's
// small error.
TEST_F(Physics, APanelOnTwoScrewsStaysPut) {
    GameObject* panel = Panel({0, 0});
    Screw(panel, {-1.5f, 0});
    Screw(panel, {1.5f, 0});
    Run(180);
    EXPECT_NEAR(panel->transform().position().x, 0, 0.01f);
    EXPECT_NEAR(panel->transform().position().y, 0, 0.01f);
    EXPECT_NEAR(panel->transform().rotation(), 0, 0.5f);
}

TEST_F(Physics, WithOneScrewOutThePanelSwingsAboutTheOther) {
    GameObject* panel = Panel({0, 0});
    Screw(panel, {-1.5f, 0});
    CircleCollider2D* right = Screw(panel, {1.5f, 0});
    Run(10);
    right->SetEnabled(false); // the screw turned out of its hole
    Run(30);
    EXPECT_LT(panel->transform().rotation(), -10); // the free end drops: clockwise
    // The point of the panel under the remaining screw must not have moved, or the panel fell
    // instead of swinging.
    const Vec2 pivot = At(panel, {-1.5f, 0});
    EXPECT_NEAR(pivot.x, -1.5f, 0.05f);
    EXPECT_NEAR(pivot.y, 0, 0.05f);
    EXPECT_FALSE(panel->GetComponents<HingeJoint2D>()[1]->isHolding());
    EXPECT_TRUE(panel->GetComponents<HingeJoint2D>()[0]->isHolding());

    // Turned into a slot elsewhere, the screw's collider is on again; the panel stays free of it.
    right->transform().SetPosition({6, 4, 0});
    right->SetEnabled(true);
    const float before = panel->transform().rotation();
    Run(30);
    EXPECT_FALSE(panel->GetComponents<HingeJoint2D>()[1]->isHolding());
    // The panel is still in motion, which a hinge that had taken hold again would have stopped.
    EXPECT_NE(panel->transform().rotation(), before);
    EXPECT_NEAR(At(panel, {-1.5f, 0}).x, -1.5f, 0.05f);
}

// Unlike a screw whose collider goes off, a panel that goes inactive gets its hinges back. It does
// not fall while it is away, so it returns to the same place and angle.
TEST_F(Physics, AHingeLetGoWithItsPanelHoldsAgainWhenThePanelIsBack) {
    GameObject* panel = Panel({0, 0});
    Screw(panel, {-1.5f, 0});
    Screw(panel, {1.5f, 0});
    Run(10);
    panel->SetActive(false);
    Run(10);
    EXPECT_FALSE(panel->GetComponent<HingeJoint2D>()->isHolding());
    panel->SetActive(true);
    Run(60);
    EXPECT_TRUE(panel->GetComponent<HingeJoint2D>()->isHolding());
    EXPECT_NEAR(panel->transform().position().y, 0, 0.01f);
    EXPECT_NEAR(panel->transform().rotation(), 0, 0.5f);
}

TEST_F(Physics, WithNoScrewsLeftThePanelFallsOutOfTheWorld) {
    GameObject* panel = Panel({0, 0});
    CircleCollider2D* a = Screw(panel, {-1.5f, 0});
    CircleCollider2D* b = Screw(panel, {1.5f, 0});
    Run(10);
    // The two screws are let go in different ways, one by switching off the collider and one by
    // deactivating its object. Both must free the panel.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    // Free fall for 3 s at 9.81 covers about 44 units, well past the mark of 30.
    Run(3 * 60);
    EXPECT_LT(panel->transform().position().y, -30);
}

TEST_F(Physics, GravityIsASetting) {
    Physics2D::SetGravity({0, 0});
    GameObject* panel = Panel({0, 0});
    Run(60);
    // An exact comparison: without gravity a resting body must not drift at all, not even by
    // rounding.
    EXPECT_EQ(panel->transform().position(), Vec3(0, 0, 0));
    // The body has been at rest for a second, so the new gravity has to set it moving again as
    // well as change the setting.
    Physics2D::SetGravity({0, 9.81f});
    Run(60);
    EXPECT_GT(panel->transform().position().y, 1);
}

TEST_F(Physics, DestroyingAScrewReleasesItsHingeForGood) {
    GameObject* panel = Panel({0, 0});
    Screw(panel, {-1.5f, 0});
    CircleCollider2D* right = Screw(panel, {1.5f, 0});
    Run(10);
    GameObject::Destroy(&right->gameObject());
    Run(30);
    EXPECT_LT(panel->transform().rotation(), -10);
    // The hinge component outlives the collider it pointed to, so its reference must turn null and
    // not dangle.
    EXPECT_EQ(panel->GetComponents<HingeJoint2D>()[1]->connectedCollider(), nullptr);
    EXPECT_FALSE(panel->GetComponents<HingeJoint2D>()[1]->isHolding()); // not re-pinned to the world
}

TEST_F(Physics, DestroyingAPinnedPanelTakesItsBodyAndHingesAway) {
    GameObject* panel = Panel({0, 0});
    CircleCollider2D* screw = Screw(panel, {-1.5f, 0});
    Screw(panel, {1.5f, 0});
    Run(10);
    GameObject::Destroy(panel);
    Run(10);
    std::vector<Collider2D*> hits;
    // The screws' circles reach in no further than x = 1.2 on either side, so a circle of 0.5
    // about the origin could touch nothing but the panel.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, kAllLayers, hits), 0u);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0}), screw); // the screw itself stays
    // The screw goes after the panel that was hinged to it, so its removal must cope with a hinge
    // that no longer exists.
    GameObject::Destroy(&screw->gameObject());
    Run(2);
}

TEST_F(Physics, OverlapHitsComeInCreationOrderFilteredByLayer) {
    std::vector<Collider2D*> made;
    // Four circles of radius 0.5 at x = 0, 0.2, 0.4 and 0.6. The layers are out of order, so
    // sorting by layer would not pass for creation order.
    for (int layer : {3, 1, 2, 1}) {
        auto& c =
            Object("c", {0.2f * static_cast<float>(made.size()), 0}, layer)->AddComponent<CircleCollider2D>();
        c.SetRadius(0.5f);
        made.push_back(&c);
    }
    Object("far", {5, 0}, 1)->AddComponent<CircleCollider2D>();
    std::vector<Collider2D*> hits;

    EXPECT_EQ(Physics2D::OverlapCircle({0.3f, 0}, 0.5f, kAllLayers, hits), 4u);
    // The same vector is passed to each query and compared whole, so a query must replace the old
    // contents, not add to them.
    EXPECT_EQ(hits, made);
    Physics2D::OverlapCircle({0.3f, 0}, 0.5f, LayerMaskOf({1, 3}), hits);
    EXPECT_EQ(hits, (std::vector<Collider2D*>{made[0], made[1], made[3]}));
    // Strictly above: layers 3 and 2 match, layer 1 does not.
    Physics2D::OverlapCircle({0.3f, 0}, 0.5f, LayersAbove(1), hits);
    EXPECT_EQ(hits, (std::vector<Collider2D*>{made[0], made[2]}));
    // The last argument caps the number of hits, and the earliest made are the ones kept.
    Physics2D::OverlapCircle({0.3f, 0}, 0.5f, kAllLayers, hits, 2);
    EXPECT_EQ(hits, (std::vector<Collider2D*>{made[0], made[1]}));
    // Touching counts: made[3] spans x 0.1 .. 1.1.
    EXPECT_EQ(Physics2D::OverlapCircle({1.6f, 0}, 0.5f, kAllLayers, hits), 1u);
    // The query circle now begins at x = 1.2, a tenth past the edge of made[3].
    EXPECT_EQ(Physics2D::OverlapCircle({1.7f, 0}, 0.5f, kAllLayers, hits), 0u);
}

// No frame is stepped here, so switching a component or its object must show in the very next
// query.
TEST_F(Physics, DisabledAndInactiveCollidersAreNotFoundUntilBackOn) {
    auto& disabled = Object("a", {0, 0})->AddComponent<BoxCollider2D>();
    auto& hidden = Object("b", {0, 0})->AddComponent<CircleCollider2D>();
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &hidden);
    // Switching it off and on does not cost the box its place in creation order: it still comes
    // before the circle.
    disabled.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &disabled); // made first
}

TEST_F(Physics, AColliderMovedByCodeIsFoundWhereItNowIs) {
    auto& screw = Object("screw", {0, 0})->AddComponent<CircleCollider2D>();
    screw.SetRadius(0.3f);
    Run(1);
    screw.transform().SetPosition({4, 4, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // A point 0.25 from the new centre, inside the radius of 0.3.
    EXPECT_EQ(Physics2D::OverlapPoint({4, 4.25f}), &screw);
}

// The world takes in only what changed since its last look, transforms above an object included.
TEST_F(Physics, WhatCodeChangesAboveAColliderIsFoundAtTheNextQuery) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Transform& holder);
        Vec2 now, gone; // a point inside the screw now, one it left
    };
    const Case cases[] = {
        {"the holder moved",
         [](Transform& h) {
             h.SetPosition({3, 0, 0});
         },
         {4, 0},
         {1, 0}},
        {"the holder turned", [](Transform& h) { h.SetRotation(90); }, {0, 1}, {1, 0}},
        {"the holder scaled",
         [](Transform& h) {
             // The child's offset of 1 is scaled too, which puts its centre at x = 4.
             h.SetLocalScale({4, 4, 1});
         },
         {4, 0},
         {0.5f, 0.4f}},
        {"the holder moved back and forth",
         [](Transform& h) {
             // The point (1, -0.3) lies on the rim before the move and just outside after it, so
             // even a shift this small has to be taken in.
             h.SetPosition({0, 0.00001f, 0});
         },
         {1, 0.25f},
         {1, -0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = Object("holder", {0, 0});
        GameObject* screw = GameObject::Create("screw", &holder->transform());
        screw->transform().SetLocalPosition({1, 0, 0});
        auto& collider = screw->AddComponent<CircleCollider2D>();
        collider.SetRadius(0.3f);
        Run(3);
        ASSERT_EQ(Physics2D::OverlapPoint({1, 0}), &collider);
        c.change(holder->transform());
        // Asked before any frame has run, then again after two frames, since stepping must not put
        // the collider back where it was.
        EXPECT_EQ(Physics2D::OverlapPoint(c.now), &collider);
        EXPECT_EQ(Physics2D::OverlapPoint(c.gone), nullptr);
        Run(2);
        EXPECT_EQ(Physics2D::OverlapPoint(c.now), &collider);
        // Takes the screw along with its parent. A circle left over from this case would be the
        // first made and would answer the next case's query at (1, 0).
        GameObject::Destroy(holder);
        Run(1);
    }
}

// A body whose parent is moved by code goes along without gaining speed, even when asleep. When
// the parent moves because its own body falls, the child's body keeps its world position.
TEST_F(Physics, BodiesAtRestFollowTheTransformsAboveThem) {
    Physics2D::SetGravity({0, 0});
    GameObject* holder = Object("holder", {0, 0});
    GameObject* plate = GameObject::Create("plate", &holder->transform());
    auto& body = plate->AddComponent<Rigidbody2D>();
    plate->AddComponent<BoxCollider2D>().SetSize({1, 1});
    Run(120); // asleep by now
    holder->transform().SetPosition({5, 0, 0});
    Run(2);
    EXPECT_EQ(plate->transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), plate->GetComponent<BoxCollider2D>());

    // The jump of 5 units is a change of place, not a motion, so it must leave no velocity behind.
    EXPECT_EQ(body.velocity(), Vec2(0, 0));

    // A body asleep under one that falls, and written back after it, stays where the physics
    // holds it.
    GameObject* falling = Panel({0, 10});
    GameObject* weight = GameObject::Create("weight", &falling->transform());
    weight->transform().SetLocalPosition({0, 1, 0});
    // Without a gravity scale this body stays at rest when gravity comes back, while its parent
    // starts to fall.
    weight->AddComponent<Rigidbody2D>().gravityScale = 0;
    auto& weightShape = weight->AddComponent<CircleCollider2D>();
    weightShape.SetRadius(0.2f);
    // The circle overlaps the top edge of the panel, which ends at local height 1; as a trigger it
    // is not pushed away.
    weightShape.isTrigger = true;
    Run(120);
    Physics2D::SetGravity({0, -9.81f});
    Run(120);
    EXPECT_LT(falling->transform().position().y, 0);
    EXPECT_NEAR(weight->transform().position().x, 0, 1e-4f);
    // It began at 10 + 1 = 11. The parent drops by about 19.6 units in the two seconds, and the
    // child's local position has to make up for that.
    EXPECT_NEAR(weight->transform().position().y, 11, 1e-4f);
}

TEST_F(Physics, AChangeIsKnownByWhereItHappened) {
    PhysicsWorld& world = engine->physics();
    auto& near = Object("near", {0, 0})->AddComponent<CircleCollider2D>();
    near.SetRadius(0.3f);
    auto& mover = Object("mover", {10, 0})->AddComponent<CircleCollider2D>();
    mover.SetRadius(0.3f);
    std::vector<Collider2D*> hits;
    // The query makes the world take in both new circles, so the revision read next already covers
    // them.
    world.OverlapCircle({0, 0}, 0.5f, kAllLayers, hits); // taken in
    const std::uint64_t seen = world.revision();
    EXPECT_FALSE(world.ChangedNear(seen, {0, 0}, 0.5f));

    mover.transform().SetPosition({20, 0, 0});
    world.OverlapCircle({0, 0}, 0.5f, kAllLayers, hits);
    EXPECT_NE(world.revision(), seen);
    struct Case {
        Vec2 at;
        bool changed;
    };
    // The mover has radius 0.3 and the question radius 0.5, so a change counts within 0.8 of where
    // the mover was or where it now is. 20.7 is 0.7 away and counts; 10.85 is 0.85 away and does
    // not. 15 lies between the two places, and the path is not counted.
    for (const Case& c : {Case{{0, 0}, false}, Case{{10, 0}, true}, Case{{20.7f, 0}, true},
                          Case{{15, 0}, false}, Case{{10.85f, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x);
        EXPECT_EQ(world.ChangedNear(seen, c.at, 0.5f), c.changed);
    }
    // A revision ahead of the world's own cannot be compared, so the answer is the cautious one:
    // changed.
    EXPECT_TRUE(world.ChangedNear(seen + 1'000'000, {0, 0}, 0.5f)); // not this world's

    // Many changes since: asking again is cheaper than looking through them all.
    for (int i = 0; i < 100; ++i) {
        mover.transform().SetPosition({20, static_cast<float>(i), 0});
        // The query in each round makes the world note that move by itself; without it the hundred
        // moves would be taken in as one.
        world.OverlapCircle({0, 0}, 0.5f, kAllLayers, hits);
    }
    // Nothing near the origin has changed, yet the answer is true. ChangedNear may report too
    // much, which costs the caller one more query.
    EXPECT_TRUE(world.ChangedNear(seen, {0, 0}, 0.5f));

    // A new scene's world may hold anything anywhere.
    const std::uint64_t before = world.revision();
    GameObject::Destroy(&near.gameObject());
    GameObject::Destroy(&mover.gameObject());
    Run(1);
    world.ResetForNewScene();
    // Far from anything this test placed, so a true answer can come just from the reset.
    EXPECT_TRUE(world.ChangedNear(before, {100, 100}, 0.5f));
}

TEST_F(Physics, AConcaveLAnswersPointQueriesInsideItsOutlineOnly) {
    // An L, 3 x 3 with the top-right 2 x 2 cut away; both windings, moved and turned.
    const std::vector<Vec2> ccw{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    // The points run counter-clockwise as written and clockwise when reversed; the same points
    // must be inside either way.
    for (bool clockwise : {false, true}) {
        GameObject* o = Object("L", {10, 0});
        o->transform().SetRotation(90);
        std::vector<Vec2> outline = ccw;
        if (clockwise) std::reverse(outline.begin(), outline.end());
        auto& l = o->AddComponent<PolygonCollider2D>();
        l.SetPoints(outline);
        struct Case {
            Vec2 local;
            bool inside;
        };
        // (0.99, 1.5) and (1.05, 1.05) sit just on either side of the inner edges. A convex hull
        // of the corners would take in (1.05, 1.05) as well, so these cases show that the notch is
        // kept.
        for (const Case& c : {Case{{0.5f, 0.5f}, true}, Case{{2.5f, 0.5f}, true}, Case{{0.5f, 2.5f}, true},
                              Case{{0.99f, 1.5f}, true}, Case{{2, 2}, false}, Case{{1.05f, 1.05f}, false},
                              Case{{3.5f, 0.5f}, false}, Case{{-0.2f, 1}, false}}) {
            const Vec2 world = At(o, c.local);
            EXPECT_EQ(Physics2D::OverlapPoint(world) == &l, c.inside)
                << (clockwise ? "clockwise " : "") << c.local.x << "," << c.local.y;
        }
        // Both shapes stand in the same place and a point query returns the first made, so the old
        // one must be gone before the next is tested.
        GameObject::Destroy(o);
        Run(1);
    }
}

TEST_F(Physics, RoundedBoxCornersAreRound) {
    auto& box = Object("panel", {0, 0})->AddComponent<BoxCollider2D>();
    box.SetSize({2, 2});
    box.SetCornerRadius(0.5f);
    // The rounding is taken out of the box and not added around it: the side still reaches x = 1.
    EXPECT_EQ(Physics2D::OverlapPoint({0.95f, 0}), &box);
    // The inner corner is at (0.5, 0.5). This point is about 0.57 from it, the next about 0.42,
    // against a radius of 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr); // cut off by the rounding
    EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0.8f}), &box);    // within 0.5 of the inner corner
}

TEST_F(Physics, LayersSetNotToCollidePassThroughEachOther) {
    for (bool collide : {true, false}) {
        Physics2D::SetLayerCollision(1, 2, collide);
        GameObject* floor = Object("floor", {0, -2}, 1);
        // The floor's top is at -2 + 0.5 = -1.5, so a panel of half height 1 comes to rest with
        // its centre at -0.5.
        floor->AddComponent<BoxCollider2D>().SetSize({20, 1});
        GameObject* panel = Panel({0, 0}, 2);
        Run(120);
        if (collide)
            EXPECT_NEAR(panel->transform().position().y, -0.5f, 0.05f);
        else
            EXPECT_LT(panel->transform().position().y, -3);
        GameObject::Destroy(floor);
        GameObject::Destroy(panel);
        Run(1);
    }
    // Set as (1, 2) and read as (2, 1): the setting belongs to the pair, not to an order.
    EXPECT_FALSE(Physics2D::GetLayerCollision(2, 1));
    EXPECT_TRUE(Physics2D::GetLayerCollision(2, 2));
}

TEST_F(Physics, MassComesFromDensityAndArea) {
    GameObject* panel = Panel({0, 0});
    panel->GetComponent<BoxCollider2D>()->density = 2;
    Run(2); // the first 1/60 s frame holds no 0.02 s step
    // 4 x 2 is an area of 8, and density 2 makes that 16.
    EXPECT_NEAR(panel->GetComponent<Rigidbody2D>()->mass(), 16, 1e-3f);
}

// The file builds the same 4 x 2 plate with one screw at its left end. The hinge names the screw
// by its id, and the reference must end up as that object's collider component.
TEST_F(Physics, BodiesCanBeBuiltFromASceneFile) {
    enginetest::LogCapture log;
    const char* text = R"({"objects": [
      {"id": "screw", "name": "Screw", "layer": 2, "transform": {"position": [-1.5, 0]},
       "components": [{"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}]},
      {"id": "panel", "name": "Panel", "layer": 2,
       "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1, "angularDamping": 0},
                      {"type": "PolygonCollider2D", "points": [[-2, -1], [2, -1], [2, 1], [-2, 1]]},
                      {"type": "HingeJoint2D", "connectedCollider": {"ref": "screw"}}]}
    ]})";
    auto doc = Document::Parse(text, "level.json");
    ASSERT_TRUE(doc);
    auto roots = doc->InstantiateInScene(*scene);
    ASSERT_EQ(roots.size(), 2u);
    Run(30);
    auto* hinge = roots[1]->GetComponent<HingeJoint2D>();
    ASSERT_TRUE(hinge);
    EXPECT_TRUE(hinge->isHolding());
    EXPECT_EQ(hinge->connectedCollider(), roots[0]->GetComponent<CircleCollider2D>());
    EXPECT_LT(roots[1]->transform().rotation(), -5);
    const Vec2 pivot = At(roots[1], {-1.5f, 0});
    EXPECT_NEAR(pivot.x, -1.5f, 0.05f);
    EXPECT_NEAR(pivot.y, 0, 0.05f);
    // An empty log shows that the loader and the physics had nothing to complain about in these
    // fields.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The nearest body is looked up again after each kind of change: a body added above, a nearer one
// added, and a new parent. No frame runs in between, so the answer must be right at once.
TEST_F(Physics, AColliderKnowsTheNearestBodyAboveItThroughEveryChange) {
    GameObject* top = Object("top", {0, 0});
    GameObject* mid = GameObject::Create("mid", &top->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    auto& c = leaf->AddComponent<CircleCollider2D>();
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    auto& topBody = top->AddComponent<Rigidbody2D>(); // a body added above
    EXPECT_EQ(c.attachedRigidbody(), &topBody);
    auto& midBody = mid->AddComponent<Rigidbody2D>(); // a nearer one
    EXPECT_EQ(c.attachedRigidbody(), &midBody);
    GameObject* other = Object("other", {5, 0});
    auto& otherBody = other->AddComponent<Rigidbody2D>();
    leaf->SetParent(other); // moved under another body
    EXPECT_EQ(c.attachedRigidbody(), &otherBody);
    leaf->SetParent(nullptr); // and out from under any
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    leaf->SetParent(mid);
    Run(2);
    EXPECT_GT(midBody.mass(), 0); // the fixtures went onto the body found
    // The collider is below this body too, but the nearer body took it, so no shape is left to
    // give this one mass.
    EXPECT_EQ(topBody.mass(), 0);

    // A loader puts children under their parent after their components: the body is found then.
    auto roots = Document::Parse(R"({"objects": [{"name": "panel", "components": [{"type": "Rigidbody2D"}],
        "children": [{"name": "part", "components": [{"type": "BoxCollider2D"}]}]}]})",
                                 "panel.json")
                     ->InstantiateInScene(*scene);
    EXPECT_EQ(roots[0]->FindChild("part")->GetComponent<BoxCollider2D>()->attachedRigidbody(),
              roots[0]->GetComponent<Rigidbody2D>());

    // A body that goes with its object leaves no collider pointing at it.
    GameObject* both = Object("both", {0, 5});
    both->AddComponent<Rigidbody2D>();
    both->AddComponent<CircleCollider2D>();
    GameObject::Destroy(both);
    // The body and the collider go together, and the frames after that must run without touching
    // either.
    Run(3);
    EXPECT_EQ(scene->Find("both"), nullptr);
}

TEST_F(Physics, BadShapesAreLoggedAndLeftOut) {
    enginetest::LogCapture log;
    auto& bowtie = Object("bowtie", {0, 0})->AddComponent<PolygonCollider2D>();
    // The first and third edges cross at (1, 1), so the outline cuts itself.
    bowtie.SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    Object("dot", {0, 0})->AddComponent<CircleCollider2D>().SetRadius(0);
    // This point lies inside the hull of the four corners, so a hull used in place of the bad
    // outline would be hit here.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0.5f}), nullptr);
    EXPECT_TRUE(log.Contains("'bowtie' is not a simple polygon"));
    EXPECT_TRUE(log.Contains("'dot' has radius"));
}

// The same set-up, stepped the same way, as positions.
std::vector<float> SwingAndFall() {
    // Each run has its own engine and scene, so no contact, sleep state or leftover time carries
    // over from one to the next.
    auto engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("run");
    std::vector<GameObject*> panels;
    std::vector<CircleCollider2D*> screws;
    for (int i = 0; i < 4; ++i) {
        GameObject* p = scene->CreateObject("panel");
        // Offsets and tilts differ for each panel, and the 4 unit wide plates overlap, so the run
        // has contacts to resolve as well as hinges.
        p->transform().SetPosition({0.7f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0});
        p->transform().SetRotation(7.f * static_cast<float>(i));
        p->AddComponent<Rigidbody2D>();
        p->AddComponent<PolygonCollider2D>().SetPoints({{-2, -1}, {2, -1}, {2, 1}, {0, 1}, {0, 2}, {-2, 2}});
        for (float x : {-1.5f, 1.5f}) {
            GameObject* s = scene->CreateObject("screw");
            // The screw's place is worked out through the panel's transform, so it sits on the
            // tilted plate and the hinge starts without strain.
            s->transform().SetPosition({p->transform().TransformPoint({x, 0}), 0});
            auto& c = s->AddComponent<CircleCollider2D>();
            c.SetRadius(0.3f);
            p->AddComponent<HingeJoint2D>().SetConnectedCollider(&c);
            screws.push_back(&c);
        }
        panels.push_back(p);
    }
    for (int frame = 0; frame < 150; ++frame) {
        // One screw is let go every 20 frames from frame 0; the eighth and last goes at frame 140.
        if (frame % 20 == 0 && frame / 20 < static_cast<int>(screws.size()))
            screws[frame / 20]->SetEnabled(false);
        engine->StepFrame();
    }
    std::vector<float> out;
    for (GameObject* p : panels) {
        const Vec3 at = p->transform().position();
        out.insert(out.end(), {at.x, at.y, p->transform().rotation()});
    }
    return out;
}

// The bytes are compared, not the values, so no tolerance applies and even 0 and -0 would count as
// different.
TEST(PhysicsRuns, AreRepeatedBitForBit) {
    const std::vector<float> first = SwingAndFall(), second = SwingAndFall();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The y of the first panel, which started at 0. Two runs in which nothing moved would also be
    // equal.
    EXPECT_NE(first[1], 0.f); // something moved
}

} // namespace
