/*
 * Drives the fail menu from a level-fail event to the give-up, running its systems in a test
 * world. A test sends an event through the probe or invokes a button's click handler, lets some
 * frames pass, then reads the components, prices and card positions the systems left behind. SetUp
 * injects the fixture's own objects into the world, so a test steers the systems by changing those
 * objects, the lives entity or the remote settings. Opening, sliding and closing are spread over
 * several frames, so a check holds only once enough frames have run.
 */
#include "ui/failmenu/FailMenuSystems.h"

#include "board/level/LevelFlowComponents.h"
#include "common/level/GiveUpEvent.h"
#include "common/level/LevelEvents.h"
#include "common/popup/PopupSystems.h"
#include "common/popup/PopupUtility.h"
#include "common/remote/RemoteManager.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "support/GameEventSupport.h"
#include "support/LogCapture.h"
#include "support/PopupQueueSupport.h"
#include "support/ProbeSystem.h"
#include "support/SceneStartSupport.h"

#include <memory>
#include <string>
#include <vector>

using namespace ui;
using Game::ManagerSystem::FailType;
using Game::ManagerSystem::LevelFailEvent;
using Ravi::Ecs::Query;

namespace {

// Twenty frames make a second, so the 0.5 s card slide set up below takes ten frames; frame counts
// in the tests depend on this value.
constexpr float kDt = 0.05f;

// The two lists share no value and differ in length, so a price seen in a test tells both the list
// and the attempt it came from: 500 can only be the second slots price.
common::PriceList Prices() {
    common::PriceList prices;
    prices.levelContinueCost = {250, 500, 900};
    prices.levelContinueBombCost = {100, 300};
    return prices;
}

// The number of continues is the index into the list, and an index past the end takes the last
// entry: 7 continues on the three slots prices give 900, and 5 on the two bomb prices give 300.
TEST(FailContinuePrice, SlotsFromTheContinueListEveryOtherTypeFromTheBombListByAttempt) {
    struct Case {
        FailType type;
        int continues;
        int price;
    };
    const Case cases[] = {
        {FailType::OutOfSlots, 0, 250}, {FailType::OutOfSlots, 1, 500},   {FailType::OutOfSlots, 2, 900},
        {FailType::OutOfSlots, 7, 900}, {FailType::BombExploded, 0, 100}, {FailType::BombExploded, 1, 300},
        {FailType::IceLast, 0, 100},    {FailType::ShutterLast, 5, 300},  {FailType::TimeOut, 1, 300},
    };
    const common::PriceList prices = Prices();
    for (const Case& c : cases)
        EXPECT_EQ(FailContinuePrice(prices, c.type, c.continues), c.price)
            << static_cast<int>(c.type) << " after " << c.continues;
}

// The fail menu's systems in their order with the popup queue, a level entity and the lives
// entity; the live events hold two fail cards when a test asks for them.
class FailMenu : public SceneStartTest {
protected:
    // Builds everything before the first frame. The injected objects are passed as pointers to
    // fixture members, so they have to outlive the world.
    void SetUp() override {
        SceneStartTest::SetUp();
        // With the home screen on and five lives, a plain give-up leads to the try-again popup;
        // the test of the closing outcomes overrides both.
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true})");
        world = ecs::World::Create("Default World");
        scene = LoadScene(
            "game", R"({"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]})");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        prices = Prices();
        for (auto [slot, path] :
             {std::pair{&prefabs.failMenuPopUpProvider, "prefabs/failMenuPopUpProvider.json"},
              {&prefabs.tryAgainPopUpProvider, "prefabs/tryAgainPopUpProvider.json"},
              {&prefabs.slotFailContent, "prefabs/slotFailContent.json"},
              {&prefabs.bombFailContent, "prefabs/bombFailContent.json"},
              {&prefabs.iceFailContent, "prefabs/iceFailContent.json"},
              {&prefabs.shutterFailContent, "prefabs/shutterFailContent.json"},
              {&prefabs.timeOutFailContent, "prefabs/timeOutFailContent.json"}})
            *slot = engine::Template::Load(path);
        setting.giveUpItemShowSetting.duration = 0.5f; // no curve: a straight slide
        auto group = world->CreateSystemsGroup();
        // The probe comes first in the group, ahead of the systems that react to what it sends.
        probe = group->Add<gametest::ProbeSystem>();
        group->Add<FailMenuSystem>();
        group->Add<FailMenuGiveUpSystem>();
        group->Add<FailMenuGiveUpItemInsertSystem>();
        gametest::AddPopupQueue(*group);
        group->Add<DefaultGiveUpItemFillSystem>();
        group->Add<FailMenuCloseSystem>(true);
        group->Add<AreYouSureMenuGiveUpSystem>();
        group->Add<GiveUpItemInsertSystem>();
        // The watch stands behind the systems whose events it counts and ahead of the one that
        // removes entities.
        watch = group->Add<Watch>();
        group->Add<Game::ManagerSystem::DestroySystem>();
        // The injections are registered before WorldInject hands them to the systems, which is why
        // that call comes after both this loop and the adding of the group.
        for (Ravi::Ecs::Injectable* o : std::initializer_list<Ravi::Ecs::Injectable*>{
                 dataManager.get(), &prices, &prefabs, &setting, &holder})
            Ravi::Ecs::RaviInject::AddInjection(o, *world);
        world->AddSystemsGroup(3, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        level = world->CreateEntity();
        world->GetPool<Game::ManagerSystem::LevelDataComponent>().Set(level, {});
        health = world->CreateEntity();
        world->GetPool<CurrentHealthComponent>().Set(health, CurrentHealthComponent{5});
    }
    // The world goes first, while the data manager it was given by raw pointer still exists. The
    // remote settings are reached through static calls and outlive the fixture, so they are
    // emptied here to keep one test's home setting out of the next.
    void TearDown() override {
        world.reset();
        dataManager.reset();
        engine::SceneManager::UnloadAll();
        Ravi::RemoteManager::LoadFromJsonText("{}");
        SceneStartTest::TearDown();
    }
    // Counts the events the systems send.
    struct Watch : Ravi::Ecs::UpdateSystem {
        // Running totals that are not reset during a test. A test that gives up several times
        // reads them beforehand and compares the difference.
        int giveUps = 0, levelEnds = 0;
        void OnUpdate(float) override {
            giveUps += static_cast<int>(Ravi::Ecs::ListenEvent<common::GiveUpEvent>(*world()).size());
            levelEnds +=
                static_cast<int>(Ravi::Ecs::ListenEvent<Game::ManagerSystem::LevelEndEvent>(*world()).size());
        }
    };
    // Advances the world and then the engine, so n frames are n times 0.05 s of world time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Update(kDt);
            world->LateUpdate(kDt);
            engine->StepFrame();
        }
    }
    // Runs the callback inside the world's update, as a system would, instead of between frames.
    // One frame has passed on return.
    void Send(std::function<void(ecs::World&)> what) {
        probe->run = std::move(what);
        Frames(1);
    }
    // Takes four frames in all, one to send the event and three for the popup to open, so the menu
    // can be read straight afterwards.
    void Fail(FailType type) {
        Send([type](ecs::World& w) { Ravi::Ecs::SendEvent(w, LevelFailEvent{{}, type}); });
        Frames(3);
    }
    // Commits first, so that changes still pending from the last frame are part of the count.
    template <class T> int Count() {
        world->Commit();
        return Query<T>(*world).GetLengthSlow();
    }
    // Requires an open fail menu, as it takes the first match without a check. Fetch it again
    // after running frames rather than keep the reference, since the popup may be gone by then.
    FailMenuComponent& Menu() {
        world->Commit();
        return world->GetPool<FailMenuComponent>().Get(Query<FailMenuComponent>(*world).First());
    }
    std::string Price() { return Menu().continuePriceText.Get()->text; }
    bool ContinueShown() { return Menu().continueButton.Get()->gameObject().activeInHierarchy(); }
    // Calls the click handler directly, with no pointer input. The frame it runs already counts
    // towards a slide that the press starts: 0.05 of the 0.5 s.
    void PressGiveUp() {
        Menu().giveUpButton.Get()->onClick.Invoke("test press");
        Frames(1);
    }
    // Two running events that warn with a card each (the reason cards stand in for them).
    void TwoEventsWithCards() {
        auto climb = std::make_shared<gametest::FakeGameEventSO>(Ravi::GameEventType::TreasureClimb, 1);
        auto race = std::make_shared<gametest::FakeGameEventSO>(Ravi::GameEventType::BalloonRace, 2);
        // Both records are marked as started, which makes the events count as running.
        climb->record.started = race->record.started = true;
        // The warnings borrow the ice and shutter reason cards, so the card names show which event
        // a warning belongs to.
        climb->failContentPrefab = prefabs.iceFailContent;
        race->failContentPrefab = prefabs.shutterFailContent;
        // The climb comes before the race, and the warnings are expected in that order: ice card
        // first, shutter card second. The lists are filled before Init runs.
        holder.gameEvents = holder.activeGameEvents = {climb, race};
        holder.Init(*dataManager, "", "");
    }
    // Positions follow the order of activeContents: the reason card at index 0, then the warnings
    // as they were added.
    std::vector<float> CardXs() {
        std::vector<float> xs;
        for (auto& card : Menu().activeContents)
            xs.push_back(card.Get()->transform().localPosition().x);
        return xs;
    }

    std::unique_ptr<ecs::World> world;
    engine::Scene* scene = nullptr;
    std::unique_ptr<Ravi::DataManager> dataManager;
    common::PriceList prices;
    Ravi::PrefabHolder prefabs;
    Setting setting;
    Ravi::GameEventHolderSO holder;
    // The systems group owns both systems and moves into the world, so these pointers are dead
    // once TearDown has reset it.
    gametest::ProbeSystem* probe = nullptr;
    Watch* watch = nullptr;
    ecs::Entity level{}, health{};
};

