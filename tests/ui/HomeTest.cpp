/*
 * Tests the home screen at two sizes. Small worlds stepped by hand pin down when the ready event
 * goes out, which play button shows and what counts as a one-shot step. The HomeScreen tests start
 * the whole home scene, step frames and read back tags, tweens and on-screen text. A save that a
 * case depends on is written before StartScene, since the scene starts from it, and entity changes
 * are committed before a query counts on them.
 */
#include "board/level/LevelFlowComponents.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/popup/PopupUtility.h"
#include "common/prices/PriceComponents.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SdlRenderer2D.h"
#include "engine/Template.h"
#include "engine/ui/Animator.h"
#include "support/HomeSceneSupport.h"
#include "support/ScreenRectSupport.h"
#include "support/WorldTestEnvironment.h"
#include "ui/home/HomeComponents.h"
#include "ui/home/HomeEvents.h"
#include "ui/home/HomeSystems.h"
#include "ui/levelend/LevelEndSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Runs a test's lambda as a system inside the world's update. HomeStart adds it ahead of the other
// systems, so an event the home system sends in frame n is first seen by the probe in frame n + 1.
struct Probe : Ravi::Ecs::UpdateSystem {
    std::function<void(ecs::World&)> run;
    explicit Probe(std::function<void(ecs::World&)> r) : run(std::move(r)) {}
    void OnUpdate(float) override { run(*world()); }
};

// The ready countdown and the start blocker alone, on a world stepped by exact frame times.
class HomeStart : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();

    struct Seen {
        std::vector<int> readyReadable; // frames in which the ready event could be read
        int lastBlockedFrame = 0;       // the last frame that ended with a popup blocker
    };
    // Builds a new world for one opening duration, plays the frames and reports what was seen. The
    // setting is a local injected by address, so its injection is withdrawn before returning;
    // otherwise a pointer to a dead local would stay registered. The probe reads the frame counter
    // by reference, so it records the frame being played.
    Seen Run(float openDuration, float dt, int frames) {
        Setting setting = Setting::Defaults();
        setting.homeCloseAnimSetting.openDuration = openDuration;
        auto world = ecs::World::Create("Default World");
        Ravi::Ecs::RaviInject::AddInjection(&setting, *world);
        Seen seen;
        int frame = 0;
        auto group = world->CreateSystemsGroup();
        group->Add<Probe>([&](ecs::World& w) {
            if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w)) seen.readyReadable.push_back(frame);
        });
        group->Add<Game::ManagerSystem::DestroySystem>();
        group->Add<HomeSceneControlSystem>();
        world->AddSystemsGroup(1, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        for (frame = 1; frame <= frames; ++frame) {
            world->Update(dt);
            world->LateUpdate(dt);
            // The query below looks at the state at the frame's end, so pending creations and
            // removals are applied first.
            world->Commit();
            if (!Ravi::Ecs::Query<Ravi::Ecs::PopupBlockerComponent>(*world).IsEmpty())
                seen.lastBlockedFrame = frame;
        }
        Ravi::Ecs::RaviInject::RemoveWorldInjections(*world);
        return seen;
    }
};

} // namespace

// With 0.375 s the event is sent in frame 3 (3 x 0.125) and read in frame 4, and the blocker lasts
// through frame 4 too. With 0.125 s or 0 the event is sent in frame 1, yet the blocker lasts
// through frame 2, because its own quarter second is the longer wait. These durations and the step
// are exact in binary, so rounding cannot shift an expected frame.
TEST_F(HomeStart, TheReadyEventGoesOutOnceAtTheOpeningsEndAndTheBlockerOutlivesBothItAndAQuarterSecond) {
    // Frames of 0.125 s: the blocker's 0.25 s have run out at the end of frame 2.
    struct Case {
        float openDuration;
        int readyReadable;    // the frame after the one that sent it
        int lastBlockedFrame; // the blocker is destroyed the frame after it may go
    };
    const Case cases[] = {
        {0.125f, 2, 2}, // a short opening still keeps popups back for the blocker's time
        {0.375f, 4, 4},
        {1.0f, 9, 9},
        {0.0f, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openDuration);
        // Fourteen frames run well past frame 9, the latest expected one, so a second sending
        // would appear as an extra entry.
        const Seen seen = Run(c.openDuration, 0.125f, 14);
        EXPECT_EQ(seen.readyReadable, std::vector<int>{c.readyReadable}) << "sent exactly once";
        EXPECT_EQ(seen.lastBlockedFrame, c.lastBlockedFrame);
    }
}

