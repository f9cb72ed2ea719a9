/*
 * Checks when ads may appear, in three layers. The wrapper's pacing rules run against a recording
 * back end whose ads end when the test says; the real adapter and ad kit run against a presenter
 * that answers at once, with time moved by hand; and the spinner system shows or hides a button's
 * label as videos become ready. The pacing values and the banner state are static and the kit is a
 * single instance, so they outlast a wrapper or adapter: the tests rely on that to play several
 * scenes in a row, and set or reset the state where cases must not affect each other.
 */
#include "services/ads/AdsSystems.h"
#include "services/ads/AdsWrapper.h"
#include "services/ads/BKAdsManager.h"
#include "services/ads/BKAdvertisementManager.h"
#include "services/shop/ShopEvents.h"
#include "support/UiWorldSupport.h"

#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using services::AdsWrapper;
using services::BKRewardedAdResult;

namespace {

// A back end that records what the wrapper asks of it; its interstitial closes when the test says.
struct RecordingAds final : services::IAdsManager {
    // One switch for both kinds of ad. A refused show stores no callback and records no call.
    bool ready = true;
    std::vector<std::string> calls;
    // The callbacks are kept and not run, so a test can let time pass between the start of an ad
    // and its end.
    std::function<void()> dismiss;
    std::function<void(BKRewardedAdResult)> result;

    bool ShowRewarded(std::function<void(BKRewardedAdResult)> cb, BrekkRewardedAd::RewardedAdCategory,
                      BrekkRewardedAd::RewardedAdSource, services::RewardImpressionType) override {
        if (!ready) return false;
        result = std::move(cb);
        calls.push_back("rewarded");
        return true;
    }
    bool RewardedIsReady() const override { return ready; }
    bool ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource, std::function<void()> cb) override {
        if (!ready) return false;
        dismiss = std::move(cb);
        calls.push_back("interstitial");
        return true;
    }
    void LoadBanner() override { calls.push_back("load banner"); }
    void ShowBanner() override { calls.push_back("show banner"); }
    void DestroyBanner() override { calls.push_back("destroy banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
};

// Holds a data manager and, after Make, a wrapper on a recording back end. Each test calls Make
// itself, so static values or remote settings can be arranged around it.
class AdsPacing : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        // An install 100 hours back keeps the rule about new installs out of the way unless a test
        // sets another time.
        InstalledHoursAgo(100);
    }
    void TearDown() override {
        world.reset(); // its systems let go of the wrapper first, as a scene's end does
        // The wrapper was built on the data manager, so it goes first. Its back end goes with it,
        // and ads dangles from here on.
        wrapper.reset();
        dataManager.reset();
        UiWorldTest::TearDown();
    }
    // Stands for entering a new scene: the wrapper and back end are new and the call list is
    // empty, while the wrapper's static timer, last level and banner state carry over. Pointers to
    // the earlier back end are no longer valid.
    AdsWrapper& Make(bool canShowBanner = true) {
        auto backEnd = std::make_unique<RecordingAds>();
        // The raw pointer is taken before ownership moves into the wrapper.
        ads = backEnd.get();
        wrapper = std::make_unique<AdsWrapper>(std::move(backEnd), *dataManager, canShowBanner);
        return *wrapper;
    }
    // Fractions count: 2.5 hours become 9000 s before now.
    void InstalledHoursAgo(double hours) {
        dataManager->GameData.installDateTime =
            (Ravi::RaviDateTime::Now() - Ravi::TimeSpan::FromSeconds(hours * 3600)).ToInvariantString();
    }
    // Asks for an interstitial at that level; whether it showed.
    bool LevelEnd(int level) {
        dataManager->GameData.level = level;
        // The back end records an interstitial only when it accepts it, so a longer list means
        // that one was shown and an equal length that it was refused.
        const std::size_t before = ads->calls.size();
        wrapper->ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource::LevelComplete);
        return ads->calls.size() > before;
    }

    std::unique_ptr<Ravi::DataManager> dataManager;
    std::unique_ptr<AdsWrapper> wrapper;
    RecordingAds* ads = nullptr;
};

} // namespace

