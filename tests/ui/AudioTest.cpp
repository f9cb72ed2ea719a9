/*
 * Runs the audio systems in a small world and checks what they do to real audio sources. A request
 * is an entity with a sound kind; the next frame turns it into a one-shot on the in-game or the
 * pitched source, or drops it. Around that, the tests cover the rising pitch, the master volume
 * switch, the looping music and warning tick, and the delayed output reset. A case sets its
 * options first, then calls Start, then steps frames; tables call Restart between cases so that
 * counters begin at zero.
 */
#include "ui/audio/AudioSystems.h"

#include "engine/EngineTestSupport.h"

#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/SceneManager.h"
#include "services/ads/BKAdvertisementManager.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using common::AudioType;
using namespace ui;

namespace {

constexpr float kFrame = 1.f / 60;

// The timer's components as a timed level has them; the tick only asks whether both are there.

std::shared_ptr<const engine::AudioClip> Clip(const char* name, std::int16_t level) {
    // Gives 882 samples of one constant level. The tests tell clips apart by pointer, not by
    // sound.
    return engine::AudioClip::FromSamples(name, std::vector<std::int16_t>(2 * 441, level));
}

class AudioRules : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;
    // Default member initialisers run in declaration order, so the engine is there before the
    // scene is created. Restart keeps the same order.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("audio");
    std::unique_ptr<ecs::World> world;
    // Restart does not rebuild these two. SetUp writes the curve, the mixer and the modules anew,
    // but not allowShotSameTypesTogether, so a table that changes that flag has to set it for each
    // case.
    Setting setting;
    AudioHolder holder;
    std::unique_ptr<Ravi::DataManager> dataManager;
    std::shared_ptr<const engine::AudioClip> clickA = Clip("clickA", 100), clickB = Clip("clickB", 200),
                                             fail = Clip("fail", 300), close = Clip("close", 400),
                                             particle = Clip("particle", 500);
    engine::AudioSource *inGame = nullptr, *pitched = nullptr, *music = nullptr, *tick = nullptr;
    // Points into the system group that Start hands to the world, so it is valid from Start until
    // that world is gone.
    AudioResetSystem* reset = nullptr;

    void SetUp() override {
        world.reset(); // the new world must become the default one
        world = ecs::World::Create("Default World");
        // The shipped curve: 1 at 0 to 2 at 1, a straight line.
        setting.audioSetting.pitchCurve = engine::AnimationCurve({{0, 1, 1, 1}, {1, 2, 1, 1}});
        setting.audioSetting.mainMixer = "audio/main_mixer";
        holder.modules = {
            {AudioType::ScrewClickedSuccess, {{"", 0.8f, clickA}, {"", 0.6f, clickB}}},
            {AudioType::ScrewClickedFail, {{"", 1.f, fail}}},
            {AudioType::ModuleClose, {{"", 1.f, close}}},
            {AudioType::ParticleFinished, {{"", 0.5f, particle}}},
        };
        holder.instance();
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        // Start calls WorldInject once the systems are in the world, so the objects they need must
        // be registered before that.
        Ravi::Ecs::RaviInject::AddInjection(dataManager.get(), *world);
        Ravi::Ecs::RaviInject::AddInjection(&setting, *world);
        Ravi::Ecs::RaviInject::AddInjection(&holder, *world);
        inGame = Source<InGameAudioSourceProvider>("inGame", nullptr);
        pitched = Source<PitchedAudioSourceProvider>("pitched", nullptr);
        music = Source<MusicSourceProvider>("music", Clip("music", 50));
        tick = Source<WarningTickSourceProvider>("tick", Clip("tick", 60));
    }
    void TearDown() override {
        // Remote values live outside the fixture. Loading an empty object keeps one case's
        // settings from reaching the next.
        Ravi::RemoteManager::LoadFromJsonText("{}");
        // The data manager was built with a reference to the world, so it goes before the world
        // does.
        dataManager.reset();
        world.reset();
        Ravi::Ecs::RaviInject::Clear();
        engine.reset();
    }

