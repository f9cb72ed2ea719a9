// A warm frame of the game scene allocates nothing: idle, while screws fly, in the frames of a
// tap until its screw has landed, and while the autoplay bot plays; drawn or not. On failure the
// message names the count and the call stacks of the first allocations.
#include "perf/AllocationCounter.h"
#include "support/SceneStartSupport.h"

#include "board/bomb/BombComponents.h"
#include "board/boxes/BoxComponents.h"
#include "board/chain/ChainComponents.h"
#include "board/colorswap/ColorSwapComponents.h"
#include "board/hammer/HammerComponents.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "board/rope/RopeComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/SceneLoader.h"
#include "common/popup/PopupUtility.h"
#include "common/powerups/PowerUpSave.h"
#include "common/setting/Setting.h"
#include "debug/bot/AutoplayBot.h"
#include "debug/bot/BotChoice.h"
#include "debug/bot/BotPlan.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "events/battlepass/BattlePassComponents.h"
#include "events/choseone/ChoseOneOffer.h"
#include "events/choseone/ChoseOneOfferComponents.h"
#include "events/cityoffer/CityOffer.h"
#include "events/dynamicevent/DynamicEventComponents.h"
#include "events/fest/FestComponents.h"
#include "events/fest/burgerfest/BurgerFest.h"
#include "events/fest/catfest/CatFest.h"
#include "events/framework/GameEventKit.h"
#include "events/framework/GameEventProviders.h"
#include "events/spin/SpinComponents.h"
#include "events/treasureclimb/TreasureClimbComponents.h"
#include "events/tugofwar/TugOfWar.h"
#include "events/tugofwar/TugOfWarComponents.h"
#include "events/tugofwar/TugOfWarHomeSystems.h"
#include "events/videometer/VideoMeterComponents.h"
#include "events/winstreak/WinStreakComponents.h"
#include "frame/installers/HomeInstaller.h"
#include "frame/installers/MainInstaller.h"
#include "ui/audio/AudioComponents.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using perf::AllocationCounter;

constexpr int kSettleFrames = 120; // the level loads, the boxes slide in, the panels come to rest
constexpr int kMaxTapFrames = 240; // a tap's screw lands well within this
constexpr int kWarmUpTaps = 4;     // and at least until the first box has closed

