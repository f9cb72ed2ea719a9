/*
 * Checks the home screen's city, where meta screws are thrown at buildables until the city is
 * complete and pays its reward, and also how levels earn those screws and how the city list is
 * validated. Most tests write a save, start the home scene on it, hold a pointer down or send an
 * event, and compare the saved state through Meta(). The rest run a level scene, or load city
 * lists from written and shipped assets. Timing matters throughout: throws, landings, the hold
 * after a full buildable and the reward follow one another over many frames, so each test steps
 * past the stage it checks.
 */
#include "ui/meta/MetaSystems.h"

#include "board/pieces/PieceComponents.h"
#include "common/level/LevelEvents.h"
#include "frame/installers/HomeInstaller.h"
#include "support/GameSceneSupport.h"
#include "support/LogCapture.h"
#include "support/WorldTestEnvironment.h"
#include "ui/meta/BuildingGraphic.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include "common/json/JsonAssetFile.h"

#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>

using namespace ui;

namespace {

// The shipped home scene on a save prepared by the test. Its first city, "Meadow Town", has
// buildables of 6, 5, 10 and 14 meta screws and pays 300 coins and a hammer.
class HomeCity : public SceneStartTest {
public:
    // A flat copy of the saved city state. The case tables fill it by position, so the order of
    // the fields matters: {44, 0, 1, 0, 5, false, -1} is 44 screws owned, city 0, buildable 1,
    // nothing spent, 5 left, no reward flagged and none given. rewardGiven is a city's index and
    // not a count, so 0 means that the first city has been paid.
    struct View {
        int metaScrewAmount, city, buildable, spent, left;
        bool rewardAvailable;
        int rewardGiven;
    };

protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        // An opening level of 0 lets the save's level 5 reach the home screen.
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0})");
    }
    // The scenes are unloaded first, while what the base class set up is still there.
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    // An earlier session's save, changed by edit, then the home scene started on it.
    void Start(const std::function<void(Ravi::Data&)>& edit) {
        {
            // The block ends the scratch world and its data manager before the home scene starts,
            // so the scene gets the edited state from the save and not from a manager still in
            // memory.
            auto scratch = ecs::World::Create("scratch");
            Ravi::DataManager data(*scratch, false);
            data.GameData.level = 5;
            data.GameData.playerData.openedPopup = true; // no first-visit profile popup
            edit(data.GameData);
            data.Save();
        }
        engine::SceneManager::UnloadAll();
        engine::Scene* scene = engine::SceneManager::CreateScene("home");
        auto doc = engine::Document::LoadFile(engine::Paths::Asset("scenes/home.json"));
        ASSERT_TRUE(doc);
        doc->InstantiateInScene(*scene);
        // The search stops at the first installer and runs only while world is null, so Start is
        // to be called once per test.
        for (std::size_t i = 0; i < scene->rootCount() && !world; ++i)
            if (auto* installer = scene->root(i)->GetComponent<frame::HomeInstaller>())
                world = installer->World();
        ASSERT_NE(world, nullptr);
        Step(60); // the home screen's opening and its start blocker
    }
    // The owned count is sampled after each frame, so lowestOwned also catches a dip that is made
    // good before the test looks at the final state.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->StepFrame();
            lowestOwned = std::min(lowestOwned, Meta().metaScrewAmount);
        }
    }
    // Down and up use the same point, so the finger does not move during a hold. The event is only
    // queued here and takes effect in a later frame.
    void Pointer(engine::PlatformEvent::Kind kind) {
        engine::PlatformEvent e;
        e.kind = kind;
        e.position = {270, 420};
        engine->PushEvent(e);
    }
    // Opens the city popup, holds a finger down for frames, lets go, and waits for every thrown
    // screw to land (a flight lasts at most a second).
    void Hold(int frames) {
        OpenPopup();
        Pointer(engine::PlatformEvent::Kind::PointerDown);
        Step(frames);
        Pointer(engine::PlatformEvent::Kind::PointerUp);
        // At 60 frames a second, 70 frames are about 1.17 s, a little more than the longest
        // flight.
        Step(70);
    }
    void OpenPopup() {
        // An open popup is left alone, so Hold can be called whether or not the popup is up.
        if (Count<MetaUiComponent>() > 0) return;
        Ravi::Ecs::SendEvent(*world, OpenMetaUiEvent{});
        Step(20);
        ASSERT_EQ(Count<MetaUiComponent>(), 1);
    }
    // Pending changes to the world are committed first, so that entities just added or removed are
    // counted correctly.
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    Ravi::DataManager& DataOf() { return Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(*world); }
    View Meta() {
        // Before Start has found the world there is no data to read. The huge owned count then
        // leaves a minimum taken over it unchanged.
        if (!world) return {1 << 30, 0, 0, 0, 0, false, 0};
        const auto& d = DataOf().GameData;
        const auto& m = d.metaData;
        return {d.metaScrewAmount,
                m.currentCityIndex,
                m.currentBuildableIndex,
                m.amountSpentForCurrentBuildable,
                m.amountLeftForCurrentBuildableFinish,
                m.cityRewardAvailable,
                m.cityRewardGivenIndex};
    }
    // Only coins are added up. The hammer paid with the first city's 300 coins does not change the
    // sum, and two requests for the same reward would show as 600.
    int PendingCoins() {
        int coins = 0;
        for (const Ravi::PendingReward& reward : DataOf().GameData.pendingRewards)
            for (const Ravi::PendingItem& item : reward.items)
                if (item.type == Ravi::ItemType::Coin) coins += item.amount;
        return coins;
    }

    ecs::World* world = nullptr;
    int lowestOwned = 1 << 30;
};

} // namespace