TEST_F(AdsPacing, TheInterstitialShowsOnlyWhereEveryRuleAllowsIt) {
    // Each row pushes one rule to its edge and keeps the others satisfied: 999 s is past any
    // interval used here, a last level of -5 is far enough from any level, and 100 hours is past
    // the install limit. The defaults seen in the rows are a first level of 21, more than 60 s
    // between ads and 2 levels between interstitials.
    const struct {
        const char* name;
        const char* remote;
        int level;
        float timer;     // seconds since the last ad
        // The distance to the current level is what counts: with a frequency of 5, level 34 after
        // 30 is 4 away and refused.
        float lastLevel; // the level of the last interstitial
        double hoursSinceInstall;
        bool removeAds;
        bool ready;
        bool shown;
    } cases[] = {
        {"level 20 never", "{}", 20, 999, -5, 100, false, true, false},
        {"level 21 is the first", "{}", 21, 999, -5, 100, false, true, true},
        {"inside the interval", "{}", 30, 60, 20, 100, false, true, false},
        {"just past the interval", "{}", 30, 60.5f, 20, 100, false, true, true},
        {"one level after the last", "{}", 31, 999, 30, 100, false, true, false},
        {"two levels after the last", "{}", 32, 999, 30, 100, false, true, true},
        {"no-ads owned", "{}", 40, 999, -5, 100, true, true, false},
        {"none ready", "{}", 40, 999, -5, 100, false, false, false},
        {"too soon after install", R"({"inter_start_hour": 2})", 40, 999, -5, 1.5, false, true, false},
        {"long enough after install", R"({"inter_start_hour": 2})", 40, 999, -5, 2.5, false, true, true},
        {"remote first level", R"({"inter_start_level": 5})", 6, 999, -5, 100, false, true, true},
        {"remote interval", R"({"inter_interval_time": 10})", 30, 11, 20, 100, false, true, true},
        {"remote frequency", R"({"inter_level_frequency": 5})", 34, 999, 30, 100, false, true, false},
        // A frequency below 1 is refused: the default of 2 stays.
        {"refused frequency", R"({"inter_level_frequency": 0})", 31, 999, 30, 100, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ravi::RemoteManager::LoadFromJsonText(c.remote);
        Make();
        ads->ready = c.ready;
        // Both values are static and would carry over from the row before, so each row writes them
        // afresh.
        AdsWrapper::_interTimer = c.timer;
        AdsWrapper::_lastLevel = c.lastLevel;
        dataManager->GameData.removeAds = c.removeAds;
        InstalledHoursAgo(c.hoursSinceInstall);
        EXPECT_EQ(LevelEnd(c.level), c.shown);
        // A shown ad records its level and zeroes the timer. For level 21 that gives 21 and 0,
        // while the refused level 20 keeps -5 and 999.
        EXPECT_EQ(AdsWrapper::_lastLevel, c.shown ? static_cast<float>(c.level) : c.lastLevel);
        EXPECT_EQ(AdsWrapper::_interTimer, c.shown ? 0.f : c.timer) << "a refused one changes nothing";
    }
}

TEST_F(AdsPacing, AVideoWatchedShortlyBeforeALevelEndHoldsTheInterstitialBack) {
    Make();
    std::vector<std::string> actions;
    ASSERT_TRUE(wrapper->ShowRewarded(
        [&] { actions.push_back("watched"); }, [&] { actions.push_back("skipped"); },
        BrekkRewardedAd::RewardedAdCategory::Income, BrekkRewardedAd::RewardedAdSource::Other,
        services::RewardImpressionType::rw_claim_3x));
    EXPECT_EQ(AdsWrapper::_interTimer, 0.f) << "timed from the start of the video";
    wrapper->Update(30);
    // The test plays the back end's part here and ends the video 30 s after it began.
    ads->result(BKRewardedAdResult::Skipped);
    EXPECT_EQ(actions, std::vector<std::string>{"skipped"});
    EXPECT_EQ(AdsWrapper::_interTimer, 0.f) << "and again from its end";
    // 50 s after the video's end is inside the 60 s interval, and 11 more make 61. Timed from the
    // start of the video, the first attempt would have been at 80 s and let through.
    wrapper->Update(50);
    EXPECT_FALSE(LevelEnd(25));
    wrapper->Update(11);
    EXPECT_TRUE(LevelEnd(25));
    // The interstitial's close restarts the interval too.
    wrapper->Update(100);
    ads->dismiss();
    EXPECT_EQ(AdsWrapper::_interTimer, 0.f);
}

TEST_F(AdsPacing, WithNoVideoReadyNothingRunsAndTheTimerKeepsGoing) {
    Make();
    ads->ready = false;
    AdsWrapper::_interTimer = 42;
    bool ran = false;
    // Both callbacks set the same flag, so the check below covers the grant as well as the skip.
    EXPECT_FALSE(wrapper->ShowRewarded(
        [&] { ran = true; }, [&] { ran = true; }, BrekkRewardedAd::RewardedAdCategory::Other,
        BrekkRewardedAd::RewardedAdSource::LiveEvent, services::RewardImpressionType::rw_one_life));
    EXPECT_FALSE(ran);
    EXPECT_EQ(AdsWrapper::_interTimer, 42.f);
}

TEST_F(AdsPacing, TheBannerIsHandledOncePerSceneAfterTheKitIsReady) {
    // Game, game, home, game: loaded in the first game scene, only shown in the next, destroyed
    // on coming home and loaded again after it.
    const struct {
        // Passed to Make as canShowBanner, which is how the wrapper learns what kind of scene it
        // is in.
        bool gameScene;
        std::vector<std::string> calls;
    } scenes[] = {
        {true, {"load banner"}},
        {true, {"show banner"}},
        {false, {"destroy banner"}},
        {true, {"load banner"}},
    };
    Make(true);
    wrapper->Update(0.1f);
    EXPECT_TRUE(ads->calls.empty()) << "it waits for the kit";
    // Readiness is static too: it is announced once here and holds for the wrappers made in the
    // loop.
    AdsWrapper::AdManagerInit();
    for (const auto& s : scenes) {
        Make(s.gameScene);
        wrapper->Update(0.1f);
        // The second update must add nothing, as the expected list holds one call per scene.
        wrapper->Update(0.1f);
        EXPECT_EQ(ads->calls, s.calls);
    }
    // Two separate reasons for no banner: the remote switch is off while no-ads is not owned, then
    // the remote is empty and no-ads is owned.
    for (const char* remote : {R"({"banner_enabled": false})", "{}"}) {
        SCOPED_TRACE(remote);
        Ravi::RemoteManager::LoadFromJsonText(remote);
        dataManager->GameData.removeAds = std::string(remote) == "{}";
        // The last scene above left a banner loaded. Clearing the flag starts each case without
        // one, so an empty list means that none was even asked for.
        AdsWrapper::_bannerLoaded = false;
        Make(true);
        wrapper->Update(0.1f);
        EXPECT_TRUE(ads->calls.empty()) << "no banner without it or with no-ads";
    }
}

TEST_F(AdsPacing, EveryImpressionAsksForTheLifetimeValueAgain) {
    Start();
    Make();
    ads->ImpressionTrackedEvent.Invoke();
    ads->ImpressionTrackedEvent.Invoke();
    // The events are read after a frame has run; two impressions must give two events, not one
    // merged.
    Frame(0);
    EXPECT_EQ(Ravi::Ecs::ListenEvent<services::LtvUpdateEvent>(*world).size(), 2u);
    // Only the wrapper lets go. The back end is still alive and raises its event once more, now
    // with no one to pass it on.
    wrapper->Dispose();
    ads->ImpressionTrackedEvent.Invoke();
    Frame(0);
    EXPECT_TRUE(Ravi::Ecs::ListenEvent<services::LtvUpdateEvent>(*world).empty()) << "detached";
}

TEST_F(AdsPacing, TheLevelEndAsksForAnInterstitialAfterAWinAndAfterALossOnlyWhenTheRemoteSaysSo) {
    const struct {
        const char* remote;
        bool won;
        bool asked;
    } cases[] = {
        {"{}", true, true},
        {"{}", false, true},
        {R"({"interstitial_fail_show": false})", true, true},
        {R"({"interstitial_fail_show": false})", false, false},
    };
    // Level 30 is past the default first level, so the outcome and the remote switch decide each
    // case.
    dataManager->GameData.level = 30;
    group->Add<services::AdsSystem>();
    Make();
    Start({wrapper.get(), dataManager.get()});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.remote) + (c.won ? " won" : " lost"));
        Ravi::RemoteManager::LoadFromJsonText(c.remote);
        // The level is 30 in each case, so the last level has to be forgotten along with the
        // timer, or the first case's ad would block the second.
        AdsWrapper::ResetProcessState(); // no interval left from the case before
        ads->calls.clear();
        if (c.won)
            Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelSuccessEvent{});
        else
            Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelFailEvent{});
        // The outcome gets a frame of its own before the level end is sent, so the system already
        // knows whether the level was won.
        Frame(1.f / 60);
        Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelEndEvent{});
        Frame(1.f / 60);
        Frame(1.f / 60);
        // Only interstitials are counted, as the same list also takes the wrapper's banner calls.
        EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "interstitial"), c.asked ? 1 : 0);
    }
}