// Level 20, level 42, the busiest with ropes, chains and keys, and level 82, the busiest of all
// with ice, bombs, shutters and colour swaps besides: their breaks, cuts, key flights, melts,
// flips and swaps come in the middle of play too.
class FrameAllocationTest : public SceneStartTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        engine.reset(); // the real headless frame driver, drawing nothing (as the game runs headless)
        common::LaunchOptions::Current().level = GetParam();
        // The ad kit starts and loads its ads (the audio resets on each) in the warm-up, not in
        // the frames measured.
        common::LaunchOptions::Current().adLoadSeconds = 0;
        frame::InstallLevelSceneLoader();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = drawEveryFrame_;
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("game");
        Step(kSettleFrames);
        world_ = frame::FindGameWorld();
        ASSERT_NE(world_, nullptr);
        board_ = std::make_unique<debug::BoardReader>(*world_);
        ASSERT_TRUE(board_->Ready());
        // A hard level's intro goes by itself a moment later; a timed level's waits for a press.
        for (int i = 0; i < kSettleFrames && board_->InputBlocked() && !board_->TimerIntroToClose(); ++i)
            engine->StepFrame();
        ASSERT_TRUE(!board_->InputBlocked() || board_->TimerIntroToClose());
    }
    void TearDown() override {
        board_.reset();
        frame::Shutdown();
        engine.reset();
        Game::ManagerSystem::SceneLoader::SetHooks(nullptr, nullptr);
        SceneStartTest::TearDown();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->StepFrame();
    }

    // Taps the next screw of the level's winning plan through a pointer script starting next
    // frame, once nothing covers it or holds it in place (a panel still falling, a lock whose
    // key is on its way); false when the plan is over or its screw does not come free.
    bool ScriptTap() {
        if (!plan_) plan_ = debug::PlanLevel(*world_, *GameSetting());
        if (!plan_ || next_ >= plan_->size()) return false;
        const float radius = TapRadius();
        const debug::CoverTest covered = [radius](ecs::World& w, ecs::Entity s) {
            return debug::HeldInPlace(w, s) || debug::PhysicsCovered(w, s, radius);
        };
        std::optional<debug::Choice> choice;
        for (int waited = 0; !(choice = debug::TapTarget(*world_, (*plan_)[next_].screw, covered));
             ++waited) {
            if (waited >= kMaxTapFrames) return false;
            engine->StepFrame();
        }
        ++next_;
        const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(choice->position);
        const std::string json = "[{\"frame\": " + std::to_string(engine::Time::frameCount()) +
                                 ", \"action\": \"tap\", \"x\": " + std::to_string(at.x) +
                                 ", \"y\": " + std::to_string(at.y) + "}]";
        auto script = engine::InputScript::Parse(json, "tap");
        if (!script) return false;
        engine->SetInputScript(std::move(*script));
        return true;
    }

    const Setting* GameSetting() const {
        if (!Ravi::Ecs::RaviInject::HasWorldInjections(*world_)) return &Setting::Defaults();
        auto* setting =
            dynamic_cast<Setting*>(Ravi::Ecs::RaviInject::GetWorldInjections(*world_).Find(typeid(Setting)));
        return setting ? setting : &Setting::Defaults();
    }

    // The game's own tap circle, as the bot reads it.
    float TapRadius() const { return GameSetting()->spherecastRadius; }

    // Frames until nothing moves on the board; the number of frames run.
    int StepUntilSettled() {
        int frames = 0;
        do {
            engine->StepFrame();
        } while (++frames < kMaxTapFrames && !board_->Settled());
        return frames;
    }

    // A tap and the frames after it until its screw has landed.
    void TapAndLand() {
        ASSERT_TRUE(ScriptTap());
        Step(2); // pointer down, pointer up
        StepUntilSettled();
    }

    // The first taps of the process reach code that nothing ran before, the first box closes.
    void WarmUp() {
        for (int i = 0; i < kWarmUpTaps || !FirstBoxClosed(); ++i)
            TapAndLand();
    }
    // The bot plays its warm-up taps until the first box has closed, then its allocations are
    // counted up to its 24th tap (every level here takes over 30): the count and the frames.
    // before, when given, gets the blockers as the counting starts.
    struct Blockers;
    std::pair<long, int> BotPlayAllocations(debug::AutoplayBot& bot, Blockers* before = nullptr) {
        const auto runUntilTaps = [&](int taps, int* frames) {
            while (!bot.done() && bot.taps() < taps) {
                engine->StepFrame();
                bot.AfterFrame(*engine);
                if (frames) ++*frames;
            }
        };
        runUntilTaps(kWarmUpTaps + 2, nullptr); // the plan, then as in the other cases
        while (!bot.done() && !FirstBoxClosed()) {
            engine->StepFrame();
            bot.AfterFrame(*engine);
        }
        runUntilTaps(bot.taps() + 2, nullptr); // the closed box's last screws land and it goes
        if (before) *before = CountBlockers();
        int frames = 0;
        perf::AllocationScope counting;
        runUntilTaps(24, &frames);
        return {counting.End(), frames};
    }
    struct Blockers {
        int ropeScrews, masters, keys, ice, bombs, shutters, swapScrews;
    };
    Blockers CountBlockers() {
        world_->Commit();
        const auto count = [&]<class T>(T*) { return Ravi::Ecs::Query<T>(*world_).GetLengthSlow(); };
        return {count((board::ConnectableComponent*)nullptr),   count((board::MasterComponent*)nullptr),
                count((board::ScrewKeyComponent*)nullptr),      count((board::IceComponent*)nullptr),
                count((board::BombComponent*)nullptr),          count((board::ShutterComponent*)nullptr),
                count((board::ColorSwapActorComponent*)nullptr)};
    }

    // The next box has come in: the first one is full.
    bool FirstBoxClosed() {
        Ravi::Ecs::Query<board::ActiveSlotModuleComponent> active(*world_);
        const ecs::Entity e = active.FirstOrDefault();
        return e && world_->GetPool<board::ActiveSlotModuleComponent>().Get(e).order > 0;
    }

    bool drawEveryFrame_ = false;
    ecs::World* world_ = nullptr;
    std::unique_ptr<debug::BoardReader> board_; // reads the board as the bot does, allocating nothing
    std::optional<std::vector<debug::PlannedTap>> plan_; // made at the first tap
    std::size_t next_ = 0;
};

// The same frames with the picture drawn every frame by the offscreen software renderer.
class DrawnFrameAllocationTest : public FrameAllocationTest {
protected:
    DrawnFrameAllocationTest() { drawEveryFrame_ = true; }
};

