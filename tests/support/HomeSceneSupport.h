#pragma once
#include "support/SceneStartSupport.h"

#include "ecs/ravi/Query.h"
#include "engine/Input.h"
#include "engine/SceneFile.h"

#include <functional>
#include <string>

// The shipped home scene on a memory save, driven frame by frame by its own installer.
class HomeSceneTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0})");
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        SceneFrameTest::TearDown();
    }
    // Loads the home scene afresh (a scene start: the save is read again) and runs its first frame.
    void StartScene() {
        engine::SceneManager::UnloadAll();
        engine::Scene* scene = engine::SceneManager::CreateScene("home");
        auto doc = engine::Document::LoadFile(engine::Paths::Asset("scenes/home.json"));
        ASSERT_TRUE(doc);
        doc->InstantiateInScene(*scene);
        world = ecs::World::Default();
        ASSERT_NE(world, nullptr);
        Step(1);
    }
    // A save in which the profile popup has been shown once, so nothing opens by itself.
    static void SaveProfileSeen(const std::string& name = "User1234") {
        SaveProfileSeenWith([&](Ravi::Data& d) { d.playerData.name = name; });
    }
    // The same save, changed by edit before it is written.
    static void SaveProfileSeenWith(const std::function<void(Ravi::Data&)>& edit) {
        auto scratch = ecs::World::Create("scratch");
        Ravi::DataManager data(*scratch, false);
        data.GameData.playerData.name = "User1234";
        data.GameData.playerData.initialized = true;
        data.GameData.playerData.openedPopup = true;
        edit(data.GameData);
        data.Save();
    }
    // The save as a stop now would leave it, and that save read back as the next start reads it.
    static std::string Snapshot() {
        return engine::CurrentPreferenceStore().GetString(Ravi::DataManager::Key);
    }
    static Ravi::Data Read(const std::string& text) {
        engine::CurrentPreferenceStore().SetString(Ravi::DataManager::Key, text);
        auto scratch = ecs::World::Create("scratch");
        return Ravi::DataManager(*scratch, false).GameData;
    }
    // A start of the game from what the store holds: pending rewards are granted.
    static Ravi::Data Restart() {
        auto scratch = ecs::World::Create("scratch");
        return Ravi::DataManager(*scratch, true).GameData;
    }
    // The coins of the rewards waiting in the save for the next start.
    static int PendingCoins(const Ravi::Data& d) {
        int coins = 0;
        for (const auto& pending : d.pendingRewards)
            for (const auto& item : pending.items)
                if (item.type == Ravi::ItemType::Coin) coins += item.amount;
        return coins;
    }
};