// ---- the ad kit and its adapter --------------------------------------------------------------

namespace {

// Answers every show at once: the interstitial closes, the video ends as set.
struct InstantScreens final : services::AdPresenter {
    BKRewardedAdResult answer = BKRewardedAdResult::Finished;
    bool banner = false;
    std::string colour;
    // The callback runs inside the call, the hardest case for the kit: any delay a caller sees is
    // then the kit's own doing and not the screen's.
    void ShowInterstitial(std::function<void()> closed) override { closed(); }
    void ShowRewarded(std::function<void(BKRewardedAdResult)> ended) override { ended(answer); }
    void SetBanner(bool visible, std::string_view c) override {
        banner = visible;
        colour = c;
    }
};

// Works on the one shared kit. Time passes only through Step, so a test decides exactly when the
// kit has started and its units have loaded.
class AdKit : public SceneStartTest {
protected:
    BKAdvertisementManager& Kit(bool secondSet, bool secondRewardedSet = true) {
        auto& kit = BKAdvertisementManager::Instance();
        BKAdvertisementManager::Config config;
        // Start and load take 0.5 s and 1.0 s, so an ad is ready about 1.5 s after the adapter
        // starts the kit.
        config.initSeconds = 0.5f;
        config.loadSeconds = 1.0f;
        if (!secondRewardedSet) config.secondRewardedUnit.clear();
        kit.Configure(config);
        auto presenter = std::make_unique<InstantScreens>();
        screens = presenter.get();
        kit.SetPresenter(std::move(presenter));
        // Answers the one key that turns the second set on and leaves the others at their
        // fallback. The flag is captured by value because the function stays in the kit after this
        // call returns.
        kit.remoteBool = [secondSet](std::string_view key, bool fallback) {
            return key == "is_gorv_enabled" ? secondSet : fallback;
        };
        kit.revenueSink = [this](double usd) { revenue += usd; };
        return kit;
    }
    // Steps in tenths until the time is covered, so 0.25 would run three steps. The tests keep
    // clear of the exact moments at which something loads, since the sum of tenths is rounded.
    static void Frames(BKAdvertisementManager& kit, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            kit.Step(0.1f);
    }

