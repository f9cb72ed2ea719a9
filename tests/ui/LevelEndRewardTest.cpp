/*
 * Tests the reward for a won level: the multiplier dial, the plain and the video-multiplied
 * payout, the panel that displays them and the coins left to fly on the home screen. Rules without
 * state are called directly. The other tests add the systems they need to a group, call Start, and
 * then send button events and step frames. The injected data, prices and ads are shared with the
 * test body, which reads the results from them. A level pays once, whichever button comes first,
 * and several tests turn on that.
 */
#include "ui/levelend/LevelEndRewardSystems.h"

#include "board/level/LevelFlowComponents.h"
#include "common/data/DataEvents.h"
#include "common/remote/RemoteManager.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardParticleComponents.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "support/ProbeSystem.h"
#include "support/SceneStartSupport.h"
#include "ui/levelend/LevelEndSave.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ui;
using services::BKRewardedAdResult;

namespace {

using Probe = gametest::ProbeSystem;

// A back end whose video ends when the test says so.
struct ScriptedAds final : services::IAdsManager {
    bool ready = true;
    std::function<void(BKRewardedAdResult)> pending;
    bool ShowRewarded(std::function<void(BKRewardedAdResult)> cb, BrekkRewardedAd::RewardedAdCategory,
                      BrekkRewardedAd::RewardedAdSource, services::RewardImpressionType) override {
        // A refused request leaves pending empty, so tests can tell from it whether a video was
        // started.
        if (!ready) return false;
        pending = std::move(cb);
        return true;
    }
    bool RewardedIsReady() const override { return ready; }
    bool ShowInterstitial(BrekkInterstitialAd::InterstitialAdSource, std::function<void()>) override {
        return false;
    }
    void LoadBanner() override {}
    void ShowBanner() override {}
    void DestroyBanner() override {}
    void HideBanner() override {}
    void End(BKRewardedAdResult result) {
        // The callback is taken out before it runs, so a video ends once, a second End does
        // nothing, and a video requested from inside the callback would not be wiped.
        if (auto cb = std::exchange(pending, nullptr)) cb(result);
    }
};

common::TableBasedProgression Table(std::vector<float> values) {
    common::TableBasedProgression t;
    t.valueForLevel = std::move(values);
    return t;
}

class LevelEndReward : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        scene = LoadScene(
            "game", R"({"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]})");
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        // The saved level is the next one to play. Level 4 means level 3 was won, and the third
        // table value, 30, is due.
        dataManager->GameData.level = 4; // level 3 was just won
        prices.progressionModel = true;
        prices.levelEndRewardModel = Table({10, 20, 30, 40, 50});
        auto backEnd = std::make_unique<ScriptedAds>();
        // The wrapper owns the back end; this plain pointer lets the test steer it and is valid
        // until the wrapper is reset.
        ads = backEnd.get();
        wrapper = std::make_unique<services::AdsWrapper>(std::move(backEnd), *dataManager, true);
        setting.needleSpeedCurve = engine::AnimationCurve({{0, 1}, {1, 1}});
        group = world->CreateSystemsGroup();
        probe = group->Add<Probe>();
    }
    void TearDown() override {
        // group still holds the systems if Start was not called. The wrapper was built on the data
        // manager, so it is released before it.
        group.reset();
        world.reset();
        wrapper.reset();
        dataManager.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    // Hands the group over to the world, so a test adds its systems before this call. Objects are
    // injected by address, which lets a test change prices later and still reach the systems.
    void Start() {
        for (Ravi::Ecs::Injectable* o : std::initializer_list<Ravi::Ecs::Injectable*>{
                 dataManager.get(), &prices, &setting, wrapper.get()})
            Ravi::Ecs::RaviInject::AddInjection(o, *world);
        world->AddSystemsGroup(0, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    void Frame(float dt = 0.25f) {
        world->Update(dt);
        world->LateUpdate(dt);
    }
    template <class E> void Send() {
        // Sent from inside the world's update, by the probe that SetUp adds ahead of the systems
        // under test.
        probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, E{}); };
        Frame();
        Frame(); // read by the systems
    }
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    engine::GameObject* Button(const char* name, engine::Vec2 at) {
        engine::GameObject* o = engine::GameObject::Create(name, &scene->Find("Canvas")->transform(),
                                                           engine::TransformKind::Rect);
        o->rectTransform()->anchoredPosition = at;
        o->AddComponent<engine::Button>();
        return o;
    }
    // The success menu and the multiplier panel with their two buttons, and one needle.
    void MakeMenu(float multiplier) {
        // The two buttons stand at different heights, so the start of a coin burst tells which
        // button paid. The needle's multiplier is a fixed number here, as the tests that use this
        // menu leave out the system that swings the needle.
        continueButton = Button("Continue", {0, -300});
        rewardedButton = Button("Rewarded", {0, -200});
        const ecs::Entity menu = world->CreateEntity();
        SuccessMenuComponent m;
        m.continueButtonTransform = &continueButton->transform();
        m.rewardedButtonTransform = &rewardedButton->transform();
        world->GetPool<SuccessMenuComponent>().Set(menu, m);
        RewardMultiplyNumbersComponent panel;
        panel.continueButtonButton = continueButton->GetComponent<engine::Button>();
        panel.rewardedButton = rewardedButton->GetComponent<engine::Button>();
        world->GetPool<RewardMultiplyNumbersComponent>().Set(menu, panel);
        needle = world->CreateEntity();
        RewardNeedleComponent n;
        n.rewardMultiplier = multiplier;
        world->GetPool<RewardNeedleComponent>().Set(needle, n);
    }
    bool ButtonsOn() const {
        return continueButton->GetComponent<engine::Button>()->interactable &&
               rewardedButton->GetComponent<engine::Button>()->interactable;
    }
    std::vector<Reward::SpawnRewardParticleComponent> Bursts() {
        std::vector<Reward::SpawnRewardParticleComponent> out;
        Ravi::Ecs::Query<Reward::SpawnRewardParticleComponent>(*world).ForEach(
            [&](ecs::Entity, Reward::SpawnRewardParticleComponent& s) { out.push_back(s); });
        return out;
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> dataManager;
    common::PriceList prices;
    Setting setting;
    ScriptedAds* ads = nullptr;
    std::unique_ptr<services::AdsWrapper> wrapper;
    std::unique_ptr<ecs::SystemsGroup> group;
    Probe* probe = nullptr;
    engine::GameObject* continueButton = nullptr;
    engine::GameObject* rewardedButton = nullptr;
    ecs::Entity needle;
};

} // namespace