TEST_F(FailMenu, TwoFailsInOneFrameOpenOnePopupNamedByTheLastWithItsReasonCard) {
    Send([](ecs::World& w) {
        Ravi::Ecs::SendEvent(w, LevelFailEvent{{}, FailType::OutOfSlots});
        Ravi::Ecs::SendEvent(w, LevelFailEvent{{}, FailType::BombExploded});
    });
    Frames(3);
    EXPECT_EQ(Count<FailMenuComponent>(), 1);
    EXPECT_EQ(Menu().failType, FailType::BombExploded);
    // The price follows the last fail too: 100 is the first bomb price, where the slots fail would
    // have shown 250.
    EXPECT_EQ(Price(), "100");
    ASSERT_EQ(Menu().activeContents.size(), 1u);
    EXPECT_EQ(Menu().activeContents[0].Get()->name(), "BombFailContent");
    Fail(FailType::OutOfSlots);
    EXPECT_EQ(Count<FailMenuComponent>(), 1) << "a popup is open already";
}

// A granted continue removes the popup and its cards; each fail after it opens a new popup at
// the price of the next attempt.
TEST_F(FailMenu, EachFailAfterAContinueShowsThePriceOfTheNextAttempt) {
    // The fourth price repeats the third, because three continues point past the end of the
    // three-entry slots list and the last entry is used again.
    const char* prices[] = {"250", "500", "900", "900"};
    for (int attempt = 0; attempt < 4; ++attempt) {
        Fail(FailType::OutOfSlots);
        ASSERT_EQ(Count<FailMenuComponent>(), 1) << attempt;
        EXPECT_EQ(Price(), prices[attempt]) << attempt;
        // A handle rather than a pointer, because the card is destroyed below and the handle then
        // yields null instead of dangling.
        const engine::Handle<engine::GameObject> reason = Menu().activeContents.at(0);
        // The test raises the count itself, in place of a purchase. After the first round it is 1,
        // which makes the next popup show 500.
        ++world->GetPool<Game::ManagerSystem::LevelDataComponent>().Get(level).keepPlayingCount;
        Send(
            [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::KeepPlayingPurchasedEvent{}); });
        Frames(2);
        EXPECT_EQ(Count<FailMenuComponent>(), 0) << attempt;
        EXPECT_EQ(reason.Get(), nullptr) << "its card went with it";
    }
}

