/*
 * Checks that panels behave as physics bodies hanging on their screws. Levels are loaded from JSON
 * text, which builds a dynamic body for each panel with one hinge per screw, joined to that
 * screw's trigger circle. Switching a circle off stands for taking the screw out, and the tests
 * then step frames and watch the panel's position and rotation. The cases cover the setup itself,
 * a level at rest, a plate that loses its screws, and the shipped damping. Times are counted at 60
 * frames a second.
 */
#include "support/BoardTestSupport.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <fstream>
#include <iterator>

using namespace board;

namespace {

// Two stacked panels held by two screws each, and a disc on a screw at its centre.
constexpr const char* kStillLevel = R"({
  "format": 1,
  "boxes": [{"color": "Green", "slots": 6}],
  "holdingSlots": [{"position": [0, 6]}],
  "panels": [
    {"id": "low", "color": "Yellow", "layer": 10, "objectLayer": 10, "position": [0, -1], "rotation": 20,
     "shape": {"type": "roundedRect", "size": [4, 2], "radius": 0.4}, "screws": ["a", "b"]},
    {"id": "high", "color": "Red", "layer": 12, "objectLayer": 12, "position": [0, -1.5],
     "shape": {"type": "polygon", "points": [[-2, -1], [2, -1], [2, 1], [0.5, 1], [0.5, 0], [-2, 0]]},
     "screws": ["c", "d"]},
    {"id": "disc", "color": "Blue", "layer": 11, "position": [0, 3],
     "shape": {"type": "circle", "radius": 1.2}, "screws": ["e"]}],
  "screws": [
    {"id": "a", "color": "Green", "layer": 13, "position": [-1.2, -1.3]},
    {"id": "b", "color": "Green", "layer": 13, "position": [1.2, -0.6]},
    {"id": "c", "color": "Green", "position": [-1.5, -2]},
    {"id": "d", "color": "Green", "position": [1.5, -2]},
    {"id": "e", "color": "Green", "position": [0, 3]},
    {"id": "f", "color": "Green", "layer": 9, "position": [3, 5]}]
})";

// One plate, level, held at both ends.
constexpr const char* kPlateLevel = R"({
  "format": 1,
  "boxes": [{"color": "Green", "slots": 2}],
  "holdingSlots": [{"position": [0, 6]}],
  "panels": [{"id": "plate", "color": "Yellow", "layer": 10, "position": [0, 0],
              "shape": {"type": "rect", "size": [4, 1]}, "screws": ["left", "right"]}],
  "screws": [{"id": "left", "color": "Green", "position": [-1.5, 0]},
             {"id": "right", "color": "Green", "position": [1.5, 0]}]
})";

class PanelPhysics : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // No mechanics systems are passed in, unlike in the power-up tests, so screws are released
        // only where a test disables their colliders.
        Install({});
    }
    // Holds values and not references, so a pose taken at the start stays unchanged while the
    // object moves on.
    struct Pose {
        engine::Vec3 position;
        float rotation;
    };
    Pose PoseOf(engine::GameObject* o) { return {o->transform().position(), o->transform().rotation()}; }
    engine::CircleCollider2D* ColliderOf(const std::string& screw) {
        return Screw(screw)->GetComponent<engine::CircleCollider2D>();
    }
};

} // namespace

