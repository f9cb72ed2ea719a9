/*
 * Checks the tooltips, from the sums that lay out their icons to the bubbles shown on the home
 * screen and by chest widgets. The layout tests call plain functions; the others run the home
 * scene, put a request component on an entity or click a chest, and step frames until a
 * TooltipProvider object appears. A tooltip on show makes later requests fall away, so a test that
 * shows several has to see each one go, by a tap or by its time, before it asks again. The count
 * of GameEventTooltipComponent reaching zero is the sign for that.
 */
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/HomeSceneSupport.h"
#include "ui/chest/ChestUIComponents.h"
#include "ui/tooltip/TooltipComponents.h"
#include "ui/tooltip/TooltipProviders.h"

#include "engine/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;
using Ravi::ItemType;

// Up to singleRowMax there is one row, and no children give no rows at all. Above it the earlier
// rows take the extra: 7 children in two rows are 4 and 3, 5 in three rows are 2, 2 and 1. Four
// children are the odd case: over the limit they go three and one, not two and two, whether two or
// three rows are allowed.
TEST(FlowLayoutFitter, DealsTheChildrenIntoRowsFirstRowsFirst) {
    struct Case {
        int count, singleRowMax, rowCount;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {0, 2, 2, {}},     {1, 2, 2, {1}},    {2, 2, 2, {2}},    {3, 2, 2, {2, 1}},    {4, 2, 2, {3, 1}},
        {5, 2, 2, {3, 2}}, {6, 2, 2, {3, 3}}, {7, 2, 2, {4, 3}}, {5, 2, 3, {2, 2, 1}}, {4, 2, 3, {3, 1}},
        {4, 4, 2, {4}},    {4, 2, 1, {4}},    {3, 2, 0, {3}}, // rowCount below 1 is one row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " children, " << c.singleRowMax << ", " << c.rowCount);
        EXPECT_EQ(FlowLayoutFitter::RowSizes(c.count, c.singleRowMax, c.rowCount), c.rows);
    }
}

// The width is one spacing plus, for each child of the widest row, its width and a spacing: 10 + 3
// * 90 = 280 for three children of 80. The height does the same with the rows: 10 + 2 * 90 = 190.
TEST(FlowLayoutFitter, SizesThePanelToItsWidestRowAndItsRowsWithTheSpacingAround) {
    const std::vector<engine::Vec2> five(5, {80, 80});
    const std::vector<int> rows = {3, 2};
    EXPECT_EQ(FlowLayoutFitter::PanelSize(five, rows, 10), (engine::Vec2{280, 190}));
    // Children are dealt in order, so the 60 and 100 wide ones share the first row and the 50 wide
    // one has the second. The tallest child sets its row's height, here 80 and 50, which gives 175
    // by 145.
    const std::vector<engine::Vec2> mixed = {{60, 40}, {100, 80}, {50, 50}};
    const std::vector<int> split = {2, 1};
    EXPECT_EQ(FlowLayoutFitter::PanelSize(mixed, split, 5), (engine::Vec2{5 + 65 + 105, 5 + 85 + 55}));
}