// The count per frame and the allocating call stacks, for the failure message.
std::string Where(long count, int frames) {
    if (count == 0) return {};
    char perFrame[64];
    std::snprintf(perFrame, sizeof perFrame, " in %d frames (%.1f a frame): ", frames,
                  static_cast<double>(count) / frames);
    return perFrame + AllocationCounter::Report();
}

TEST_P(FrameAllocationTest, IdleFrames) {
    constexpr int kFrames = 120;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "idle frames allocated" << Where(n, kFrames);
}

TEST_P(FrameAllocationTest, FramesWhileScrewsFly) {
    WarmUp();
    // Three taps in a row, then the frames in which their screws are still on their way.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ScriptTap());
        Step(2);
    }
    ASSERT_FALSE(board_->Settled());
    perf::AllocationScope counting;
    int frames = 0;
    while (!board_->Settled() && frames < kMaxTapFrames) {
        engine->StepFrame();
        ++frames;
    }
    const long n = counting.End();
    EXPECT_GT(frames, 5);
    EXPECT_EQ(n, 0) << "frames with flying screws allocated" << Where(n, frames);
}

TEST_P(FrameAllocationTest, FramesOfATap) {
    WarmUp();
    for (int tap = 0; tap < 6; ++tap) {
        ASSERT_TRUE(ScriptTap());
        perf::AllocationScope counting;
        Step(2);
        const int frames = 2 + StepUntilSettled();
        const long n = counting.End();
        ASSERT_EQ(n, 0) << "tap " << tap + 1 << " allocated" << Where(n, frames);
    }
}

// A tap's sounds reach the output (SDL's dummy driver under CTest) without allocating: the click,
// and a closing box's sound, start in warm frames.
TEST_P(FrameAllocationTest, FramesOfATapThatPlaysItsSounds) {
    // The level load's reset of the output may still be under way: headless frames outrun it.
    engine::AudioDevice::Current().FinishReopening();
    ASSERT_TRUE(engine::AudioDevice::Current().isOpen()) << "the game runs with a sound output here";
    world_->Commit();
    Ravi::Ecs::Query<ui::InGameAudioSourceComponent, ui::AudioSourceRef> sources(*world_);
    ASSERT_FALSE(sources.IsEmpty());
    // Every in-game source counts.
    const auto oneShots = [&] {
        int n = 0;
        sources.ForEach([&](ecs::Entity, ui::InGameAudioSourceComponent&, ui::AudioSourceRef& ref) {
            if (engine::AudioSource* s = ref.Get()) n += s->oneShotCount();
        });
        return n;
    };
    WarmUp();
    int sounded = 0; // a tap on a screw a blocker holds may play nothing
    for (int tap = 0; tap < 6; ++tap) {
        const int played = oneShots();
        ASSERT_TRUE(ScriptTap());
        perf::AllocationScope counting;
        Step(2);
        const int frames = 2 + StepUntilSettled();
        const long n = counting.End();
        sounded += oneShots() > played;
        ASSERT_EQ(n, 0) << "tap " << tap + 1 << " with its sounds allocated" << Where(n, frames);
    }
    EXPECT_GE(sounded, 4) << "most taps play their sound";
}

TEST_P(DrawnFrameAllocationTest, IdleFramesAndATap) {
    constexpr int kFrames = 60;
    WarmUp();
    perf::AllocationScope counting;
    Step(kFrames);
    long n = counting.End();
    EXPECT_EQ(n, 0) << "drawn idle frames allocated" << Where(n, kFrames);
    ASSERT_TRUE(ScriptTap());
    perf::AllocationScope tapCounting;
    Step(2);
    const int frames = 2 + StepUntilSettled();
    n = tapCounting.End();
    EXPECT_EQ(n, 0) << "drawn frames of a tap allocated" << Where(n, frames);
}

