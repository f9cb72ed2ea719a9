/*
 * Tests the race menu at two depths: table tests call the planning functions directly, and scene
 * tests run the home scene frame by frame from a prepared save. A scene test writes its record
 * with SaveRace, starts the scene, steps until a component or a record field changes, then reads
 * the live data through Record. The clock has to be pinned before the record is written, because
 * the start and join times in it come from that clock.
 */
#include "events/balloonrace/BalloonRaceMenuSystems.h"

#include "core/RaviDateTime.h"
#include "engine/GameObject.h"
#include "events/balloonrace/BalloonRaceProviders.h"
#include "events/balloonrace/BalloonRaceSave.h"
#include "support/GameEventSupport.h"
#include "support/HomeSceneSupport.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GameEvents::BalloonRace;
using User = Ravi::BalloonRaceData::EventUsersData;

namespace {

constexpr int kPrizeCoins = 200;
constexpr int kStartMoney = 1000;

// The player is told apart by its id and gets profile index -1, while the others share profile 0.
// winCount is the real count and shown the one its balloon was last drawn at, so a difference
// between them is a flight still owed.
User Racer(int userId, int winCount, int shown, bool failed = false) {
    User u;
    u.userId = userId;
    u.profileIndex = userId == Ravi::kPlayerUserId ? -1 : 0;
    u.avatarId = userId == Ravi::kPlayerUserId ? 0 : 1;
    u.winCount = winCount;
    u.lastDisplayedWinCount = shown;
    u.failed = failed;
    u.joinTime = Ravi::RaviDateTime::Now().ToInvariantString();
    return u;
}

TEST(BalloonRacePlan, WhereABalloonStartsAndHowItFliesToItsCount) {
    // from and to are the first leg, nextFrom and nextTo the one after it. A racer shown at 3 that
    // lost and then won once has winCount 1: the legs are 3 to 0, then 0 to 1, and clearFailed
    // stays false because the fall is still to be shown. With shown at 0 there is no fall to see,
    // so the flag is cleared and a count of 2 gives the single leg 0 to 2.
    struct Case {
        const char* what;
        int winCount, shown;
        bool failed;
        bool fly;
        int from, to, nextFrom, nextTo;
        bool clearFailed;
    };
    const Case cases[] = {
        {"on the ground, nothing new", 0, 0, false, false, 0, 0, 0, 0, false},
        {"two more wins", 4, 2, false, true, 2, 4, 0, 0, false},
        {"shown where it is", 3, 3, false, false, 3, 0, 0, 0, false},
        {"lost from 3, then won once: down, then up", 1, 3, true, true, 3, 0, 0, 1, false},
        {"lost while shown on the ground: straight up", 2, 0, true, true, 0, 2, 0, 0, true},
        {"lost and still on the ground", 0, 0, true, false, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BalloonPlan p = PlanBalloon(Racer(5, c.winCount, c.shown, c.failed));
        EXPECT_EQ(p.fly, c.fly);
        EXPECT_EQ(p.clearFailed, c.clearFailed);
        if (!c.fly) continue;
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.to);
        EXPECT_EQ(p.next.currentIndex, c.nextFrom);
        EXPECT_EQ(p.next.targetIndex, c.nextTo);
    }
}

TEST(BalloonRacePlan, SquatScreensGiveTheRoadsWiderSides) {
    // The padding follows the ratio of the first argument to the second: 1080/540 is 2 and 960/540
    // about 1.78, both giving 50, while 810/540 is 1.5 and gives 150.
    EXPECT_FLOAT_EQ(RoadPadding(1080, 540), 50);
    EXPECT_FLOAT_EQ(RoadPadding(810, 540), 150);
    EXPECT_FLOAT_EQ(RoadPadding(960, 540), 50);
}

// The shipped home scene on a Monday inside the race's window, at level 20, joined to a race.
class BalloonRaceMenu : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        gametest::PinGameClock(gametest::At(2026, 3, 2, 12));
    }
    void TearDown() override {
        HomeSceneTest::TearDown();
        Ravi::RaviDateTime::Initialise();
    }
    // Writes a save through a throwaway world and DataManager, apart from those of the scene under
    // test. No Load is called, so fields not set here keep their defaults. Call it before
    // StartScene, which has to find the record in the store.
    static void SaveRace(std::vector<User> users, bool openMenu) {
        SaveProfileSeen();
        auto scratch = ecs::World::Create("scratch");
        Ravi::DataManager data(*scratch, false);
        data.GameData.level = 20;
        data.GameData.money = kStartMoney;
        auto& r = data.GameData.balloonRaceData;
        r.isStarted = r.isJoined = r.didShowReadyPopup = r.didSpawnTooltip = true;
        r.startTime = r.joinTime = Ravi::RaviDateTime::Now().ToInvariantString();
        r.eventTryCount = 1;
        // The coin amount must stay kPrizeCoins, as Worth adds that constant for a race won but
        // not yet paid.
        r.rewardData = {"Blue", {{Ravi::ItemType::Coin, kPrizeCoins}, {Ravi::ItemType::Hammer, 1}}};
        r.usersData = std::move(users);
        r.openMenuWhenReturnedToHomeScreen = openMenu;
        data.Save();
    }
    // Coins the player has, will get at the next start, or will still win on the race menu.
    static int Worth(const Ravi::Data& d) {
        // The three terms are the places the prize can be in, so the sum stays level as it moves.
        // From 1000 coins: won but unpaid is 1000 + 0 + 200, pending is 1000 + 200 + 0, and
        // granted is 1200 + 0 + 0.
        return d.money + PendingCoins(d) + (Ravi::DidEarnReward(d.balloonRaceData) ? kPrizeCoins : 0);
    }
    const Ravi::BalloonRaceData& Record() { return Data().GameData.balloonRaceData; }
    engine::GameObject* Menu() {
        engine::GameObject* menu = nullptr;
        world->Commit();
        Ravi::Ecs::Query<BalloonRaceMenuComponent>(*world).ForEach(
            [&](ecs::Entity e, BalloonRaceMenuComponent&) {
                auto& links = world->GetPool<Ravi::Ecs::ObjectLink>();
                if (links.Has(e)) menu = links.Get(e).object.Get();
            });
        return menu;
    }
    // Roads count from 0, and the tests list the player first, so road 0 is the player's. A
    // missing link between menu and balloon gives null, which the caller must check.
    BalloonRaceAvatarProvider* Balloon(int road) {
        const engine::GameObject* menu = Menu();
        if (!menu) return nullptr;
        auto* provider = menu->GetComponent<BalloonRaceMenuProvider>();
        if (!provider || road >= static_cast<int>(provider->Get().roads.size())) return nullptr;
        auto* roadView = provider->Get().roads[static_cast<std::size_t>(road)].Get();
        return roadView ? roadView->gameObject().GetComponentInChildren<BalloonRaceAvatarProvider>()
                        : nullptr;
    }
};