namespace {

class Tooltips : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        SaveProfileSeen();
        StartScene();
        Step(40); // past the opening
        // The canvas can be looked up only now that the scene has started; parent is a plain
        // pointer into that scene.
        parent = engine::SceneManager::GetSceneByName("home")->Find("Canvas")->rectTransform();
    }
    const Reward::RewardSO* Asset(ItemType type) {
        return Ravi::Ecs::RaviInject::GetInjection<Reward::RewardHolder>(*world).Get(type);
    }
    // Puts a request on a new entity and returns at once, so nothing shows until the test steps.
    // The point is always (270, 500) under the home canvas. A time of 0 asks for the duration in
    // the settings, while 0.5 is taken as it stands.
    void Ask(std::string text, std::vector<Reward::RewardData> rewards = {}, float time = 0,
             TooltipDirection direction = TooltipDirection::Down) {
        TooltipSpawnComponent request;
        request.tooltipText = std::move(text);
        request.rewards = std::move(rewards);
        request.spawnPosition = {270, 500, 0};
        request.parent = parent;
        request.direction = direction;
        request.selfDestroyTime = time;
        world->GetPool<TooltipSpawnComponent>().Set(world->CreateEntity(), std::move(request));
    }
    // Looks at the direct children of the canvas, so a tooltip made under a chest's own point is
    // not found here. Objects already marked as destroyed are left out, since they can still be in
    // the child list.
    std::vector<TooltipProvider*> Shown() {
        std::vector<TooltipProvider*> out;
        for (std::size_t i = 0; i < parent->gameObject().childCount(); ++i)
            if (auto* t = parent->gameObject().child(i)->GetComponent<TooltipProvider>())
                if (!t->gameObject().isDestroyed()) out.push_back(t);
        return out;
    }
    // Call it only with a tooltip on show: the count check does not stop the test, and front()
    // needs an element.
    TooltipProvider& Only() {
        auto shown = Shown();
        EXPECT_EQ(shown.size(), 1u);
        return *shown.front();
    }
    engine::RectTransform* parent = nullptr;
};

} // namespace

TEST_F(Tooltips, OneShowsAtATimeAndRequestsMadeMeanwhileAreDroppedNotQueued) {
    Ask("first");
    // This request has its own entity, so it does not overwrite the first; the first one made
    // wins.
    Ask("second, same frame");
    Step(2);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Only().text.Get()->text, "first");
    Ask("while shown");
    Step(2);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Count<TooltipSpawnComponent>(), 0) << "every request is consumed";
    // The first goes at its time; nothing that was asked for meanwhile shows after it.
    ASSERT_TRUE(StepUntil(400, [&] { return Count<GameEventTooltipComponent>() == 0; }));
    // These extra steps give a request that had been held back the time to show itself.
    Step(5);
    EXPECT_TRUE(Shown().empty());
    // Dropping lasts only as long as the tooltip that causes it, so a request made after it has
    // gone shows as usual.
    Ask("later");
    Step(2);
    EXPECT_EQ(Only().text.Get()->text, "later");
}

TEST_F(Tooltips, PopsUpToItsScaleAtThePointAndShrinksAwayAtItsTimeOrAtTheNextPress) {
    Ask("hello", {}, 0.5f);
    Step(2);
    TooltipProvider& tooltip = Only();
    EXPECT_FLOAT_EQ(tooltip.selfDestroyDuration(), 0.5f);
    EXPECT_NEAR(tooltip.transform().position().x, 270, 0.01);
    EXPECT_NEAR(tooltip.transform().position().y, 500, 0.01);
    // By the end of these steps the pop-up has reached full scale, but the half second must not
    // have run out yet.
    Step(20);
    EXPECT_NEAR(tooltip.transform().localScale().x, 1, 0.01) << "popped up";
    EXPECT_FALSE(tooltip.isBeingDestroyed());
    // The flag is awaited first, while the object is still there to be read. The removal is then
    // judged by the component count, which does not touch the tooltip reference.
    ASSERT_TRUE(StepUntil(30, [&] { return tooltip.isBeingDestroyed(); })) << "its time ran out";
    EXPECT_TRUE(StepUntil(60, [&] { return Count<GameEventTooltipComponent>() == 0; }))
        << "shrunk and removed";

    Ask("the settings' time", {}, 0);
    Step(2);
    EXPECT_FLOAT_EQ(Only().selfDestroyDuration(),
                    Setting::currentSetting->gameEventSettings.tooltipSelfDestroyDuration);
    Step(20);
    // The tap lands far from the tooltip's point at (270, 500), so the press need not hit the
    // bubble.
    Tap({20, 900});
    EXPECT_TRUE(Only().isBeingDestroyed()) << "a press anywhere";
    EXPECT_TRUE(StepUntil(60, [&] { return Count<GameEventTooltipComponent>() == 0; }));
}

