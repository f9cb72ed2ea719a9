/*
 * Checks how new features are announced to the player: the progress a win fills in, the unlock,
 * and the popup at the next level load. The first tests call the progress formula and the
 * GameFeatures lookups directly, with tables of cases. The fixture then runs the systems, the
 * popup queue and a small scene together. Its helpers put the won-level count into the DataManager
 * and have a probe system send the level events. Results are read from the scene's bar, from the
 * popup components and from the save. Frames have to run between an event and its check.
 */
#include "board/newfeature/NewFeatureSystems.h"

#include "common/level/LevelEvents.h"
#include "common/popup/PopupSystems.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "support/PopupQueueSupport.h"
#include "support/ProbeSystem.h"
#include "support/SceneStartSupport.h"

#include <string>
#include <vector>

using namespace board;
using Ravi::GameFeatureType;

namespace {

// The picture's path is built from the type's entry in the name table, so Rope gives
// "art/icon_Rope.png", the path the popup test expects. Bar icon and popup icon are the same here.
GameFeature Feature(GameFeatureType type, int from, int level, bool hidePopUp = false) {
    GameFeature f;
    f.type = type;
    f.fromLevel = from;
    f.level = level;
    f.icon = "art/icon_" + std::string(Ravi::kGameFeatureTypeNames[static_cast<std::size_t>(type)]) + ".png";
    f.popUpIcon = f.icon;
    f.message = "about it";
    f.hidePopUpOnNextLevel = hidePopUp;
    return f;
}

// Both ends of the window count: n is 10 - 5 + 1 = 6, and level 7 gives k = 7 - 5 + 1 = 3. The
// fill runs from (k - 1) / n to k / n, so halfway through the 0.5 s it stands at 2.5 / 6, and it
// stays at 3 / 6 once the time is over. The unlocked case is full from time 0.
TEST(FeatureBar, CountsTheWindowsLevelsAndFillsFromTheLastCountToTheNewOne) {
    struct Case {
        int current;
        bool unlocked;
        float time;
        int k, n;
        float fill;
    };
    // A window from level 5 to level 10, 0.5 s to fill.
    const Case cases[] = {
        {7, false, 0, 3, 6, 2.f / 6}, {7, false, 0.25f, 3, 6, 2.5f / 6}, {7, false, 0.5f, 3, 6, 3.f / 6},
        {7, false, 2, 3, 6, 3.f / 6}, {5, false, 0.5f, 1, 6, 1.f / 6},   {10, true, 0, 6, 6, 1},
        {10, false, 0.5f, 6, 6, 1},
    };
    for (const Case& c : cases) {
        const FeatureProgress p = FeatureBarProgress(5, 10, c.current, c.unlocked, c.time, 0.5f);
        SCOPED_TRACE(std::to_string(c.current) + " at " + std::to_string(c.time));
        EXPECT_EQ(p.k, c.k);
        EXPECT_EQ(p.n, c.n);
        EXPECT_FLOAT_EQ(p.fill, c.fill);
    }
}

// A feature is passed over once its level is not above the last unlock. With 10 won, Rope (5 to
// 10) is still ahead while nothing is unlocked; with 11 won and 10 unlocked, Ice (8 to 12)
// follows. At 15 no window holds the player, since Ice ended at 12 and Bomb starts at 20.
TEST(FeatureLookup, TheFeatureAheadIsTheFirstWhoseWindowHoldsThePlayerAndIsNotUnlockedYet) {
    GameFeatures features;
    features.features = {Feature(GameFeatureType::Rope, 5, 10), Feature(GameFeatureType::Ice, 8, 12),
                         Feature(GameFeatureType::Bomb, 20, 25)};
    // Has to follow the filling of the list, because the lookups used below are built from what
    // the list holds at this call.
    features.instance();
    struct Case {
        int won, lastUnlock;
        const char* type; // nullptr: none
    };
    const Case cases[] = {{4, 0, nullptr}, {5, 0, "Rope"},  {9, 0, "Rope"}, // overlapping: the earlier one
                          {10, 0, "Rope"}, {11, 10, "Ice"}, {15, 12, nullptr}, {20, 12, "Bomb"}};
    for (const Case& c : cases) {
        const GameFeature* f = features.Next(c.won, c.lastUnlock);
        SCOPED_TRACE(c.won);
        // A null result becomes an empty name, so "no feature" can be compared as text like the
        // other cases and no null pointer is turned into a string.
        const std::string_view found =
            f ? Ravi::kGameFeatureTypeNames[static_cast<std::size_t>(f->type)] : "";
        EXPECT_EQ(found, c.type ? c.type : "");
    }
    EXPECT_EQ(features.ByLevel(12)->type, GameFeatureType::Ice);
    EXPECT_EQ(features.ByType(GameFeatureType::Bomb)->level, 25);
    EXPECT_EQ(features.levelList(), (std::vector<int>{10, 12, 25}));
}

// The earlier entry wins both kinds of clash. Ice shares level 5 with the first Rope, and the
// second Rope repeats a type, so level 5 and type Rope both still lead to the first entry.
TEST(FeatureLookup, ASecondFeatureOfOneLevelOrOneTypeIsLoggedAndLeftOutOfTheLookups) {
    // Set up before instance() runs, because that call logs the messages checked below.
    enginetest::LogCapture log;
    GameFeatures features;
    features.features = {Feature(GameFeatureType::Rope, 1, 5), Feature(GameFeatureType::Ice, 6, 5),
                         Feature(GameFeatureType::Rope, 6, 9)};
    features.instance();
    EXPECT_TRUE(log.Contains("GameFeatures: Ice unlocks at level 5 like an earlier feature; it is left out"));
    EXPECT_TRUE(log.Contains("GameFeatures: Rope is listed twice; the later one is left out"));
    EXPECT_EQ(features.ByLevel(5)->type, GameFeatureType::Rope);
    EXPECT_EQ(features.ByType(GameFeatureType::Rope)->level, 5);
}

TEST(FeatureLookup, TheShippedListLoads) {
    GameFeatures features;
    ASSERT_TRUE(features.LoadFromFile(KNOT_TEST_ASSETS_DIR "/settings/gameFeatures.json"));
    ASSERT_FALSE(features.features.empty());
    for (const GameFeature& f : features.features) {
        SCOPED_TRACE(f.message);
        // Compares addresses, not contents: the lookup points into the list itself. If the shipped
        // list named a type twice, the later entry would get the earlier one's address and fail
        // here.
        EXPECT_EQ(features.ByType(f.type), &f);
        EXPECT_FALSE(f.popUpIcon.empty()) << "the popup shows its picture";
    }
}

// The five systems and the popup queue on a small world, with a progress bar on the success
// screen: a window from level 5 to level 10 for ropes, then ice from 11 to 14 without a popup.
class FeatureAnnouncements : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        world = ecs::World::Create("Default World");
        scene = LoadScene(
            "game", R"({"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"id": "display", "name": "Display", "rect": {},
              "children": [{"id": "bar", "name": "Bar", "rect": {}, "active": false,
                            "components": [{"type": "Animator", "controller": "anim/controllers/featureBar.json"}],
                            "children": [{"id": "icon", "name": "Icon", "rect": {}, "components": [{"type": "Image"}]},
                                         {"id": "fill", "name": "Fill", "rect": {}, "components": [{"type": "Image", "imageType": "Filled"}]},
                                         {"id": "count", "name": "Count", "rect": {}, "components": [{"type": "Text"}]}]}],
              "providers": [{"type": "NewFeatureDisplayProvider", "parent": {"ref": "bar"}, "animator": {"ref": "bar"},
                             "icon": {"ref": "icon"}, "fillBar": {"ref": "fill"}, "message": {"ref": "count"}}]}]})");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        features.features = {Feature(GameFeatureType::Rope, 5, 10),
                             Feature(GameFeatureType::Ice, 11, 14, true)};
        features.instance();
        prefabs.newFeaturePopUpProvider = engine::Template::Load("prefabs/newFeaturePopUpProvider.json");
        auto group = world->CreateSystemsGroup();
        // The helpers place a function in probe->run and let frames pass, so the level events are
        // sent while the world updates and not from the test body.
        probe = group->Add<gametest::ProbeSystem>();
        group->Add<NewFeatureCheckSystem>();
        group->Add<NewFeatureUnlockedCheckSystem>();
        group->Add<NewFeatureDisplayPrepSystem>();
        group->Add<NewFeatureDisplayRenderSystem>();
        group->Add<NewFeaturePopUpSystem>();
        gametest::AddPopupQueue(*group);
        group->Add<Game::ManagerSystem::DestroySystem>();
        for (Ravi::Ecs::Injectable* o :
             std::initializer_list<Ravi::Ecs::Injectable*>{dataManager.get(), &features, &setting, &prefabs})
            Ravi::Ecs::RaviInject::AddInjection(o, *world);
        // The objects are registered first, then the group joins the world, and WorldInject comes
        // last, when both sides are there to be connected.
        world->AddSystemsGroup(3, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        Frames(2);
    }
    void TearDown() override {
        // The world goes first, taking its systems with it while the objects that were injected
        // into them still exist.
        world.reset();
        dataManager.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // One frame is 0.1 s of world time, so the 0.5 s fill takes five frames and the
            // popup's closing second takes ten.
            world->Update(0.1f);
            world->LateUpdate(0.1f);
            engine->StepFrame();
        }
    }
    // A win as the level manager leaves it: the main-sequence count already raised.
    void Win(int mainLevelsWon) {
        // Only prepares the win: the count is set at once, but the event needs frames, which the
        // caller must run. NextLevelLoads runs its own four.
        dataManager->GameData.lastPlayedLevelCount = mainLevelsWon;
        probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelSuccessEvent{}); };
    }
    void NextLevelLoads() {
        probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelLoadedEvent{}); };
        Frames(4);
    }
    engine::GameObject* Bar() { return scene->Find("Canvas/Display/Bar"); }
    std::string Count() {
        return scene->Find("Canvas/Display/Bar/Count")->GetComponent<engine::Text>()->text;
    }
    float Fill() { return scene->Find("Canvas/Display/Bar/Fill")->GetComponent<engine::Image>()->fillAmount; }
    int Popups() {
        // Commits before the query, so popups created or removed in the last frame are counted as
        // such.
        world->Commit();
        return Ravi::Ecs::Query<NewFeaturePopUpComponent>(*world).GetLengthSlow();
    }
    // What the save holds (read back from the store).
    Ravi::Data Saved() {
        // A second manager on a throwaway world loads the data afresh. A value that was changed in
        // memory but not saved therefore shows its old state here. The result is a copy, as the
        // manager ends with this function.
        auto scratch = ecs::World::Create("scratch");
        Ravi::DataManager reread(*scratch, false);
        return reread.GameData;
    }

    std::unique_ptr<ecs::World> world;
    engine::Scene* scene = nullptr;
    std::unique_ptr<Ravi::DataManager> dataManager;
    GameFeatures features;
    Setting setting;
    Ravi::PrefabHolder prefabs;
    // Belongs to the systems group, which the world takes over, so it is valid only until TearDown
    // resets the world.
    gametest::ProbeSystem* probe = nullptr;
};