    InstantScreens* screens = nullptr;
    double revenue = 0;
};

} // namespace

TEST_F(AdKit, TheAdapterIsReadyOnlyWhenTheUnitThatWouldPlayIsLoaded) {
    const struct {
        const char* name;
        bool secondSet;
        bool secondRewardedSet;
        // With 0.5 s to start and 1.0 s to load, 0.2 is still starting, 0.9 is still loading and
        // 2.0 is past both.
        float seconds; // after the adapter was made
        bool ready;
        const char* unit; // the unit that plays
    } cases[] = {
        {"starting", false, true, 0.2f, false, ""},
        {"initialised, still loading", false, true, 0.9f, false, ""},
        {"main set loaded", false, true, 2.0f, true, "main-rewarded"},
        {"second set loaded", true, true, 2.0f, true, "second-rewarded"},
        // The second set serves the first video of the session but has no rewarded unit: the kit
        // counts the main one as available, the adapter does not, so nobody waits for nothing.
        {"second set without its unit", true, false, 2.0f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kit outlives a case, and so does its record of the first ad in the session. Without
        // the reset, later cases would not get the second set.
        BKAdvertisementManager::ResetForTests();
        auto& kit = Kit(c.secondSet, c.secondRewardedSet);
        services::BKAdsManager adapter([] {});
        Frames(kit, c.seconds);
        EXPECT_EQ(adapter.RewardedIsReady(), c.ready);
        std::vector<BKRewardedAdResult> results;
        const bool shown = adapter.ShowRewarded(
            [&](BKRewardedAdResult r) { results.push_back(r); }, BrekkRewardedAd::RewardedAdCategory::Gatcha,
            BrekkRewardedAd::RewardedAdSource::LiveEvent, services::RewardImpressionType::rw_spin);
        EXPECT_EQ(shown, c.ready);
        // The result is delivered by the next step and not by the call itself, so one step is
        // needed before results is read.
        kit.Step(0.1f);
        if (c.ready) {
            ASSERT_EQ(kit.shows().size(), 1u);
            EXPECT_EQ(kit.shows()[0].unit, c.unit);
            // The kit records the impression type by its name.
            EXPECT_EQ(kit.shows()[0].item, "rw_spin");
            EXPECT_EQ(results, std::vector<BKRewardedAdResult>{BKRewardedAdResult::Finished});
        } else {
            EXPECT_TRUE(kit.shows().empty());
            // A refused show returns false and never runs its callback, so a button must act on
            // the return value.
            EXPECT_TRUE(results.empty());
        }
    }
}

TEST_F(AdKit, TheSecondSetServesOnlyTheFirstAdOfEachKindInASession) {
    auto& kit = Kit(true);
    services::BKAdsManager adapter([] {});
    Frames(kit, 2.0f);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(
            adapter.ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource::LevelComplete, [] {}));
        // 1.2 s is more than the 1.0 s load, so the next show is not refused for want of a loaded
        // unit.
        Frames(kit, 1.2f); // the shown unit loads again
    }
    ASSERT_EQ(kit.shows().size(), 2u);
    EXPECT_EQ(kit.shows()[0].unit, "second-interstitial");
    EXPECT_EQ(kit.shows()[1].unit, "main-interstitial");
    EXPECT_EQ(kit.shows()[0].item, "LevelComplete");
}