// The order of rank: a one-shot step shows the climb button whatever the race says, otherwise a
// joined and unfinished race shows the race button, and the remaining cases show the normal one.
// The row true, true, false makes both claims at once and settles that the climb wins.
TEST(PlayButtonContainer, ShowsOneOfItsThreeButtonsByClimbAndRace) {
    gametest::WorldTestEnvironment env;
    auto engine = enginetest::MakeEngine();
    engine::SceneManager::CreateScene("home");
    auto scratch = ecs::World::Create("scratch");
    Ravi::DataManager data(*scratch, false);
    PlayButtonContainerComponent container{engine::GameObject::Create("Play"),
                                           engine::GameObject::Create("Race"),
                                           engine::GameObject::Create("Climb")};
    struct Case {
        bool oneShot, joined, finished;
        bool play, race, climb;
    };
    const Case cases[] = {
        {false, false, false, true, false, false}, {false, true, false, false, true, false},
        {false, true, true, true, false, false},   {false, false, true, true, false, false},
        {true, true, false, false, false, true},   {true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oneShot << c.joined << c.finished);
        data.GameData.balloonRaceData.isJoined = c.joined;
        container.SetPlayButtons(c.oneShot, data, c.finished);
        EXPECT_EQ(container.playButton.Get()->activeSelf(), c.play);
        EXPECT_EQ(container.playBalloonButton.Get()->activeSelf(), c.race);
        EXPECT_EQ(container.playOneShotButton.Get()->activeSelf(), c.climb);
    }
}

namespace {

// Stands in for the live events' settings with a Treasure Climb whose listed steps are one-shot.
class ClimbHolder final : public Ravi::GameEventHolderSO {
public:
    // The asset is shared with the base's event list and climb refers to the same object, so edits
    // through climb reach code that goes through the list. climbAsset must stay declared ahead of
    // climb, because members are initialised in declaration order and the reference is bound from
    // it.
    ClimbHolder()
        : climbAsset(std::make_shared<GameEvents::TreasureClimb::TreasureClimbSO>()), climb(*climbAsset) {
        gameEvents.push_back(climbAsset);
    }
    std::shared_ptr<GameEvents::TreasureClimb::TreasureClimbSO> climbAsset;
    GameEvents::TreasureClimb::TreasureClimbSO& climb;
};

} // namespace

// Each refusing row differs from the first in one condition, so a failure points at the check that
// broke. Listing 3 and 7 and refusing 4 shows that steps are matched by value, not as a range.
TEST(OneShotStep, IsTheClimbsListedStepOfAJoinedStartedClimberStillIn) {
    auto scratch = ecs::World::Create("scratch");
    Ravi::DataManager data(*scratch, false);
    ClimbHolder holder;
    holder.climb.oneShotLevelIndexes = {3, 7};
    struct Case {
        const char* what;
        bool joined, started, hasEntry, eliminated;
        int step;
        bool withHolder;
        bool expected;
    };
    const Case cases[] = {
        {"a listed step", true, true, true, false, 3, true, true},
        {"another listed step", true, true, true, false, 7, true, true},
        {"a step not listed", true, true, true, false, 4, true, false},
        {"not joined", false, true, true, false, 3, true, false},
        {"not started", true, false, true, false, 3, true, false},
        {"eliminated", true, true, true, true, 3, true, false},
        {"no climber entry", true, true, false, false, 3, true, false},
        {"no live event settings (the game today)", true, true, true, false, 3, false, false},
    };
    const Ravi::GameEventHolderSO none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& climb = data.GameData.treasureClimbData;
        climb.isJoined = c.joined;
        climb.isStarted = c.started;
        // The rows share one DataManager; without this the row with no climber entry would still
        // find the previous row's.
        climb.usersData.clear();
        if (c.hasEntry) {
            climb.usersData.push_back({});
            climb.usersData.back().userId = Ravi::kPlayerUserId;
            climb.usersData.back().levelIndex = c.step;
            climb.usersData.back().isEliminated = c.eliminated;
        }
        EXPECT_EQ(IsOneShotStep(data, c.withHolder ? &holder : &none), c.expected);
    }
}