// A sector lists its upper angle, lower angle, multiplier and index. The upper end belongs to it
// and the lower does not: 42 reads as the second sector, 70 is inside and -71 is outside. Outside
// every sector the multiplier is 1 and the index -1.
TEST(LevelEndRewardRules, TheDialsSectorsAndTheMultipliedCoins) {
    RewardNeedleComponent needle;
    needle.intervalModules = {
        {70, 42, 2, 0}, {42, 14, 3, 1}, {14, -14, 5, 2}, {-14, -42, 3, 3}, {-42, -71, 2, 4}};
    const struct {
        float angle;
        float multiplier;
        int index;
    } readings[] = {{70, 2, 0},  {42.5f, 2, 0}, {42, 3, 1},  {0, 5, 2},
                    {-14, 3, 3}, {-70, 2, 4},   {71, 1, -1}, {-71, 1, -1}};
    for (const auto& r : readings) {
        const NeedleReading reading = ReadNeedle(needle, r.angle);
        EXPECT_EQ(reading.multiplier, r.multiplier) << r.angle;
        EXPECT_EQ(reading.index, r.index) << r.angle;
        EXPECT_EQ(reading.inSector, r.index >= 0) << r.angle;
    }
    RewardNeedleComponent overlapping;
    overlapping.intervalModules = {{10, -10, 4, 0}, {20, -20, 9, 1}};
    EXPECT_EQ(ReadNeedle(overlapping, 0).multiplier, 4) << "where sectors overlap the first wins";

    const struct {
        float multiplier;
        int reward;
        int coins;
        const char* shown;
    } products[] = {{1.5f, 75, 113, "112.5"}, {1.1f, 50, 55, "55"}, {2, 25, 50, "50"},  {5, 25, 125, "125"},
                    {1.1f, 10, 11, "11"},     {1, 0, 0, "0"},       {0.5f, 3, 2, "1.5"}};
    // Coins are rounded up while the text keeps the exact product: 1.5 x 75 pays 113 and shows
    // 112.5. The product must stay in single precision, where 1.1 x 50 rounds to exactly 55; the
    // double result lies just above 55 and would be rounded up to 56.
    for (const auto& p : products) {
        EXPECT_EQ(MultipliedCoins(p.multiplier, p.reward), p.coins) << p.multiplier << " x " << p.reward;
        RewardTextBuffer buffer;
        EXPECT_EQ(MultipliedRewardText(p.multiplier, p.reward, buffer), p.shown)
            << p.multiplier << " x " << p.reward;
    }
    EXPECT_EQ(static_cast<int>(std::ceil(1.1 * 50)), 56) << "in double precision 1.1 x 50 would pay 56";
}