// A panel struck by the hammer cracks for a while before it shatters: those frames, drawn, allocate
// nothing once a first strike has run (the strike itself lays out the crack; the shatter makes
// its shards).
TEST_P(DrawnFrameAllocationTest, FramesOfACrackingPanel) {
    WarmUp();
    Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(*world_).PowerUps().AddPowerUp(
        Ravi::ItemType::Hammer, 2);
    const Setting& setting = *GameSetting();
    const int crackFrames = static_cast<int>((setting.panelCrackDuration + setting.panelShatterDelay) * 60);
    const auto strike = [&] {
        Ravi::Ecs::SendEvent(*world_, board::PowerUpTriggerEvent{{}, Ravi::ItemType::Hammer});
        Step(3);
        const engine::GameObject* top = nullptr;
        world_->Commit();
        Ravi::Ecs::Query<board::PanelComponent, Ravi::Ecs::ObjectLink>(*world_).ForEach(
            [&](ecs::Entity e, board::PanelComponent&, Ravi::Ecs::ObjectLink& link) {
                const engine::GameObject* o = link.object.Get();
                if (o && !world_->GetPool<board::PanelBreakSequenceComponent>().Has(e) &&
                    (!top || o->layer() > top->layer()))
                    top = o;
            });
        ASSERT_NE(top, nullptr);
        const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(top->transform().position());
        auto script =
            engine::InputScript::Parse("[{\"frame\": " + std::to_string(engine::Time::frameCount()) +
                                           ", \"action\": \"tap\", \"x\": " + std::to_string(at.x) +
                                           ", \"y\": " + std::to_string(at.y) + "}]",
                                       "strike");
        ASSERT_TRUE(script);
        engine->SetInputScript(std::move(*script));
        Step(4); // pointer down and up, the strike, the crack laid out
        ASSERT_EQ(Ravi::Ecs::Query<board::PanelBreakSequenceComponent>(*world_).GetLengthSlow(), 1);
    };
    strike();
    Step(crackFrames + 30); // the first panel shatters and its shards fly off
    strike();
    perf::AllocationScope counting;
    Step(crackFrames - 10);
    const long n = counting.End();
    EXPECT_EQ(Ravi::Ecs::Query<board::PanelBreakSequenceComponent>(*world_).GetLengthSlow(), 1)
        << "still cracking";
    EXPECT_EQ(n, 0) << "drawn frames of a cracking panel allocated" << Where(n, crackFrames - 10);
}

// The bot's plan is made at its first tap; once it plays, neither its frames nor the game's
// allocate.
TEST_P(FrameAllocationTest, FramesWhileTheBotPlays) {
    const Blockers start = CountBlockers();
    Blockers before{};
    debug::AutoplayBot bot(common::AutoplayStrategy::Plan, 100000, frame::FindGameWorld);
    const auto [n, frames] = BotPlayAllocations(bot, &before);
    ASSERT_FALSE(bot.done()) << bot.resultLine();
    EXPECT_EQ(n, 0) << "frames with the bot playing allocated" << Where(n, frames);
    if (GetParam() == 42) {
        // Ropes broke, chains were cut and keys flew in the frames counted.
        const Blockers after = CountBlockers();
        EXPECT_LT(after.ropeScrews, before.ropeScrews);
        EXPECT_LT(after.masters, before.masters);
        EXPECT_LT(after.keys, before.keys);
    }
    if (GetParam() == 82) {
        // Ice melted away and pairs were cut in the frames counted; shutters and bombs left with
        // their screws since the level began.
        const Blockers after = CountBlockers();
        EXPECT_LT(after.ice, before.ice);
        EXPECT_LT(after.swapScrews, before.swapScrews);
        EXPECT_LT(after.shutters, start.shutters);
        EXPECT_LT(after.bombs, start.bombs);
    }
}

// Level 86 is hard and timed: the bot closes the intro, and while it plays the clock counts down.
class TimedFrameAllocationTest : public FrameAllocationTest {};

TEST_P(TimedFrameAllocationTest, FramesWhileTheBotPlaysAgainstTheClock) {
    debug::AutoplayBot bot(common::AutoplayStrategy::Plan, 100000, frame::FindGameWorld);
    const auto [n, frames] = BotPlayAllocations(bot);
    ASSERT_FALSE(bot.done()) << bot.resultLine();
    EXPECT_GT(frames, 60) << "the clock's text changed in the frames counted";
    EXPECT_EQ(n, 0) << "frames of a timed level allocated" << Where(n, frames);
}