namespace {

class HomeScreen : public HomeSceneTest {
protected:
    // A snapshot of one sliding part: its two state tags, how many tweens it carries and the ends
    // of its newest slide. from and to stay zero when the last tween is not a position slide.
    struct Part {
        bool opened = false, closed = false;
        std::size_t tweens = 0;
        engine::Vec3 from{}, to{};
    };
    std::vector<Part> Parts() {
        world->Commit();
        std::vector<Part> parts;
        Ravi::Ecs::Query<HomeCloseAnimObjectComponent>(*world).ForEach(
            [&](ecs::Entity e, HomeCloseAnimObjectComponent&) {
                Part p;
                p.opened = world->GetPool<HomeAnimOpenedTag>().Has(e);
                p.closed = world->GetPool<HomeAnimClosedTag>().Has(e);
                auto& tweens = world->GetPool<Ravi::Ecs::Tween::RectTransformTweenComponent>();
                if (tweens.Has(e)) {
                    const auto& list = tweens.Get(e).TweenList;
                    p.tweens = list.size();
                    if (auto* slide = list.empty()
                                          ? nullptr
                                          : dynamic_cast<Ravi::Ecs::Tween::TweenLib::AnchoredPositionTween*>(
                                                list.back().get())) {
                        p.from = slide->startPos;
                        p.to = slide->targetPos;
                    }
                }
                parts.push_back(p);
            });
        return parts;
    }
    // Every part is in that state; also notes the most slides one part ever ran at once.
    bool AllParts(bool opened) {
        const auto parts = Parts();
        // No parts counts as false, so a wait on this cannot succeed before the scene has made
        // them.
        bool all = !parts.empty();
        for (const Part& p : parts) {
            // Noting the peak here lets each poll made by StepUntil also watch for doubled slides,
            // in frames no test stops at.
            maxSlides = std::max(maxSlides, p.tweens);
            // opened must match the request and closed must be its opposite, so a part with both
            // tags, or with neither, fails for either value.
            all = all && p.opened == opened && p.closed != opened;
        }
        return all;
    }
    std::size_t maxSlides = 0;
};

} // namespace

// Walks through four states: in at the start, out under the profile popup, in while that popup is
// hidden, and out once it shows again. maxSlides gathers over the whole walk, which is why it is
// checked last.
TEST_F(HomeScreen, TheInterfaceSlidesOutUnderACoveringPopupAndBackWhenItIsHiddenEachChangeReplacingTheSlide) {
    StartScene(); // a fresh save: the profile popup (a covering one) opens by itself
    ASSERT_EQ(Parts().size(), 3u) << "top bar, logo and play area";
    ASSERT_TRUE(StepUntil(3, [&] { return AllParts(true); })) << "all slide in at the start";
    for (const Part& p : Parts()) {
        EXPECT_EQ(p.tweens, 1u);
        EXPECT_NE(p.from.y, p.to.y) << "from the moved-away place to the laid-out one";
    }

    ASSERT_TRUE(StepUntil(120, [&] { return AllParts(false); })) << "the profile popup covers the screen";
    // A popup that does not cover the home screen opens over it: the queue hides the profile popup.
    auto popup = engine::Template::Load(engine::Paths::Asset("prefabs/popups/PopupTemplate.json"));
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*world, popup, Ravi::Ecs::PopupRequestType::ImmediateOpen, 0);
    ASSERT_TRUE(StepUntil(120, [&] { return AllParts(true); })) << "back while the covering popup is hidden";
    // The popup over it goes: the profile popup shows again, and the interface leaves again.
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popups(*world);
    // The covering popup carries HomeUICloseComponent. Leaving such popups out selects the
    // template popup alone, so the profile popup survives to be shown again.
    popups.Without<ui::HomeUICloseComponent>();
    world->Commit();
    popups.ForEach([&](ecs::Entity e, Ravi::Ecs::PopupComponent&) {
        world->GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0});
    });
    EXPECT_TRUE(StepUntil(120, [&] { return AllParts(false); }));
    EXPECT_EQ(maxSlides, 1u) << "a change replaces the running slide, never adds a second";
}

