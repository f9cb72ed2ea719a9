/*
 * Tests the marker that points at an object outside the view. The first test feeds screen points
 * to the pure placement rule; the second runs the whole component with a camera and follows its
 * canvas and image as the object leaves the view and is switched off.
 */
#include "core/RaviBehaviour.h"
#include "engine/Camera.h"
#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "ui/indicator/IndicatorComponent.h"

#include <gtest/gtest.h>

using namespace ui;
using Placement = IndicatorComponent::Placement;

// With a dead zone of 40 on a 540 x 960 screen the mark stays within 40 to 500 across and 40 to
// 920 up, limits included: 40 is in, 39 is out. The angle is taken from the clamped place, not
// from the raw point. At the corner (40, 40) the centre lies 230 right and 440 up, so the turn is
// about 27.6 degrees, negative on the left. Unturned, the mark points down.
TEST(Indicator, HoldsTheMarkInsideTheDeadZoneAndTurnsItTowardsTheCentreOffScreen) {
    const engine::Vec2 screen{540, 960};
    struct Case {
        const char* where;
        engine::Vec2 p;
        bool out;
        engine::Vec2 position;
        float rotation; // degrees, counter-clockwise
    };
    const Case cases[] = {
        {"centre", {270, 480}, false, {270, 480}, 0},
        {"on screen near a corner", {100, 100}, false, {100, 100}, 0},
        {"exactly the dead zone from the left", {40, 480}, false, {40, 480}, 0},
        {"one unit less", {39, 480}, true, {40, 480}, -90},
        {"far left", {-300, 480}, true, {40, 480}, -90},
        {"far right", {900, 480}, true, {500, 480}, 90},
        {"above", {270, 2000}, true, {270, 920}, -180},
        {"below", {270, -500}, true, {270, 40}, 0},
        {"below left", {-1000, -1000}, true, {40, 40}, -std::atan2(230.f, 440.f) * 180 / 3.14159265f},
        {"above right", {2000, 3000}, true, {500, 920}, 180 - std::atan2(230.f, 440.f) * 180 / 3.14159265f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Placement placed = IndicatorComponent::Place(c.p, screen, 40, true);
        EXPECT_EQ(placed.out, c.out);
        EXPECT_NEAR(placed.position.x, c.position.x, 1e-3);
        EXPECT_NEAR(placed.position.y, c.position.y, 1e-3);
        EXPECT_NEAR(placed.rotation, c.rotation, 1e-2);
    }
    EXPECT_EQ(IndicatorComponent::Place({-300, 480}, screen, 40, false).rotation, 0) << "without turning";
}

// The camera sees 9 units above and below the origin, so the object starts in view and y = 40 puts
// it far outside. With a dead zone of 50 the mark then sits at 960 - 50 = 910.
TEST(Indicator, MakesItsOwnCanvasAndShowsOnlyOffScreenWhenAskedTo) {
    auto engine = enginetest::MakeEngine();
    engine::SceneManager::CreateScene("indicator");
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.orthographicSize = 9;
    Ravi::RaviCamera::SetCurrent(&camera);
    engine::GameObject* target = engine::GameObject::Create("Chest");
    auto& indicator = target->AddComponent<IndicatorComponent>();
    indicator.indicatorSprite = "art/indicator_arrow.png";
    indicator.deadZone = 50;
    indicator.doNotShowWhenIn = true;
    indicator.canRotate = true;
    engine->StepFrame();
    ASSERT_NE(indicator.canvasObject(), nullptr);
    EXPECT_EQ(indicator.canvasObject()->name(), "Chest_IndicatorCanvas");
    ASSERT_NE(indicator.imageObject(), nullptr);
    EXPECT_EQ(indicator.imageObject()->name(), "ChestIndicator");
    EXPECT_EQ(indicator.imageObject()->rectTransform()->sizeDelta, (engine::Vec2{48, 48}))
        << "96 px art at 2x";
    EXPECT_FALSE(indicator.imageObject()->activeSelf()) << "the object is on screen";

    target->transform().SetPosition({0, 40, 0}); // far above the view
    engine->StepFrame();
    EXPECT_TRUE(indicator.imageObject()->activeSelf());
    EXPECT_NEAR(indicator.imageObject()->rectTransform()->anchoredPosition.y, 960 - 50, 1e-3);
    EXPECT_NEAR(indicator.imageObject()->rectTransform()->localRotation(), -180, 1e-2)
        << "its point faces the object above";

    target->SetActive(false);
    engine->StepFrame();
    EXPECT_EQ(indicator.canvasObject(), nullptr) << "the canvas goes with the behaviour";
    // The current camera is held by address outside this test, so it is cleared before the engine
    // and its objects go.
    Ravi::RaviCamera::SetCurrent(nullptr);
}
