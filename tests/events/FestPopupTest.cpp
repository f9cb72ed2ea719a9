/*
 * Drives the home screen frame by frame and checks what the selling popups show. The fixture fixes
 * the clock, loads the event list, writes a save, scripts the local store and only then starts the
 * scene; each test then steps frames until a popup or its price labels exist. The price tests
 * compare labels before and after the store answers. The fest tests take a rung, or open on a
 * saved record, and sample positions, scales and skeleton poses at chosen moments. Those moments
 * are frame counts from the take, so every step between two checks is part of the timing.
 */
#include "common/data/DataManager.h"
#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "events/battlepass/BattlePassComponents.h"
#include "events/fest/FestComponents.h"
#include "events/fest/FestProviders.h"
#include "events/fest/burgerfest/BurgerFest.h"
#include "events/fest/catfest/CatFest.h"
#include "services/shop/IAPManager.h"
#include "services/shop/ShopComponents.h"
#include "support/HomeSceneSupport.h"
#include "support/LocalStoreSupport.h"
#include "ui/rewardpopup/RewardUIObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The home screen on a Wednesday, when both fests and the City Offer run, over a local store
// that answers its start only after answerFrames frames.
class SellingPopups : public HomeSceneTest {
protected:
    // The base set-up runs first and the clock is replaced after it, so the scene that Start
    // creates later sees this date. Realtime stays at 0 and the UTC time stays at noon, so
    // stepping frames moves animations but never the calendar, and an event cannot expire in the
    // middle of a test.
    void SetUp() override {
        HomeSceneTest::SetUp();
        Ravi::RaviDateTime::Initialise({.realtimeSinceStartup = [] { return 0.0; },
                                        .deviceUtcNow =
                                            [] {
                                                return Ravi::DateTime::FromParts(2026, 3, 4, 12, 0, 0, 0,
                                                                                 Ravi::DateTimeKind::Utc)
                                                    .value();
                                            }});
    }
    void TearDown() override {
        // The store manager is reached through static calls and so outlives a fixture. It is reset
        // here so that the next test does not begin with a store that is already initialised,
        // which the price tests assert against.
        IAPManager::Reset();
        HomeSceneTest::TearDown();
    }
    // Remote values, the save and the store script must all be in place before StartScene, because
    // the scene starts from them. The level is set before edit runs, so a test's edit may override
    // it as well as add event records.
    void Start(const std::string& events, int answerFrames, const std::function<void(Ravi::Data&)>& edit) {
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0,
            "game_event_list08": ")" + events +
                                              R"("})");
        SaveProfileSeenWith([&](Ravi::Data& d) {
            d.level = 20;
            edit(d);
        });
        UseLocalStoreScript(R"({"answerFrames": )" + std::to_string(answerFrames) + "}");
        StartScene();
    }
    // The price labels asked for and not served yet, with their products.
    std::vector<std::pair<ecs::Entity, IAPProductID>> Asked() {
        std::vector<std::pair<ecs::Entity, IAPProductID>> asked;
        // Changes waiting in the world are committed first, so the query sees labels that were
        // created or served since the last commit.
        world->Commit();
        // A label counts as waiting while it has both the text component and the product id
        // component. The price test expects this list to be empty once the store has answered, so
        // callers must keep an earlier result if they want to look at the same labels afterwards.
        Ravi::Ecs::Query<services::IAPTextComponent, services::IAPTextSetIDComponent>(*world).ForEach(
            [&](ecs::Entity e, services::IAPTextComponent&, services::IAPTextSetIDComponent& id) {
                asked.emplace_back(e, id.id);
            });
        return asked;
    }
    // A dead or empty handle counts as not shown. A negative check therefore also passes when the
    // object is gone, while a positive check proves that it exists and is active.
    static bool Shown(const engine::Handle<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    static bool Shown(const engine::Handle<engine::Text>& t) {
        return t.Get() && t.Get()->gameObject().activeSelf();
    }
};

} // namespace