// The home screen of a player at level 40 with every live event in the table (through the remote
// list) and an icon with a running time label placed for each: the event entities, their timers,
// labels and change checks allocate nothing in warm frames while the clock runs.
class HomeFrameAllocationTest : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        Ravi::RaviDateTime::Initialise({.realtimeSinceStartup = [this] { return seconds_; },
                                        .deviceUtcNow =
                                            [] {
                                                return Ravi::DateTime::FromParts(2024, 5, 1, 12, 0, 0, 0,
                                                                                 Ravi::DateTimeKind::Utc)
                                                    .value();
                                            }});
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0,
            "game_event_list08": "0,1,2,3,4,5,6,7,8,9,10,11,12,13"})");
        {
            auto scratch = ecs::World::Create("scratch");
            Ravi::DataManager data(*scratch, false);
            data.GameData.level = 40;
            data.GameData.playerData.name = "Counter";
            data.GameData.playerData.initialized = true;
            data.GameData.playerData.openedPopup = true;
            Seed(data);
            data.Save();
        }
        engine.reset();
        engine::EngineOptions options;
        options.headless = true;
        options.drawEveryFrame = false; // as the game runs headless
        engine = engine::Engine::Create(options);
        ASSERT_TRUE(engine);
        frame::BeforeFirstScene({false, {}});
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("home");
        Step(30);
        world_ = frame::FindHomeWorld();
        ASSERT_NE(world_, nullptr);
        auto& holder = dynamic_cast<Ravi::GameEventHolderSO&>(
            *Ravi::Ecs::RaviInject::GetWorldInjections(*world_).Find(typeid(Ravi::GameEventHolderSO)));
        ASSERT_EQ(holder.ActiveEvents().size(), 14u);
        const auto icon = engine::Template::Load("events/testEventIcon.json");
        ASSERT_TRUE(icon);
        ownIcons_ = Placed(); // the icons the built events placed themselves
        for (const Ravi::GameEventSO* e : holder.ActiveEvents()) {
            engine::GameObject* made = Ravi::GameEventKit::PlaceIcon(*world_, icon, *e);
            ASSERT_NE(made, nullptr);
            if (auto* label = made->GetComponentInChildren<Ravi::GameEventTimeTextProvider>())
                label->value.eventType = e->eventType;
        }
        Step(240); // the icons are placed, the opening slide is over, the labels have ticked
    }
    void TearDown() override {
        frame::Shutdown();
        engine.reset();
        SceneStartTest::TearDown();
    }
    // The save the home screen opens with, beyond the level and a named player.
    virtual void Seed(Ravi::DataManager&) {}
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            seconds_ += 1.0 / 60;
            engine->StepFrame();
        }
    }
    int Placed() {
        int n = 0;
        Ravi::Ecs::Query<Ravi::GameEventCanvasComponent>(*world_).ForEach(
            [&](ecs::Entity, Ravi::GameEventCanvasComponent& canvas) {
                for (engine::Transform* column : {canvas.left.Get(), canvas.right.Get(),
                                                  static_cast<engine::Transform*>(canvas.top.Get())})
                    if (column) n += static_cast<int>(column->gameObject().childCount());
            });
        return n;
    }

    double seconds_ = 0;
    // Whatever opened at the start (an event's own menu among them) closes, so that the menu a
    // test opens is the one on screen.
    // The queue opens the next waiting popup when one closes: closed until none is left.
    void CloseOpenPopups() {
        for (int round = 0; round < 12; ++round) {
            bool any = false;
            Ravi::Ecs::Query<Ravi::Ecs::PopupComponent>(*world_).ForEach(
                [&](ecs::Entity e, Ravi::Ecs::PopupComponent&) {
                    world_->GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0.f});
                    any = true;
                });
            Step(30);
            if (!any) return;
        }
    }
    int ownIcons_ = 0;
    ecs::World* world_ = nullptr;
};

TEST_F(HomeFrameAllocationTest, WarmFramesWithEveryEventAndItsIconPlaced) {
    EXPECT_EQ(Placed(), 14 + ownIcons_);
    constexpr int kFrames = 180; // three seconds: every label's text changes three times
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm home frames allocated" << Where(n, kFrames);
}