// A quarter of the 140 degree sweep is 35, so the frames read -70, -35, 0, 35, 70 and back, which
// gives indexes 4, 3, 2, 1, 0 and then the reverse. The last sector ends at -71 because a lower
// end is not part of its sector, and the needle does reach -70.
TEST_F(LevelEndReward, TheNeedleSweepsToAndFroAndReadsTheDialUnderIt) {
    group->Add<NeedleOscilateSystem>();
    Start();
    needle = world->CreateEntity();
    RewardNeedleComponent n;
    n.minAngle = -70;
    n.maxAngle = 70;
    n.intervalModules = {{70, 42, 2, 0}, {42, 14, 3, 1}, {14, -14, 5, 2}, {-14, -42, 3, 3}, {-42, -71, 2, 4}};
    world->GetPool<RewardNeedleComponent>().Set(needle, n);
    world->GetPool<Ravi::Ecs::ViewRef<engine::RectTransform>>().Set(needle, {});
    // Speed 1 and quarter-second frames: a quarter of the sweep each frame, there and back.
    const struct {
        float multiplier;
        int index;
    } seen[] = {{2, 4}, {3, 3}, {5, 2}, {3, 1}, {2, 0}, {3, 1}, {5, 2}, {3, 3}, {2, 4}};
    for (const auto& s : seen) {
        Frame();
        const auto& read = world->GetPool<RewardNeedleComponent>().Get(needle);
        EXPECT_EQ(read.rewardMultiplier, s.multiplier) << read.time;
        EXPECT_EQ(read.rewardIndex, s.index) << read.time;
    }
    world->GetPool<RewardedCalledComponent>().Add(needle);
    const float stopped = world->GetPool<RewardNeedleComponent>().Get(needle).time;
    Frame();
    Frame();
    EXPECT_EQ(world->GetPool<RewardNeedleComponent>().Get(needle).time, stopped)
        << "a video stops the needle";
}

TEST_F(LevelEndReward, ANeedleOutsideEverySectorMultipliesByOneWithALogLine) {
    group->Add<NeedleOscilateSystem>();
    Start();
    needle = world->CreateEntity();
    RewardNeedleComponent n;
    // Equal ends pin the needle at 80 degrees, beyond the single sector's 70. Two frames with one
    // line in the log show that the message is not repeated per frame.
    n.minAngle = n.maxAngle = 80;
    n.intervalModules = {{70, -70, 3, 0}};
    world->GetPool<RewardNeedleComponent>().Set(needle, n);
    world->GetPool<Ravi::Ecs::ViewRef<engine::RectTransform>>().Set(needle, {});
    enginetest::LogCapture log;
    Frame();
    Frame();
    EXPECT_EQ(world->GetPool<RewardNeedleComponent>().Get(needle).rewardMultiplier, 1);
    EXPECT_EQ(world->GetPool<RewardNeedleComponent>().Get(needle).rewardIndex, -1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("stands in no sector of the dial (a designer error); it multiplies by 1"));
}