TEST_F(Tooltips, ATextBubbleGrowsOnlyForATextTooWideAndThenFollowsItsHeight) {
    Ask("Hi");
    Step(2);
    const engine::Vec2 templateSize = Only().backgroundRectTransform.Get()->sizeDelta;
    EXPECT_EQ(templateSize, (engine::Vec2{240, 96})) << "a text that fits keeps the template's bubble";
    // The first tooltip has given the size to compare with, and must be gone before the next
    // request, which would otherwise be dropped.
    Tap({20, 900});
    ASSERT_TRUE(StepUntil(60, [&] { return Count<GameEventTooltipComponent>() == 0; }));
    Ask("This reward waits at the end of the climb");
    Step(2);
    const engine::Vec2 grown = Only().backgroundRectTransform.Get()->sizeDelta;
    // Only the width is compared with the template. The height now follows the text, so it need
    // only be above zero.
    EXPECT_GT(grown.x, templateSize.x);
    EXPECT_GT(grown.y, 0);
}

TEST_F(Tooltips, ARewardTooltipShowsAnIconPerRewardInRowsOfThreeAndOneForFour) {
    Ask("", {{Asset(ItemType::Coin), 100},
             {Asset(ItemType::Hammer), 2},
             {Asset(ItemType::BonusSlot), 1},
             {Asset(ItemType::InfiniteHealth), 30}});
    Step(2);
    TooltipProvider& tooltip = Only();
    engine::GameObject& bubble = tooltip.backgroundRectTransform.Get()->gameObject();
    // Gathers the icons' texts in child order, passing over bubble children without a reward
    // display, so the comparison also checks that icons keep the order of the request.
    std::vector<std::string> amounts;
    for (std::size_t i = 0; i < bubble.childCount(); ++i)
        if (auto* icon = bubble.child(i)->GetComponent<TooltipRewardDisplayProvider>()) {
            amounts.push_back(icon->rewardText.Get()->text);
            EXPECT_FLOAT_EQ(icon->Height(), 80);
        }
    // The form depends on the item: coins show the bare number, the hammer and the bonus slot an x
    // before it, and infinite health an m after it.
    EXPECT_EQ(amounts, (std::vector<std::string>{"100", "x2", "x1", "30m"}));
    // Icons are square: rows of three and one, 10 apart and around.
    EXPECT_EQ(bubble.rectTransform()->sizeDelta, (engine::Vec2{10 + 3 * 90, 10 + 2 * 90}));
}

TEST_F(Tooltips, ARewardTooltipWithNoRewardsBuildsNothingAndKeepsTheTemplatesPlaceAndScale) {
    Ask("", {}, 0.3f);
    Step(2);
    TooltipProvider& tooltip = Only();
    // Read after just two steps, when a tooltip that pops up would still be growing towards its
    // scale.
    EXPECT_EQ(tooltip.transform().localScale().x, 1) << "never scaled down to pop up";
    // 500 is the height that Ask requests, so any other value means the position was not applied.
    EXPECT_NE(tooltip.transform().position().y, 500) << "not placed";
    EXPECT_TRUE(StepUntil(60, [&] { return Count<GameEventTooltipComponent>() == 0; }))
        << "its timer still ends it";
}