// Tug of War's menu over that home screen with a battle running: the battle panel with its rolled
// scores, the tug scene looping and the flag at its fill, the icon's battle timer ticking.
TEST_F(HomeFrameAllocationTest, WarmFramesOfTheTugOfWarBattleMenu) {
    auto& injections = Ravi::Ecs::RaviInject::GetWorldInjections(*world_);
    auto& data = dynamic_cast<Ravi::DataManager&>(*injections.Find(typeid(Ravi::DataManager)));
    auto& prefabs = dynamic_cast<Ravi::PrefabHolder&>(*injections.Find(typeid(Ravi::PrefabHolder)));
    const GameEvents::TugOfWar::TugOfWar* tug = nullptr;
    Ravi::Ecs::Query<GameEvents::TugOfWar::TugOfWarComponent>(*world_).ForEach(
        [&](ecs::Entity, GameEvents::TugOfWar::TugOfWarComponent& own) { tug = own.tugOfWar; });
    ASSERT_NE(tug, nullptr);
    CloseOpenPopups();
    data.GameData.tugOfWarData.battleStatus = Ravi::TugOfWarBattleStatus::Ready;
    data.GameData.tugOfWarData.isBattleStarted = false;
    ASSERT_TRUE(GameEvents::TugOfWar::StartBattle(data, *tug, {.avatarId = 2, .userId = 5}));
    data.GameData.tugOfWarData.score = 26;
    data.GameData.tugOfWarData.opponentData->score = 13;
    GameEvents::TugOfWar::RequestTugOfWarMenu(*world_, prefabs, *tug,
                                              Ravi::Ecs::PopupRequestType::ImmediateOpen);
    Step(240); // opened, the scores rolled, the flag filled
    int menus = 0;
    Ravi::Ecs::Query<GameEvents::TugOfWar::TugOfWarMenuComponent>(*world_).ForEach(
        [&](ecs::Entity, GameEvents::TugOfWar::TugOfWarMenuComponent&) { ++menus; });
    ASSERT_EQ(menus, 1);
    EXPECT_EQ(data.GameData.tugOfWarData.lastDisplayedScore, 26) << "the scores rolled";
    constexpr int kFrames = 180;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm frames of the battle menu allocated" << Where(n, kFrames);
}

// The rewarded-video events' popups on that home screen: the Video Meter's (it opens first) idle and
// while its bar moves after a watched video, then the wheel's idle and while it turns. The first
// video of each warms what a video touches; the frames counted are those of the second.
TEST_F(HomeFrameAllocationTest, WarmFramesOfTheVideoMeterAndTheSpinWheel) {
    namespace VM = GameEvents::VideoMeter;
    namespace SW = GameEvents::Spin;
    common::LaunchOptions::Current().rewardedAd = common::RewardedAdAnswer::Watched;
    auto popup = [&]<class C>() {
        world_->Commit();
        return Ravi::Ecs::Query<C>(*world_).FirstOrDefault();
    };
    auto stepUntil = [&](int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit && !done(); ++i)
            Step(1);
        return done();
    };
    auto counted = [&](int frames, const char* what) {
        perf::AllocationScope counting;
        Step(frames);
        const long n = counting.End();
        EXPECT_EQ(n, 0) << what << Where(n, frames);
    };

    const ecs::Entity meter = popup.template operator()<VM::VideoMeterPopupComponent>();
    ASSERT_FALSE(meter.IsNull()) << "the meter's popup opened by itself";
    counted(120, "the meter's popup idle");
    // Two videos toward the second stop (of three videos), so no reward popup waits for a tap.
    auto& record =
        Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(*world_).GameData.videoMeterEventData;
    record.videoMeterRewardCount = 1;
    auto& moving = world_->GetPool<VM::VideoMeterPopUpAnimStartedTag>();
    for (int video = 0; video < 2; ++video) {
        ASSERT_TRUE(stepUntil(600, [&] { return !moving.Has(meter); }));
        Step(5);
        world_->GetPool<VM::VideoMeterRewardedClickComponent>().Set(meter, {});
        ASSERT_TRUE(stepUntil(600, [&] { return moving.Has(meter) && moving.Get(meter).isStarted; }));
        if (video == 1) counted(20, "the meter's bar moving");
    }
    ASSERT_TRUE(stepUntil(600, [&] { return !moving.Has(meter); }));
    world_->GetPool<VM::VideoMeterCloseClickComponent>().Set(meter, {});

    ASSERT_TRUE(stepUntil(600, [&] {
        const ecs::Entity e = popup.template operator()<SW::SpinPopupComponent>();
        return !e.IsNull() && world_->GetPool<SW::SpinCreatedTag>().Has(e);
    })) << "the wheel's popup opens once the meter's is closed";
    const ecs::Entity wheel = popup.template operator()<SW::SpinPopupComponent>();
    Step(30);
    counted(120, "the wheel's popup idle");
    auto& turning = world_->GetPool<SW::SpinRotateComponent>();
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(stepUntil(900, [&] {
            return !turning.Has(wheel) && !world_->GetPool<SW::SpinFinishComponent>().Has(wheel) &&
                   world_->GetPool<SW::SpinPopupComponent>().Get(wheel).rewardedButton.Get()->interactable;
        }));
        world_->GetPool<SW::SpinRewardedClickComponent>().Set(wheel, {});
        ASSERT_TRUE(stepUntil(600, [&] { return turning.Has(wheel); }));
        Step(5);
        if (spin == 1) counted(120, "the wheel turning");
    }
}

