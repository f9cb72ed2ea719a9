// The score-board events' menus and icons on the shipped home scene: the info window and the
// chest tooltip opened by real taps, the board's "My rank" control, the rank change on the icon,
// and collect paying the chest exactly once whatever frame the game stops at.
#include "events/framework/ScoreBoardMenu.h"
#include "events/bullseye/BullseyeComponents.h"
#include "events/framework/GameEventProviders.h"
#include "events/framework/ScoreBoardKit.h"
#include "events/leagues/Leagues.h"
#include "events/leagues/LeaguesComponents.h"

#include "common/remote/RemoteManager.h"
#include "common/ui/LeaderBoardManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SkeletonData.h"
#include "engine/ui/SkeletonGraphic.h"
#include "support/GameEventSupport.h"
#include "support/HomeSceneSupport.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/tooltip/TooltipComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using GameEvents::Bullseye::BullseyeFinishedPanelComponent;
using GameEvents::Bullseye::BullseyeIconComponent;
using GameEvents::Bullseye::BullseyeMenuComponent;
using GameEvents::Bullseye::BullseyeMultiplierChangeAnimComponent;
using GameEvents::Leagues::LeaguesFinishedPanelComponent;
using GameEvents::Leagues::LeaguesMenuComponent;
using GameEvents::Leagues::LeaguesMultiplierChangeAnimComponent;
using GameEvents::Leagues::LeagueType;

constexpr int kStartMoney = 100;

// A board of `others` simulated users below (or above) the player, as both records hold it.
template <class Row> std::vector<Row> Board(int others, int playerRank) {
    std::vector<Row> rows;
    int score = 1000;
    for (int i = 0; i < others + 1; ++i) {
        Row r;
        const bool player = i + 1 == playerRank;
        r.userId = player ? Ravi::kPlayerUserId : i + 1;
        r.avatarId = i % 8;
        r.score = score;
        r.username = "u" + std::to_string(i);
        r.joinTime = "03/02/2026 12:00:00";
        score -= 10;
        rows.push_back(r);
    }
    return rows;
}

// Works on either event's record because both use the same field names; the row type comes from
// the record's own UserScoreData. The displayed rank is set equal to the real one, so a test that
// wants a rank change must overwrite displayedUserRank afterwards.
template <class Record> void Joined(Record& r, int others, int playerRank) {
    r.isStarted = r.isJoined = true;
    r.startTime = "03/02/2026 11:00:00";
    r.joinTime = "03/02/2026 12:00:00";
    r.userScores = Board<typename Record::UserScoreData>(others, playerRank);
    r.displayedUserRank = playerRank;
    // Later than each clock time these tests pin (2, 5 and 9 March), so the time for adding
    // another user is not reached and the board keeps the size it was given.
    r.nextUserAddedTime = "03/20/2026 12:00:00";
}