TEST_F(FailMenu, AStuckBoardIsOfferedAContinueOnlyWithIceOrShuttersToStrip) {
    Fail(FailType::IceLast);
    EXPECT_FALSE(ContinueShown()) << "nothing to strip";
    EXPECT_TRUE(Menu().giveUpButton.Get()->gameObject().activeInHierarchy());
    // Closes the first popup. While it stays open, another fail would not open a new one and the
    // ice added below would not show in the menu.
    Send([](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::KeepPlayingPurchasedEvent{}); });
    // A single entity with an ice component is enough for the continue to be offered.
    world->GetPool<board::IceComponent>().Set(world->CreateEntity(), {});
    Fail(FailType::IceLast);
    EXPECT_TRUE(ContinueShown());
    // The count of continues was never raised in this test, so the second popup still shows the
    // first bomb price.
    EXPECT_EQ(Price(), "100");
}

TEST_F(FailMenu, AnUnexpectedFailTypeIsLoggedShowsNoReasonCardAndStillGivesUp) {
    // Created before the fail, so that it is there to catch the message logged while the popup
    // opens.
    LogCapture log;
    Fail(FailType::Retry);
    EXPECT_TRUE(log.Contains("no reason card")) << "logged";
    ASSERT_EQ(Count<FailMenuComponent>(), 1);
    EXPECT_TRUE(Menu().activeContents.empty());
    // No events are set up, so there is no warning to show and the first press already gives up.
    PressGiveUp();
    Frames(3);
    EXPECT_EQ(watch->giveUps, 1);
}