// Follows one grant through its effects: money, the delayed level end, a burst of 30 coins from
// the continue button, locked buttons and a money event naming its source. Both events are then
// sent again and must change nothing.
TEST_F(LevelEndReward, ThePlainRewardIsTheLevelsValueOnceWithCoinsFlyingFromTheContinueButton) {
    group->Add<LevelRewardSystem>();
    group->Add<RewardMultiplySystem>();
    group->Add<Game::ManagerSystem::DestroySystem>();
    Start();
    MakeMenu(5);
    Send<LevelRewardEvent>();
    EXPECT_EQ(dataManager->GameData.money, 30) << "winning level 3 pays the third value";
    EXPECT_EQ(Count<Game::ManagerSystem::LevelEndDelayedComponent>(), 1);
    EXPECT_EQ(Count<Game::ManagerSystem::LevelEndInstantComponent>(), 0);
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].particleAmount, 30);
    EXPECT_EQ(bursts[0].rewardAmount, 30);
    EXPECT_EQ(bursts[0].position, continueButton->transform().position());
    EXPECT_FALSE(ButtonsOn());
    const auto money = Ravi::Ecs::ListenEvent<Ravi::MoneyUpdateEvent>(*world);
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].source, "LevelEndReward");

    // A second tap, or the other button after it, grants nothing.
    Send<LevelRewardEvent>();
    Send<LevelRewardMultiplyEvent>();
    EXPECT_EQ(dataManager->GameData.money, 30);
    EXPECT_FALSE(ads->pending) << "no video for a level already rewarded";
    EXPECT_EQ(Count<Game::ManagerSystem::LevelEndDelayedComponent>(), 1);
}

// The money is paid at once here too; what waits is the coin flight. The saved level 4 is past the
// opening level 3, so instead of a burst and a delayed end, the amount 30 is stored for the home
// screen.
TEST_F(LevelEndReward, WhenTheHomeScreenComesNextTheLevelEndsAtOnceAndTheCoinsWaitToFlyThere) {
    Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 3})");
    group->Add<LevelRewardSystem>();
    Start();
    MakeMenu(1);
    Send<LevelRewardEvent>();
    EXPECT_EQ(dataManager->GameData.money, 30);
    EXPECT_EQ(Count<Game::ManagerSystem::LevelEndInstantComponent>(), 1);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_TRUE(dataManager->GameData.coinRewardParticleWaiting);
    EXPECT_EQ(dataManager->GameData.waitingCoinRewardAmount, 30);
}