class ScoreBoardMenu : public HomeSceneTest {
protected:
    // The base class takes its scene down first, while the pinned time still holds; the clock is
    // set up again last, so the next test does not inherit this one's date.
    void TearDown() override {
        HomeSceneTest::TearDown();
        Ravi::RaviDateTime::Initialise();
    }
    // Only this event runs (index = type - 1), at game time `at`.
    static void Only(int index, Ravi::DateTime at) {
        // The index goes in as a JSON string, not a number: index 4 ends up as
        // "game_event_list08": "4".
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0, )"
                                              R"("game_event_list08": ")" +
                                              std::to_string(index) + R"("})");
        gametest::PinGameClock(at);
    }
    // The edit runs after the defaults, so a test can override the level or the money as well as
    // fill in its event record.
    static void SaveWith(const std::function<void(Ravi::Data&)>& edit) {
        SaveProfileSeenWith([&](Ravi::Data& d) {
            d.level = 40;
            d.money = kStartMoney;
            edit(d);
        });
    }
    static engine::Vec2 ScreenCentre(const engine::GameObject& o) {
        const engine::RectF r = o.rectTransform()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Finds the scene object behind the first entity that has component C. Entities without an
    // ObjectLink are passed over, and the result is null when none match. The commit comes first
    // so that the query runs on the world's current state.
    template <class C> engine::GameObject* ObjectOf() {
        engine::GameObject* found = nullptr;
        world->Commit();
        Ravi::Ecs::Query<C>(*world).ForEach([&](ecs::Entity e, C&) {
            auto& links = world->GetPool<Ravi::Ecs::ObjectLink>();
            if (!found && links.Has(e)) found = links.Get(e).object.Get();
        });
        return found;
    }
    // Returns the first C by pointer into the world's own storage, or null. The caller does not
    // own it, so fetch it again after the scene has changed rather than keeping it across an
    // unload.
    template <class C> C* The() {
        C* found = nullptr;
        world->Commit();
        Ravi::Ecs::Query<C>(*world).ForEach([&](ecs::Entity, C& c) {
            if (!found) found = &c;
        });
        return found;
    }
    // The menu up, its show animation over.
    template <class Menu> Menu* OpenMenu() {
        EXPECT_TRUE(StepUntil(120, [&] { return Count<Menu>() == 1; })) << "the menu opens by itself";
        Step(40);
        return The<Menu>();
    }
    // Searches below the menu's panel. Null means either that the panel reference is empty or that
    // no Leaderboard hangs under it.
    template <class Menu> Ravi::ScoreBoard::Leaderboard* BoardOf(Menu& menu) {
        engine::Transform* panel = menu.panel.Get();
        return panel ? panel->gameObject().template GetComponentInChildren<Ravi::ScoreBoard::Leaderboard>()
                     : nullptr;
    }
    // A joined Bullseye round on Monday whose menu opens by itself with its board.
    struct OpenBoard {
        BullseyeMenuComponent* menu = nullptr;
        Ravi::ScoreBoard::Leaderboard* board = nullptr;
        ui::LeaderBoardManager* list = nullptr;
    };
    OpenBoard OpenBullseyeBoard(int others, int playerRank) {
        Only(4, gametest::At(2026, 3, 2, 12));
        SaveWith([&](Ravi::Data& d) { Joined(d.bullseyeData, others, playerRank); });
        StartScene();
        // Each link is looked up only if the one before it was found. A non-null list therefore
        // proves that the menu and the board are there too, and the tests need to assert open.list
        // alone.
        OpenBoard open;
        open.menu = OpenMenu<BullseyeMenuComponent>();
        open.board = open.menu ? BoardOf(*open.menu) : nullptr;
        engine::GameObject* list = open.board ? open.board->leaderBoardManager.Get() : nullptr;
        open.list = list ? list->GetComponent<ui::LeaderBoardManager>() : nullptr;
        return open;
    }

    // The info button opens the event's window over the board, as the panel's third child; its
    // close button fades it out and removes it.
    template <class Menu> void ExpectInfoWindowOpensAndHides() {
        Menu* menu = OpenMenu<Menu>();
        ASSERT_NE(menu, nullptr);
        engine::Button* info = menu->infoButton.Get();
        ASSERT_NE(info, nullptr) << "the menu names its info button";
        ASSERT_TRUE(info->gameObject().activeInHierarchy());
        Tap(ScreenCentre(info->gameObject()));
        ASSERT_TRUE(StepUntil(10, [&] { return Count<Ravi::GameEventSmallInfoWindowComponent>() == 1; }));
        auto* window = ObjectOf<Ravi::GameEventSmallInfoWindowComponent>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->parent(), menu->parent.Get());
        EXPECT_EQ(window->siblingIndex(), 2u);
        // Half a second at 60 frames a second lets the fade finish before the alpha is compared
        // with 1 and the close button is tapped.
        Step(30);
        auto* provider = window->GetComponent<Ravi::GameEventSmallInfoWindowProvider>();
        ASSERT_NE(provider, nullptr);
        EXPECT_FLOAT_EQ(provider->Get().canvasGroup.Get()->alpha, 1.f) << "faded in";
        engine::Button* hide = provider->hideButton.Get();
        ASSERT_NE(hide, nullptr);
        Tap(ScreenCentre(hide->gameObject()));
        ASSERT_TRUE(StepUntil(60, [&] { return Count<Ravi::GameEventSmallInfoWindowComponent>() == 0; }))
            << "hidden and gone";
        EXPECT_EQ(Count<Menu>(), 1) << "the menu stays";
    }

    // Collect pays the chest once: each frame's save, from the menu's start to the prize showing,
    // either still holds the round to collect or holds the prize pending with the record cleared.
    template <class Menu, class Panel, class Record>
    void ExpectCollectPaysOnce(Record Ravi::Data::*record, const Record& cleared) {
        StartScene();
        // The first snapshot is taken before any frame runs, so saves[i] is the state after i
        // frames and saves.front() holds the untouched starting profile.
        std::vector<std::string> saves{Snapshot()};
        // Up to the unload below, frames go through this lambda and not through Step or StepUntil,
        // which would run frames without recording their saves and leave gaps in the check.
        auto step = [&] {
            engine->StepFrame();
            saves.push_back(Snapshot());
        };
        for (int i = 0; i < 200 && Count<Menu>() == 0; ++i)
            step();
        ASSERT_EQ(Count<Menu>(), 1) << "the finished menu";
        for (int i = 0; i < 40; ++i)
            step();
        Panel* panel = The<Panel>();
        ASSERT_NE(panel, nullptr);
        engine::Button* collect = panel->collectButton.Get();
        ASSERT_TRUE(collect && collect->gameObject().activeInHierarchy());
        // Looks at the button's own active flag, not at the hierarchy, so a hidden parent cannot
        // make this pass.
        EXPECT_FALSE(The<Menu>()->infoButton.Get()->gameObject().activeSelf())
            << "no info on a finished round";
        const engine::Vec2 at = ScreenCentre(collect->gameObject());
        // Index of the last save made before the press; the replay further down starts from it.
        const std::size_t beforeCollect = saves.size() - 1;
        // The tap is pushed by hand, with one recorded frame after the press and one after the
        // release, so the saves made during the tap are checked as well.
        for (auto kind : {engine::PlatformEvent::Kind::PointerDown, engine::PlatformEvent::Kind::PointerUp}) {
            engine::PlatformEvent e;
            e.kind = kind;
            e.position = at;
            engine->PushEvent(e);
            step();
        }
        bool shown = false;
        for (int i = 0; i < 120 && !shown; ++i) {
            step();
            shown = Count<ui::RewardPopupChestComponent>() > 0;
        }
        EXPECT_TRUE(shown) << "the chest's popup";
        // Keeps recording while the popup is up. The prize must still be pending in the last of
        // these saves, because its size is read from there.
        for (int i = 0; i < 30; ++i)
            step();
        EXPECT_EQ(Count<Menu>(), 0) << "the menu closed";
        // The live scene goes before the saves are read back, so it cannot run on over the
        // profiles loaded from here on.
        engine::SceneManager::UnloadAll();

        const Ravi::Data first = Read(saves.front());
        ASSERT_TRUE(first.pendingRewards.empty());
        const int start = first.money;
        const Ravi::Data last = Read(saves.back());
        // The prize is not a fixed number here: it is whatever coins are pending in the last save.
        // It must be above zero, or the sums below would hold even if nothing were paid.
        const int prize = PendingCoins(last);
        ASSERT_GT(prize, 0) << "the rank's chest holds coins";
        EXPECT_EQ(last.*record, cleared);
        for (std::size_t i = 0; i < saves.size(); ++i) {
            SCOPED_TRACE("stopped after frame " + std::to_string(i));
            const Ravi::Data d = Read(saves[i]);
            const bool open = (d.*record).isStarted && (d.*record).isJoined;
            // Exactly one side may be true. Both true would mean a chest that can be collected
            // again on top of the pending one; both false would mean the round is gone and its
            // prize with it.
            EXPECT_NE(open, d.pendingRewards.size() == 1) << "the round to collect, or the chest pending";
            // The total stays the same in each save. With 100 coins and a prize of, say, 50:
            // before collect 100 + 0 + 50, after it 100 + 50 + 0, both 150. A lost prize would
            // give 100, a double one 200.
            EXPECT_EQ(d.money + PendingCoins(d) + (open ? prize : 0), start + prize);
            if (!open) {
                EXPECT_EQ(d.*record, cleared) << "the record cleared with the chest pending";
            }
        }

        // Stopped just before the tap: the next start shows the finished menu again and pays then.
        Read(saves[beforeCollect]);
        EXPECT_EQ(Restart().money, start);
        StartScene();
        Panel* again = nullptr;
        // The lambda assigns and tests in one go, so again is set when the wait succeeds.
        ASSERT_TRUE(StepUntil(300, [&] { return (again = The<Panel>()) != nullptr; }));
        Step(40);
        Tap(ScreenCentre(again->collectButton.Get()->gameObject()));
        Step(5);
        // Only five frames after the tap the scene is dropped, so the payment has to come from
        // what the save already holds; Restart then turns the pending chest into money.
        engine::SceneManager::UnloadAll();
        EXPECT_EQ(Restart().money, start + prize);

        // Stopped with the chest showing: the next start grants it, and nothing pays again.
        Read(saves.back());
        const Ravi::Data granted = Restart();
        EXPECT_EQ(granted.money, start + prize);
        EXPECT_TRUE(granted.pendingRewards.empty());
        // A second visit of 300 frames after the grant: no finished panel may return, and the
        // money, the empty pending list and the unjoined record must stay as they are.
        StartScene();
        Step(300);
        EXPECT_EQ(Count<Panel>(), 0) << "no finished round left to show";
        EXPECT_EQ(Data().GameData.money, start + prize);
        EXPECT_TRUE(Data().GameData.pendingRewards.empty());
        EXPECT_FALSE((Data().GameData.*record).isJoined);
    }

    // Back home after a win that moved the streak: the multiplier change over the event's icon in
    // the left column shows whole, inside the screen, and over the title it crosses.
    template <class Effect, class Record>
    void ExpectMultiplierChangeOnScreen(int index, Record Ravi::Data::*record) {
        Only(index, gametest::At(2026, 3, 2, 12));
        SaveWith([&](Ravi::Data& d) {
            Record& r = d.*record;
            r.isStarted = r.didShowReadyPopup = true;
            r.startTime = "03/02/2026 11:00:00";
            // The two streaks must differ for there to be a change to show. The label is one above
            // the streak: a previous streak of 1 is expected to read "x2" below.
            r.previousWinStreak = 1;
            Ravi::ScoreBoard::WinStreak(r) = 2;
        });
        StartScene();
        engine::GameObject* effect = nullptr;
        ASSERT_TRUE(StepUntil(60, [&] { return (effect = ObjectOf<Effect>()) != nullptr; })) << "the effect";
        Step(1);
        const float width = static_cast<float>(engine::Screen::width);
        const float height = static_cast<float>(engine::Screen::height);
        // The parts are measured as well as the root, since a child can stick out of its parent's
        // rectangle. A part that is not found comes back as null and stops the check at the
        // assert.
        for (const engine::GameObject* part : {effect, effect->FindChild("Previous"),
                                               effect->FindChild("Arrow"), effect->FindChild("Current")}) {
            ASSERT_NE(part, nullptr);
            SCOPED_TRACE(part->name());
            const engine::RectF r = part->rectTransform()->ScreenRect();
            EXPECT_GE(r.x, 0.f);
            EXPECT_LE(r.x + r.w, width);
            EXPECT_GE(r.y, 0.f);
            EXPECT_LE(r.y + r.h, height);
        }
        EXPECT_EQ(effect->FindChild("Previous")->GetComponent<engine::Text>()->text, "x2");
        // Drawn after the title: both under the screen's canvas, the effect the later.
        const engine::GameObject* title = effect->parent() ? effect->parent()->FindChild("Logo") : nullptr;
        ASSERT_NE(title, nullptr) << "the effect hangs from the canvas that holds the title";
        // Among children of one parent the later sibling is drawn on top, so a higher index than
        // the title's means the effect covers it.
        EXPECT_GT(effect->siblingIndex(), title->siblingIndex());
        engine::SceneManager::UnloadAll();
    }
};