// With two warning cards: presses 1 and 2 slide them in, in list order, at the set duration;
// press 3 closes the popup and announces the give-up once.
TEST_F(FailMenu, GiveUpShowsEachWarningInOrderThenCloses) {
    TwoEventsWithCards();
    Fail(FailType::OutOfSlots);
    ASSERT_EQ(Menu().giveUpItemCount, 2);
    // The content's width is the distance between neighbouring cards, so the expected positions
    // are multiples of it.
    const float w = Menu().content.Get()->size().x;
    PressGiveUp();
    ASSERT_EQ(Menu().activeContents.size(), 2u);
    EXPECT_EQ(Menu().activeContents[1].Get()->name(), "IceFailContent");
    Frames(3); // 0.2 of the 0.5 s: both systems run, yet the slide is not twice as fast
    EXPECT_EQ(Count<AddGiveUpItemComponent>(), 1) << "still sliding";
    // A new card starts one width to the right and slides to zero. The press ran one frame and
    // three followed: 0.2 / 0.5 is 0.4 of the way, leaving 0.6 of the width.
    EXPECT_NEAR(CardXs()[1], w * (1 - 0.2f / 0.5f), 1.f);
    // Ten more frames bring the total to 0.7 s, past the end of the slide, so its component has to
    // be gone.
    Frames(10);
    EXPECT_EQ(Count<AddGiveUpItemComponent>(), 0);
    PressGiveUp();
    Frames(12);
    EXPECT_EQ(Menu().activeContents[2].Get()->name(), "ShutterFailContent");
    const std::vector<float> xs = CardXs();
    ASSERT_EQ(xs.size(), 3u);
    // Each of the two slides moved the whole row one width to the left: the reason card twice, the
    // first warning once, and the newest card rests at zero.
    EXPECT_NEAR(xs[0], -2 * w, 0.01f);
    EXPECT_NEAR(xs[1], -w, 0.01f);
    EXPECT_NEAR(xs[2], 0, 0.01f);
    EXPECT_EQ(watch->giveUps, 0);
    PressGiveUp();
    Frames(4);
    EXPECT_EQ(watch->giveUps, 1);
    EXPECT_EQ(Count<FailMenuComponent>(), 0) << "closed";
}

