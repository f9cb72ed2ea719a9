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
    // The save starts on level play - 1, which the bot wins; then it plays level `play`, in the same
    // process or, with `restart`, in a new engine on the save the first left (a run of its own).
    // Returns one line per frame of level `play`, from the first frame of its game world to the
    // bot's result: every panel's position and rotation, exactly.
    std::vector<std::string> Trace(int play, bool restart, std::string& result) {
        engine.reset();
        engine::SceneManager::UnloadAll();
        engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": false})");
        // An interstitial between the two levels would hold the second one back a second, which
        // is not what this compares.
        common::LaunchOptions::Current().adsBackEnd = common::AdsBackEnd::Null;
        SaveLevel(play - 1);
        frame::InstallLevelSceneLoader();
        engine::SceneManager::SetBuildList(frame::SceneBuildList());

        std::vector<std::string> trace;
        for (int level = play - 1; level <= play; ++level) {
            if (level == play - 1 || restart) {
                engine::SceneManager::UnloadAll();
                engine.reset();
                engine = enginetest::MakeEngine();
                engine::SceneManager::LoadSceneAsync("start"); // as the program starts
            }
            debug::AutoplayBot bot(common::AutoplayStrategy::Plan, 20000, frame::FindGameWorld);
            while (!bot.done()) {
                engine->StepFrame();
                bot.AfterFrame(*engine);
                if (level == play) Record(trace, play);
            }
            result = bot.resultLine();
            EXPECT_EQ(bot.exitCode(), 0) << result;
        }
        engine::SceneManager::UnloadAll();
        return trace;
    }

    static void Record(std::vector<std::string>& trace, int play) {
        ecs::World* world = frame::FindGameWorld();
        if (!world) return;
        Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> level(*world);
        const ecs::Entity e = level.FirstOrDefault();
        if (!world->IsAlive(e) ||
            world->GetPool<Game::ManagerSystem::LevelDataComponent>().Get(e).level != play)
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
        const std::vector<std::string> alone = Trace(n, true, aloneResult);
        const std::vector<std::string> after = Trace(n, false, afterResult);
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