// A joined Bullseye round on Monday, with the menu still to show once.
void JoinedBullseye(Ravi::Data& d, int others = 29, int playerRank = 12) {
    Joined(d.bullseyeData, others, playerRank);
}

TEST_F(ScoreBoardMenu, TheBullseyeInfoButtonOpensItsWindowAndItsCloseHidesIt) {
    Only(4, gametest::At(2026, 3, 2, 12));
    SaveWith([](Ravi::Data& d) { JoinedBullseye(d); });
    StartScene();
    ExpectInfoWindowOpensAndHides<BullseyeMenuComponent>();
}

TEST_F(ScoreBoardMenu, TheLeaguesInfoButtonOpensItsWindowAndItsCloseHidesIt) {
    Only(9, gametest::At(2026, 3, 2, 12));
    SaveWith([](Ravi::Data& d) {
        Joined(d.leaguesData, 19, 8);
        d.leaguesData.userLeague = LeagueType::Silver;
    });
    StartScene();
    ExpectInfoWindowOpensAndHides<LeaguesMenuComponent>();
}

TEST_F(ScoreBoardMenu, ATapOnARowsChestShowsItsPrizeAboveItOverTheBoard) {
    const OpenBoard open = OpenBullseyeBoard(5, 6); // ranks 1 to 6 all in view
    ASSERT_TRUE(open.list);
    Ravi::ScoreBoard::Leaderboard* board = open.board;
    ui::LeaderBoardManager* list = open.list;
    Ravi::ScoreBoard::InfoCard* first = nullptr;
    // The list's views can include ones that are not on show, and the base type says nothing about
    // ranks. So a view counts only if it is an InfoCard, is active and displays "1".
    for (ui::ScrollItem* view : list->infoCardViews()) {
        auto* card = dynamic_cast<Ravi::ScoreBoard::InfoCard*>(view);
        if (card && card->gameObject().activeInHierarchy() && card->rankTMP.Get()->text == "1") first = card;
    }
    ASSERT_NE(first, nullptr) << "rank 1 on the board";
    engine::GameObject& chest = first->chest.Get()->gameObject();
    ASSERT_TRUE(chest.activeInHierarchy()) << "rank 1 has a chest";
    // Without this, a tooltip that was already open would satisfy the wait after the tap.
    EXPECT_EQ(Count<ui::GameEventTooltipComponent>(), 0);
    Tap(ScreenCentre(chest));
    ASSERT_TRUE(StepUntil(10, [&] { return Count<ui::GameEventTooltipComponent>() == 1; }))
        << "the prize's tooltip";
    engine::GameObject* tooltip = ObjectOf<ui::GameEventTooltipComponent>();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->parent(), &board->gameObject()) << "over the board, outside the list's clipping";
    EXPECT_GT(Count<ui::TooltipRewardDisplayComponent>(), 0) << "with the prize's items";
}