TEST_F(BalloonRaceMenu, ThePlayersBalloonFliesFirstThenAFallenRacerDropsAndRisesAgain) {
    SaveRace({Racer(Ravi::kPlayerUserId, 4, 2), Racer(7, 1, 3, true), Racer(9, 2, 0, true), Racer(11, 0, 0)},
             true);
    StartScene();
    ASSERT_TRUE(StepUntil(30, [&] { return Count<BalloonRaceMenuComponent>() == 1; }))
        << "the menu opens itself";
    Step(2);
    EXPECT_FALSE(Record().openMenuWhenReturnedToHomeScreen);
    EXPECT_FALSE(Record().GetUserData(9)->failed) << "a fall shown on the ground is spent at once";
    // The shown count is recorded at each step of a flight, not just at its end, so 3 can be
    // caught on the way from 2 to 4. At that moment the others must still hold their old counts.
    ASSERT_TRUE(StepUntil(600, [&] { return Record().GetPlayerData()->lastDisplayedWinCount == 3; }));
    EXPECT_EQ(Record().GetUserData(7)->lastDisplayedWinCount, 3) << "the others wait for the player";
    EXPECT_EQ(Record().GetUserData(9)->lastDisplayedWinCount, 0);
    ASSERT_TRUE(StepUntil(600, [&] { return Record().GetPlayerData()->lastDisplayedWinCount == 4; }));
    if (auto* player = Balloon(0)) {
        const auto& bags = player->Get().packs;
        ASSERT_EQ(bags.size(), 6u);
        // One bag goes for each step climbed: at 4 wins bags 0 to 3 are at scale 0, and bags 4 and
        // 5 keep their full size.
        for (std::size_t k = 0; k < bags.size(); ++k)
            EXPECT_FLOAT_EQ(bags[k]->localScale().x, k < 4 ? 0.f : 1.f) << "bag " << k;
    } else {
        ADD_FAILURE() << "no balloon on the player's road";
    }
    // Racer 7 falls to the ground (its flag spent there) and a second later rises to 1.
    ASSERT_TRUE(StepUntil(900, [&] { return !Record().GetUserData(7)->failed; }));
    EXPECT_EQ(Record().GetUserData(7)->lastDisplayedWinCount, 0);
    // The movement component has to outlast the pause between racer 7's two legs; if it went at
    // the landing, this wait could end with 7 still shown at 0.
    ASSERT_TRUE(StepUntil(900, [&] { return Count<BalloonRaceMovementComponent>() == 0; }));
    EXPECT_EQ(Record().GetUserData(7)->lastDisplayedWinCount, 1);
    EXPECT_EQ(Record().GetUserData(9)->lastDisplayedWinCount, 2);
    EXPECT_EQ(Record().GetUserData(11)->lastDisplayedWinCount, 0);
    EXPECT_TRUE(Record().isJoined) << "nobody at the top: the race goes on";
}

