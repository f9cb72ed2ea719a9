/*
 * Checks skeleton animation from the parsed data up to the drawn frame. A JSON skeleton becomes
 * shared data; an animation state plays its animations on numbered tracks, with a queue behind the
 * current entry, and lays the result over the setup pose; a graphic component has such a state,
 * advances it with the engine's frames and draws the parts. The track tests drive the state by
 * hand without an engine, the graphic tests step one.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/SkeletonAnimationState.h"
#include "engine/ui/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// "a" lasts 1 s, "b" 0.5 s, "c" 2 s; "still" has no length. "a" and "b" key the arm, "c" the body.
const char* kSkeleton = R"({
  "parts": [
    {"name": "body", "shape": "Rect", "size": [40, 60], "offset": [0, 30], "color": [1, 0, 0, 1]},
    {"name": "arm", "parent": "body", "shape": "Circle", "size": [10, 10], "offset": [20, 10], "rotation": 10}
  ],
  "animations": {
    "a": {"duration": 1, "timelines": [
      {"part": "arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
      {"part": "arm", "property": "position", "keys": [{"time": 0, "value": [0, 0], "curve": "Stepped"},
                                                     {"time": 0.5, "value": [4, 2]}]}]},
    "b": {"duration": 0.5, "timelines": [
      {"part": "arm", "property": "scale", "keys": [{"time": 0, "value": 1, "curve": "EaseInQuad"},
                                                  {"time": 0.5, "value": [3, 2]}]}]},
    "c": {"duration": 2, "timelines": [
      {"part": "body", "property": "color", "keys": [{"time": 0, "value": "#00FF00"}]},
      {"part": "body", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]},
      {"part": "arm", "property": "rotation", "keys": [{"time": 0, "value": 45}]}]},
    "still": {"duration": 0, "timelines": []}
  },
  "skins": {"blue": {"body": [0, 0, 1, 1]}, "ghost": {"arm": [1, 1, 1, 0.5], "tail": [1, 0, 0, 1]}}
})";

// Parsed on the first call and shared by later ones, so pointers into it, such as a skin's, can be
// compared between calls. What the parse logs comes out on that first call alone.
std::shared_ptr<const SkeletonData> Data() {
    static auto data = SkeletonData::Parse(kSkeleton, "test-skeleton.json");
    return data;
}

// Plays state forward in steps of dt, noting each completion as "<track>:<name>@<time>".
class TrackTest : public ::testing::Test {
protected:
    SkeletonAnimationState state{Data()};
    std::vector<std::string> completions;
    // The test's own time, the sum of the steps so far; completions are stamped with it, so they
    // carry the end of the step they happened in.
    float clock = 0;

    void SetUp() override {
        state.onComplete.AddListener([this](const TrackEntry& e) {
            char at[16];
            std::snprintf(at, sizeof at, "%.3f", clock);
            completions.push_back(std::to_string(e.trackIndex) + ":" + e.animationName() + "@" + at);
        });
    }
    // Steps of 1/8 s add up exactly.
    void Run(float seconds, float dt = 0.125f) {
        // The 1e-4 keeps rounding from adding a step, and Run(0) does none. A span that is no
        // multiple of dt is overshot: 0.3 gives three steps, 0.375 s.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            // Before Update, as the listener reads the clock from inside it.
            clock += dt;
            state.Update(dt);
        }
    }
    std::string Playing(int track) const {
        const TrackEntry* e = state.GetCurrent(track);
        return e ? e->animationName() : "-";
    }
};

TEST_F(TrackTest, QueuedEntriesTakeOverAfterTheEndOfTheOneBeforePlusTheirDelay) {
    struct Case {
        const char* what;
        bool firstLoops;
        float queuedAt; // seconds into "a" when "b" is queued
        float delay;
        float takesOver; // when "b" starts playing
        std::vector<std::string> completions;
    };
    // With a delay of 0.25 'b' starts at 1.25 and completes at 1.75. A loop is in its second pass
    // at 1.25 and gives way at 2. Once 'a' holds its end, the delay runs from the queuing: 1.5 +
    // 0.25 = 1.75, not 1 + 0.25, which is past.
    const Case cases[] = {
        {"right after a single pass", false, 0, 0, 1, {"0:a@1.000", "0:b@1.500"}},
        {"a delay counts from that end", false, 0, 0.25f, 1.25f, {"0:a@1.000", "0:b@1.750"}},
        {"a loop runs to the end of the pass it is in",
         true,
         1.25f,
         0,
         2,
         {"0:a@1.000", "0:a@2.000", "0:b@2.500"}},
        {"queued onto an entry that is holding its end",
         false,
         1.5f,
         0.25f,
         1.75f,
         {"0:a@1.000", "0:b@2.250"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.ClearTracks();
        completions.clear();
        clock = 0;
        ASSERT_TRUE(state.SetAnimation(0, "a", c.firstLoops));
        Run(c.queuedAt);
        ASSERT_TRUE(state.AddAnimation(0, "b", false, c.delay));
        EXPECT_EQ(state.QueuedCount(0), 1u);
        // Stops one step short of the takeover, so that the next step pins it to an eighth of a
        // second: for the first case 0.875 s, then 0.125 s.
        Run(c.takesOver - c.queuedAt - 0.125f);
        EXPECT_EQ(Playing(0), "a");
        Run(0.125f);
        EXPECT_EQ(Playing(0), "b");
        EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0, 1e-3f);
        Run(2.0f);
        EXPECT_EQ(Playing(0), "b") << "a single pass stays on its last pose";
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TrackTest, SetReplacesTheQueueAndEmptyTracksWaitForTheirDelay) {
    state.SetAnimation(0, "a", true);
    state.AddAnimation(0, "b", false, 0);
    state.AddAnimation(0, "c", false, 0);
    state.SetAnimation(0, "b", false);
    EXPECT_EQ(Playing(0), "b");
    EXPECT_EQ(state.QueuedCount(0), 0u);

    // On an empty track the entry becomes current at once and spends its delay there with its time
    // at 0.
    ASSERT_TRUE(state.AddAnimation(2, "c", true, 0.5f)); // track 1 stays empty
    EXPECT_EQ(Playing(1), "-");
    EXPECT_EQ(Playing(2), "c");
    Run(0.375f);
    EXPECT_EQ(state.GetCurrent(2)->trackTime, 0) << "still waiting";
    // 0.375 + 0.25 = 0.625 s, 0.125 past the delay. The loop therefore completes at 0.5 + 2 and
    // 0.5 + 4.
    Run(0.25f);
    EXPECT_EQ(state.GetCurrent(2)->trackTime, 0.125f);
    Run(4.0f);
    EXPECT_EQ(completions, (std::vector<std::string>{"0:b@0.500", "2:c@2.500", "2:c@4.500"}));

    state.ClearTrack(2);
    EXPECT_EQ(state.GetCurrent(2), nullptr);
    EXPECT_EQ(state.QueuedCount(2), 0u);
}

// A looping entry of zero length has no pass to repeat, so it must complete once and hand on. Both
// 'still' entries end in the one step and use none of it, which leaves 'b' the full 0.125 s.
TEST_F(TrackTest, ZeroLengthEntriesCompleteOnceAndPassOnAtOnce) {
    state.SetAnimation(0, "still", true);
    state.AddAnimation(0, "still", false, 0);
    state.AddAnimation(0, "b", false, 0);
    Run(0.125f);
    EXPECT_EQ(Playing(0), "b");
    EXPECT_EQ(state.GetCurrent(0)->trackTime, 0.125f) << "what the frame had left";
    EXPECT_EQ(completions, (std::vector<std::string>{"0:still@0.125", "0:still@0.125"}));
}

// The callback runs in the middle of Update and replaces the entry that Update is working on, with
// 'c' queued behind it. 'b' ends exactly at the last of the four steps, so the track must show the
// listener's 'a', not 'c'.
TEST_F(TrackTest, AListenerMayStartTheNextAnimation) {
    state.onComplete.AddListener([this](const TrackEntry& e) {
        if (e.animationName() == "b") state.SetAnimation(0, "a", false);
    });
    state.SetAnimation(0, "b", false);
    state.AddAnimation(0, "c", false, 0); // dropped by the listener's SetAnimation
    Run(0.5f);
    EXPECT_EQ(Playing(0), "a");
    EXPECT_EQ(state.QueuedCount(0), 0u);
}

TEST_F(TrackTest, AnUnknownNameIsLoggedAndLeavesTheTrackAsItWas) {
    enginetest::LogCapture log;
    state.SetAnimation(0, "a", true);
    state.AddAnimation(0, "b", false, 0);
    EXPECT_FALSE(state.SetAnimation(0, "dance", false));
    EXPECT_FALSE(state.AddAnimation(0, "dance", false, 0));
    EXPECT_FALSE(state.SetAnimation(-1, "a", false));
    EXPECT_EQ(Playing(0), "a");
    EXPECT_EQ(state.QueuedCount(0), 1u);
    EXPECT_TRUE(
        log.Contains("test-skeleton.json: no animation 'dance' on track 0; the track is left as it was"));
    EXPECT_TRUE(log.Contains("there is no track below 0"));
}

TEST_F(TrackTest, PoseComesFromTheSetupPoseWithEachTrackOverTheOnesBelow) {
    std::vector<PartPose> pose(2);
    EXPECT_FALSE(state.Apply(pose)) << "nothing plays";

    state.SetAnimation(0, "a", false);
    state.SetAnimation(1, "b", false);
    Run(0.25f);
    ASSERT_TRUE(state.Apply(pose));
    const PartPose& arm = pose[1];
    // 0.25 s into 'a' is a quarter of the way to 90. For 'b' it is half of its 0.5 s, eased to
    // about 0.25, so the scale is about 1.5 by 1.25; a single number as a scale key, like the
    // first key's 1, stands for both axes.
    EXPECT_NEAR(arm.rotation, 10 + 22.5f, 1e-3f); // setup rotation plus the key's
    EXPECT_EQ(arm.position, (Vec2{20, 10}));      // stepped: the first key until the second
    const float eased = AnimationCurveDatabase::EaseInQuad().Evaluate(0.5f);
    EXPECT_NEAR(eased, 0.25f, 0.02f);
    EXPECT_NEAR(arm.scale.x, 1 + 2 * eased, 1e-4f);
    EXPECT_NEAR(arm.scale.y, 1 + 1 * eased, 1e-4f);
    EXPECT_EQ(pose[0].position, (Vec2{0, 30})) << "unkeyed parts keep their setup pose";

    Run(0.5f);
    state.SetAnimation(2, "c", false);
    Run(1.0f);
    ASSERT_TRUE(state.Apply(pose));
    // 'a' has ended and holds 90 on track 0, yet the arm shows the 45 of track 2: the higher track
    // replaces the lower one's value instead of adding to it, and the setup's 10 stays underneath.
    EXPECT_NEAR(pose[1].rotation, 10 + 45, 1e-3f) << "the highest track wins";
    // Track 2 does not key the position, so the held end of 'a' shows through: 20 + 4 and 10 + 2.
    EXPECT_EQ(pose[1].position, (Vec2{24, 12}));
    EXPECT_NEAR(pose[0].color.g, 1, 1e-3f);
    EXPECT_NEAR(pose[0].color.a, 0.5f, 1e-3f);
}

// An error costs the smallest piece that is broken: a key, a timeline or a part. 'b' survives its
// unknown parent as a root, index -1. Of the four timelines the position one is left, with the key
// at 3, since a single number does not fit a position; that key then sets the duration. A document
// that is no skeleton gives null.
TEST(SkeletonData, MalformedPartsAndTimelinesAreLoggedAndLeftOut) {
    enginetest::LogCapture log;
    const auto data = SkeletonData::Parse(R"({"parts": [
        {"name": "a"}, {"name": "a"}, {"shape": "Rect"}, {"name": "b", "parent": "zz"}],
      "animations": {"x": {"timelines": [
        {"part": "nobody", "property": "rotation", "keys": [{"time": 0, "value": 1}]},
        {"part": "a", "property": "wobble", "keys": [{"time": 0, "value": [1, 1]}]},
        {"part": "a", "property": "position", "keys": [{"time": 0, "value": 1}, {"time": 3, "value": [1, 2]}]},
        {"part": "b", "property": "alpha", "keys": []}]}}})",
                                          "bad.json");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->parts().size(), 2u);
    EXPECT_EQ(data->parts()[1].parent, -1);
    const SkeletonAnimation* x = data->FindAnimation("x");
    ASSERT_TRUE(x);
    ASSERT_EQ(x->timelines.size(), 1u);
    EXPECT_EQ(x->timelines[0].keys.size(), 1u);
    EXPECT_EQ(x->duration, 3) << "without a duration: the last key's time";
    for (const char* line :
         {"a second part named 'a'", "a part without a name", "parent 'zz' is not a part", "no such part",
          "property: unknown value 'wobble'", "value: not the shape of its property", "no keys"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(SkeletonData::Parse("[1, 2]", "list.json"), nullptr);
    EXPECT_TRUE(log.Contains("list.json: not a skeleton"));
}

TEST(SkeletonGraphic, DrawsItsPartsThroughTheirParentsAtThePivot) {
    enginetest::FakeRenderer* out = nullptr;
    auto engine = enginetest::MakeEngine(&out);
    Scene* scene = SceneManager::CreateScene("ui");
    Document::Parse(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
        "children": [{"name": "Hero", "rect": {"anchoredPosition": [0, -100]}, "components": [
            {"type": "SkeletonGraphic", "skeleton": "anim/skeletons/mascot.json"}]}]}]})",
                    "hero.json")
        ->InstantiateInScene(*scene);
    auto* hero = scene->Find("Canvas/Hero")->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(hero->skeletonData());
    hero->SetSkeletonData(Data());
    hero->AnimationState().SetAnimation(0, "a", false);
    // Drops what was drawn before, so the list is one frame's. The position key is stepped, so the
    // arm stays at its first key for as long as that frame takes less than 0.5 s.
    out->calls.clear();
    engine->StepFrame();
    // Origin at (270, 580) on screen; the body's centre 30 up, the arm 20 right and 10 up of it.
    EXPECT_EQ(out->calls, (std::vector<std::string>{"clear", "rect 250,520 40x60", "circle 290,540 r5"}));
    // The matrix is in canvas pixels, which count upwards: 960 - 540 = 420.
    const Affine2D arm = hero->PartMatrix(1);
    EXPECT_NEAR(arm.tx, 290, 1e-3f);
    EXPECT_NEAR(arm.ty, 420, 1e-3f);
    EXPECT_FALSE(hero->PoseAt("nothing", 0));
    ASSERT_TRUE(hero->PoseAt("a", 1));
    EXPECT_NEAR(hero->pose()[1].rotation, 100, 1e-3f);
}

TEST(SkeletonGraphic, ASkinTintsItsPartsAndAFrozenSkeletonHoldsItsPose) {
    enginetest::LogCapture log;
    // Parsed anew because Data() may have logged its complaint about 'tail' in an earlier test,
    // where this capture would not see it.
    const auto fresh = SkeletonData::Parse(kSkeleton, "skins.json");
    ASSERT_TRUE(fresh);
    const SkeletonSkin* ghost = fresh->FindSkin("ghost");
    ASSERT_TRUE(ghost);
    ASSERT_EQ(ghost->tints.size(), 1u) << "the unknown part is left out";
    EXPECT_EQ(ghost->tints[0].first, 1u);
    EXPECT_FLOAT_EQ(ghost->tints[0].second.a, 0.5f);
    EXPECT_TRUE(log.Contains("no part named 'tail'"));
    EXPECT_EQ(Data()->FindSkin("red"), nullptr);

    auto engine = enginetest::MakeEngine(nullptr);
    Scene* scene = SceneManager::CreateScene("ui");
    Document::Parse(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
        "children": [{"name": "Bar", "rect": {}, "components": [
            {"type": "SkeletonGraphic", "skeleton": "anim/skeletons/mascot.json", "freeze": true}]}]}]})",
                    "bar.json")
        ->InstantiateInScene(*scene);
    auto* bar = scene->Find("Canvas/Bar")->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(bar->freeze) << "read from the scene file";
    bar->SetSkeletonData(Data());
    EXPECT_TRUE(bar->SetSkin("blue"));
    EXPECT_EQ(bar->skin(), Data()->FindSkin("blue"));
    // A failed call does not keep the skin set before it: 'blue' goes as well.
    EXPECT_FALSE(bar->SetSkin("red"));
    EXPECT_EQ(bar->skin(), nullptr) << "an unknown skin shows the parts untinted";
    EXPECT_TRUE(log.Contains("no skin 'red'"));
    // Frozen: the track does not move on and the pose keeps the fill it was given.
    bar->AnimationState().SetAnimation(0, "a", false);
    // PoseAt writes the pose and leaves the track's time at 0. Half of 'a' gives 10 + 45 = 55, and
    // the two frames after it must neither advance the track nor overwrite that pose.
    ASSERT_TRUE(bar->PoseAt("a", 0.5f));
    engine->StepFrame();
    engine->StepFrame();
    EXPECT_EQ(bar->AnimationState().GetCurrent(0)->trackTime, 0);
    EXPECT_NEAR(bar->pose()[1].rotation, 55, 1e-3f);
    bar->freeze = false;
    engine->StepFrame();
    EXPECT_GT(bar->AnimationState().GetCurrent(0)->trackTime, 0) << "thawed, it plays on";
}

} // namespace