TEST_F(FeatureAnnouncements, AWinInsideTheWindowShowsKOfNWithTheBarMovingUpAndNoUnlock) {
    Win(7);
    Frames(2); // sent, then read
    EXPECT_TRUE(Bar()->activeSelf());
    EXPECT_EQ(Count(), "3/6");
    // The frame that reads the event already moves the bar by its 0.1 s, a fifth of the way from
    // 2/6 to 3/6, which gives 2.2/6.
    EXPECT_NEAR(Fill(), 2.f / 6 + 0.2f * (1.f / 6), 1e-4f) << "0.1 s of the 0.5 s fill";
    EXPECT_EQ(Bar()->GetComponent<engine::Animator>()->currentStateName(), "open");
    // Brings the time to 0.7 s, past the end of the fill, so the bar must have stopped at 3/6.
    Frames(6);
    EXPECT_FLOAT_EQ(Fill(), 3.f / 6);
    EXPECT_FALSE(Saved().newFeatureUnlocked);
    NextLevelLoads();
    EXPECT_EQ(Popups(), 0);
}

TEST_F(FeatureAnnouncements, TheWinOfTheFeaturesLevelUnlocksItAndTheNextLevelOpensWithItsPopupOnce) {
    Win(10);
    Frames(2);
    EXPECT_EQ(Count(), "6/6");
    // Full on the first step, with no run from 5/6, because a win that unlocks starts with a
    // complete bar.
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_EQ(Bar()->GetComponent<engine::Animator>()->currentStateName(), "unlock");
    const Ravi::Data saved = Saved();
    EXPECT_TRUE(saved.newFeatureUnlocked);
    EXPECT_EQ(saved.unlockedType, GameFeatureType::Rope);
    EXPECT_EQ(saved.lastFeatureUnlockedLevel, 10);

    NextLevelLoads();
    ASSERT_EQ(Popups(), 1);
    // Opening the popup clears the flag in the save as well, which is what keeps the next level
    // load from showing it again.
    EXPECT_FALSE(Saved().newFeatureUnlocked) << "introduced";
    world->Commit();
    Ravi::Ecs::Query<NewFeaturePopUpComponent>(*world).ForEach([](ecs::Entity, NewFeaturePopUpComponent& p) {
        EXPECT_EQ(p.icon.Get()->image, "art/icon_Rope.png");
        EXPECT_EQ(p.message.Get()->text, "about it");
    });
    NextLevelLoads();
    // The first popup was not closed, so a count of 1 means that the second load added none.
    EXPECT_EQ(Popups(), 1) << "shown once";

    // The next window's feature asks for no popup: it is unlocked and counted all the same.
    Win(14);
    // The last unlock is now 10, so Ice is the feature ahead, and level 14 in its window from 11
    // gives 14 - 11 + 1 = 4 of 4.
    Frames(2);
    EXPECT_EQ(Count(), "4/4");
    EXPECT_EQ(Saved().lastFeatureUnlockedLevel, 14);
    EXPECT_FALSE(Saved().newFeatureUnlocked);
}