TEST_F(BalloonRaceMenu, ThePrizeIsPaidOnceWhateverFrameTheGameStopsAt) {
    SaveRace({Racer(Ravi::kPlayerUserId, 6, 5), Racer(7, 3, 3), Racer(9, 0, 0)}, false);
    StartScene();
    // Every frame's save, as a stop at that frame would leave it.
    std::vector<std::string> saves{Snapshot()};
    int paidAt = -1;
    for (int frame = 0; frame < 900 && paidAt < 0; ++frame) {
        Step(1);
        saves.push_back(Snapshot());
        // The index of the first snapshot with the race ended. As saves[0] precedes the first
        // step, index n is the state after frame n, and paidAt - 1 is the last state with the
        // prize unpaid.
        if (!Record().isJoined) paidAt = static_cast<int>(saves.size()) - 1;
    }
    ASSERT_GE(paidAt, 0) << "the race never paid";
    ASSERT_EQ(Data().GameData.pendingRewards.size(), 1u) << "in the save before it shows";
    const std::string pendingId = Data().GameData.pendingRewards[0].id;
    bool shown = false;
    for (int i = 0; i < 120 && !shown; ++i) { // and the frames after, until the prize shows
        Step(1);
        saves.push_back(Snapshot());
        shown = Count<ui::RewardPopupChestComponent>() > 0;
    }
    EXPECT_TRUE(shown) << "the prize's popup with its chest";
    engine::SceneManager::UnloadAll();
    const int worth = Worth(Read(saves[0]));
    EXPECT_EQ(worth, Read(saves[0]).money + kPrizeCoins);
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE("stopped after frame " + std::to_string(i));
        const Ravi::Data d = Read(saves[i]);
        EXPECT_EQ(Worth(d), worth);
        EXPECT_LE(d.pendingRewards.size(), 1u);
        // Comparing the two flags rules out both a doubled and a lost prize: a won race beside a
        // pending prize would pay twice, and having neither would pay nothing.
        EXPECT_EQ(Ravi::DidEarnReward(d.balloonRaceData), d.pendingRewards.empty())
            << "the race to collect, or the prize pending: exactly one";
    }

    // Stopped during the chest's opening: the next start shows the race won again and pays then.
    Read(saves[static_cast<std::size_t>(paidAt - 1)]);
    // The Read just before is called for its effect, as its result is dropped: it puts that save
    // back for Restart to begin from. The restart alone must not pay, so the money is still 200
    // short of worth.
    const int before = Restart().money;
    EXPECT_EQ(before + kPrizeCoins, worth);
    StartScene();
    ASSERT_TRUE(StepUntil(900, [&] { return !Record().isJoined; }));
    EXPECT_EQ(Data().GameData.pendingRewards.size(), 1u);
    engine::SceneManager::UnloadAll();
    EXPECT_EQ(Restart().money, worth);

    // Stopped with the prize showing: the next start grants it and the race does not pay again.
    Read(saves.back());
    const Ravi::Data granted = Restart();
    EXPECT_EQ(granted.money, worth);
    EXPECT_TRUE(granted.pendingRewards.empty());
    StartScene();
    Step(300);
    EXPECT_EQ(Count<BalloonRaceMenuComponent>(), 0) << "nothing left to show";
    EXPECT_EQ(Data().GameData.money, worth);
    EXPECT_TRUE(Data().GameData.pendingRewards.empty());
    EXPECT_FALSE(pendingId.empty());
}

