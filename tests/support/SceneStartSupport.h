#pragma once
#include "engine/EngineTestSupport.h"

#include "common/data/DataManager.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/GameMode.h"
#include "common/remote/RemoteManager.h"
#include "common/setting/Setting.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "frame/GameTypes.h"
#include "frame/startup/StartupHooks.h"
#include "services/analytics/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A running engine with the start-up hooks done, a memory preference store, default remote
// values, a fixed game clock and analytics written into a scratch folder.
class SceneStartTest : public ::testing::Test {
protected:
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
        services::AnalyticsSink::Clear();
        analyticsFile = dir.Write("analytics.jsonl", "");
        services::AnalyticsSink::SetFilePath(analyticsFile);
        engine = enginetest::MakeEngine();
    }
    void TearDown() override {
        engine.reset();
        ecs::World::ClearWorldPlugins();
        engine::SetCurrentPreferenceStore(std::move(previousStore_));
        Ravi::RemoteManager::LoadFromJsonText("{}");
        frame::GameMode::GameModeType = frame::GameModeType::Normal;
        common::LaunchOptions::Current() = {};
        services::AnalyticsSink::Clear();
        services::AnalyticsSink::SetFilePath({});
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