TEST_F(ScoreBoardMenu, MyRankCentresThePlayersRowAndAnIndexedControlMovesIt) {
    const OpenBoard open = OpenBullseyeBoard(29, 20);
    ASSERT_TRUE(open.list);
    BullseyeMenuComponent* menu = open.menu;
    ui::LeaderBoardManager* list = open.list;
    // Where the list's centring puts the player's row (index 19 of 30) in the middle of the view.
    const auto& layout = list->layout();
    // Top of row 19 plus half a row gives the row's middle; taking off half the view puts it in
    // the centre. With a pitch of 100, rows of 90 and a view of 600 that is 1900 + 45 - 300 =
    // 1645. The clamp keeps it within the scroll range, and the inner max keeps the upper bound
    // from falling below zero when the list is shorter than the view.
    const float centred = std::clamp(layout.Pitch() * 19 + layout.rowHeight / 2 - layout.viewHeight / 2, 0.f,
                                     std::max(0.f, layout.Length(30) - layout.viewHeight));
    // The list is about to be sent to position 0 and the results are compared to within 1, so a
    // smaller target would pass even if the tap did nothing.
    ASSERT_GT(centred, 1.f);
    list->BringIndexToTop(0);
    Step(2);
    ASSERT_NEAR(list->AbsolutePosition(), 0.f, 1.f) << "the first rows in view";
    engine::GameObject* myRank = menu->panel.Get()->gameObject().FindChild("StartedPanel/MyRank");
    ASSERT_NE(myRank, nullptr);
    Tap(ScreenCentre(*myRank));
    Step(90);
    EXPECT_NEAR(list->AbsolutePosition(), centred, 1.f) << "the player's row centred";

    // A control with an index moves the player's row there with the list's rank animation.
    engine::GameObject* control = engine::GameObject::Create("MoveToTop", &myRank->transform());
    control->AddComponent<engine::Button>();
    auto& moves = control->AddComponent<Ravi::ScoreBoard::LeaderboardButton>();
    moves.changeRank = true;
    moves.newIndex = 0;
    Step(1);
    // Pressed through onClick rather than by a tap, so the place and size of this makeshift
    // control do not matter.
    control->GetComponent<engine::Button>()->onClick.Invoke("test press");
    // Waits for the animation to end as well as for the index, since reaching index 0 alone would
    // not show that the move had finished.
    EXPECT_TRUE(StepUntil(600, [&] { return list->currentUserIndex() == 0 && !list->hasActiveAnim(); }));
}