// Every selling popup asks for its prices: while the store has not answered, each paid label
// shows its placeholder instead of a price; once it answers, the store's price.
TEST_F(SellingPopups, PriceLabelsWaitWithTheirPlaceholderUntilTheStoreAnswers) {
    // One row per popup. The event id selects what opens, the label count is exact, and edit
    // prepares the save that the popup needs.
    struct Case {
        const char* name;
        const char* events;
        std::size_t labels; // the paid rungs shown, or the offer's products
        std::function<void(Ravi::Data&)> edit;
    };
    const Case cases[] = {
        {"Cat Fest: one paid rung among the first three", "6", 1, [](Ravi::Data&) {}},
        {"Burger Fest: three paid rungs among the first six", "11", 3, [](Ravi::Data&) {}},
        {"the first City Offer", "5", 1, [](Ravi::Data&) {}},
        {"the Chose-One: three options and all of them", "7", 4,
         [](Ravi::Data& d) {
             d.cityOfferData.purchasedList = {2, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is set for frame 400 because the wait below takes at most 300 frames and the
        // settling steps 2 more. That makes 302, which leaves the store silent while the
        // placeholders are checked.
        Start(c.events, 400, c.edit);
        std::vector<std::pair<ecs::Entity, IAPProductID>> asked;
        ASSERT_TRUE(StepUntil(300,
                              [&] {
                                  asked = Asked();
                                  return asked.size() >= c.labels;
                              }))
            << "labels asked: " << asked.size();
        // The wait stops as soon as enough labels exist. Two more frames give any surplus label
        // time to appear, so that the equality below can catch it.
        Step(2);
        ASSERT_FALSE(IAPManager::GetInstance().IsInitialized())
            << "the store answered too early for this test";
        EXPECT_EQ(Asked().size(), c.labels);
        for (const auto& [e, id] : asked) {
            const auto& label = world->GetPool<services::IAPTextComponent>().Get(e);
            EXPECT_TRUE(Shown(label.loading)) << "placeholder of " << static_cast<int>(id);
            EXPECT_FALSE(Shown(label.text)) << "price of " << static_cast<int>(id) << " before the store";
        }
        ASSERT_TRUE(StepUntil(400, [&] { return IAPManager::GetInstance().IsInitialized(); }));
        Step(2);
        // This walks the list gathered before the answer, since a new query would no longer find
        // the served labels. Each component is fetched again by its entity because the text has
        // changed in the meantime.
        for (const auto& [e, id] : asked) {
            const auto& label = world->GetPool<services::IAPTextComponent>().Get(e);
            EXPECT_FALSE(Shown(label.loading));
            ASSERT_TRUE(Shown(label.text));
            EXPECT_EQ(label.text.Get()->text, IAPManager::GetInstance().GetPriceText(id));
            // The comparison above would also hold if the manager itself still returned "$$$", so
            // this rules out both sides sharing that text.
            EXPECT_NE(label.text.Get()->text, "$$$");
        }
        EXPECT_TRUE(Asked().empty());
    }
}

// The gold pass window asks for both passes' prices as it opens (its labels have no placeholder)
// and shows them once the store answers.
TEST_F(SellingPopups, TheGoldPassWindowShowsBothPassPricesOnceTheStoreAnswers) {
    Start("0", 400, [](Ravi::Data&) {});
    // The window is requested by setting its open component on a fresh entity, with no button
    // press. The request is made after Start because it needs the running world.
    world->GetPool<GameEvents::BattlePass::OpenBattlePassPurchaseWindowComponent>().Set(world->CreateEntity(),
                                                                                        {});
    std::vector<std::pair<ecs::Entity, IAPProductID>> asked;
    ASSERT_TRUE(StepUntil(300,
                          [&] {
                              asked = Asked();
                              return asked.size() >= 2;
                          }))
        << "labels asked: " << asked.size();
    ASSERT_FALSE(IAPManager::GetInstance().IsInitialized()) << "the store answered too early for this test";
    // A set makes the comparison independent of the order in which the query visits the labels. It
    // also merges repeats, so it proves which products were asked for and not how many labels
    // asked.
    std::set<IAPProductID> ids;
    for (const auto& entry : asked)
        ids.insert(entry.second);
    EXPECT_EQ(ids, (std::set<IAPProductID>{IAPProductID::knot_gold_pass, IAPProductID::knot_gold_pass_ult}));
    ASSERT_TRUE(StepUntil(400, [&] { return IAPManager::GetInstance().IsInitialized(); }));
    Step(2);
    for (const auto& [e, id] : asked) {
        const auto& label = world->GetPool<services::IAPTextComponent>().Get(e);
        ASSERT_TRUE(Shown(label.text));
        EXPECT_EQ(label.text.Get()->text, IAPManager::GetInstance().GetPriceText(id));
    }
}

namespace {

using GameEvents::Fest::BurgerFestTraits;
using GameEvents::Fest::CatFestTraits;

// A fest's popup opened by itself at the home start, filled and at rest, its rung buttons in order.
template <class T> class FestPopupAt {
public:
    explicit FestPopupAt(ecs::World& w) : world_(w) {}
    // Returns null until an entity has both the popup component and the created tag, which lets
    // tests poll it with StepUntil. Requiring the tag keeps a popup that is still being built from
    // being returned.
    GameEvents::Fest::FestPopupComponent<T>* Popup() {
        world_.Commit();
        const ecs::Entity e =
            Ravi::Ecs::Query<GameEvents::Fest::FestPopupComponent<T>, GameEvents::Fest::FestCreatedTag<T>>(
                world_)
                .FirstOrDefault();
        return e ? &world_.GetPool<GameEvents::Fest::FestPopupComponent<T>>().Get(e) : nullptr;
    }
    // Gives null for a dead button or one without the reward component. Take and Local make no
    // such check, so they need a live button.
    static GameEvents::Fest::FestRewardUiComponent<T>*
    Rung(const engine::Handle<engine::GameObject>& button) {
        auto* ui = button.Get() ? button.Get()->GetComponent<GameEvents::Fest::FestRewardUi<T>>() : nullptr;
        return ui ? &ui->Get() : nullptr;
    }
    static void Take(const engine::Handle<engine::GameObject>& button) {
        button.Get()->GetComponent<GameEvents::Fest::FestRewardUi<T>>()->RewardButtonClick();
    }
    static engine::Vec3 Local(const engine::Handle<engine::GameObject>& button) {
        return button.Get()->transform().localPosition();
    }

private:
    ecs::World& world_;
};

// Converts seconds to frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
// frame, so 0.65 s gives 39 even if the float product falls just below it. This holds for
// non-negative times only.
constexpr int Frames(float seconds) {
    return static_cast<int>(seconds * 60.f + 0.5f);
}

} // namespace

// Taking a Cat Fest rung: its token punches in place, flies on an arc raised above the straight
// way to the paw and is gone, the paw punches; the rung shrinks away after its delay and only
// then the others rise; the bar moves, and the next rung's lock opens once the list has settled.
TEST_F(SellingPopups, ACatFestRungsTokenArcsToThePawAndTheListRisesAfterTheShrink) {
    Start("6", 0, [](Ravi::Data&) {});
    FestPopupAt<CatFestTraits> fest(*world);
    ASSERT_TRUE(StepUntil(300, [&] { return fest.Popup() != nullptr; }));
    // The popup exists before its opening has finished. These 90 frames, 1.5 s, let it come to
    // rest, so that the positions stored below are resting positions.
    Step(90);
    auto* popup = fest.Popup();
    ASSERT_EQ(popup->rungButtons.size(), 3u);
    // The handles are copied because the popup's own list changes after the take: the taken button
    // leaves it and the second moves to index 0.
    const auto taken = popup->rungButtons[0], second = popup->rungButtons[1];
    engine::Handle<GameEvents::Fest::CatFestPawAnimControl> token = fest.Rung(taken)->catFestPawAnimControl;
    engine::Transform* target = popup->pawAnimTarget.Get();
    ASSERT_TRUE(token.Get() && target && popup->pawImage.Get());
    // Stored by value before the take, since the token starts moving and is destroyed later. They
    // give the two ends of the straight line that the arc is measured against.
    const engine::Vec3 from = token.Get()->transform().position(), to = target->position();
    const float firstSlot = fest.Local(taken).y, secondSlot = fest.Local(second).y;
    engine::SkeletonGraphic* lock = fest.Rung(second)->lockSkeletalView.Get();
    engine::SkeletonGraphic* bar = popup->barSkeletalView.Get();
    // The bar's fill is read from the x scale of pose entry 1, so at least two entries must exist
    // before any check indexes it.
    ASSERT_TRUE(lock && bar && bar->pose().size() >= 2);
    EXPECT_TRUE(lock->freeze) << "a locked rung's lock stands still";
    EXPECT_FLOAT_EQ(bar->pose()[1].scale.x, 0.f) << "nothing taken yet: the bar's fill is empty";

    fest.Take(taken);
    Step(2);
    EXPECT_EQ(token.Get()->transform().parent(), target) << "the token outlives its button under the paw";
    EXPECT_FALSE(token.Get()->flying()) << "it punches first";
    // Two frames have already passed, so 39 - 2 = 37 more reach 0.65 s after the take: 0.3 s of
    // punching and 0.35 s of flight.
    Step(Frames(0.3f + 0.35f) - 2); // halfway along its flight
    ASSERT_TRUE(token.Get() && token.Get()->flying());
    const engine::Vec3 at = token.Get()->transform().position();
    EXPECT_GT(at.y, (from.y + to.y) / 2 + 150) << "the arc rises above the straight way";
    EXPECT_GT(at.x, std::min(from.x, to.x));
    EXPECT_LT(at.x, std::max(from.x, to.x));
    float pawSwing = 0;
    // The paw's scale is sampled on each of the 42 frames from 39 to 81 and the largest distance
    // from 1 is kept. A punch swings both ways and returns to 1, so a single sample could miss it.
    for (int i = Frames(0.65f); i < Frames(1.35f); ++i) {
        Step(1);
        pawSwing = std::max(pawSwing, std::abs(popup->pawImage.Get()->transform().localScale().x - 1.f));
    }
    EXPECT_FALSE(token.Get()) << "landed and gone";
    EXPECT_GT(pawSwing, 0.2f) << "the paw punches at the landing";

    // Twelve frames lead from 1.35 s to 1.55 s, a moment inside the shrink, where the scale must
    // lie strictly between 0 and 1.
    Step(Frames(1.55f) - Frames(1.35f));
    ASSERT_TRUE(taken.Get());
    const float shrink = taken.Get()->transform().localScale().x;
    EXPECT_GT(shrink, 0.f);
    EXPECT_LT(shrink, 1.f);
    EXPECT_FLOAT_EQ(fest.Local(second).y, secondSlot) << "the others wait for the shrink";
    // At 1.95 s the second button must be strictly between its old slot and the first one. A jump
    // straight to the end would fail the upper bound.
    Step(Frames(1.95f) - Frames(1.55f));
    EXPECT_GT(fest.Local(second).y, secondSlot) << "rising";
    EXPECT_LT(fest.Local(second).y, firstSlot) << "eased, not jumped";
    Step(Frames(2.6f) - Frames(1.95f));
    EXPECT_FALSE(taken.Get());
    EXPECT_GT(bar->pose()[1].scale.x, 0.f) << "the bar has moved to the first rung";
    EXPECT_FALSE(lock->freeze) << "the list has settled: the next rung's lock opens";
    EXPECT_FALSE(fest.Rung(second)->rewardButton.Get()->interactable) << "usable once the lock has opened";
    EXPECT_NEAR(fest.Local(second).y, firstSlot, 0.5f);
    // The popup is looked up again because its list has changed: three buttons, less the taken
    // one, plus the appended one, make three again.
    popup = fest.Popup();
    ASSERT_EQ(popup->rungButtons.size(), 3u) << "the next rung was appended";
    EXPECT_EQ(popup->rungButtons[0], second);
    ASSERT_TRUE(StepUntil(120, [&] { return fest.Rung(second)->rewardButton.Get()->interactable; }));
}

// Burger Fest's grid: every button moves one cell back along the snake, button i starting
// 1.3 + 0.1 x i seconds after the take, the taken one out above the first row; none shrinks.
TEST_F(SellingPopups, BurgerFestButtonsMoveOneCellBackEachAfterItsOwnDelay) {
    Start("11", 0, [](Ravi::Data&) {});
    FestPopupAt<BurgerFestTraits> fest(*world);
    ASSERT_TRUE(StepUntil(300, [&] { return fest.Popup() != nullptr; }));
    Step(90);
    auto* popup = fest.Popup();
    ASSERT_EQ(popup->rungButtons.size(), 6u);
    // A copy of the list, so that index i keeps meaning the button that stood in cell i even after
    // the popup's list shifts.
    const auto before = popup->rungButtons;
    std::vector<engine::Vec3> cells;
    for (const auto& b : before)
        cells.push_back(fest.Local(b));
    fest.Take(before[0]);
    Step(2);
    // The taken button stays in the list while it moves out, so the count is 6 + 1 = 7 here and
    // returns to 6 at the end.
    ASSERT_EQ(fest.Popup()->rungButtons.size(), 7u) << "the seventh rung is appended";
    const auto appended = fest.Popup()->rungButtons[6];
    const engine::Vec3 appendedAt = fest.Local(appended);
    // Compares exactly and without a tolerance, so even the first small step of a move counts.
    // Depth is ignored.
    const auto moved = [&](const engine::Handle<engine::GameObject>& b, engine::Vec3 was) {
        const engine::Vec3 now = fest.Local(b);
        return now.x != was.x || now.y != was.y;
    };
    // Frame 81 is 1.35 s after the take, between the starts of button 0 at 1.3 s and button 1 at
    // 1.4 s.
    Step(Frames(1.35f) - 2);
    EXPECT_TRUE(moved(before[0], cells[0]));
    EXPECT_FALSE(moved(before[1], cells[1])) << "button 1 starts at 1.4 s";
    // Frame 105 is 1.75 s, between button 4 at 1.7 s and button 5 at 1.8 s. The appended button
    // has index 6 and so starts at 1.3 + 0.6 = 1.9 s.
    Step(Frames(1.75f) - Frames(1.35f));
    EXPECT_TRUE(moved(before[4], cells[4]));
    EXPECT_FALSE(moved(before[5], cells[5])) << "button 5 starts at 1.8 s";
    EXPECT_FALSE(moved(appended, appendedAt)) << "the appended one starts at 1.9 s";
    EXPECT_FLOAT_EQ(before[0].Get()->transform().localScale().x, 1.f) << "no shrinking";
    Step(Frames(2.6f) - Frames(1.75f));
    EXPECT_FALSE(before[0].Get()) << "gone once all have arrived";
    // Starts at 1 because button 0 is gone. Button i must end in the cell that button i - 1 held,
    // and the appended one in the last cell, index 5.
    for (std::size_t i = 1; i < before.size(); ++i) {
        EXPECT_NEAR(fest.Local(before[i]).x, cells[i - 1].x, 0.5f) << "button " << i;
        EXPECT_NEAR(fest.Local(before[i]).y, cells[i - 1].y, 0.5f) << "button " << i;
    }
    EXPECT_NEAR(fest.Local(appended).x, cells[5].x, 0.5f);
    EXPECT_NEAR(fest.Local(appended).y, cells[5].y, 0.5f);
    EXPECT_EQ(fest.Popup()->rungButtons.size(), 6u);
}

// Burger Fest's rewards sit in the slots of the button's layout for their number: reward j of a
// rung with k rewards in slot j of the k-slot layout, at its origin, at the layout's size.
TEST_F(SellingPopups, BurgerFestRewardsSitInTheSlotsOfTheirCountsLayout) {
    Start("11", 0, [](Ravi::Data&) {});
    FestPopupAt<BurgerFestTraits> fest(*world);
    ASSERT_TRUE(StepUntil(300, [&] { return fest.Popup() != nullptr; }));
    // Gathers the reward counts met in the loop, so the final check can prove that the one, two
    // and three slot layouts were all exercised.
    std::set<std::size_t> counts;
    for (const auto& button : fest.Popup()->rungButtons) {
        const auto* rung = fest.Rung(button);
        ASSERT_TRUE(rung);
        const std::size_t k = rung->rungData.rewardList.size();
        counts.insert(k);
        SCOPED_TRACE(std::to_string(k) + " rewards");
        const GameEvents::Fest::ChildPosHolder* layout = rung->GetChildPosHolder(k);
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->posList.size(), k);
        for (const auto& slot : layout->posList) {
            ASSERT_EQ(slot.Get()->childCount(), 1u);
            const engine::Transform& widget = *slot.Get()->GetChild(0);
            EXPECT_TRUE(widget.gameObject().GetComponent<ui::RewardUIObject>());
            EXPECT_EQ(widget.localPosition(), (engine::Vec3{0, 0, 0}));
            EXPECT_FLOAT_EQ(widget.localScale().x, layout->childSize);
            EXPECT_FLOAT_EQ(widget.localScale().y, layout->childSize);
        }
        // A widget left directly under the parent, outside any slot, would make this count larger
        // than the number of layouts.
        EXPECT_EQ(rung->rewardParent.Get()->childCount(), rung->childPosHolderList.size())
            << "only the layouts stay directly under the rewards";
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3}))
        << "the six rungs shown hold one, two and three rewards";
}