// After the last step: the try-again popup with a life to spare and the home screen on, or with
// infinite lives; the level ends otherwise, or when the game cannot retry.
TEST_F(FailMenu, ClosingOffersTryAgainOrEndsTheLevel) {
    // The rows separate the conditions: one life is not a spare one, five lives do not help with
    // the home screen off, and infinite lives win even with zero lives or no home screen.
    struct Case {
        int lives;
        bool infinite;
        bool home;
        bool tryAgain;
    };
    const Case cases[] = {{2, false, true, true},
                          {1, false, true, false},
                          {5, false, false, false},
                          {1, true, false, true},
                          {0, true, true, true}};
    for (const Case& c : cases) {
        Ravi::RemoteManager::LoadFromJsonText(c.home ? R"({"home_enabled": true})"
                                                     : R"({"home_enabled": false})");
        world->GetPool<CurrentHealthComponent>().Get(health).amount = c.lives;
        if (c.infinite)
            world->GetPool<InfiniteHealthComponent>().Set(health, {});
        else
            world->GetPool<InfiniteHealthComponent>().Remove(health);
        // Taken before the fail, as the watch's totals carry over from the earlier cases.
        const int ends = watch->levelEnds, giveUps = watch->giveUps;
        Fail(FailType::OutOfSlots);
        PressGiveUp();
        Frames(6);
        const std::string what =
            std::to_string(c.lives) + (c.infinite ? " infinite" : "") + (c.home ? " home" : "");
        EXPECT_EQ(watch->giveUps, giveUps + 1) << what;
        EXPECT_EQ(Count<TryAgainPopupComponent>(), c.tryAgain ? 1 : 0) << what;
        // The two outcomes exclude each other: a case that shows the try-again popup must not end
        // the level, and one that does not must end it exactly once.
        EXPECT_EQ(watch->levelEnds, ends + (c.tryAgain ? 0 : 1)) << what;
        // The next case starts from a fresh level end.
        Query<TryAgainPopupComponent>(*world).AddComponentForAll<Game::ManagerSystem::DestroyComponent>();
        Query<GiveUpTriedComponent>(*world).RemoveAllEntities();
        Send(
            [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::KeepPlayingPurchasedEvent{}); });
        Frames(3);
    }
}

// Back, then Leave: the level is given up whether or not it was started, so a life is at stake
// from the moment the level opens.
TEST_F(FailMenu, LeavingThroughAreYouSureAlwaysGivesUp) {
    const auto sure = engine::Template::Load("prefabs/areYouSurePopUpProvider.json");
    for (const bool started : {true, false}) {
        dataManager->GameData.healthUsed = started;
        Ravi::Ecs::PopupUtility::PopupOpenRequest(*world, sure, Ravi::Ecs::PopupRequestType::ImmediateOpen,
                                                  -1);
        Frames(3);
        ASSERT_EQ(Count<AreYouSurePopUpComponent>(), 1);
        const int giveUps = watch->giveUps;
        const ecs::Entity popup = Query<AreYouSurePopUpComponent>(*world).First();
        world->GetPool<AreYouSurePopUpComponent>().Get(popup).leaveButton.Get()->onClick.Invoke("test press");
        Frames(2); // the event is read in the frame after the press
        EXPECT_EQ(watch->giveUps, giveUps + 1) << started;
        EXPECT_EQ(Count<Game::ManagerSystem::LevelEndDelayedComponent>(), 1) << started;
        // Clears the pending level end and then the popup by hand, so that the counts of one in
        // the second round belong to that round alone.
        Query<Game::ManagerSystem::LevelEndDelayedComponent>(*world).RemoveAllEntities();
        world->GetPool<Game::ManagerSystem::DestroyComponent>().Set(popup, {});
        Frames(2);
    }
}

// With warning cards, each Leave shows the next one in the are-you-sure popup's row; the press
// after the last gives up.
TEST_F(FailMenu, AreYouSureShowsTheWarningsBeforeLeaving) {
    TwoEventsWithCards();
    dataManager->GameData.healthUsed = true;
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*world,
                                              engine::Template::Load("prefabs/areYouSurePopUpProvider.json"),
                                              Ravi::Ecs::PopupRequestType::ImmediateOpen, -1);
    Frames(3);
    const ecs::Entity popup = Query<AreYouSurePopUpComponent>(*world).First();
    // Looks the component up again at each press instead of keeping a reference across frames.
    // Twelve frames are 0.6 s, enough for a 0.5 s slide to finish before the next press.
    auto leave = [&] {
        world->GetPool<AreYouSurePopUpComponent>().Get(popup).leaveButton.Get()->onClick.Invoke("test press");
        Frames(12);
    };
    leave();
    leave();
    EXPECT_EQ(watch->giveUps, 0);
    const auto& row =
        world->GetPool<GiveUpItemContentComponent>().Get(Query<GiveUpItemContentComponent>(*world).First());
    // Two cards after two presses: unlike the fail menu, this row holds no reason card in front,
    // so the first warning is at index 0.
    ASSERT_EQ(row.activeContents.size(), 2u);
    EXPECT_EQ(row.activeContents[0].Get()->name(), "IceFailContent");
    EXPECT_NEAR(row.activeContents[1].Get()->transform().localPosition().x, 0, 0.01f);
    // The row reference is not used from here on, since this press leaves the popup.
    leave();
    EXPECT_EQ(watch->giveUps, 1);
}

} // namespace
