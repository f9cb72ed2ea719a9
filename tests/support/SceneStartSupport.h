#pragma once
#include "engine/EngineTestSupport.h"

#include "common/data/DataManager.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/GameMode.h"
#include "common/remote/RemoteManager.h"
#include "common/setting/Setting.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "frame/GameTypes.h"
#include "frame/startup/StartupHooks.h"
#include "services/ads/AdsWrapper.h"
#include "services/ads/BKAdvertisementManager.h"
#include "services/analytics/AnalyticsSink.h"
#include "services/analytics/Walrus.h"
#include "services/review/ReviewManager.h"
#include "services/session/SessionComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// A running engine with the start-up hooks done, a memory preference store, default remote
// values, a fixed game clock and analytics written into a scratch folder.
class SceneStartTest : public ::testing::Test {
protected:
    // What lives for the process in the game (the ad kit, the ad pacing, the session flags, the
    // review stand-in's record) starts afresh in every test.
    static void ResetProcessWideServices() {
        BKAdvertisementManager::ResetForTests();
        services::AdsWrapper::ResetProcessState();
        services::Session::FirstOpenControl = false;
        services::Session::HomeOpenedFirst = false;
        services::ReviewManager::Recorded().clear();
    }

    void SetUp() override {
        frame::RegistrationPhase();
        Ravi::Ecs::RaviInject::Clear();
        frame::RegisterGameTypes();
        previousStore_ = engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        Ravi::RemoteManager::LoadFromJsonText("{}");
        Ravi::RaviDateTime::Initialise({.realtimeSinceStartup = [] { return 0.0; },
                                        .deviceUtcNow =
                                            [] {
                                                return Ravi::DateTime::FromParts(2024, 5, 1, 12, 0, 0, 0,
                                                                                 Ravi::DateTimeKind::Utc)
                                                    .value();
                                            }});
        frame::GameMode::GameModeType = frame::GameModeType::Normal;
        common::LaunchOptions::Current() = {};
        ResetProcessWideServices();
        services::AnalyticsSink::Clear();
        analyticsFile = dir.Write("analytics.jsonl", "");
        services::AnalyticsSink::SetFilePath(analyticsFile);
        Walrus::ClearSpooled();
        // The publisher's spool and the other files of the data folder stay in the scratch folder.
        engine::Paths::SetDataDir(dir.path().string());
        engine = enginetest::MakeEngine();
    }
    void TearDown() override {
        ResetProcessWideServices();
        engine.reset();
        ecs::World::ClearWorldPlugins();
        engine::SetCurrentPreferenceStore(std::move(previousStore_));
        Ravi::RemoteManager::LoadFromJsonText("{}");
        frame::GameMode::GameModeType = frame::GameModeType::Normal;
        common::LaunchOptions::Current() = {};
        services::AnalyticsSink::Clear();
        services::AnalyticsSink::SetFilePath({});
        Walrus::ClearSpooled();
        engine::Paths::SetDataDir({});
        Setting::SetCurrentSetting(nullptr);
    }

    // Builds a scene from document text in a running scene of that name.
    engine::Scene* LoadScene(const std::string& name, const std::string& objectsJson) {
        engine::Scene* scene = engine::SceneManager::CreateScene(name);
        auto doc = engine::Document::Parse(R"({"objects": [)" + objectsJson + "]}", name);
        doc->InstantiateInScene(*scene);
        return scene;
    }

    // A save holding this level, as an earlier session left it.
    static void SaveLevel(int level) {
        auto world = ecs::World::Create("scratch");
        Ravi::DataManager data(*world, false);
        data.GameData.level = level;
        data.Save();
    }

    enginetest::TempDir dir;
    std::string analyticsFile;
    std::unique_ptr<engine::Engine> engine;

private:
    std::unique_ptr<engine::PreferenceStore> previousStore_;
};

// A scene started from its shipped file, driven frame by frame: the helpers of the scene tests.
class SceneFrameTest : public SceneStartTest {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->StepFrame();
    }
    // Steps until done() holds, at most limit frames.
    bool StepUntil(int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit && !done(); ++i)
            engine->StepFrame();
        return done();
    }
    // A pointer press and release at a screen point, a frame each.
    void Tap(engine::Vec2 at) {
        for (auto kind : {engine::PlatformEvent::Kind::PointerDown, engine::PlatformEvent::Kind::PointerUp}) {
            engine::PlatformEvent e;
            e.kind = kind;
            e.position = at;
            engine->PushEvent(e);
            engine->StepFrame();
        }
    }
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    Ravi::DataManager& Data() { return Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(*world); }

    ecs::World* world = nullptr;
};