// Opened past the first chest, the bar fills from empty to that chest's stop, whose change
// animation plays (and tick shows) as the bar passes it; the later stops stand still.
TEST_F(SellingPopups, TheOpeningFillPlaysEachPassedStopsChangeOnce) {
    // The record says that three rungs are taken, the first chest is reached and none of the rungs
    // towards the second is taken yet, so the bar has to end exactly on the first stop.
    Start("6", 0, [](Ravi::Data& d) {
        d.CatFestEventData.isStarted = true;
        d.CatFestEventData.startTime = "03/04/2026 06:00:00";
        d.CatFestEventData.purchaseIndex = 3;
        d.CatFestEventData.chestIndex = 1;
        d.CatFestEventData.chestLocalIndex = 0;
    });
    FestPopupAt<CatFestTraits> fest(*world);
    ASSERT_TRUE(StepUntil(300, [&] { return fest.Popup() != nullptr; }));
    Step(60);
    auto* popup = fest.Popup();
    ASSERT_EQ(popup->progressPieceList.size(), 3u);
    std::vector<const GameEvents::Fest::FestProgressPieceComponent<CatFestTraits>*> stops;
    for (const auto& stop : popup->progressPieceList)
        stops.push_back(
            &stop.Get()->GetComponent<GameEvents::Fest::FestProgressPiece<CatFestTraits>>()->Get());
    EXPECT_TRUE(stops[0]->isChanged);
    EXPECT_TRUE(stops[0]->tickAnim.Get()->activeSelf());
    EXPECT_FALSE(stops[0]->skeletalAnimation.Get()->freeze) << "its change animation plays";
    for (std::size_t i = 1; i < stops.size(); ++i) {
        EXPECT_FALSE(stops[i]->isChanged) << "stop " << i;
        EXPECT_TRUE(stops[i]->skeletalAnimation.Get()->freeze) << "stop " << i;
        EXPECT_FALSE(stops[i]->tickAnim.Get()->activeSelf()) << "stop " << i;
    }
    // The expected fill is read from the running event's own asset and not written as a number, so
    // the check still holds when the chest data is retuned.
    const GameEvents::Fest::FestAssetBase* asset = nullptr;
    Ravi::Ecs::Query<GameEvents::Fest::FestEventComponent<CatFestTraits>>(*world).ForEach(
        [&](ecs::Entity, GameEvents::Fest::FestEventComponent<CatFestTraits>& own) { asset = own.fest; });
    ASSERT_TRUE(asset);
    EXPECT_NEAR(popup->barSkeletalView.Get()->pose()[1].scale.x,
                asset->chestRewardHolder.chestDataList[0].progressRateValue, 1e-4f)
        << "the bar stands at the first chest";
}
