/*
 * Loads a skeleton graphic and its track control from scene text, then reads the animation state
 * to see which entry plays on each track and how many wait behind it. Tests of playing on awake
 * look at the state straight after loading, while the others call Play themselves.
 */
#include "engine/EngineTestSupport.h"

#include "common/ui/SkeletonTrackControl.h"
#include "common/ui/UiHelperTypes.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/ui/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SkeletonTrackControlTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("ui");

    void SetUp() override { common::RegisterUiHelperTypes(); }
    // The given fields are pasted into the JSON as they are, so they must be complete members with
    // no comma at the end. Instantiating the scene also wakes the control, so the returned state
    // already holds what it played on awake.
    engine::SkeletonAnimationState& Load(const std::string& controlFields) {
        engine::Document::Parse(
            R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "Hero", "rect": {}, "components": [
              {"type": "SkeletonGraphic", "skeleton": "anim/skeletons/mascot.json"},
              {"type": "SkeletonTrackControl", )" +
                controlFields + "}]}]}]}",
            "hero.json")
            ->InstantiateInScene(*scene);
        return scene->Find("Canvas/Hero")->GetComponent<engine::SkeletonGraphic>()->AnimationState();
    }
    // Turns an entry into text so that one comparison covers name, loop and delay, and a failure
    // prints all three. A null entry gives "-". The delay has six decimals because std::to_string
    // prints it so.
    static std::string Entry(const engine::TrackEntry* e) {
        if (!e) return "-";
        return e->animationName() + (e->loop ? " loop" : " once") + " delay " + std::to_string(e->delay);
    }
};

// Track 0 holds the start animation, so idle has to wait behind it. Track 1 is empty, so its first
// list entry, wave, becomes current at once with its delay kept, and cheer queues after it.
TEST_F(SkeletonTrackControlTest, PlayOnAwakeStartsOnceOnTrackZeroThenQueuesTheListInOrder) {
    auto& state = Load(R"("startAnimName": "appear", "playOnAwake": true, "animationList": [
        {"animationName": "idle", "trackIndex": 0, "loop": true},
        {"animationName": "wave", "trackIndex": 1, "delay": 0.5},
        {"animationName": "cheer", "trackIndex": 1, "delay": 1}])");
    EXPECT_EQ(Entry(state.GetCurrent(0)), "appear once delay 0.000000");
    EXPECT_EQ(state.QueuedCount(0), 1u);
    EXPECT_EQ(Entry(state.GetCurrent(1)), "wave once delay 0.500000");
    EXPECT_EQ(state.QueuedCount(1), 1u);
    engine->StepFrame();
    EXPECT_GT(state.GetCurrent(0)->trackTime, 0) << "the graphic on the same object plays it";
}

// Tracks 0 and 1 are filled first to show how far Play reaches: it replaces the current entry on
// track 0 and drops the queued cheer, but leaves track 1 alone.
TEST_F(SkeletonTrackControlTest, PlayWithAnEmptyListOnlySetsTheStartAnimation) {
    auto& state = Load(R"("startAnimName": "wave")");
    EXPECT_EQ(state.GetCurrent(0), nullptr) << "not played on awake";
    state.SetAnimation(0, "idle", true);
    state.AddAnimation(0, "cheer", false, 0);
    state.SetAnimation(1, "idle", true);
    scene->Find("Canvas/Hero")->GetComponent<common::SkeletonTrackControl>()->Play();
    EXPECT_EQ(Entry(state.GetCurrent(0)), "wave once delay 0.000000");
    EXPECT_EQ(state.QueuedCount(0), 0u);
    EXPECT_EQ(Entry(state.GetCurrent(1)), "idle loop delay 0.000000");
}

// The failed start leaves track 0 empty, so the first list entry for that track becomes current
// and does not queue.
TEST_F(SkeletonTrackControlTest, AnUnknownStartIsLoggedAndTheListIsStillQueued) {
    enginetest::LogCapture log;
    auto& state = Load(R"("startAnimName": "dance", "playOnAwake": true,
        "animationList": [{"animationName": "idle", "trackIndex": 0, "loop": true}])");
    EXPECT_TRUE(log.Contains("anim/skeletons/mascot.json: no animation 'dance' on track 0"));
    EXPECT_EQ(Entry(state.GetCurrent(0)), "idle loop delay 0.000000");
}

} // namespace
