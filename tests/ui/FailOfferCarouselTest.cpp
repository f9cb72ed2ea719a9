/*
 * Runs the fail popup's offer carousel frame by frame and checks which card is focused, how long
 * it waits, and what the dots and the view do meanwhile. The systems number the cards, focus the
 * one in the middle and advance when its wait is over, and the dots follow that progress. Tests
 * act as the player by writing the shared input object, moving the content or setting the scroll
 * velocity, then read the result from the components. Numbering and focusing need several frames,
 * so most tests let the popup settle first.
 */
#include "ui/failoffer/FailOfferSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "support/SceneStartSupport.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace ui;
using Ravi::Ecs::Query;

namespace {

// A fine step, because waits are measured by counting frames and compared within about a tenth of
// a second.
constexpr float kDt = 1.f / 60;

// (441 - 300) / 2 is 70.5 and gives 70; (100 - 301) / 2 is -100.5 and gives -100, where rounding
// down would give -101. An infinite viewport has a fixed result as well, since converting such a
// float to int directly is undefined in C++.
TEST(CarouselPadding, HalfTheViewportLessHalfTheCardTruncatedTowardZero) {
    struct Case {
        float viewport, card;
        int pad;
    };
    const Case cases[] = {{900, 600, 150},
                          {900, 700, 100},
                          {441, 300, 70},
                          {100, 301, -100},
                          {std::numeric_limits<float>::infinity(), 300, INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(CarouselPadding(c.viewport, c.card), c.pad) << c.viewport << " " << c.card;
}

// The fail popup fixture: three offer cards 300 wide in a 440 wide view, the page-dot row, the
// carousel's systems in their order with the default slider setting (wait 2 s, after a swipe 4 s).
class Carousel : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        scene = LoadScene(
            "game", R"({"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]})");
        world = ecs::World::Create("Default World");
        prefabs.failOfferPrefabs.fillDotPrefab =
            engine::Template::Load("prefabs/failOffer/fillDotPrefab.json");
        auto group = world->CreateSystemsGroup();
        group->Add<ContentSliderSetSystem>();
        group->Add<FailOfferOrderSetSystem>();
        focus = group->Add<FailOfferFocusSystem>();
        group->Add<FailOfferSliderSystem>();
        group->Add<FailOfferDotsSpawnDestroySystem>();
        group->Add<FailOfferDotsAnimationSystem>();
        group->Add<FailOfferScaleSystem>();
        group->Add<Game::ManagerSystem::DestroySystem>();
        for (Ravi::Ecs::Injectable* o :
             std::initializer_list<Ravi::Ecs::Injectable*>{&setting, &input, &prefabs})
            Ravi::Ecs::RaviInject::AddInjection(o, *world);
        world->AddSystemsGroup(3, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        // The popup opens last, when the systems are injected and ready to pick up its cards.
        popup = Open();
    }
    void TearDown() override {
        world.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    // The template is loaded once and shared by all tests of the run, while each call makes a new
    // popup under the scene's canvas.
    engine::GameObject* Open() {
        static const auto fixture = engine::Template::Load("prefabs/failOffer/failPopupFixture.json");
        return fixture->Instantiate(&scene->Find("Canvas")->transform());
    }
    void Frame() {
        world->Update(kDt);
        world->LateUpdate(kDt);
        engine->StepFrame();
    }
    // Rounds to the nearest whole frame, so that float error does not drop one: 0.1 s is 6 frames
    // and 0.5 s is 30.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i)
            Frame();
    }
    // The order of the focused card, -1 for none.
    int Focused() {
        world->Commit();
        int order = -1;
        Query<FailOfferItemComponent, FocusedOffer>(*world).ForEach(
            [&](ecs::Entity, FailOfferItemComponent& c, FocusedOffer&) { order = c.order; });
        return order;
    }
    // Without a progress component in the world, the result is a default-constructed one.
    FailOfferDisplayProgressComponent Progress() {
        world->Commit();
        FailOfferDisplayProgressComponent p;
        Query<FailOfferDisplayProgressComponent>(*world).ForEach(
            [&](ecs::Entity, FailOfferDisplayProgressComponent& found) { p = found; });
        return p;
    }
    // Seconds until the focus leaves order from, at most limit.
    float TimeUntilFocusLeaves(int from, float limit) {
        // Looks at the focus before each frame, so it returns 0 if another card is focused
        // already. Reaching the limit is not reported, so callers check the focus afterwards.
        float t = 0;
        while (Focused() == from && t < limit) {
            Frame();
            t += kDt;
        }
        return t;
    }
    // Returns copies, a snapshot that does not follow later frames. Dots that have no order yet
    // are left out.
    std::vector<FillDotComponent> Dots() {
        world->Commit();
        std::vector<FillDotComponent> dots;
        Query<FillDotComponent, OrderSetComponent>(*world).ForEach(
            [&](ecs::Entity, FillDotComponent& d, OrderSetComponent&) { dots.push_back(d); });
        return dots;
    }
    template <class T> int Count() {
        world->Commit();
        return Query<T>(*world).GetLengthSlow();
    }
    engine::GameObject* Card(engine::GameObject* root, int i) {
        return &root->transform()
                    .Find("Content/Panel/Offers/Viewport/Content/Card" + std::to_string(i))
                    ->gameObject();
    }
    engine::RectTransform* View(engine::GameObject* root) {
        return root->transform().Find("Content/Panel/Offers")->gameObject().rectTransform();
    }