namespace {

struct RateCase {
    int buildable; // value 6, 5, 10, 14
    int frames;
    int thrown;
};
// GoogleTest finds this function by the argument's type and prints the case in words when it
// fails, in place of its raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "buildable " << c.buildable << " held " << c.frames << " frames";
}
class HoldRate : public HomeCity, public ::testing::WithParamInterface<RateCase> {};

} // namespace

// The rate is the buildable's value spread over five seconds, counted in whole screws. Value 6
// gives 1.2 a second, so 165 frames or 2.75 s make 3.3 and throw 3. Value 14 gives 2.8 a second,
// so 120 frames make 5.6 and throw 5. With 100 owned and each buildable far from full, neither
// limit cuts a hold short.
TEST_P(HoldRate, HoldingThrowsScrewsAtOneBuildablesWorthPerFiveSeconds) {
    const RateCase c = GetParam();
    Start([&](Ravi::Data& d) {
        d.metaScrewAmount = 100;
        d.metaData.currentBuildableIndex = c.buildable;
    });
    Hold(c.frames);
    EXPECT_EQ(Meta().spent, c.thrown);
    EXPECT_EQ(Meta().metaScrewAmount, 100 - c.thrown) << "owned screws drop as thrown ones land";
    EXPECT_EQ(DataOf().GameData.metaData.totalSpentAmount, c.thrown);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldRate,
                         ::testing::Values(RateCase{0, 165, 3}, RateCase{3, 120, 5}, RateCase{2, 100, 3}));

namespace {

struct StopCase {
    int owned;
    int buildable;
    int frames;
    HomeCity::View after;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.owned << " owned, buildable " << c.buildable << " held " << c.frames << " frames";
}
class HoldStop : public HomeCity, public ::testing::WithParamInterface<StopCase> {};

} // namespace

// Each hold lasts long enough to throw more than it may. At value 14, 300 frames would throw 14
// screws, but just 2 are owned, which leaves 12 to go. At value 6, 360 frames last longer than the
// five seconds needed, yet 6 are taken from 50, and the next buildable starts with its 5 still
// open.
TEST_P(HoldStop, AHoldStopsAtTheBuildablesValueAndWhenTheOwnedScrewsRunOut) {
    const StopCase c = GetParam();
    Start([&](Ravi::Data& d) {
        d.metaScrewAmount = c.owned;
        d.metaData.currentBuildableIndex = c.buildable;
    });
    Hold(c.frames);
    const View v = Meta();
    EXPECT_EQ(v.metaScrewAmount, c.after.metaScrewAmount);
    EXPECT_EQ(v.buildable, c.after.buildable);
    EXPECT_EQ(v.spent, c.after.spent);
    EXPECT_EQ(v.left, c.after.left);
    // The final count alone could hide a moment below zero, so the lowest value seen in any
    // stepped frame is checked.
    EXPECT_GE(lowestOwned, 0) << "the owned count never dips below 0";
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldStop,
                         ::testing::Values(
                             // Holding with nothing owned throws nothing.
                             StopCase{0, 0, 120, {0, 0, 0, 0, 6, false, -1}},
                             // Two owned, fourteen needed: two thrown, never below 0.
                             StopCase{2, 3, 300, {0, 0, 3, 2, 12, false, -1}},
                             // The house takes its six and no more; after its hold the tree is next.
                             StopCase{50, 0, 360, {44, 0, 1, 0, 5, false, -1}}));