TEST_F(HomeFrameAllocationTest, WarmFramesWithTheWinStreakLadderOpen) {
    CloseOpenPopups();
    Ravi::Ecs::SendEvent(*world_, GameEvents::WinStreak::WinStreakIconClickEvent{});
    Step(240); // the menu opens, its ladder is built and its first scroll is over
    ASSERT_FALSE(Ravi::Ecs::Query<GameEvents::WinStreak::WinStreakMenuComponent>(*world_).IsEmpty());
    constexpr int kFrames = 180;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm frames with the ladder open allocated" << Where(n, kFrames);
}

TEST_F(HomeFrameAllocationTest, WarmFramesWithTheDynamicEventRoadOpen) {
    CloseOpenPopups();
    Ravi::Ecs::SendEvent(*world_, GameEvents::DynamicEvent::DynamicEventIconClickEvent{});
    Step(240); // the road opens and is laid out
    ASSERT_FALSE(Ravi::Ecs::Query<GameEvents::DynamicEvent::DynamicEventMenuComponent>(*world_).IsEmpty());
    constexpr int kFrames = 180;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm frames with the road open allocated" << Where(n, kFrames);
}

TEST_F(HomeFrameAllocationTest, WarmFramesWithTheGoldPassWindowOverTheLadder) {
    world_->GetPool<GameEvents::BattlePass::OpenBattlePassPurchaseWindowComponent>().Set(
        world_->CreateEntity(), {});
    Step(60);
    ASSERT_FALSE(
        Ravi::Ecs::Query<GameEvents::BattlePass::GoldPassPurchaseWindowComponent>(*world_).IsEmpty());
    constexpr int kFrames = 120;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm frames of the purchase window allocated" << Where(n, kFrames);
}

// The Treasure Climb's screens: the climb menu waiting after its replay, and the start popup idle
// and searching for climbers.
class TreasureClimbFrameAllocationTest : public HomeFrameAllocationTest {
protected:
    void Seed(Ravi::DataManager& data) override {
        if (!joined) return;
        auto& climb = data.GameData.treasureClimbData;
        climb.isStarted = climb.isJoined = climb.didShowReadyPopup = true;
        climb.openMenuWhenReturnedToHomeScreen = true;
        climb.startTime = climb.joinTime = "05/01/2024 10:00:00";
        for (int i = 0; i < 10; ++i) {
            Ravi::TreasureClimbData::EventUsersData user;
            user.userId = i == 0 ? -1 : 100 + i;
            user.profileIndex = i == 0 ? -1 : 0;
            user.slotIndex = i;
            user.levelIndex = 1 + i % 4;
            user.lastDisplayedLevelIndex = i % 4;
            user.joinTime = climb.joinTime;
            climb.usersData.push_back(user);
        }
    }
    template <class C> ecs::Entity First() { return Ravi::Ecs::Query<C>(*world_).FirstOrDefault(); }
    bool joined = true;
};

class TreasureClimbStartFrameAllocationTest : public TreasureClimbFrameAllocationTest {
protected:
    void SetUp() override {
        joined = false;
        TreasureClimbFrameAllocationTest::SetUp();
    }
};

TEST_F(TreasureClimbFrameAllocationTest, WarmFramesOfTheClimbMenuAfterItsReplay) {
    ASSERT_TRUE(First<GameEvents::TreasureClimb::TreasureClimbMenuComponent>())
        << "the menu did not open by itself";
    Step(360); // the replay, then the keep-playing tooltip
    constexpr int kFrames = 180;
    perf::AllocationScope counting;
    Step(kFrames);
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "warm climb menu frames allocated" << Where(n, kFrames);
}