// With a reward of 75 and a multiplier of 1.5 a full view pays 113. The other endings pay nothing
// and must leave the panel usable, which the plain reward of 75 at the end of the row proves.
TEST_F(LevelEndReward, TheRewardedButtonPaysTheMultipliedRewardAfterAFullViewOnly) {
    struct Case {
        const char* name;
        bool ready;
        std::optional<BKRewardedAdResult> end;
        int money;
        bool buttonsOn; // afterwards
    };
    const Case cases[] = {
        {"watched: the reward times the needle, rounded up", true, BKRewardedAdResult::Finished, 113, false},
        {"skipped: nothing, the panel is back", true, BKRewardedAdResult::Skipped, 0, true},
        {"failed: as skipped", true, BKRewardedAdResult::Failed, 0, true},
        {"no video: nothing happens", false, std::nullopt, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a new world, data and ads. The framework has already run SetUp once, so
        // the loop begins by undoing it, and the framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
        // A table of one value still answers for level 3: the plain reward below is expected to be
        // 75.
        prices.levelEndRewardModel = Table({75});
        ads->ready = c.ready;
        group->Add<LevelRewardSystem>();
        group->Add<RewardMultiplySystem>();
        Start();
        MakeMenu(1.5f);
        Send<LevelRewardMultiplyEvent>();
        if (c.ready) {
            EXPECT_TRUE(world->GetPool<RewardedCalledComponent>().Has(needle))
                << "the needle stands during the video";
            EXPECT_FALSE(ButtonsOn());
        }
        if (c.end) ads->End(*c.end);
        Frame();
        EXPECT_EQ(dataManager->GameData.money, c.money);
        EXPECT_EQ(ButtonsOn(), c.buttonsOn);
        // An absent end compares unequal to Finished, so the row without a video expects a moving
        // needle as well. After a full view the needle stays stopped.
        EXPECT_EQ(world->GetPool<RewardedCalledComponent>().Has(needle),
                  c.end == BKRewardedAdResult::Finished);
        const auto bursts = Bursts();
        ASSERT_EQ(bursts.size(), c.money > 0 ? 1u : 0u);
        if (c.money > 0) {
            EXPECT_EQ(bursts[0].position, rewardedButton->transform().position());
        }
        if (c.money > 0) continue;
        // The plain reward stays available after a skip (or without a video).
        Send<LevelRewardEvent>();
        EXPECT_EQ(dataManager->GameData.money, 75);
    }
}

// The plain reward is granted while the video is still open. When the video then finishes, its
// callback must notice that the level is already paid: the money stays at 30, and five times 30 is
// not added.
TEST_F(LevelEndReward, AFullViewAfterThePlainRewardGrantsNothingMore) {
    group->Add<LevelRewardSystem>();
    group->Add<RewardMultiplySystem>();
    Start();
    MakeMenu(5);
    Send<LevelRewardMultiplyEvent>();
    ASSERT_TRUE(ads->pending);
    Send<LevelRewardEvent>(); // the plain button cannot be pressed meanwhile, but an event may come
    ads->End(BKRewardedAdResult::Finished);
    EXPECT_EQ(dataManager->GameData.money, 30) << "one grant per level";
}

// The text shows 1.5 x 75 = 112.5, the unrounded product. The needle's index 1 picks the second
// label, so labels must be listed in the order of the sector indexes; the neighbours keep their
// normal size.
TEST_F(LevelEndReward, ThePanelShowsTheMultipliedAmountAndEnlargesTheLabelUnderTheNeedle) {
    group->Add<RewardMultiplyUiSystem>();
    Start();
    prices.levelEndRewardModel = Table({75});
    MakeMenu(1.5f);
    world->GetPool<RewardNeedleComponent>().Get(needle).rewardIndex = 1;
    world->Commit();
    auto& panel = world->GetPool<RewardMultiplyNumbersComponent>().Get(
        Ravi::Ecs::Query<RewardMultiplyNumbersComponent>(*world).First());
    engine::GameObject* text = engine::GameObject::Create("Amount", &scene->Find("Canvas")->transform(),
                                                          engine::TransformKind::Rect);
    panel.multipliedRewardText = &text->AddComponent<engine::Text>();
    std::vector<engine::GameObject*> labels;
    for (const char* name : {"x2", "x3", "x5"}) {
        labels.push_back(engine::GameObject::Create(name, &scene->Find("Canvas")->transform(),
                                                    engine::TransformKind::Rect));
        panel.multiplyNumbers.emplace_back(&labels.back()->transform());
    }
    Frame();
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, "112.5");
    EXPECT_EQ(labels[0]->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(labels[1]->transform().localScale(), (engine::Vec3{2, 2, 2})) << "the default focused scale";
    EXPECT_EQ(labels[2]->transform().localScale(), (engine::Vec3{1, 1, 1}));
}

// The waiting amount and the spawn points are in place before Start, because the check happens in
// the first frame. Each of the two points gets a burst of the full 40, not a share of it, and the
// stored amount is cleared. Coins stored afterwards stay put in this world, as the check component
// has gone.
TEST_F(LevelEndReward, TheHomeScreensFirstFrameFliesTheWaitingCoinsFromEverySpawnPointOnce) {
    group->Add<WaitingCoinRewardCheckSystem>();
    dataManager->LevelEnd().SetWaitingCoinRewardParticle(40);
    for (int i = 0; i < 2; ++i) {
        const ecs::Entity point = world->CreateEntity();
        world->GetPool<WaitingCoinParticleSpawnPointComponent>().Add(point);
        world->GetPool<Ravi::Ecs::ViewRef<engine::RectTransform>>().Set(point, {});
    }
    Start();
    Frame();
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    for (const auto& b : bursts) {
        EXPECT_EQ(b.particleAmount, 40);
        EXPECT_EQ(b.rewardAmount, 40);
    }
    EXPECT_FALSE(dataManager->GameData.coinRewardParticleWaiting);
    EXPECT_EQ(dataManager->GameData.waitingCoinRewardAmount, 0);
    EXPECT_EQ(Count<RewardParticleCheckComponent>(), 0);
    dataManager->LevelEnd().SetWaitingCoinRewardParticle(7);
    Frame();
    EXPECT_EQ(Bursts().size(), 2u) << "the check runs once per home-scene start";
}