TEST_F(PanelPhysics, PanelsAreBodiesHingedOnTheirScrewsTriggerCircles) {
    ASSERT_NE(Load(kStillLevel), nullptr);
    Frames(2);
    // Screw f is in no panel's list, yet it must get its trigger circle like the others.
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
        SCOPED_TRACE(id);
        engine::CircleCollider2D* collider = ColliderOf(id);
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_FLOAT_EQ(collider->radius(), 0.3f);
        EXPECT_EQ(world->GetPool<ScrewComponent>().Get(EntityOf(Screw(id))).collider.Get(), collider);
    }
    EXPECT_EQ(Screw("a")->layer(), 13);
    // Screw a names layer 13 and keeps it. Screw c names none and takes 12, the layer of "high",
    // the panel that holds it.
    EXPECT_EQ(Screw("c")->layer(), 12);

    const struct {
        const char* panel;
        std::vector<const char*> screws;
    } pins[] = {{"low", {"a", "b"}}, {"high", {"c", "d"}}, {"disc", {"e"}}};
    for (const auto& pin : pins) {
        SCOPED_TRACE(pin.panel);
        engine::GameObject* panel = Panel(pin.panel);
        auto* body = panel->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType, engine::BodyType::Dynamic);
        EXPECT_GT(body->mass(), 0.f);
        const auto hinges = panel->GetComponents<engine::HingeJoint2D>();
        ASSERT_EQ(hinges.size(), pin.screws.size());
        for (std::size_t i = 0; i < hinges.size(); ++i) {
            // Compared by index, so the hinges have to come in the order in which the panel lists
            // its screws.
            EXPECT_EQ(hinges[i]->connectedCollider(), ColliderOf(pin.screws[i]));
            EXPECT_TRUE(hinges[i]->isHolding());
        }
    }
    // The panel outline is what the cover queries see.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({-1.5f, -1}, engine::LayerMaskOf({12})), nullptr); // the notch
    // "high" sits at (0, -1.5), so this point is (1.5, 0.5) in the panel's own space, in the right
    // part that reaches up to 1. The point before it is (-1.5, 0.5), above the left part, which
    // ends at 0. A plain bounding box would cover both.
    EXPECT_NE(engine::Physics2D::OverlapPoint({1.5f, -1}, engine::LayerMaskOf({12})), nullptr);
    // Panels overlap by design, as "low" and "high" do here. If their layers collided, with each
    // other or with the screws, the bodies would push each other out of place.
    for (int a : {10, 11, 12})
        for (int b : {0, 10, 11, 12, 13, 31})
            EXPECT_FALSE(engine::Physics2D::GetLayerCollision(a, b)) << a << "/" << b;
}

// "low" is loaded turned by 20 degrees, so its hinges must hold it at that angle and not pull it
// level. The disc has a single screw, but at its centre, where gravity has no lever to turn it.
TEST_F(PanelPhysics, ALoadedLevelKeepsStill) {
    ASSERT_NE(Load(kStillLevel), nullptr);
    Frames(1);
    std::vector<std::pair<engine::GameObject*, Pose>> start;
    for (const char* id : {"low", "high", "disc"})
        start.emplace_back(Panel(id), PoseOf(Panel(id)));
    // Two seconds, long enough for a slow drift or sag to exceed the small tolerances below.
    Frames(120);
    for (const auto& [panel, pose] : start) {
        SCOPED_TRACE(panel->name());
        const Pose now = PoseOf(panel);
        EXPECT_NEAR(now.position.x, pose.position.x, 1e-3);
        EXPECT_NEAR(now.position.y, pose.position.y, 1e-3);
        EXPECT_NEAR(now.rotation, pose.rotation, 0.05);
    }
}