// The save starts two screws short of the last buildable's 14. Of the 5 owned, 2 are thrown and 3
// remain, although a hold of 120 frames would have time for 5.
TEST_F(HomeCity, TheLastBuildableCompletesTheCityPaysItsRewardAndClosingOpensTheNextCity) {
    Start([](Ravi::Data& d) {
        d.metaScrewAmount = 5;
        d.metaData.currentBuildableIndex = 3;
        d.metaData.amountSpentForCurrentBuildable = 12;
    });
    Hold(120);
    EXPECT_EQ(Meta().spent, 14);
    EXPECT_EQ(Meta().metaScrewAmount, 3);
    // The buildable's hold (1 s), then the reward one second later.
    Step(150);
    EXPECT_EQ(Meta().rewardGiven, 0);
    EXPECT_FALSE(Meta().rewardAvailable);
    EXPECT_EQ(PendingCoins(), 300) << "the city's reward waits for its claim";
    // The flag stays false when no popup exists at all, so this checks both that the popup came
    // and that it carries the right name.
    bool named = false;
    Ravi::Ecs::Query<RewardPopupCityCompletedComponent>(*world).ForEach(
        [&](ecs::Entity, RewardPopupCityCompletedComponent& p) {
            named = p.text.Get() && p.text.Get()->text == "Meadow Town";
        });
    EXPECT_TRUE(named) << "the city-completed popup names the city";
    EXPECT_EQ(Meta().city, 0) << "the finished city stays until the city popup closes";

    // Closing the popup is what moves the save on: the city index goes up while the buildable and
    // the spent amount return to 0. The amount left is then the whole value of the next city's
    // first buildable.
    Ravi::Ecs::SendEvent(*world, CloseMetaUiEvent{});
    Step(10);
    const View v = Meta();
    EXPECT_EQ(v.city, 1);
    EXPECT_EQ(v.buildable, 0);
    EXPECT_EQ(v.spent, 0);
    EXPECT_EQ(v.left, 30) << "Harbor Bay's first buildable";
}

namespace {

// The first fields describe the save as an earlier session left it, including states that last
// only a moment in play. The after field and pendingCoins describe what the home scene must have
// made of it.
struct RestoreCase {
    const char* name;
    int buildable, spent;
    bool rewardAvailable;
    int rewardGiven;
    HomeCity::View after; // 200 frames after the start
    int pendingCoins;
};
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}
class Restore : public HomeCity, public ::testing::WithParamInterface<RestoreCase> {};

} // namespace

TEST_P(Restore, TheCityIsRestoredFromTheSaveAndAFullBuildableFinishesEvenAfterAKill) {
    const RestoreCase c = GetParam();
    SCOPED_TRACE(c.name);
    Start([&](Ravi::Data& d) {
        d.metaData.currentBuildableIndex = c.buildable;
        d.metaData.amountSpentForCurrentBuildable = c.spent;
        d.metaData.cityRewardAvailable = c.rewardAvailable;
        // The index names the city whose reward is flagged. It is city 0 when the flag is set and
        // -1 when no reward is waiting.
        d.metaData.cityRewardIndex = c.rewardAvailable ? 0 : -1;
        d.metaData.cityRewardGivenIndex = c.rewardGiven;
    });
    // 200 frames are more than three seconds, enough for a full buildable's one-second hold and
    // the reward a second after it.
    Step(200);
    const View v = Meta();
    EXPECT_EQ(v.buildable, c.after.buildable);
    EXPECT_EQ(v.spent, c.after.spent);
    EXPECT_EQ(v.left, c.after.left);
    EXPECT_EQ(v.rewardAvailable, c.after.rewardAvailable);
    EXPECT_EQ(v.rewardGiven, c.after.rewardGiven);
    EXPECT_EQ(PendingCoins(), c.pendingCoins) << "a city's reward is asked for exactly once";
}