    // The systems hold pointers to these objects, so a test changes the input by writing to it
    // between frames.
    Setting setting;
    Game::ManagerSystem::InputData input;
    Ravi::PrefabHolder prefabs;
    engine::Scene* scene = nullptr;
    std::unique_ptr<ecs::World> world;
    // Owned by the world through its systems group; not valid after TearDown.
    FailOfferFocusSystem* focus = nullptr;
    engine::GameObject* popup = nullptr;
};

TEST_F(Carousel, CardsAreNumberedFromTheLeftOnePerFrameAndTheRowGetsMarginsFromTheFirst) {
    std::vector<int> numbered;
    for (int i = 0; i < 5; ++i) {
        Frame();
        // Cards and dots both carry the order component, so the dots are subtracted to leave the
        // numbered cards.
        numbered.push_back(Count<OrderSetComponent>() - static_cast<int>(Dots().size()));
    }
    // The cards' entities come with the engine's first frame; they are seen in the next one.
    EXPECT_EQ(numbered, (std::vector<int>{0, 0, 1, 2, 3})) << "one card a frame";
    Run(0.1f);
    for (int i = 0; i < 3; ++i) {
        auto& pool = world->GetPool<FailOfferItemComponent>();
        const auto* provider = Card(popup, i)->GetComponent<FailOfferItemProvider>();
        EXPECT_EQ(pool.Get(provider->entity()).order, i) << "card " << i;
    }
    const auto* group = popup->transform()
                            .Find("Content/Panel/Offers/Viewport/Content")
                            ->gameObject()
                            .GetComponent<engine::HorizontalLayoutGroup>();
    // (440 - 300) / 2 is 70 on either side. The spacing is twice that, so neighbouring cards lie
    // 300 + 140 = 440 apart, one full view width.
    EXPECT_EQ(group->padding().left, 70);
    EXPECT_EQ(group->padding().right, 70);
    EXPECT_EQ(group->spacing(), 140);
}

TEST_F(Carousel, ItAdvancesAfterTheWaitFromTheLastBackToTheFirstAndWaitsLongerAfterASwipe) {
    Run(0.5f);
    ASSERT_EQ(Focused(), 0) << "the card in the middle is focused at opening";
    EXPECT_EQ(Dots().size(), 3u);
    struct Step {
        int from, to;
        float wait;
    };
    // 2 s of in-place untouched time (counted from the opening's focus) per card, then 0 again.
    const Step steps[] = {{0, 1, 2}, {1, 2, 2}, {2, 0, 2}};
    // The half second already run is part of the first card's wait, so only about 1.5 s remain to
    // be measured. Later steps start right at the focus change and add nothing.
    float elapsed = 0.5f;
    for (const Step& s : steps) {
        const float t = TimeUntilFocusLeaves(s.from, 6);
        EXPECT_NEAR(t + elapsed, s.wait, 0.1f) << "from card " << s.from;
        EXPECT_EQ(Focused(), s.to);
        elapsed = 0;
    }
    // A swipe: the finger goes down and the view moves towards card 1, then lets go.
    input.mouseButton = true;
    Run(0.2f);
    EXPECT_EQ(Focused(), -1) << "nothing is focused while the finger is down";
    EXPECT_EQ(Progress().value, 0) << "the wait starts again";
    auto* content =
        popup->transform().Find("Content/Panel/Offers/Viewport/Content")->gameObject().rectTransform();
    // Cards are 440 apart, so a shift of 420 leaves card 1 only 20 from the middle and card 0 far
    // off. The position is set before the finger lifts, as the release is what picks a card.
    content->anchoredPosition.x = -420;
    input.mouseButton = false;
    Run(0.3f);
    EXPECT_EQ(Focused(), 1) << "the card nearest the middle";
    EXPECT_FLOAT_EQ(Progress().to, 4) << "a focus the player's swipe chose waits 4 s";
    // The 0.3 s run since the release belongs to the wait and is added back.
    EXPECT_NEAR(TimeUntilFocusLeaves(1, 6) + 0.3f, 4, 0.15f);
    Frame(); // the focus change is read a frame later
    EXPECT_FLOAT_EQ(Progress().to, 2) << "after an automatic advance 2 s again";
}