TEST_F(HomeScreen, ThePlayButtonShowsTheSavedLevelAndOnlyTheNormalButtonShowsWithoutLiveEvents) {
    SaveLevel(7);
    StartScene();
    Step(2);
    engine::Scene* scene = engine::SceneManager::GetSceneByName("home");
    ASSERT_NE(scene, nullptr);
    const engine::GameObject* level = scene->Find("Canvas/PlayArea/PlayButton/LevelText");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<engine::Text>()->text, "7");
    EXPECT_TRUE(scene->Find("Canvas/PlayArea/PlayButton")->activeSelf());
    EXPECT_FALSE(scene->Find("Canvas/PlayArea/PlayBalloonButton")->activeSelf());
    EXPECT_FALSE(scene->Find("Canvas/PlayArea/PlayOneShotButton")->activeSelf());
}

// With the profile popup already seen, the entity made here is the sole reason for the interface
// to leave; a bare HomeUICloseComponent is enough, without a popup. The limits of 3 and 2 steps
// place the change inside the running slide, and removing the entity turns the parts round again.
TEST_F(HomeScreen, ACoverArrivingWhileTheOpeningSlideRunsReplacesIt) {
    SaveProfileSeen();
    StartScene();
    ASSERT_TRUE(StepUntil(3, [&] { return AllParts(true); }));
    const ecs::Entity cover = world->CreateEntity();
    world->GetPool<HomeUICloseComponent>().Add(cover);
    ASSERT_TRUE(StepUntil(2, [&] { return AllParts(false); }));
    for (const Part& p : Parts()) {
        EXPECT_EQ(p.tweens, 1u) << "the opening slide was replaced, not joined";
        EXPECT_NE(p.to.y, p.from.y);
    }
    world->RemoveEntity(cover);
    ASSERT_TRUE(StepUntil(2, [&] { return AllParts(true); }));
    for (const Part& p : Parts())
        EXPECT_EQ(p.tweens, 1u);
}

// Coins won in a level that ended on the home screen: the home screen's counter starts at the
// balance without them, they fly from the spawn point, and the counter counts up to the balance.
TEST_F(HomeScreen, WaitingCoinsFlyFromTheSpawnPointToTheCounterWhichCountsUp) {
    {
        // This manager and its world exist just to write the save. They are gone at the closing
        // brace, so the scene's own manager starts from the stored state with no second one beside
        // it.
        auto scratch = ecs::World::Create("scratch");
        Ravi::DataManager data(*scratch, false);
        data.GameData.playerData.name = "User1234";
        data.GameData.playerData.initialized = data.GameData.playerData.openedPopup = true;
        data.GameData.level = 12;
        data.Save();
        data.LevelEnd().SetWaitingCoinRewardParticle(75);
    }
    StartScene();
    engine::Scene* scene = engine::SceneManager::GetSceneByName("home");
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->Find("Canvas/WaitingCoinSpawnPoint"), nullptr);
    const engine::GameObject* amount = scene->Find("Canvas/TopBar/Coins/Pill/Amount");
    ASSERT_NE(amount, nullptr);
    const auto shown = [&] { return amount->GetComponent<engine::Text>()->text; };
    Step(2);
    EXPECT_FALSE(Data().GameData.coinRewardParticleWaiting) << "shown once";
    const std::string balance = std::to_string(Data().GameData.money);
    // The money is already in the balance and just its display is held back: with a balance of
    // 1000 the counter would start at 925 and climb to 1000 as the 75 coins land.
    EXPECT_EQ(shown(), std::to_string(Data().GameData.money - 75)) << "the counter waits for the coins";
    std::vector<std::string> seen{shown()};
    ASSERT_TRUE(StepUntil(400, [&] {
        if (seen.back() != shown()) seen.push_back(shown());
        return shown() == balance;
    }));
    EXPECT_GT(seen.size(), 3u) << "counted up as the coins landed, not in one step";
    // Compared as numbers, because as strings 1000 sorts before 925 and a correct count would
    // fail.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    }));
}