// A buildable saved as full must finish on its own after a restart: 6 of 6 moves on to the next
// one, with 5 left. A full last buildable asks for the 300 coins, whether or not the reward was
// already flagged, but not once the given index is 0. An index of 9 is brought back to the last
// buildable, 3, and its 14 are all still to pay.
INSTANTIATE_TEST_SUITE_P(
    Cases, Restore,
    ::testing::Values(
        RestoreCase{"mid-build", 1, 3, false, -1, {0, 0, 1, 3, 2, false, -1}, 0},
        RestoreCase{"killed in a buildable's hold", 0, 6, false, -1, {0, 0, 1, 0, 5, false, -1}, 0},
        RestoreCase{"killed in the last buildable's hold", 3, 14, false, -1, {0, 0, 3, 14, 0, false, 0}, 300},
        RestoreCase{"killed with the reward flagged", 3, 14, true, -1, {0, 0, 3, 14, 0, false, 0}, 300},
        RestoreCase{"the reward was paid", 3, 14, false, 0, {0, 0, 3, 14, 0, false, 0}, 0},
        RestoreCase{"an index past the city", 9, 0, false, -1, {0, 0, 3, 0, 14, false, -1}, 0}));

// Closing normally opens the next city. Here the popup closes before the finished city has asked
// for its reward, and moving on at once would lose the 300 coins, so the city index has to stay at
// 0.
TEST_F(HomeCity, ClosingThePopupDuringTheLastHoldKeepsTheCityUntilItsRewardIsAskedFor) {
    Start([](Ravi::Data& d) {
        d.metaScrewAmount = 2;
        d.metaData.currentBuildableIndex = 3;
        d.metaData.amountSpentForCurrentBuildable = 12;
    });
    // A hold of 60 frames at 2.8 screws a second has time for both missing screws, and they have
    // landed when Hold returns.
    Hold(60);
    ASSERT_EQ(Meta().spent, 14);
    Ravi::Ecs::SendEvent(*world, CloseMetaUiEvent{}); // within the buildable's hold
    Step(200);
    EXPECT_EQ(Meta().city, 0);
    EXPECT_EQ(Meta().rewardGiven, 0);
    EXPECT_EQ(PendingCoins(), 300);
}

// ---- earning ----

namespace {

class LevelEarning : public GameSceneTest {
protected:
    // Gives the count stored beside the level's data, or -1 when no entity has both components.
    // The -1 tells a missing count, as with the home screen off, from a count of zero.
    int ScrewCount() {
        int amount = -1;
        Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, ScrewCountComponent>(*world).ForEach(
            [&](ecs::Entity, Game::ManagerSystem::LevelDataComponent&, ScrewCountComponent& c) {
                amount = c.amount;
            });
        return amount;
    }
};

} // namespace

TEST_F(LevelEarning, AWonLevelPaysOneMetaScrewPerScrewOnlyWithTheHomeScreenOn) {
    struct Case {
        int level;
        bool homeEnabled;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{4, true}, Case{1, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.homeEnabled ? ", home on" : ", home off"));
        // The settings are loaded before the scene starts, as the level's screw count is expected
        // right after the start. The levels played lie far below the opening level of 100, so
        // earning depends on the home screen being enabled and not on its having opened yet.
        Ravi::RemoteManager::LoadFromJsonText(c.homeEnabled
                                                  ? R"({"home_enabled": true, "first_home_open_level": 100})"
                                                  : R"({"home_enabled": false})");
        common::LaunchOptions::Current().level = c.level;
        StartScene();
        const int screws = Count<board::ScrewComponent>();
        ASSERT_GT(screws, 0);
        EXPECT_EQ(ScrewCount(), c.homeEnabled ? screws : -1);
        // The win is measured as a difference, so screws already in the save do not matter.
        const int before = Data().GameData.metaScrewAmount;
        Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelSuccessEvent{});
        Step(4); // the success screen comes in the frame the win is read, its line a frame later
        EXPECT_EQ(Data().GameData.metaScrewAmount, before + (c.homeEnabled ? screws : 0));
        int lines = 0;
        Ravi::Ecs::Query<MetaScrewDisplayComponent>(*world).ForEach(
            [&](ecs::Entity, MetaScrewDisplayComponent& line) {
                ++lines;
                EXPECT_EQ(line.parent.Get()->activeSelf(), c.homeEnabled)
                    << "the success screen's earned-screws line";
                if (c.homeEnabled) {
                    EXPECT_EQ(line.text.Get()->text, std::to_string(screws));
                }
            });
        // The checks inside the query do not run when there is no line. Counting the lines makes a
        // missing one fail too.
        EXPECT_EQ(lines, 1);
    }
}