TEST_F(PanelPhysics, APanelHangsOnTheScrewsLeftInItAndFallsWithoutThem) {
    enum class Outcome { Stays, Swings, Falls };
    const struct {
        const char* name;
        std::vector<const char*> taken;
        Outcome outcome;
    } cases[] = {
        {"both screws left", {}, Outcome::Stays},
        {"one screw left", {"left"}, Outcome::Swings},
        {"no screw left", {"left", "right"}, Outcome::Falls},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a scene name of its own from the number of screws taken: Plate_0,
        // Plate_1 and Plate_2.
        const std::string name = std::string("Plate_") + std::to_string(c.taken.size());
        ASSERT_NE(Load(kPlateLevel, name), nullptr);
        Frames(1);
        engine::GameObject* plate = Panel("plate");
        // The hinge lets go when the collider it is joined to is disabled; the screw object itself
        // stays in the scene.
        for (const char* screw : c.taken)
            ColliderOf(screw)->SetEnabled(false);
        // Both start at 0, which is the plate's height and angle as loaded, so they record the
        // extremes of the whole run and not just the last frame.
        float lowest = 0, turned = 0;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            Frames(1);
            lowest = std::fmin(lowest, plate->transform().position().y);
            turned = std::fmax(turned, std::fabs(plate->transform().rotation()));
        }
        switch (c.outcome) {
        case Outcome::Stays:
            EXPECT_GT(lowest, -1e-3);
            EXPECT_LT(turned, 0.05f);
            break;
        case Outcome::Swings: // about the right screw, 1.5 from the centre
            // Hanging straight down would be a turn of 90 degrees, so 45 shows a real swing
            // without asking for an exact angle.
            EXPECT_GT(turned, 45.f);
            // The centre can drop by no more than its 1.5 distance from the screw; the remaining
            // 0.1 is tolerance.
            EXPECT_GT(lowest, -1.6f);
            // The distance to the screw is still 1.5 at the end, so the plate has turned about the
            // hinge and not slipped off it.
            EXPECT_NEAR(engine::Length(plate->transform().position().xy() - engine::Vec2{1.5f, 0}), 1.5f,
                        0.05f);
            break;
        case Outcome::Falls:
            EXPECT_LT(lowest, -30.f);
            break;
        }
        engine::SceneManager::UnloadSceneAsync(name);
        // Lets the unload finish before the next case loads a panel with the same id.
        Frames(2);
    }
}

// The shipped settings' damping brings a plate left on one screw to rest: it swings down and
// settles within a few seconds rather than swinging on.
TEST_F(PanelPhysics, APlateLeftOnOneScrewSettlesWithinAFewSeconds) {
    const std::string shipped = KNOT_TEST_ASSETS_DIR;
    // Replaced before Load, because the bodies take their damping from the settings when the level
    // is built.
    settings = Setting::Load(shipped + "/settings/setting.json");
    std::ifstream file(shipped + "/levels/Level_1.json");
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function and not a string.
    const std::string level((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(level.empty());
    const struct {
        const char* panel;
        std::vector<const char*> taken;
    } cases[] = {
        {"red", {"r2", "r3"}},  // hangs from its left end
        {"blue", {"b2", "b3"}}, // hangs from a top corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        const std::string name = std::string("Settle_") + c.panel;
        ASSERT_NE(Load(level, name), nullptr);
        Frames(1);
        engine::GameObject* plate = Panel(c.panel);
        const auto* body = plate->GetComponent<engine::Rigidbody2D>();
        // Makes sure that the run below measures the shipped values; with other damping the
        // settling time would say nothing about them.
        EXPECT_EQ(body->angularDamping, settings.panelBodySetting.angularDamping);
        EXPECT_EQ(body->linearDamping, settings.panelBodySetting.linearDamping);
        for (const char* screw : c.taken)
            ColliderOf(screw)->SetEnabled(false);
        // The turn is measured from the loaded angle, so it doesn't matter whether the plate
        // starts level.
        const float start = plate->transform().rotation();
        float turned = 0, speed = 0;
        const int frames = static_cast<int>(3.5f * 60);
        for (int frame = 0; frame < frames; ++frame) {
            const float before = plate->transform().rotation();
            Frames(1);
            const float now = plate->transform().rotation();
            turned = std::fmax(turned, std::fabs(now - start));
            // Overwritten each frame, so after the loop it holds the speed of the last one: a
            // change of 0.03 degrees in a frame is 1.8 degrees a second, just under the limit.
            speed = std::fabs(now - before) * 60; // degrees per second
        }
        // Needed beside the speed check, which a plate that never moved would pass with a speed of
        // 0.
        EXPECT_GT(turned, 30.f) << "the plate did swing";
        EXPECT_LT(speed, 2.f) << "still turning at " << speed << " degrees a second after 3.5 s";
        engine::SceneManager::UnloadSceneAsync(name);
        Frames(2);
    }
}