TEST_F(FeatureAnnouncements, BetweenWindowsOrPastTheLastUnlockNoBarIsFilled) {
    // With Rope counted as unlocked and Ice starting only at 11, a win at 10 has no feature ahead,
    // and the bar stays inactive as the scene declares it.
    dataManager->GameData.lastFeatureUnlockedLevel = 10;
    Win(10); // Rope's level again, already unlocked: past
    Frames(2);
    EXPECT_FALSE(Bar()->activeSelf());
    EXPECT_FALSE(Saved().newFeatureUnlocked);
}

TEST_F(FeatureAnnouncements, ThePopupClosesFromItsButtonAndGoesASecondLater) {
    // Puts the state an unlock leaves behind straight into the data, so the popup can be tested
    // without playing a win first.
    dataManager->GameData.newFeatureUnlocked = true;
    dataManager->GameData.unlockedType = GameFeatureType::Rope;
    NextLevelLoads();
    ASSERT_EQ(Popups(), 1);
    // The popup is a root object of the scene and not a child of the canvas, so it is looked up by
    // name among the roots.
    engine::GameObject* popup = nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (scene->root(i)->name() == "NewFeaturePopUp") popup = scene->root(i);
    ASSERT_NE(popup, nullptr);
    popup->GetComponent<NewFeaturePopUpProvider>()->Close();
    Frames(5);
    EXPECT_EQ(Popups(), 1) << "still closing";
    // Five frames after Close() only 0.5 s have passed; these seven bring it to 1.2 s, beyond the
    // second the popup takes to go.
    Frames(7);
    EXPECT_EQ(Popups(), 0);
}

} // namespace