// The direction names the side of the point where the tooltip goes, so the arrow sits on the
// opposite side of the bubble and the anchor is the edge facing the point. For Left that is the
// right edge, x = 1, at half height, y = 0.5, moved 20 to the left.
TEST_F(Tooltips, EachDirectionShowsTheArrowOnThePointsSideAndAnchorsTheBubbleAwayFromIt) {
    struct Case {
        TooltipDirection direction;
        const char* arrow;
        engine::Vec2 anchor;
        engine::Vec2 offset;
    };
    const Case cases[] = {
        {TooltipDirection::Left, "RightArrow", {1, 0.5f}, {-20, 0}},
        {TooltipDirection::Right, "LeftArrow", {0, 0.5f}, {20, 0}},
        {TooltipDirection::Up, "DownArrow", {0.5f, 0}, {0, 20}},
        {TooltipDirection::Down, "UpArrow", {0.5f, 1}, {0, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        Ask("tip", {}, 0, c.direction);
        Step(2);
        TooltipProvider& tooltip = Only();
        engine::GameObject* pivot = &tooltip.arrowPivot.Get()->gameObject();
        // Collects every active arrow and not just the expected one, so an arrow left on by
        // mistake fails the comparison.
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < pivot->childCount(); ++i)
            if (pivot->child(i)->activeSelf()) shown.push_back(pivot->child(i)->name());
        EXPECT_EQ(shown, std::vector<std::string>{c.arrow});
        const engine::RectTransform& bubble = *tooltip.backgroundRectTransform.Get();
        // Equal anchors keep the bubble from stretching with its parent, and a pivot on the same
        // spot makes it grow away from the point.
        EXPECT_EQ(bubble.anchorMin, c.anchor);
        EXPECT_EQ(bubble.anchorMax, c.anchor);
        EXPECT_EQ(bubble.pivot, c.anchor);
        EXPECT_EQ(bubble.anchoredPosition, c.offset);
        EXPECT_EQ(tooltip.arrowPivot.Get()->anchoredPosition, c.offset);
        // Closes this tooltip, as the next case's request would be dropped while it shows.
        Tap({20, 900});
        ASSERT_TRUE(StepUntil(60, [&] { return Count<GameEventTooltipComponent>() == 0; }));
        Step(2);
    }
}

// Near an edge the bubble slides along it, and past the edge on its own side it turns to the
// other side of the point; the arrow keeps marking the point.
TEST_F(Tooltips, ABubbleByTheScreensEdgeSlidesOrTurnsToShowWhole) {
    struct Case {
        engine::Vec3 point;
        TooltipDirection asked;
        const char* arrow;
    };
    const Case cases[] = {
        {{530, 500, 0}, TooltipDirection::Up, "DownArrow"},  // by the right edge: slides left
        {{10, 500, 0}, TooltipDirection::Down, "UpArrow"},   // by the left edge: slides right
        {{270, 940, 0}, TooltipDirection::Up, "UpArrow"},    // no room above: below the point
        {{270, 20, 0}, TooltipDirection::Down, "DownArrow"}, // no room below: above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        Ask("", {{Asset(ItemType::Coin), 100}, {Asset(ItemType::Hammer), 2}, {Asset(ItemType::BonusSlot), 1}},
            0, c.asked);
        Step(2);
        TooltipProvider& tooltip = Only();
        // Ask has a fixed point, so the test moves the shown tooltip and repeats the placing by
        // hand. KeepOnScreen comes last because it can overrule the direction just set: at y = 940
        // the asked Up ends with the arrow that belongs to Down.
        tooltip.transform().SetPosition(c.point);
        tooltip.SetDirection(c.asked);
        tooltip.KeepOnScreen(c.asked, 1.5f);
        const engine::RectF bubble = tooltip.backgroundRectTransform.Get()->ScreenRect();
        // Half a unit of slack on each side allows for rounding in the screen rectangle.
        EXPECT_GE(bubble.x, -0.5f);
        EXPECT_GE(bubble.y, -0.5f);
        EXPECT_LE(bubble.x + bubble.w, engine::Screen::width + 0.5f);
        EXPECT_LE(bubble.y + bubble.h, engine::Screen::height + 0.5f);
        engine::GameObject* pivot = &tooltip.arrowPivot.Get()->gameObject();
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < pivot->childCount(); ++i)
            if (pivot->child(i)->activeSelf()) shown.push_back(pivot->child(i)->name());
        EXPECT_EQ(shown, std::vector<std::string>{c.arrow});
        Tap({270, 480});
        ASSERT_TRUE(StepUntil(60, [&] { return Count<GameEventTooltipComponent>() == 0; }));
        Step(2);
    }
}