// A price the coins cannot meet shakes the home screen's counter.
TEST_F(HomeScreen, ACoinShortfallShakesTheCounterOnScreen) {
    SaveProfileSeen();
    StartScene();
    engine::Scene* scene = engine::SceneManager::GetSceneByName("home");
    auto* pill = scene->Find("Canvas/TopBar/Coins/Pill")->GetComponent<engine::Animator>();
    ASSERT_NE(pill, nullptr);
    Step(40);
    const std::function<void(ecs::World&)> shortfalls[] = {
        [](ecs::World& w) {
            Ravi::Ecs::SendEvent(w, common::PowerUpCantAffordEvent{{}, Ravi::ItemType::Hammer});
        },
        [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::KeepPlayingCantAffordEvent{}); },
    };
    for (const auto& send : shortfalls) {
        EXPECT_EQ(pill->currentStateName(), "Idle");
        send(*world);
        Step(2);
        EXPECT_EQ(pill->currentStateName(), "warn");
        // Gives the shake time to end. The next round starts by expecting Idle, so it also checks
        // that the first shake came back to rest.
        Step(60);
    }
}

// The counter keeps clear of the shop button beside it and of the profile button, and shows a
// balance a player reaches whole, not cut short.
TEST_F(HomeScreen, TheCoinCounterShowsLargeBalancesWholeBesideTheShopButton) {
    const auto fonts = engine::SdlRenderer2D::CreateSoftware(engine::Screen::width, engine::Screen::height);
    ASSERT_NE(fonts, nullptr);
    for (const int coins : {2500, 99999, 999999}) {
        SCOPED_TRACE(coins);
        SaveProfileSeenWith([&](Ravi::Data& d) { d.money = coins; });
        StartScene();
        engine::Scene* scene = engine::SceneManager::GetSceneByName("home");
        const engine::GameObject* amount = scene->Find("Canvas/TopBar/Coins/Pill/Amount");
        const engine::GameObject* pill = scene->Find("Canvas/TopBar/Coins/Pill");
        const engine::GameObject* shop = scene->Find("Canvas/HomeMenu/ShopButton");
        const engine::GameObject* profile = scene->Find("Canvas/TopBar/ProfileButton");
        ASSERT_TRUE(amount && pill && shop && profile);
        float lastY = -1;
        ASSERT_TRUE(StepUntil(240, [&] { // the top bar slides in and comes to rest
            const float y = pill->rectTransform()->ScreenRect().y;
            // At rest means opened and at the same height in two polls running. The tag alone is
            // not enough, as it is already set while the opening slide runs.
            const bool still = AllParts(true) && y == lastY;
            lastY = y;
            return still;
        }));
        const auto* text = amount->GetComponent<engine::Text>();
        ASSERT_EQ(text->text, std::to_string(Data().GameData.money));
        // The text is compared with the loaded balance, not with the literal. This makes sure that
        // the balance still has as many digits as the one saved, or the width check would prove
        // little.
        ASSERT_GE(text->text.size(), std::to_string(coins).size());
        // Measured in the game's own fonts, its outline on both sides: the counter cuts a wider
        // balance short with an ellipsis.
        const float width =
            fonts->MeasureText(text->text, text->fontSize, text->font).x + 2 * text->outlineWidth;
        EXPECT_LE(width, amount->rectTransform()->rect().w) << "the balance is cut short";
        const engine::RectF counter = pill->rectTransform()->ScreenRect();
        EXPECT_TRUE(layouttest::Inside(counter, layouttest::ScreenBounds()));
        EXPECT_FALSE(layouttest::Overlap(counter, shop->rectTransform()->ScreenRect()));
        EXPECT_FALSE(
            layouttest::Overlap(amount->rectTransform()->ScreenRect(), shop->rectTransform()->ScreenRect()));
        EXPECT_FALSE(
            layouttest::Overlap(scene->Find("Canvas/TopBar/Coins/Pill/Coin")->rectTransform()->ScreenRect(),
                                profile->rectTransform()->ScreenRect()));
    }
}