TEST_F(AdKit, CallbacksArriveBetweenFramesAndRevenueReachesTheLifetimeValue) {
    auto& kit = Kit(false);
    bool initialised = false, dismissed = false;
    services::BKAdsManager adapter([&] { initialised = true; });
    int impressions = 0;
    adapter.ImpressionTrackedEvent.Subscribe([&] { ++impressions; });
    // 0.6 s is just past the 0.5 s start. The 1.5 s that follow cover the load as well.
    Frames(kit, 0.6f);
    EXPECT_TRUE(initialised);
    Frames(kit, 1.5f);
    ASSERT_TRUE(adapter.ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource::LevelComplete,
                                         [&] { dismissed = true; }));
    EXPECT_FALSE(dismissed) << "never inside the caller's own call";
    EXPECT_TRUE(kit.showing());
    // A step of no time is enough to deliver the close, so delivery depends on the kit being
    // stepped and not on time passing.
    kit.Step(0.f);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(kit.showing());
    EXPECT_EQ(impressions, 1);
    // Compared before the banner is loaded, so the sum holds the interstitial alone.
    EXPECT_DOUBLE_EQ(revenue, kit.config().interstitialRevenue);

    adapter.LoadBanner();
    EXPECT_EQ(kit.bannerBackgroundColor, "#ffffff");
    // The banner takes the same 1.0 s to load and comes on screen without a further call.
    Frames(kit, 1.1f);
    EXPECT_EQ(kit.banner(), BKAdvertisementManager::BannerState::Shown);
    EXPECT_TRUE(screens->banner);
    EXPECT_EQ(screens->colour, "#ffffff");
    adapter.DestroyBanner();
    EXPECT_EQ(kit.banner(), BKAdvertisementManager::BannerState::Destroyed);
    EXPECT_FALSE(screens->banner);
    // One impression from the interstitial and one from the banner; destroying it adds none.
    EXPECT_EQ(impressions, 2) << "the banner paid once as it came on screen";
}

TEST_F(AdKit, ANewSceneAdapterTakesTheResultsAndAGoneOneGrantsNothingButIsStillReported) {
    auto& kit = Kit(false);
    screens->answer = BKRewardedAdResult::Skipped;
    // Held by pointer so that it can be ended while its video is still running.
    auto first = std::make_unique<services::BKAdsManager>([] {});
    Frames(kit, 2.0f);
    std::vector<std::string> got;
    ASSERT_TRUE(first->ShowRewarded(
        [&](BKRewardedAdResult) { got.push_back("first"); }, BrekkRewardedAd::RewardedAdCategory::Other,
        BrekkRewardedAd::RewardedAdSource::LiveEvent, services::RewardImpressionType::rw_one_life));
    // The world is made before the result arrives, as the result is still reported there as an
    // event after the adapter has gone.
    auto world = ecs::World::Create("Default World");
    enginetest::LogCapture log;
    first.reset(); // its scene ended before the result came
    kit.Step(0.f);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(log.Contains("ads: a rewarded video ended after its scene; nothing is granted"));
    // The world is run once by hand, with no time passing, so that the event can be read.
    world->Update(0);
    world->LateUpdate(0);
    const auto reported = Ravi::Ecs::ListenEvent<services::BKRewardedAdResultEvent>(*world);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].result, BKRewardedAdResult::Skipped);
    EXPECT_EQ(reported[0].impressionType, services::RewardImpressionType::rw_one_life);

    services::BKAdsManager second([] {});
    // The kit is already started, so only the shown unit has to load again: 1.2 s covers the 1.0
    // s.
    Frames(kit, 1.2f);
    ASSERT_TRUE(second.ShowRewarded(
        [&](BKRewardedAdResult) { got.push_back("second"); }, BrekkRewardedAd::RewardedAdCategory::Other,
        BrekkRewardedAd::RewardedAdSource::LiveEvent, services::RewardImpressionType::rw_one_life));
    kit.Step(0.f);
    // The new adapter gets its own result only; the first one's is not handed over late.
    EXPECT_EQ(got, std::vector<std::string>{"second"});
}