// ---- the city list ----

TEST(MetaCityList, AListWithABuildableOfNoValueIsRefusedWithALogLine) {
    gametest::WorldTestEnvironment env("metacity");
    // The stream is a temporary that is closed at the end of its statement, so the whole text is
    // on disk before the list is loaded.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((env.assets() / name).parent_path());
        std::ofstream(env.assets() / name) << text;
    };
    // Builds the smallest city with one buildable of the given value. The root lists the buildable
    // by a ref that must match the child's id, "b".
    const auto city = [](int value) {
        return R"({"objects": [{"id": "root", "name": "City", "providers": [{"type": "MetaCityProvider",
            "buildableProviders": [{"ref": "b"}]}], "children": [{"id": "b", "name": "B", "providers": [
            {"type": "MetaBuildableProvider", "id": 0, "value": )" +
               std::to_string(value) + "}]}]}]}";
    };
    write("good.json", city(12));
    write("free.json", city(0));
    write("owing.json", city(-3));
    struct Case {
        const char* list;
        bool valid;
        const char* log;
    };
    // The second list shows that one bad city refuses the whole list, even though the city before
    // it is good. The last shows that an empty list is refused as well.
    const Case cases[] = {
        {R"({"list": [{"name": "A", "cityPrefab": "good.json", "rewardDataList": []}]})", true, ""},
        {R"({"list": [{"name": "A", "cityPrefab": "good.json", "rewardDataList": []},
                      {"name": "B", "cityPrefab": "free.json", "rewardDataList": []}]})",
         false, "buildable 0 needs 0 meta screws"},
        {R"({"list": [{"name": "A", "cityPrefab": "owing.json", "rewardDataList": []}]})", false, "needs -3"},
        {R"({"list": []})", false, "no city"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Each case gets a file name of its own, so no case can load the list of another.
        const std::string path = "list" + std::to_string(n++) + ".json";
        write(path, c.list);
        // A new capture for each case keeps a line logged for an earlier list from satisfying this
        // one. Load returns an object even for a refused list, and the refusal shows in its valid
        // flag.
        LogCapture log;
        const auto list = MetaCityListSO::Load(path);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->valid, c.valid);
        if (!c.valid) {
            EXPECT_TRUE(log.Contains(c.log));
            EXPECT_TRUE(log.Contains("the city meta stays hidden"));
        }
    }
}

TEST(MetaCityList, TheShippedCitiesLoadWithTheirBuildablesNumberedInOrder) {
    const auto list = MetaCityListSO::Load("meta/cityList.json");
    ASSERT_TRUE(list && list->valid);
    // The CityLook cases start in city 2, so there must be at least three cities.
    ASSERT_GE(list->list.size(), 3u);
    for (const CityModule& city : list->list) {
        SCOPED_TRACE(city.name);
        EXPECT_FALSE(city.rewardDataList.empty()) << "every city pays a reward";
        const auto doc = common::ReadJsonAssetDocument(city.cityPrefab->source(), "test");
        ASSERT_TRUE(doc);
        const auto& root = (*doc)["objects"][0];
        // The ids are gathered from the children that carry a buildable provider, keyed by object
        // id. Comparing the sizes then finds a buildable that stands in the scene but is absent
        // from the city's ordered list.
        std::map<std::string, int> ids;
        for (const auto& child : root["children"])
            for (const auto& p : child.value("providers", common::Json::array()))
                if (p.value("type", "") == "MetaBuildableProvider") ids[child["id"]] = p["id"];
        const auto& order = root["providers"][0]["buildableProviders"];
        ASSERT_EQ(order.size(), ids.size());
        // The save stores a buildable as an index while the providers carry ids, and tests here
        // compare the two directly. That works only while an id equals its position in the list.
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(ids[order[i]["ref"]], static_cast<int>(i))
                << "a buildable's id is its place in the city";
    }
}

// ---- what the player sees ----

namespace {

// The save to start from and whether the open button's badge must show. A rewardGiven of 2 stands
// for a save whose third city has already been paid.
struct LookCase {
    const char* name;
    int city, buildable, spent, owned, rewardGiven;
    bool badge;
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}
class CityLook : public HomeCity, public ::testing::WithParamInterface<LookCase> {};

} // namespace