TEST_F(BalloonRaceMenu, AnotherRacerAtTheTopShowsTheWinnerAndContinueCloses) {
    SaveRace({Racer(Ravi::kPlayerUserId, 2, 2), Racer(7, 6, 5), Racer(9, 1, 1)}, false);
    StartScene();
    ASSERT_TRUE(StepUntil(30, [&] { return Count<BalloonRaceMenuComponent>() == 1; }));
    ASSERT_TRUE(StepUntil(900, [&] { return Count<BalloonRaceMenuFailPopUpComponent>() == 1; }));
    EXPECT_FALSE(Record().isJoined) << "the run ends as the popup shows";
    // Ending a run leaves the event itself started, so only the run's own state is gone at this
    // point.
    EXPECT_TRUE(Record().isStarted);
    EXPECT_TRUE(Data().GameData.pendingRewards.empty()) << "no prize for the player";
    Step(2);
    engine::GameObject* menu = Menu();
    auto* popup = menu ? menu->GetComponentInChildren<BalloonRaceMenuFailPopUpProvider>() : nullptr;
    ASSERT_NE(popup, nullptr);
    popup->ContinueClickHandler();
    ASSERT_TRUE(StepUntil(60, [&] { return Count<BalloonRaceMenuComponent>() == 0; }))
        << "Continue closes the menu";
}

} // namespace

namespace {

// After the window (Wednesday) with the prize still due: the menu shows the win, pays, and its
// closing clears the event, so the ended race leaves nothing behind.
TEST_F(BalloonRaceMenu, AMenuOpenedAfterTheWindowPaysAndClearsTheEventAsItCloses) {
    SaveRace({Racer(Ravi::kPlayerUserId, 6, 5), Racer(7, 3, 3)}, false);
    // The clock moves only after SaveRace has stamped the race with Monday's time. Pinned earlier,
    // the record would start on Wednesday and would not be a race left over from the window.
    gametest::PinGameClock(gametest::At(2026, 3, 4, 12));
    StartScene();
    ASSERT_TRUE(StepUntil(30, [&] { return Count<BalloonRaceMenuComponent>() == 1; }))
        << "the prize is shown";
    ASSERT_TRUE(StepUntil(900, [&] { return Count<BalloonRaceMenuComponent>() == 0; }))
        << "and the menu closes";
    Step(2);
    EXPECT_EQ(Data().GameData.balloonRaceData, Ravi::BalloonRaceData{}) << "the event is cleared";
    // The pending prize is kept outside balloonRaceData, so clearing the record does not take it
    // away.
    ASSERT_EQ(Data().GameData.pendingRewards.size(), 1u) << "the prize waits for its claim";
    EXPECT_EQ(Count<BalloonRaceIconComponent>(), 0) << "no icon for an ended race";
}

} // namespace