// ---- the rewarded buttons' spinner -----------------------------------------------------------

namespace {

// Runs the spinner system over button entities, with readiness switched through the recording back
// end.
class RewardedSpinner : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        engine::SceneManager::CreateScene("game"); // the buttons' objects live in it
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        auto backEnd = std::make_unique<RecordingAds>();
        ads = backEnd.get();
        wrapper = std::make_unique<AdsWrapper>(std::move(backEnd), *dataManager, true);
        group->Add<services::RewardedAdsLoadingSystem>();
        Start({wrapper.get()});
    }
    void TearDown() override {
        // The world goes first, as its system works with the wrapper, and the wrapper goes before
        // the data it was built on.
        world.reset();
        wrapper.reset();
        dataManager.reset();
        UiWorldTest::TearDown();
    }
    // A button with a spinner and a label; returns its entity.
    ecs::Entity Button(bool oneShot) {
        engine::GameObject* root = engine::GameObject::Create("button");
        spinner = engine::GameObject::Create("spinner", &root->transform());
        label = engine::GameObject::Create("label", &root->transform());
        const ecs::Entity e = world->CreateEntity();
        auto& c = world->GetPool<services::RewardedLoadingComponent>().Add(e);
        c.loadingObject = spinner;
        c.textObject = label;
        c.oneShot = oneShot;
        // The commit brings the new entity and its component into the world before the next frame
        // runs the system.
        world->Commit();
        return e;
    }
    void Seconds(float s) {
        // The small margin keeps rounding from adding a frame: 1.5 s is meant to be 15 frames, and
        // a sum of tenths that fell just short would give 16.
        for (float t = 0; t < s - 1e-4f; t += 0.1f)
            Frame(0.1f);
    }
    // The two objects trade places, so both are checked.
    bool Spinning() const { return spinner->activeSelf() && !label->activeSelf(); }

    std::unique_ptr<Ravi::DataManager> dataManager;
    std::unique_ptr<AdsWrapper> wrapper;
    RecordingAds* ads = nullptr;
    engine::GameObject* spinner = nullptr;
    engine::GameObject* label = nullptr;
};

} // namespace

TEST_F(RewardedSpinner, ALabelSurvivesShortGapsInReadinessAndLongOnesBringTheSpinnerBack) {
    Button(false);
    ads->ready = false;
    Frame(0.1f);
    EXPECT_TRUE(Spinning()) << "a new button spins at once while no video is ready";
    ads->ready = true;
    Frame(0.1f);
    EXPECT_FALSE(Spinning());
    ads->ready = false;
    // The limit lies between this gap of 1.5 s and the later one of 2.1 s. One ready frame stands
    // between them, so they are two gaps and not one long one.
    Seconds(1.5f);
    EXPECT_FALSE(Spinning()) << "1.5 s without a video keeps the label";
    ads->ready = true;
    Frame(0.1f);
    ads->ready = false;
    Seconds(2.1f);
    EXPECT_TRUE(Spinning()) << "2.1 s without one brings the spinner back";
}

TEST_F(RewardedSpinner, AOneShotButtonKeepsItsLabelOnceShownAndANewButtonWhileReadyShowsItAtOnce) {
    const ecs::Entity e = Button(true);
    Frame(0.1f);
    EXPECT_FALSE(Spinning()) << "a video is ready: the label in the first frame";
    // The system drops the component once a one-shot button has its label. The entity is then no
    // longer visited, which is why 3 s without a video, past the limit in the test above, change
    // nothing.
    EXPECT_FALSE(world->GetPool<services::RewardedLoadingComponent>().Has(e));
    ads->ready = false;
    Seconds(3);
    EXPECT_FALSE(Spinning());
}