TEST_P(CityLook, BuildingsShowTheirFillAndTheBadgeAsksForABuildOnlyWhenOneCanBeFinished) {
    const LookCase c = GetParam();
    Start([&](Ravi::Data& d) {
        d.metaScrewAmount = c.owned;
        d.metaData.currentCityIndex = c.city;
        d.metaData.currentBuildableIndex = c.buildable;
        d.metaData.amountSpentForCurrentBuildable = c.spent;
        d.metaData.cityRewardIndex = -1;
        d.metaData.cityRewardGivenIndex = c.rewardGiven;
    });
    Step(5);
    Ravi::Ecs::Query<MetaBuildableComponent, BuildableProgressComponent>(*world).ForEach(
        [&](ecs::Entity, MetaBuildableComponent& b, BuildableProgressComponent& progress) {
            SCOPED_TRACE("buildable " + std::to_string(b.id));
            // With 3 of the tree's 5 screws spent the fill is 0.6. The division is sound because a
            // list holding a buildable of value 0 or less is refused on load.
            const float expected = static_cast<float>(progress.currentValue) / static_cast<float>(b.value);
            ASSERT_FALSE(b.renderers.empty());
            EXPECT_FLOAT_EQ(b.renderers[0].Get()->block.progress, expected);
            if (b.id < c.buildable) {
                EXPECT_FLOAT_EQ(expected, 1.f) << "buildables before the current one are full";
            }
            EXPECT_EQ(b.finishedObjects.Get()->activeSelf(), expected >= 1)
                << "the flag flies on full buildings";
        });
    // The badge counts as off when the world has no open button, so the case that expects it on
    // also shows that the button exists.
    bool badge = false;
    Ravi::Ecs::Query<MetaOpenButtonComponent>(*world).ForEach(
        [&](ecs::Entity, MetaOpenButtonComponent& button) {
            badge = button.notificationBadge.Get()->activeSelf();
        });
    EXPECT_EQ(badge, c.badge);
}

// The tree needs 5 - 3 = 2 more screws, so 10 owned light the badge and 1 does not. In the last
// case 500 owned change nothing, because no buildable is left to spend them on.
INSTANTIATE_TEST_SUITE_P(Cases, CityLook,
                         ::testing::Values(LookCase{"enough to finish the tree", 0, 1, 3, 10, -1, true},
                                           LookCase{"too few for the tree", 0, 1, 3, 1, -1, false},
                                           LookCase{"every city complete", 2, 4, 40, 500, 2, false}));

TEST_F(HomeCity, TheWobbleEndsSoonAfterTheLastArrivalWithTheBuildingBackAtItsSize) {
    Start([](Ravi::Data& d) { d.metaScrewAmount = 10; });
    Hold(120);
    // At least one screw must have landed. Without an arrival there would be no wobble, and the
    // checks below would pass without testing anything.
    ASSERT_GE(Meta().spent, 1);
    EXPECT_EQ(Count<WobbleComponent>(), 0);
    Ravi::Ecs::Query<MetaBuildableComponent, Ravi::Ecs::ViewRef<engine::Transform>>(*world).ForEach(
        [&](ecs::Entity, MetaBuildableComponent&, Ravi::Ecs::ViewRef<engine::Transform>& t) {
            EXPECT_EQ(t.Get()->localScale(), (engine::Vec3{1, 1, 1}));
        });
}

TEST_F(HomeCity, AThrowOfNoFlightTimeLandsInItsFirstFrameOnceAndItsParticleGoes) {
    Start([](Ravi::Data&) {});
    // The callback counts into a local by reference, which is valid because the steps that may
    // call it run inside the test. Stepping three frames would show a second call as 2.
    int landed = 0;
    SpawnThrowableParticle spawn;
    spawn.prefab =
        Ravi::Ecs::RaviInject::GetInjection<Ravi::PrefabHolder>(*world).throwableScrewParticlePrefab;
    spawn.position = {270, 200, 0};
    spawn.targetPosition = {100, 400, 0};
    spawn.onFinishAction = [&landed] { ++landed; };
    Ravi::Ecs::SendEvent(*world, spawn);
    Step(3);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(Count<ThrowableParticleComponent>(), 0);
}