namespace {

class ChestWidgets : public Tooltips {
protected:
    // A chest widget on the home canvas: a button with its tooltip point below it.
    ChestUIProvider& MakeChest(bool showTooltip) {
        engine::GameObject* o = engine::GameObject::Create("Chest", parent, engine::TransformKind::Rect);
        o->AddComponent<engine::Image>();
        o->AddComponent<engine::Button>();
        // The point is a child of the chest, and the tooltip is made under it instead of on the
        // canvas.
        engine::GameObject* point =
            engine::GameObject::Create("TooltipPoint", &o->transform(), engine::TransformKind::Rect);
        auto& chest = o->AddComponent<ChestUIProvider>();
        ChestUIComponent& widget = chest.Get(); // on its entity once the provider is enabled
        widget.tooltipSpawnPoint = &point->transform();
        widget.showTooltip = showTooltip;
        widget.chestIcon = o->GetComponent<engine::Image>();
        return chest;
    }
    // Adds the tooltips on show to the requests not yet taken up, so zero means a click has led to
    // neither.
    int Requests() { return Count<GameEventTooltipComponent>() + Count<TooltipSpawnComponent>(); }
};

} // namespace

TEST_F(ChestWidgets, ATapShowsTheChestsRewardsOnceTheyAreSetAndAWidgetWithoutTooltipsOnlyConsumesTaps) {
    ChestUIProvider& chest = MakeChest(true);
    Step(1);
    // The click comes before the rewards and has to wait for them; SetRewards alone must then
    // bring up the tooltip, without a second click.
    chest.ClickHandler();
    Step(3);
    EXPECT_EQ(Count<GameEventTooltipComponent>(), 0) << "no rewards yet";
    chest.SetRewards({{Asset(ItemType::Coin), 250}});
    Step(3);
    ASSERT_EQ(Count<GameEventTooltipComponent>(), 1) << "the waiting tap shows them at once";
    EXPECT_EQ(Count<ChestClickComponent>(), 0);
    Step(30);
    // Under the tooltip point, scaled to 1.15.
    engine::GameObject& point = *chest.Get().tooltipSpawnPoint.Get()->gameObject().child(0);
    ASSERT_NE(point.GetComponent<TooltipProvider>(), nullptr);
    EXPECT_NEAR(point.transform().localScale().x, 1.15, 0.01);
    Tap({20, 900});
    ASSERT_TRUE(StepUntil(60, [&] { return Count<GameEventTooltipComponent>() == 0; }));

    ChestUIProvider& quiet = MakeChest(false);
    Step(1);
    // Rewards are set before this click, so that showTooltip is the one thing left to hold the
    // tooltip back.
    quiet.SetRewards({{Asset(ItemType::Coin), 5}});
    quiet.ClickHandler();
    Step(3);
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(Count<ChestClickComponent>(), 0) << "consumed";
}

TEST_F(ChestWidgets, AnIconRequestShowsTheChestsIconAndIsRemoved) {
    ChestUIProvider& chest = MakeChest(true);
    Step(1);
    const auto& chests = Ravi::Ecs::RaviInject::GetInjection<Reward::ChestHolder>(*world);
    // The request sits on the chest's own entity, which is how it names the widget to change.
    world->GetPool<SetChestIconComponent>().Set(chest.entity(), {chests.Get(Reward::ChestType::Green)});
    Step(2);
    EXPECT_EQ(chest.Get().chestIcon.Get()->image, chests.Get(Reward::ChestType::Green)->icon);
    EXPECT_EQ(Count<SetChestIconComponent>(), 0);
    // A request without chest data must leave the green icon in place and not blank it.
    world->GetPool<SetChestIconComponent>().Set(chest.entity(), {nullptr});
    Step(2);
    EXPECT_EQ(chest.Get().chestIcon.Get()->image, chests.Get(Reward::ChestType::Green)->icon) << "kept";
}