// A re-sort since the last visit: the icon's rank fades out, the arrow's clip plays in its place
// ("Up" when the rank rose), and the new rank fades back in once the clip is over.
TEST_F(ScoreBoardMenu, TheIconsRankFadesOutTheArrowPlaysAndTheNewRankFadesBackIn) {
    struct Case {
        int shown, rank;
        const char* clip;
    };
    // A smaller number is a better rank: from 5 to 3 is a rise and plays "Up", from 2 to 3 is a
    // drop and plays "Down".
    for (const Case c : {Case{5, 3, "Up"}, Case{2, 3, "Down"}}) {
        SCOPED_TRACE(c.clip);
        Only(4, gametest::At(2026, 3, 2, 12));
        SaveWith([&](Ravi::Data& d) {
            JoinedBullseye(d, 9, c.rank);
            d.bullseyeData.didShowReadyPopup = d.bullseyeData.didShowPopUpAfterJoined = true;
            // Has to come after JoinedBullseye, which sets the displayed rank to the real one; in
            // the other order there would be no difference to animate.
            d.bullseyeData.displayedUserRank = c.shown;
            d.bullseyeData.updateRankWhenReturnedToHome = true;
        });
        StartScene();
        BullseyeIconComponent* icon = The<BullseyeIconComponent>();
        ASSERT_NE(icon, nullptr);
        engine::Text* text = icon->rankTMP.Get();
        engine::Transform* spot = icon->rankUpdateArrowSpawnPoint.Get();
        ASSERT_TRUE(text && spot);
        EXPECT_EQ(text->text, std::to_string(c.shown));
        ASSERT_TRUE(StepUntil(300, [&] { return spot->gameObject().childCount() == 1; })) << "the arrow";
        auto* arrow = spot->gameObject().child(0)->GetComponent<engine::Animator>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->IsPlaying("Idle")) << "waiting for the fade";
        int frames = 0;
        // The lambda counts its own calls, and the count over 60 is taken as seconds. The text
        // should change after about 18 frames (0.3 s), and 15 to 21 are accepted.
        ASSERT_TRUE(StepUntil(60, [&] { return ++frames, text->text == std::to_string(c.rank); }));
        EXPECT_NEAR(frames / 60.f, 0.3f, 0.05f);
        // The number must be swapped while it cannot be seen, so the alpha is checked at the
        // moment the text changes.
        EXPECT_LT(text->color.a, 0.05f) << "faded out";
        Step(1);
        EXPECT_TRUE(arrow->IsPlaying(c.clip));
        // 90 frames are 1.5 s, still short of the 1.75 s that the timing below allows before the
        // fade back.
        Step(90);
        EXPECT_LT(text->color.a, 0.05f) << "still out while the clip plays";
        frames = 0;
        ASSERT_TRUE(StepUntil(120, [&] { return ++frames, text->color.a >= 0.999f; }));
        // The 90 frames already stepped count too. 1.75 s plus the 0.3 s fade make 2.05 s, or 123
        // frames, so the loop above should add about 33.
        EXPECT_NEAR((90 + frames) / 60.f, 1.75f + 0.3f, 0.1f);
        // The profile has to catch up as well: with the new rank stored as displayed and the flag
        // cleared, the next visit has no change left to play.
        EXPECT_EQ(Data().GameData.bullseyeData.displayedUserRank, c.rank);
        EXPECT_FALSE(Data().GameData.bullseyeData.updateRankWhenReturnedToHome);
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(ScoreBoardMenu, TheMultiplierChangeOverALeftColumnIconShowsWholeOnTheScreen) {
    {
        SCOPED_TRACE("Bullseye");
        ExpectMultiplierChangeOnScreen<BullseyeMultiplierChangeAnimComponent>(4, &Ravi::Data::bullseyeData);
    }
    SCOPED_TRACE("Leagues");
    ExpectMultiplierChangeOnScreen<LeaguesMultiplierChangeAnimComponent>(9, &Ravi::Data::leaguesData);
}

// The Leagues icon's skeletal cups wear the player's league; the unlocked one shines.
TEST_F(ScoreBoardMenu, TheLeaguesIconsCupsTakeThePlayersLeagueSkin) {
    Only(9, gametest::At(2026, 3, 2, 12));
    SaveWith([](Ravi::Data& d) {
        Joined(d.leaguesData, 9, 4);
        d.leaguesData.didShowReadyPopup = d.leaguesData.didShowPopUpAfterJoined = true;
        d.leaguesData.userLeague = LeagueType::Platinum;
    });
    StartScene();
    auto* icon = The<GameEvents::Leagues::LeaguesIconComponent>();
    ASSERT_NE(icon, nullptr);
    for (const auto* graphic : {&icon->unlockedGraphic, &icon->lockedGraphic}) {
        auto* cup = graphic->Get() ? graphic->Get()->GetComponent<engine::SkeletonGraphic>() : nullptr;
        ASSERT_NE(cup, nullptr);
        ASSERT_NE(cup->skin(), nullptr);
        // The skin's name is the league's in lower case.
        EXPECT_EQ(cup->skin()->name, "platinum");
    }
    // Track 0 carries the shine. It must loop on the unlocked cup, while the locked cup must have
    // nothing playing there.
    const auto* shine =
        icon->unlockedGraphic.Get()->GetComponent<engine::SkeletonGraphic>()->AnimationState().GetCurrent(0);
    ASSERT_NE(shine, nullptr);
    EXPECT_TRUE(shine->loop);
    EXPECT_EQ(
        icon->lockedGraphic.Get()->GetComponent<engine::SkeletonGraphic>()->AnimationState().GetCurrent(0),
        nullptr);
}

TEST_F(ScoreBoardMenu, BullseyeCollectPaysTheChestOnceWhateverFrameTheGameStopsAt) {
    Only(4, gametest::At(2026, 3, 5, 12)); // Thursday: the round is over
    SaveWith([](Ravi::Data& d) {
        // First of three, so the rank has a chest to collect.
        JoinedBullseye(d, 2, 1);
        d.bullseyeData.didShowReadyPopup = d.bullseyeData.didShowPopUpAfterJoined = true;
    });
    ExpectCollectPaysOnce<BullseyeMenuComponent, BullseyeFinishedPanelComponent>(&Ravi::Data::bullseyeData,
                                                                                 Ravi::BullseyeData{});
}

TEST_F(ScoreBoardMenu, LeaguesCollectPaysTheChestAndPromotesOnceWhateverFrameTheGameStopsAt) {
    Only(9, gametest::At(2026, 3, 9, 12)); // the next Monday: last week's round is over
    SaveWith([](Ravi::Data& d) {
        Joined(d.leaguesData, 19, 1);
        d.leaguesData.didShowReadyPopup = d.leaguesData.didShowPopUpAfterJoined = true;
        d.leaguesData.userLeague = LeagueType::Silver;
    });
    // The expected record is blank but for the league: first place in Silver moves the player to
    // Gold, and that must be written together with the clearing, since each save with the chest
    // pending is compared with this record.
    Ravi::LeaguesData promoted;
    promoted.userLeague = LeagueType::Gold;
    ExpectCollectPaysOnce<LeaguesMenuComponent, LeaguesFinishedPanelComponent>(&Ravi::Data::leaguesData,
                                                                               promoted);
}

} // namespace
