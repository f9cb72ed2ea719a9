#include "support/SceneStartSupport.h"

#include "board/level/LevelComponents.h"
#include "board/pieces/PieceComponents.h"
#include "debug/bot/AutoplayBot.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "frame/installers/MainInstaller.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A level reached from the level before it in one process plays exactly as the same level
// started alone: the bot's taps and every panel's pose, frame by frame. The levels have panels
// that swing on their last screw, which is where a carried-over physics remainder shows.
class LevelAfterLevelTest : public SceneStartTest {
protected:
    // One line per frame of level `play`, from the first frame of its game world to the bot's
    // result: every panel's position and rotation, exactly. The save starts on level `first`.
    std::vector<std::string> Trace(int first, int play, std::string& result) {
        engine.reset();
        engine::SceneManager::UnloadAll();
        engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": false})");
        engine = enginetest::MakeEngine();
        SaveLevel(first);
        frame::InstallLevelSceneLoader();
        engine::SceneManager::SetBuildList(frame::SceneBuildList());
        engine::SceneManager::LoadSceneAsync("game");

        std::vector<std::string> trace;
        for (int level = first; level <= play; ++level) {
            debug::AutoplayBot bot(common::AutoplayStrategy::Plan, 20000, frame::FindGameWorld);
            while (!bot.done()) {
                engine->StepFrame();
                bot.AfterFrame(*engine);
                if (level == play) Record(trace, play);
            }
            result = bot.resultLine();
            if (bot.exitCode() != 0) break;
        }
        engine::SceneManager::UnloadAll();
        return trace;
    }

    static void Record(std::vector<std::string>& trace, int play) {
        ecs::World* world = frame::FindGameWorld();
        if (!world) return;
        Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> level(*world);
        const ecs::Entity e = level.FirstOrDefault();
        if (!world->IsAlive(e) || world->GetPool<Game::ManagerSystem::LevelDataComponent>().Get(e).level != play)
            return;
        std::string line;
        Ravi::Ecs::Query<board::PanelComponent, Ravi::Ecs::ViewRef<engine::Transform>> panels(*world);
        panels.ForEach([&](ecs::Entity, board::PanelComponent&, Ravi::Ecs::ViewRef<engine::Transform>& view) {
            const engine::Transform* t = view.Get();
            if (!t) return;
            char buf[96];
            std::snprintf(buf, sizeof buf, "%a %a %a;", static_cast<double>(t->position().x),
                          static_cast<double>(t->position().y), static_cast<double>(t->rotation()));
            line += buf;
        });
        if (!line.empty()) trace.push_back(line);
    }
};

TEST_F(LevelAfterLevelTest, ALevelAfterItsPredecessorPlaysAsTheLevelAlone) {
    for (int n : {68, 24}) {
        std::string aloneResult, afterResult;
        const std::vector<std::string> alone = Trace(n, n, aloneResult);
        const std::vector<std::string> after = Trace(n - 1, n, afterResult);
        EXPECT_EQ(afterResult, aloneResult) << "level " << n;
        EXPECT_NE(aloneResult.find("won"), std::string::npos) << aloneResult;
        ASSERT_FALSE(alone.empty()) << "level " << n;
        EXPECT_EQ(after.size(), alone.size()) << "level " << n;
        for (std::size_t i = 0; i < std::min(alone.size(), after.size()); ++i)
            if (alone[i] != after[i]) {
                ADD_FAILURE() << "level " << n << " departs at its frame " << i << ":\n alone " << alone[i]
                              << "\n after " << after[i];
                break;
            }
    }
}

} // namespace
