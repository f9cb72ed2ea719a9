/*
 * Drives three UI widgets through time and input and checks what they report or where their
 * objects end up. The animation object is fed time steps by hand, while the vertical stack and the
 * scroll rect live in a scene and move as the engine steps frames. The stack tests share a fixture
 * that builds an empty stack; items are added to it, put in place by ChildrenPosFix and then
 * removed from the front.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/AnimObject.h"
#include "engine/ui/CustomScrollRect.h"
#include "engine/ui/CustomVerticalGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(AnimObject, ReportsNegativeTimesDuringItsDelayAndOnlyTheEndOnThePassOverOne) {
    std::vector<float> updates;
    int starts = 0, ends = 0;
    AnimObject a;
    a.animDuratin = 1;
    a.delayTime = 0.5f;
    a.animStart = [&] { ++starts; };
    a.animUpdated = [&](float t) { updates.push_back(t); };
    a.animFinished = [&] { ++ends; };
    a.AnimUpdate(0.25f);
    EXPECT_TRUE(updates.empty()) << "nothing before Begin";
    a.Begin();
    // A second Begin while running must not call animStart again.
    a.Begin();
    EXPECT_EQ(starts, 1);
    struct Step {
        float dt;
        float nTime; // what the update reports; -1: no update
        bool started;
    };
    // Time starts at minus the delay and the duration is 1: -0.5 + 0.25 = -0.25, then 0.5, then
    // exactly 1, which still counts as an update. The last step passes 1, so it reports no time,
    // calls animFinished and stops the animation. The steps are binary fractions and add up
    // without rounding.
    const Step steps[] = {{0.25f, -0.25f, true}, {0.75f, 0.5f, true}, {0.5f, 1.0f, true}, {0.25f, -1, false}};
    for (const Step& s : steps) {
        const std::size_t before = updates.size();
        a.AnimUpdate(s.dt);
        EXPECT_EQ(a.started(), s.started);
        if (s.nTime == -1) {
            EXPECT_EQ(updates.size(), before);
        } else {
            ASSERT_EQ(updates.size(), before + 1);
            EXPECT_FLOAT_EQ(updates.back(), s.nTime);
        }
    }
    EXPECT_EQ(ends, 1);
}

class VerticalStack : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("ui");
    CustomVerticalGrid* grid = nullptr;
    std::vector<GameObject*> items;

    void SetUp() override {
        GameObject* canvas = scene->CreateObject("Canvas", TransformKind::Rect);
        canvas->AddComponent<Canvas>();
        GameObject* root = GameObject::Create("Stack", &canvas->transform(), TransformKind::Rect);
        root->rectTransform()->sizeDelta = {200, 600}; // pivot in the middle: the top edge is at y 300
        grid = &root->AddComponent<CustomVerticalGrid>();
        grid->spacing = 20;
        // Despite its name this is a vertical distance: the gap between one item and the next.
        grid->offsetX = 10;
    }
    void AddItems(std::initializer_list<float> heights) {
        for (float h : heights) {
            GameObject* o = GameObject::Create("Item" + std::to_string(items.size()),
                                               &grid->gameObject().transform(), TransformKind::Rect);
            o->rectTransform()->sizeDelta = {100, h};
            items.push_back(o);
        }
        engine->StepFrame();
    }
};

TEST_F(VerticalStack, TheFirstSitsSpacingBelowTheTopAndEachLaterOneOffsetBelowTheOneBefore) {
    AddItems({40, 60, 80});
    grid->ChildrenPosFix();
    // Positions are those of the items' centres, so half of each item's own height comes off at
    // the end: 260, 200 and 120.
    const float expected[] = {300 - 20 - 20, 300 - 20 - 40 - 10 - 30, 300 - 20 - 40 - 10 - 60 - 10 - 40};
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i]->transform().localPosition().y, expected[i]) << "item " << i;
}

TEST_F(VerticalStack, RemovingTheFirstShrinksItAtOnceAndTheOthersRiseFromHalfASecondInTurn) {
    AddItems({40, 40, 40});
    grid->ChildrenPosFix();
    const float y1 = items[1]->transform().localPosition().y, y2 = items[2]->transform().localPosition().y;
    int ended = 0;
    // The object is destroyed during the test, so it is watched through a handle, which turns
    // empty; the raw pointer in items must not be used after that.
    Handle<GameObject> first(items[0]);
    grid->DeleteFirstElement(AnimationCurve({{0, 0}, {1, 1}}), AnimationCurve({{0, 1}, {1, 0}}), 0.3f, 0,
                             [&] { ++ended; });
    float shrinkStart = -1, move1 = -1, move2 = -1, t = 0;
    // The limit of 120 frames, two seconds at 60 a second, makes an animation that never ends fail
    // the checks below, not hang the test.
    for (int frame = 0; frame < 120 && grid->animating(); ++frame) {
        engine->StepFrame();
        t += 1.f / 60;
        if (shrinkStart < 0 && first.Get() && first.Get()->transform().localScale().x < 1) shrinkStart = t;
        if (move1 < 0 && items[1]->transform().localPosition().y > y1) move1 = t;
        if (move2 < 0 && items[2]->transform().localPosition().y > y2) move2 = t;
    }
    // The start times stay at -1 if nothing was seen, which fails as well. The tolerance is one
    // and a half frames, 0.025 s, so the windows around 0.5 and 0.56 don't overlap and the order
    // of the two moves is proved.
    EXPECT_NEAR(shrinkStart, 0, 1.5f / 60);
    EXPECT_NEAR(move1, 0.5f, 1.5f / 60);
    EXPECT_NEAR(move2, 0.56f, 1.5f / 60);
    engine->StepFrame();
    EXPECT_FALSE(first.Get()) << "the first is gone";
    EXPECT_EQ(ended, 1);
    grid->ChildrenPosFix();
    EXPECT_FLOAT_EQ(items[1]->transform().localPosition().y, 300 - 20 - 20)
        << "the new first takes the spacing";
}

TEST_F(VerticalStack, RemovingFromAnEmptyStackDoesNothing) {
    int ended = 0;
    grid->DeleteFirstElement(AnimationCurve({{0, 0}, {1, 1}}), AnimationCurve({{0, 1}, {1, 0}}), 0.3f, 0,
                             [&] { ++ended; });
    EXPECT_FALSE(grid->animating());
    // A second's worth of frames gives a late callback the chance to show itself.
    for (int i = 0; i < 60; ++i)
        engine->StepFrame();
    EXPECT_EQ(ended, 0);
}

TEST(CustomScrollRect, AShiftedDragOriginCarriesTheDragOnFromTheMovedContent) {
    auto engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("ui");
    GameObject* canvas = scene->CreateObject("Canvas", TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("View", &canvas->transform(), TransformKind::Rect);
    view->rectTransform()->sizeDelta = {200, 200};
    view->AddComponent<Image>();
    GameObject* content = GameObject::Create("Content", &view->transform(), TransformKind::Rect);
    content->rectTransform()->sizeDelta = {1000, 200};
    auto& scroll = view->AddComponent<CustomScrollRect>();
    scroll.content = content->rectTransform();
    // With one axis, no limits and no inertia, the drag is the one thing in the widget left to
    // move the content.
    scroll.vertical = false;
    scroll.movementType = MovementType::Unrestricted;
    scroll.inertia = false;
    engine->StepFrame();
    auto push = [&](PlatformEvent::Kind kind, float x) {
        engine->PushEvent({kind, {x, 480}, 0});
        engine->StepFrame();
    };
    push(PlatformEvent::Kind::PointerDown, 270);
    push(PlatformEvent::Kind::PointerMove, 250);
    push(PlatformEvent::Kind::PointerMove, 230);
    // Just the direction is checked here; the value serves as the base for the exact step later.
    const float dragged = content->rectTransform()->anchoredPosition.x;
    EXPECT_LT(dragged, 0);
    // Code moves the content 100 to the left while the finger is down, and says so.
    content->rectTransform()->anchoredPosition.x -= 100;
    // The shift passed in equals the move made by hand. The finger then goes from 230 to 220, so
    // the content should end 100 + 10 left of where it was.
    scroll.UpdateContentStartPos({-100, 0});
    push(PlatformEvent::Kind::PointerMove, 220);
    EXPECT_NEAR(content->rectTransform()->anchoredPosition.x, dragged - 100 - 10, 1.0f)
        << "the drag goes on from where the code put the content";
    push(PlatformEvent::Kind::PointerUp, 220);
}

} // namespace