TEST_F(Carousel, ADotFilledPastTheMarkClosesWhenFocusMovesOnAndTheNextDotOpens) {
    Run(1.8f); // 0.9 of the 2 s wait
    std::vector<FillDotComponent> dots = Dots();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].currentAnimation, "fill");
    EXPECT_EQ(Count<DotFilledComponent>(), 1) << "past 0.85";
    // About 0.2 s of the wait remain, so the limit of 2 s is not reached.
    TimeUntilFocusLeaves(0, 2);
    Run(0.1f);
    // Read again, because the earlier vector still holds the animations from before the focus
    // moved.
    dots = Dots();
    EXPECT_EQ(dots[0].currentAnimation, "close");
    EXPECT_EQ(dots[1].currentAnimation, "fill");
    EXPECT_EQ(Count<DotFilledComponent>(), 0);
}

TEST_F(Carousel, AFlingSnapsOnlyOnceItHasSlowedBelowTheLimit) {
    Run(0.5f);
    auto* scroll =
        popup->transform().Find("Content/Panel/Offers")->gameObject().GetComponent<engine::ScrollRect>();
    input.mouseButton = true;
    // One frame with the finger down drops the focus, so the loop below starts with nothing
    // focused.
    Frame();
    input.mouseButton = false;
    scroll->SetVelocity({-2000, 0});
    int framesFast = 0;
    // The cap of 600 frames, 10 s, ends the loop if the view never slows down. At speeds of 250
    // and above no card may take the focus.
    while (std::abs(scroll->velocity().x) >= 250 && framesFast < 600) {
        EXPECT_EQ(Focused(), -1);
        Frame();
        ++framesFast;
    }
    // Makes sure the loop ran at all; without a fast phase its check would have proved nothing.
    EXPECT_GT(framesFast, 0);
    Run(0.1f);
    EXPECT_NE(Focused(), -1) << "focused once the view has slowed down";
}

TEST_F(Carousel, OneShownCardIsLargerAndLowerWithoutDotsOrAdvanceAndASecondBringsTheViewBack) {
    Run(0.5f);
    // Copied before any card is hidden, as the reference for both the lowered and the restored
    // position.
    const engine::Vec3 home = View(popup)->localPosition();
    Card(popup, 1)->SetActive(false);
    Card(popup, 2)->SetActive(false);
    // Longer than the 2 s wait, so an automatic advance would have happened by now if one were
    // still active.
    Run(3);
    EXPECT_EQ(View(popup)->localScale().x, 1.2f);
    EXPECT_NEAR(View(popup)->localPosition().y, home.y - 40, 1e-3f);
    EXPECT_EQ(Dots().size(), 0u);
    EXPECT_EQ(Count<SliderEnabledComponent>(), 0);
    EXPECT_EQ(Focused(), 0) << "no advance with one card";
    // Two shown cards are enough to bring back the normal size, the position and one dot per card.
    Card(popup, 2)->SetActive(true);
    Run(0.5f);
    EXPECT_EQ(View(popup)->localScale().x, 1.0f);
    EXPECT_NEAR(View(popup)->localPosition().y, home.y, 1e-3f);
    EXPECT_EQ(Dots().size(), 2u);
}

TEST_F(Carousel, ASecondFailPopupIsTakenOverAndItsFirstFocusCountsAsTheSwipeKind) {
    Run(0.5f);
    EXPECT_EQ(focus->scrollView(), View(popup)->gameObject().GetComponent<engine::ScrollRect>());
    // The popup goes while the world keeps running, so the focus system has to let go of its
    // scroll view by itself.
    engine::GameObject::Destroy(popup);
    Run(0.2f);
    EXPECT_EQ(focus->scrollView(), nullptr) << "no dangling view";
    popup = Open();
    Run(0.5f);
    EXPECT_EQ(focus->scrollView(), View(popup)->gameObject().GetComponent<engine::ScrollRect>());
    EXPECT_EQ(Focused(), 0);
    // The first popup's opening focus waited 2 s; the same opening in a second popup gets the 4 s
    // of a swipe, because the systems live on between popups.
    EXPECT_FLOAT_EQ(Progress().to, 4) << "the scene's first focus was at the first popup";
}

} // namespace