TEST_F(TreasureClimbStartFrameAllocationTest, WarmFramesOfTheStartPopupIdleAndSearching) {
    CloseOpenPopups();
    Ravi::Ecs::SendEvent(*world_, GameEvents::TreasureClimb::TreasureClimbIconClickEvent{});
    Step(120);
    const ecs::Entity popup = First<GameEvents::TreasureClimb::TreasureClimbStartPopUpComponent>();
    ASSERT_TRUE(popup) << "the icon's tap did not open the start popup";
    constexpr int kFrames = 120;
    {
        perf::AllocationScope counting;
        Step(kFrames);
        const long n = counting.End();
        EXPECT_EQ(n, 0) << "warm start popup frames allocated" << Where(n, kFrames);
    }
    world_->GetPool<GameEvents::TreasureClimb::TreasureClimbStartClickComponent>().Set(popup, {});
    Step(10); // the search begins
    ASSERT_TRUE(First<GameEvents::TreasureClimb::TreasureClimbOpponentSearchComponent>());
    perf::AllocationScope counting;
    Step(kFrames); // within the shortest search of four seconds
    const long n = counting.End();
    EXPECT_EQ(n, 0) << "searching frames allocated" << Where(n, kFrames);
}

// Each selling event's popup open over the home screen, filled and settled: its rung list or
// grid, bar and chest stops, or its offers, allocate nothing in warm frames.
TEST_F(HomeFrameAllocationTest, WarmFramesWithEachSellingPopupOpen) {
    auto& holder = dynamic_cast<Ravi::GameEventHolderSO&>(
        *Ravi::Ecs::RaviInject::GetWorldInjections(*world_).Find(typeid(Ravi::GameEventHolderSO)));
    const auto popupOf = [&](Ravi::GameEventType type) -> common::JsonTemplateRef {
        const Ravi::GameEventSO* e = holder.GetGameEventSO(type);
        if (auto* fest = dynamic_cast<const GameEvents::Fest::FestAssetBase*>(e)) return fest->popupProvider;
        if (auto* city = dynamic_cast<const GameEvents::Offers::CityOfferEvent*>(e))
            return city->cityOfferPrefabs.at(0).popupProvider;
        if (auto* chose = dynamic_cast<const GameEvents::Offers::ChoseOneOfferEvent*>(e))
            return chose->choseOneOfferPopupProvider;
        return nullptr;
    };
    for (const auto type : {Ravi::GameEventType::CatFest, Ravi::GameEventType::BurgerFest,
                            Ravi::GameEventType::ChoseOneOffer}) {
        const auto popup = popupOf(type);
        ASSERT_TRUE(popup) << Ravi::kGameEventTypeNames[static_cast<std::size_t>(type)];
        CloseOpenPopups();
        Ravi::Ecs::PopupUtility::PopupOpenRequest(*world_, popup, Ravi::Ecs::PopupRequestType::ImmediateOpen,
                                                  0);
        Step(240); // made, filled, the bar's opening fill and the show animation over
        int filled = 0;
        if (type == Ravi::GameEventType::CatFest)
            Ravi::Ecs::Query<GameEvents::Fest::FestCreatedTag<GameEvents::Fest::CatFestTraits>>(*world_)
                .ForEach([&](ecs::Entity, auto&) { ++filled; });
        else if (type == Ravi::GameEventType::BurgerFest)
            Ravi::Ecs::Query<GameEvents::Fest::FestCreatedTag<GameEvents::Fest::BurgerFestTraits>>(*world_)
                .ForEach([&](ecs::Entity, auto&) { ++filled; });
        else
            Ravi::Ecs::Query<GameEvents::Offers::ChoseOneOfferPopupInitTag>(*world_).ForEach(
                [&](ecs::Entity, auto&) { ++filled; });
        ASSERT_GE(filled, 1) << Ravi::kGameEventTypeNames[static_cast<std::size_t>(type)]
                             << " popup is open and filled";
        constexpr int kFrames = 120;
        perf::AllocationScope counting;
        Step(kFrames);
        const long n = counting.End();
        EXPECT_EQ(n, 0) << Ravi::kGameEventTypeNames[static_cast<std::size_t>(type)]
                        << " popup's warm frames allocated" << Where(n, kFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(Level86, TimedFrameAllocationTest, testing::Values(86));

std::string LevelName(const testing::TestParamInfo<int>& i) {
    return "Level" + std::to_string(i.param);
}

// Drawing the plain pieces is the same work on every board: level 20 for those, and level 82 for
// every blocker's look (its count badges and shutters among them).
INSTANTIATE_TEST_SUITE_P(Drawn, DrawnFrameAllocationTest, testing::Values(20, 82), LevelName);
INSTANTIATE_TEST_SUITE_P(Levels, FrameAllocationTest, testing::Values(20, 42, 82), LevelName);

} // namespace