    // A fresh scene and world for the next case of a table.
    void Restart() {
        // The test framework has already run SetUp once, so the first case has a world to tear
        // down as well. This also destroys the old engine before the new one is made; a plain
        // assignment would have both alive for a moment.
        TearDown();
        engine = enginetest::MakeEngine();
        scene = engine::SceneManager::CreateScene("audio");
        SetUp();
    }
    template <class P>
    engine::AudioSource* Source(const char* name, std::shared_ptr<const engine::AudioClip> c) {
        engine::GameObject* o = scene->CreateObject(name);
        auto& source = o->AddComponent<engine::AudioSource>();
        source.clip = std::move(c);
        source.loop = true;
        o->AddComponent<P>();
        return &source;
    }
    void Start() {
        auto group = world->CreateSystemsGroup();
        group->Add<AudioSettingSystem>();
        group->Add<AudioTriggerListenSystem>();
        group->Add<AudioPlaySystem>();
        group->Add<PitchControlSystem>();
        group->Add<MusicSystem>();
        group->Add<WarningAlarmSystem>();
        // The pointer is taken here because the group is moved into the world on the next line.
        reset = group->Add<AudioResetSystem>();
        world->AddSystemsGroup(3, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
    }
    // One frame as the installer drives it, then the engine's late pass, where one-shots start.
    void Frame(float dt = kFrame) {
        // Only the world is given dt. A test can therefore pass 0.3 s in one frame to move the
        // systems' timers on.
        world->Update(dt);
        world->LateUpdate(dt);
        engine->StepFrame();
    }
    ecs::Entity Request(AudioType type, bool rising = false) {
        return rising ? common::RequestPitchedAudio(*world, type) : common::RequestAudio(*world, type);
    }
    template <class T> int Count() {
        // The commit comes first so that changes still pending are part of the count.
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
};

TEST_F(AudioRules, OneSoundOfAKindPlaysAFrameAndEveryRequestIsConsumed) {
    using S = std::vector<AudioType>;
    const AudioType click = AudioType::ScrewClickedSuccess;
    const struct Case {
        const char* what;
        bool allowSameTypes;
        std::vector<S> frames; // the requests made before each frame
        int plays;
    } cases[] = {
        {"three clicks in one frame play one", false, {{click, click, click}}, 1},
        {"three clicks on three frames play three", false, {{click}, {click}, {click}}, 3},
        {"kinds apart play apart", false, {{click, AudioType::ScrewClickedFail, AudioType::ModuleClose}}, 3},
        {"a kind without clips plays nothing", false, {{AudioType::IceBreak, AudioType::BombExplode}}, 0},
        {"with allowShotSameTypesTogether every request plays", true, {{click, click, click}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        setting.audioSetting.allowShotSameTypesTogether = c.allowSameTypes;
        Start();
        // Start-up work runs in this frame, which holds no requests, so that it stays out of the
        // frames under test.
        Frame();
        std::vector<ecs::Entity> made;
        for (const S& frame : c.frames) {
            for (AudioType t : frame)
                made.push_back(Request(t));
            Frame();
        }
        // The count runs over all frames of the case. It starts at zero because Restart made a new
        // source.
        EXPECT_EQ(inGame->oneShotCount(), c.plays);
        EXPECT_EQ(pitched->oneShotCount(), 0) << "plain requests stay off the pitched source";
        EXPECT_EQ(Count<common::AudioTriggerComponent>(), 0);
        EXPECT_EQ(Count<AudioPlayComponent>(), 0);
        for (ecs::Entity e : made)
            EXPECT_FALSE(world->IsAlive(e)) << "a consumed request leaves no entity behind";
    }
}

TEST_F(AudioRules, TheClipIsOneOfItsKindsAtItsVolumeAndADelayedRequestWaits) {
    Start();
    Frame();
    // Either click clip is accepted in each round, so the test does not depend on which one is
    // picked. What it pins is the pairing: clickA goes with 0.8 and clickB with 0.6.
    for (int i = 0; i < 20; ++i) {
        Request(AudioType::ScrewClickedSuccess);
        Frame();
        const engine::AudioClip* played = inGame->lastOneShot();
        ASSERT_TRUE(played == clickA.get() || played == clickB.get());
        EXPECT_FLOAT_EQ(inGame->lastOneShotVolume(), played == clickA.get() ? 0.8f : 0.6f);
    }
    const int before = inGame->oneShotCount();
    const ecs::Entity later = Request(AudioType::ModuleClose);
    // The presence of this component is what holds the request back. Three frames pass 0.05 s of
    // the 0.5 s, and removing it by hand below frees the request for the next frame.
    world->GetPool<Game::ManagerSystem::DelayComponent>().Set(later, {0.5f});
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(inGame->oneShotCount(), before) << "nothing plays while the delay holds";
    EXPECT_TRUE(world->GetPool<common::AudioTriggerComponent>().Has(later));
    world->GetPool<Game::ManagerSystem::DelayComponent>().Remove(later);
    Frame();
    EXPECT_EQ(inGame->oneShotCount(), before + 1);
    EXPECT_EQ(inGame->lastOneShot(), close.get());
}

TEST_F(AudioRules, ARisingSeriesStepsThePitchAndStartsAgainAfterAPause) {
    Start();
    Frame();
    // The curve gives 1 + x and the series reads it at a tenth of its step count, so step 2 gives
    // 1.2 and step 4 gives 1.4. In the third row two requests take the count from 2 to 4 but add
    // one play. A pause of 0.3 s keeps the series and 0.6 s ends it; the pitch then stays at 1.4
    // until the next request sets 1.1.
    const struct Step {
        float dt;
        int requests; // pitched requests made before the frame
        int count;    // the series' steps after it
        float pitch;  // the pitched source's pitch after it
        int plays;    // one-shots on the pitched source so far
    } steps[] = {
        {kFrame, 1, 1, 1.1f, 1}, // the first step reads the curve at 0.1
        {0.1f, 1, 2, 1.2f, 2},
        {0.1f, 2, 4, 1.4f, 3}, // the same-frame duplicate plays not, yet steps
        {0.3f, 0, 4, 1.4f, 3},
        {0.3f, 0, 0, 1.4f, 3}, // 0.6 s without a step: the series ends, the pitch stays
        {kFrame, 1, 1, 1.1f, 4},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        for (int r = 0; r < s.requests; ++r)
            Request(AudioType::ParticleFinished, true);
        Frame(s.dt);
        const ecs::Entity settingEntity = Ravi::Ecs::Query<PitchControlComponent>(*world).First();
        EXPECT_EQ(world->GetPool<PitchControlComponent>().Get(settingEntity).count, s.count);
        EXPECT_NEAR(pitched->pitch, s.pitch, 1e-4);
        EXPECT_EQ(pitched->oneShotCount(), s.plays);
        // A frame without requests plays nothing new, so the last one-shot would be that of an
        // earlier row.
        if (s.requests > 0) {
            EXPECT_NEAR(pitched->lastOneShotPitch(), s.pitch, 1e-4) << "played at its own step";
        }
    }
    EXPECT_EQ(inGame->oneShotCount(), 0);
    EXPECT_NEAR(inGame->pitch, 1.f, 1e-6) << "only pitched sources follow the series";
    EXPECT_EQ(Count<common::IncreasePitchComponent>(), 0);
}

TEST_F(AudioRules, TheSoundSwitchSetsTheMasterVolumeWhileMusicAndEffectsRunOn) {
    Start();
    engine::AudioDevice& device = engine::AudioDevice::Current();
    // The switch goes both ways twice, so turning the sound back on is checked as well as turning
    // it off.
    for (const bool on : {true, false, true, false}) {
        SCOPED_TRACE(on);
        dataManager->GameData.soundActive = on;
        Request(AudioType::ModuleClose);
        const int plays = inGame->oneShotCount();
        Frame();
        EXPECT_FLOAT_EQ(device.masterVolumeDb(), on ? 0.f : -80.f);
        EXPECT_EQ(inGame->oneShotCount(), plays + 1) << "effects still play, silently";
        EXPECT_TRUE(music->isPlaying());
    }
    // The last pass leaves the device at -80 dB. It is reached through a static call and not owned
    // by the fixture, so the level is put back by hand.
    device.SetMasterVolumeDb(0);
}

TEST_F(AudioRules, MusicStartsWithTheSceneStartsAgainWhenItEndsAndStopsWhenDisabled) {
    Start();
    EXPECT_FALSE(music->isPlaying());
    Frame();
    EXPECT_TRUE(music->isPlaying());
    music->Stop(); // as when the clip has played out
    Frame();
    EXPECT_TRUE(music->isPlaying());
    // The entity with the audio settings also carries MusicEnabledComponent. Taking that off stops
    // the music in the next frame and keeps it from being started again.
    const ecs::Entity settingEntity = Ravi::Ecs::Query<AudioSettingComponent>(*world).First();
    world->GetPool<MusicEnabledComponent>().Remove(settingEntity);
    Frame();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(tick->isPlaying()) << "no timer, no tick";
}

TEST_F(AudioRules, TheWarningTickPlaysWhileTheTimerWarnsAndNoPopupIsOpen) {
    Start();
    const ecs::Entity timer = world->CreateEntity();
    world->GetPool<board::TimerComponent>().Add(timer);
    ecs::Entity popup{};
    const struct Step {
        bool warning, popupOpen, ticks;
    } steps[] = {
        {false, false, false}, {true, false, true},   {true, true, false},
        {true, false, true},   {false, false, false},
    };
    int i = 0;
    // Warning and popup carry over from row to row, so components are added or removed only where
    // a row differs from the one before. An empty popup handle means that none is open. The rows
    // show that closing the popup brings the tick back while the warning still holds.
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        auto& warn = world->GetPool<board::TimerWarningComponent>();
        if (s.warning && !warn.Has(timer)) warn.Add(timer);
        if (!s.warning && warn.Has(timer)) warn.Remove(timer);
        if (s.popupOpen && popup.IsNull()) {
            popup = world->CreateEntity();
            world->GetPool<Ravi::Ecs::PopupComponent>().Add(popup);
        }
        if (!s.popupOpen && !popup.IsNull()) {
            world->RemoveEntity(popup);
            popup = {};
        }
        Frame();
        EXPECT_EQ(tick->isPlaying(), s.ticks);
    }
}

TEST_F(AudioRules, TheOutputIsReinitialisedAfterAdvertisementsAndLevelLoadsAsTheRulesSay) {
    enum class Trigger { Interstitial, Rewarded, AdLoaded, LevelLoaded };
    using State = Game::ManagerSystem::LevelState;
    // The two times of a row bracket the delay: an advertisement resets the output between 2.9 and
    // 3.05 s later, a level load between 0.35 and 0.45 s. After an advertisement the reset runs if
    // there is no level or the level has started; after a level load it also runs for a level not
    // yet started. With the remote switch off neither trigger resets anything.
    const struct Case {
        const char* what;
        Trigger trigger;
        bool hasLevel;
        State state;
        bool remoteReset;
        float notYet, done; // seconds after the trigger: no reset yet, and the reset run
        int resets;
    } cases[] = {
        {"interstitial, no level", Trigger::Interstitial, false, State::NotStarted, true, 2.9f, 3.05f, 1},
        {"rewarded video, level started", Trigger::Rewarded, true, State::Started, true, 2.9f, 3.05f, 1},
        {"ad loaded, level not started", Trigger::AdLoaded, true, State::NotStarted, true, 2.9f, 3.05f, 0},
        {"interstitial, level finished", Trigger::Interstitial, true, State::Finish, true, 2.9f, 3.05f, 0},
        {"level load, level not started", Trigger::LevelLoaded, true, State::NotStarted, true, 0.35f, 0.45f,
         1},
        {"level load, remote reset off", Trigger::LevelLoaded, true, State::Started, false, 0.35f, 0.45f, 0},
        {"interstitial, remote reset off", Trigger::Interstitial, false, State::Started, false, 2.9f, 3.05f,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // This must come after Restart, whose TearDown loads an empty object, and before Start,
        // because the reset at the start already obeys the switch. An empty object leaves the
        // reset on.
        Ravi::RemoteManager::LoadFromJsonText(c.remoteReset ? "{}" : R"({"audio_settings_reset": false})");
        if (c.hasLevel)
            world->GetPool<Game::ManagerSystem::LevelStateComponent>().Set(world->CreateEntity(), {c.state});
        Start();
        Frame();
        const int atStart = reset->resetCount();
        // The start follows the advertisement rule even in the level load cases. Later counts are
        // taken relative to this one.
        EXPECT_EQ(atStart, c.remoteReset && (!c.hasLevel || c.state == State::Started) ? 1 : 0)
            << "the start runs one reset, with the check";
        switch (c.trigger) {
        case Trigger::Interstitial:
            BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.Invoke();
            break;
        case Trigger::Rewarded:
            BKAdvertisementManager::OnBrekkAdsRewardedVideoClosedEvent.Invoke();
            break;
        case Trigger::AdLoaded:
            BKAdvertisementManager::OnBrekkAdsAdLoadedEvent.Invoke();
            break;
        case Trigger::LevelLoaded:
            Ravi::Ecs::SendEvent(*world, Game::ManagerSystem::LevelLoadedEvent{});
            Frame(0); // the event is read in the next frame
            break;
        }
        const float step = 0.05f;
        float waited = 0;
        // The small tolerance keeps rounding in the summed floats from dropping the last step. For
        // 2.9 s this makes 58 frames, and the second loop goes on from there past the bracket's
        // end.
        for (; waited + step <= c.notYet + 1e-4f; waited += step)
            Frame(step);
        EXPECT_EQ(reset->resetCount(), atStart);
        for (; waited < c.done; waited += step)
            Frame(step);
        EXPECT_EQ(reset->resetCount() - atStart, c.resets);
        // Holds for the refused cases too: a reset that is not carried out leaves no component
        // waiting.
        EXPECT_EQ(Count<ResetAudioComponent>(), 0);
    }
}

TEST_F(AudioRules, TheResetLetsGoOfTheAdvertisementNoticesWhenItsWorldGoes) {
    // The notice is static and outlives any world, so subscribers are counted against what was
    // there before. The subscription is made during Start, before any frame, and has to end with
    // the world, or the last call here would run into a system that no longer exists.
    const std::size_t before = BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.subscribers();
    Start();
    EXPECT_EQ(BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.subscribers(), before + 1);
    world->Dispose();
    EXPECT_EQ(BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.subscribers(), before);
    BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.Invoke(); // reaches nothing gone
}

} // namespace
