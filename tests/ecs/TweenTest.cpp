/*
 * Checks the tween records first by calling them directly, then through the systems that step them
 * inside a running world. The fixture registers the plug-in, creates the world, binds an entity to
 * a scene object, and a test then puts a list of tweens on that entity, advances whole frames with
 * a chosen dt and reads the object's transform back. A finished tween writes its last value in one
 * step and is dropped, with its end actions run, in the following one, so endings are checked one
 * step after the final value. Constant start, target and dt values make the expected positions
 * computable by hand.
 */
#include "engine/EngineTestSupport.h"

#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "ecs/ravi/tween/TweenSystems.h"
#include "engine/Ease.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Ravi::Ecs;
using namespace Ravi::Ecs::Tween;
using engine::Vec3;

namespace {

// With a linear curve the eased value equals the fraction of time played, so expected results come
// from plain interpolation.
const engine::AnimationCurve& Linear() {
    return engine::AnimationCurveDatabase::Linear();
}

// Put on an entity by OnEndAddComponent, so its presence shows that a tween's end actions have
// run.
struct Arrived {
    int value = 0;
};
// Carries a number as well as its presence, so a test can tell which of several end actions ran
// last.
struct Marker {
    int value = 0;
};

// Notes, each frame, whether the tweened entity carries Arrived when a keyed system and the
// late pass look.
struct Watch : Ravi::Ecs::UpdateSystem {
    // Both pointers refer to locals of the test body and are read in OnUpdate, so no frame may run
    // once those locals have gone.
    ecs::Entity* entity;
    std::vector<std::string>* journal;
    Watch(ecs::Entity* e, std::vector<std::string>* j) : entity(e), journal(j) {}
    void OnUpdate(float) override {
        if (world()->GetPool<Arrived>().Has(*entity)) journal->push_back("keyed sees it");
    }
};
// Runs in the LateUpdate half of a frame, after Update is over, so it can see a component that was
// added too late in Update for Watch to notice.
struct LateWatch : Ravi::Ecs::LateSystem {
    ecs::Entity* entity;
    std::vector<std::string>* journal;
    LateWatch(ecs::Entity* e, std::vector<std::string>* j) : entity(e), journal(j) {}
    void OnUpdate(float) override {
        if (world()->GetPool<Arrived>().Has(*entity)) journal->push_back("late sees it");
    }
};

class EntityTweens : public ::testing::Test {
protected:
    // The plug-in list is static and shared by all worlds, so it is emptied first and filled
    // before Create; the world is expected to get its tween systems from that list when it is
    // made.
    void SetUp() override {
        ecs::World::ClearWorldPlugins();
        TweenPlugin::AddPlugin();
        world = ecs::World::Create("tweens");
    }
    // The world goes while the engine and scene still exist, because its view components point at
    // transforms owned by scene objects. Clearing the plug-ins keeps later tests in the same
    // process from inheriting them.
    void TearDown() override {
        world.reset();
        ecs::World::ClearWorldPlugins();
    }

    // An entity bound to a new scene object, as a provider would make it.
    ecs::Entity Bind(engine::GameObject*& object, bool ui = false) {
        // The new object is handed back through the reference, so calling this again with the same
        // variable leaves it pointing at the newest object.
        object =
            scene->CreateObject("tweened", ui ? engine::TransformKind::Rect : engine::TransformKind::World);
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<ViewRef<engine::Transform>>().Set(e, {&object->transform()});
        // A UI entity gets both views, which lets transform kinds such as scale work on it next to
        // anchored positions.
        if (ui) world->GetPool<ViewRef<engine::RectTransform>>().Set(e, {object->rectTransform()});
        world->Commit();
        return e;
    }
    // One rendered frame. FixedUpdate is deliberately outside it, so a test of the physics step
    // has to call that itself.
    void Frame(float dt) {
        world->Update(dt);
        world->LateUpdate(dt);
    }
    template <class C> bool Has(ecs::Entity e) { return world->GetPool<C>().Has(e); }

    // Members initialise in declaration order, so the engine exists before CreateScene runs, and
    // they are destroyed in reverse.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("test");
    std::unique_ptr<ecs::World> world;
};

// ---- the record's own rules -----------------------------------------------------------------

TEST(TweenRecord, ProgressAndCompletionFollowTheLoopSettings) {
    struct Case {
        const char* name;
        TweenLoopType type;
        int loops;
        float duration, time, delay;
        bool complete;
        float progress;
    };
    const float kEnd = 1;
    // Worked examples: 0.625 s at 0.5 s a pass is 1.25 passes, so a linear loop is 0.25 into its
    // second pass, while ping-pong is on its way back at 1 - 0.25 = 0.75. At exactly three linear
    // passes the fraction wraps to 0, yet the finished tween must report 1. Ping-pong ends at 0
    // after an even number of passes and at 1 after an odd one. A remaining delay blocks
    // completion but not progress, as "none still waiting" shows.
    const Case cases[] = {
        {"none before the end", TweenLoopType::None, 0, 1, 0.25f, 0, false, 0.25f},
        {"none past the end holds the end", TweenLoopType::None, 0, 1, 1.5f, 0, true, kEnd},
        {"none still waiting", TweenLoopType::None, 0, 1, 2, 0.1f, false, kEnd},
        {"zero duration", TweenLoopType::None, 0, 0, 0, 0, true, kEnd},
        {"a negative duration counts as zero", TweenLoopType::None, 0, -2, 0, 0, true, kEnd},
        {"linear in its second pass", TweenLoopType::Linear, 3, 0.5f, 0.625f, 0, false, 0.25f},
        {"linear three passes end at 1", TweenLoopType::Linear, 3, 0.5f, 1.5f, 0, true, kEnd},
        {"linear no passes", TweenLoopType::Linear, 0, 0.5f, 0, 0, true, kEnd},
        {"ping-pong on its way back", TweenLoopType::PingPong, 2, 0.5f, 0.625f, 0, false, 0.75f},
        {"ping-pong two passes end at 0", TweenLoopType::PingPong, 2, 0.5f, 1, 0, true, 0},
        {"ping-pong three passes end at 1", TweenLoopType::PingPong, 3, 0.5f, 1.5f, 0, true, kEnd},
        {"endless never completes", TweenLoopType::Linear, -1, 0.5f, 1000.25f, 0, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenLib::MoveTween t(Linear(), c.duration, {1, 0, 0}, c.delay);
        TweenExtension::SetLoop(t, c.loops, c.type);
        // Setting the time by hand tests the rules without any system stepping the record.
        t.CurrentTime = c.time;
        EXPECT_EQ(t.IsComplete(), c.complete);
        EXPECT_NEAR(t.EvaluateTime(), c.progress, 1e-4);
    }
}

TEST(TweenRecord, AnUnknownLoopOrHolderTypeIsAProgrammingError) {
    TweenLib::ScaleTween t(Linear(), 1, {2, 2, 2});
    // The value 7 matches none of the loop types used here; both methods must throw instead of
    // falling back to some default loop.
    t.LoopType = static_cast<TweenLoopType>(7);
    EXPECT_THROW(t.IsComplete(), std::out_of_range);
    EXPECT_THROW(t.EvaluateTime(), std::out_of_range);

    auto world = ecs::World::Create("holders");
    // The holder is built outside the expectation, so it is Apply, where the action is chosen,
    // that has to throw.
    ComponentTypeHolder<Marker> holder(static_cast<HolderType>(9));
    EXPECT_THROW(holder.Apply(*world, world->CreateEntity()), std::out_of_range);
}

TEST(TweenRecord, KindsMapProgressToTheirValues) {
    using namespace TweenLib;
    const Vec3 o{};
    struct Case {
        const char* name;
        std::function<Vec3(float)> at;
        float t;
        Vec3 expected;
    };
    // Two hops across 8 units are 4 wide each, so the tops lie at x = 2 and x = 6. The argument 4
    // gives a top of 2 above the straight path.
    JumpTween jump(Linear(), 1, o, 4, {8, 0, 0}, 2);
    // Half-way, x is 1 + 0.5 * 2 * 2^-0.5, about 1.707; y and z have no punch and stay at 1.
    PunchScaleTween oneSided(Linear(), 1, {1, 1, 1}, {2, 0, 0}, 3, 1, 1);
    ShakePositionTween shake(Linear(), 1, {5, 5, 0}, 3, 1);
    // At 0.5 the quadratic weights are 0.25, 0.5 and 0.25, giving x = 0.5 * 4 + 0.25 * 8 = 4 and y
    // = 0.5 * 4 = 2.
    BezierTween bezier(Linear(), 1, o, {4, 4, 0}, {8, 0, 0});
    AnchoredPositionTween anchored(Linear(), 1, {0, 10, 0}, {10, 0, 0});
    // Evaluate takes progress directly, so values above 1 can be tried: at 1.5 the anchored tween
    // gives x = 0 + 1.5 * 10 = 15 and y = 10 - 1.5 * 10 = -5, which shows that progress is not
    // clamped. The lambdas hold references to the tweens above, which must stay in scope.
    const Case cases[] = {
        {"jump at its first top", [&](float t) { return jump.Evaluate(t); }, 0.25f, {2, 2, 0}},
        {"jump between hops", [&](float t) { return jump.Evaluate(t); }, 0.5f, {4, 0, 0}},
        {"jump at its second top", [&](float t) { return jump.Evaluate(t); }, 0.75f, {6, 2, 0}},
        {"one-sided punch decays",
         [&](float t) { return oneSided.Evaluate(t); },
         0.5f,
         {1 + 0.5f * 2 * std::exp2(-0.5f), 1, 1}},
        {"punch is back at the end", [&](float t) { return oneSided.Evaluate(t); }, 1, {1, 1, 1}},
        {"shake starts at the start", [&](float t) { return shake.Evaluate(t); }, 0, {5, 5, 0}},
        {"shake rests at the start at the end", [&](float t) { return shake.Evaluate(t); }, 0.8f, {5, 5, 0}},
        {"bezier half-way", [&](float t) { return bezier.Evaluate(t); }, 0.5f, {4, 2, 0}},
        {"anchored half-way", [&](float t) { return anchored.Evaluate(t); }, 0.5f, {5, 5, 0}},
        {"overshooting eases run past the target",
         [&](float t) { return anchored.Evaluate(t); },
         1.5f,
         {15, -5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 v = c.at(c.t);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4);
    }
    EXPECT_EQ(shake.shake.points.size(), 4u); // the start and three random points
    // The points are offsets from the start, not positions: the start (5, 5, 0) is itself about
    // 7.07 long, far beyond the strength of 1 that bounds them.
    for (const Vec3& p : shake.shake.points)
        EXPECT_LE(engine::Length(p), 1.0001f);
}

// ---- stepping through the plug-in's systems ----------------------------------------------------

TEST_F(EntityTweens, AWorldMadeAfterThePlugInWasAddedRunsTweens) {
    engine::GameObject* o = nullptr;
    const ecs::Entity e = Bind(o);
    // Sets the component straight through the pool, without the AddOrSet helper. No start is
    // given, so the move runs from the object's origin to x = 4 and is at 2 half-way.
    world->GetPool<TransformTweenComponent>().Set(
        e, TransformTweenComponent(MakeTweenList(TweenLib::MoveTween(Linear(), 1, {4, 0, 0}))));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 2);
}

struct TimingCase {
    const char* name;
    // A factory instead of a tween, because the list takes ownership of what it is given and the
    // case table is const.
    std::function<std::unique_ptr<ITween>()> make;
    float dt;
    std::vector<float> xs; // the object's x after each frame
    // Zero means the tween is still running after the last listed frame.
    int endsIn;            // the frame whose clean pass ends the tween (1-based)
};

TEST_F(EntityTweens, TimingDelaysAndTheLastFrame) {
    using TweenLib::MoveTween;
    auto move = [](float duration, float delay, int loops = 0, TweenLoopType type = TweenLoopType::None) {
        // Captures by value because the parameters of the outer lambda are gone by the time the
        // factory is called.
        return [=] {
            auto t = std::make_unique<MoveTween>(Linear(), duration, Vec3{8, 0, 0}, delay);
            TweenExtension::SetLoop(*t, loops, type);
            return std::unique_ptr<ITween>(std::move(t));
        };
    };
    // With duration 1, delay 0.3 and dt 0.2, the first frame leaves 0.1 of delay, the second
    // overshoots it by 0.1 and writes 0.1 * 8 = 0.8, and the third writes 0.3 * 8 = 2.4. A delay
    // of 0.25 used up exactly by dt 0.25 writes nothing in that frame. A tween that is complete
    // from the start, with no passes or no duration, ends in frame 1 without writing; a delay
    // keeps it incomplete for one step, so it writes 8 once and ends in frame 2.
    const TimingCase cases[] = {
        {"writes each frame, the end on the last, ends next frame",
         move(0.5f, 0),
         0.2f,
         {3.2f, 6.4f, 8, 8},
         4},
        {"the delay's overshoot counts as played", move(1, 0.3f), 0.2f, {0, 0.8f, 2.4f}, 0},
        {"a delay reaching exactly 0 writes nothing", move(1, 0.25f), 0.25f, {0, 2, 4}, 0},
        {"no passes with a delay writes the end once",
         move(0.5f, 0.1f, 0, TweenLoopType::Linear),
         0.25f,
         {8, 8},
         2},
        {"no passes without a delay never writes", move(0.5f, 0, 0, TweenLoopType::Linear), 0.25f, {0, 0}, 1},
        {"zero duration with a delay writes the end once", move(0, 0.1f), 0.25f, {8, 8}, 2},
        {"zero duration without a delay never writes", move(0, 0), 0.25f, {0}, 1},
        {"a negative duration ends in the first step", move(-1, 0), 0.25f, {0}, 1},
        {"a negative duration with a delay writes the end once", move(-1, 0.1f), 0.25f, {8, 8}, 2},
        {"ping-pong twice ends at the start",
         move(0.5f, 0, 2, TweenLoopType::PingPong),
         0.25f,
         {4, 8, 4, 0, 0},
         5},
        {"ping-pong three times ends at the end",
         move(0.5f, 0, 3, TweenLoopType::PingPong),
         0.25f,
         {4, 8, 4, 0, 4, 8, 8},
         7},
        {"linear three times ends at the end",
         move(0.5f, 0, 3, TweenLoopType::Linear),
         0.25f,
         {4, 0, 4, 0, 4, 8, 8},
         7},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = nullptr;
        const ecs::Entity e = Bind(o);
        TweenList list;
        list.push_back(c.make());
        // Attached while the list still owns the tween here; after the move below, list[0] can no
        // longer be used.
        TweenExtension::OnEndAddComponent<Arrived>(*list[0]);
        TweenExtension::AddOrSetTransformTween(*world, e, std::move(list));
        for (std::size_t f = 0; f < c.xs.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            Frame(c.dt);
            // For three linear passes of 0.5 s at dt 0.25 the values are 4, 0, 4, 0, 4, 8: a pass
            // boundary in the middle wraps to the start, and the last boundary holds the end. The
            // seventh frame repeats 8 as the tween is removed.
            EXPECT_NEAR(o->transform().position().x, c.xs[f], 1e-4);
            // Stays true for frames after the ending one, so Arrived must remain and the component
            // must not return. Both have to flip in the same frame.
            const bool ended = c.endsIn != 0 && static_cast<int>(f) + 1 >= c.endsIn;
            EXPECT_EQ(Has<Arrived>(e), ended);
            EXPECT_EQ(Has<TransformTweenComponent>(e), !ended);
        }
    }
}

// Each kind, made without a start, on an object at (5, 1, 0) (local (-95, 1, 0) under its parent),
// turned 30 degrees, scaled 2, and for the UI kind anchored at (10, 20): the start comes from the
// object, half-way and at the end the kind's own value is written, and the next step ends it.
TEST_F(EntityTweens, EveryKindTakesItsStartFromTheObjectAndEndsOnItsValue) {
    using namespace TweenLib;
    const engine::AnimationCurve& c = Linear();
    // Names the property each case reads back; Anchored also decides whether the object is a UI
    // one and which component carries the list.
    enum class Read { Position, LocalPosition, Rotation, LocalRotation, Scale, Anchored };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ITween>()> make;
        Read read;
        Vec3 half, end;
        float halfSlack = 0; // how far the half-way value may lie from `half` (shakes)
    };
    // Keeps a copy of the concrete tween and copies it again for each call, so its real type
    // survives behind ITween.
    auto make = [](auto tween) {
        return [tween] { return std::unique_ptr<ITween>(new decltype(tween)(tween)); };
    };
    // Expected values follow from the object's state: the move is half-way from 5 to 9 at 7, the
    // local move half-way from -95 to 4 at -45.5, and the rotation half-way from 30 to 90 at 60.
    // For the bezier, x = 0.25 * 5 + 0.5 * 5 + 0.25 * 9 = 6 and y = 0.25 * 1 + 0.5 * 9 + 0.25 * 1
    // = 5. Punches and shakes return to where they began, so their end equals the object's own
    // value, and a shake's random middle is bounded by its strength.
    const Case cases[] = {
        {"move", make(MoveTween(c, 1, {9, 1, 0})), Read::Position, {7, 1, 0}, {9, 1, 0}},
        {"local move",
         make(LocalMoveTween(c, 1, {4, 0, 0})),
         Read::LocalPosition,
         {-45.5f, 0.5f, 0},
         {4, 0, 0}},
        {"rotate", make(RotateTween(c, 1, {0, 0, 90})), Read::Rotation, {0, 0, 60}, {0, 0, 90}},
        {"local rotate",
         make(LocalRotateTween(c, 1, {0, 0, -30})),
         Read::LocalRotation,
         {0, 0, 0},
         {0, 0, -30}},
        {"scale", make(ScaleTween(c, 1, {4, 4, 4})), Read::Scale, {3, 3, 3}, {4, 4, 4}},
        {"bezier", make(BezierTween(c, 1, {5, 9, 0}, {9, 1, 0})), Read::Position, {6, 5, 0}, {9, 1, 0}},
        {"local bezier",
         make(LocalBezierTween(c, 1, {-95, 9, 0}, {-91, 1, 0})),
         Read::LocalPosition,
         {-94, 5, 0},
         {-91, 1, 0}},
        {"jump", make(JumpTween(c, 1, 4, {9, 1, 0}, 1)), Read::Position, {7, 3, 0}, {9, 1, 0}},
        {"punch scale",
         make(PunchScaleTween(c, 1, {1, 1, 0}, 0, 0, 1)),
         Read::Scale,
         {2.5f, 2.5f, 2},
         {2, 2, 2}},
        {"punch position",
         make(PunchPositionTween(c, 1, {2, 0, 0}, 0, 0, 1)),
         Read::Position,
         {6, 1, 0},
         {5, 1, 0}},
        {"shake position", make(ShakePositionTween(c, 1, 3, 1)), Read::Position, {5, 1, 0}, {5, 1, 0}, 1},
        {"shake scale", make(ShakeScaleTween(c, 1, 3, 0.5f)), Read::Scale, {2, 2, 2}, {2, 2, 2}, 0.5f},
        {"shake rotate", make(ShakeRotateTween(c, 1, 3, 10)), Read::Rotation, {0, 0, 30}, {0, 0, 30}, 10},
        {"anchored position",
         make(AnchoredPositionTween(c, 1, {30, 0, 0})),
         Read::Anchored,
         {20, 10, 0},
         {30, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::GameObject* o = nullptr;
        const ecs::Entity e = Bind(o, k.read == Read::Anchored);
        auto* parent = scene->CreateObject("parent");
        // The parent's offset makes world and local positions differ by 100, so a kind that read
        // or wrote the wrong space would fail.
        parent->transform().SetPosition({100, 0, 0});
        o->SetParent(parent, false);
        // World position and rotation are set after parenting, so they hold whatever the parenting
        // did to the transform. The parent is neither turned nor scaled, which leaves the local
        // rotation at 30 too.
        o->transform().SetPosition({5, 1, 0});
        o->transform().SetRotation(30);
        o->transform().SetLocalScale({2, 2, 2});
        if (k.read == Read::Anchored) o->rectTransform()->anchoredPosition = {10, 20};
        // Reads the live object on each call and puts angles in z, so one distance check serves
        // all kinds.
        auto value = [&] {
            const engine::Transform& t = o->transform();
            switch (k.read) {
            case Read::Position:
                return t.position();
            case Read::LocalPosition:
                return t.localPosition();
            case Read::Rotation:
                return Vec3{0, 0, t.rotation()};
            case Read::LocalRotation:
                return Vec3{0, 0, t.localRotation()};
            case Read::Scale:
                return t.localScale();
            case Read::Anchored:
                return Vec3{o->rectTransform()->anchoredPosition.x, o->rectTransform()->anchoredPosition.y,
                            0};
            }
            return Vec3{};
        };
        TweenList list;
        list.push_back(k.make());
        if (k.read == Read::Anchored)
            TweenExtension::AddOrSetRectTransformTween(*world, e, std::move(list));
        else
            TweenExtension::AddOrSetTransformTween(*world, e, std::move(list));
        auto expectNear = [](Vec3 got, Vec3 want, float slack) {
            EXPECT_LE(engine::Length(got - want), slack + 1e-3f) << got.x << "," << got.y << "," << got.z;
        };
        Frame(0.5f);
        expectNear(value(), k.half, k.halfSlack);
        Frame(0.5f);
        expectNear(value(), k.end, 0);
        // The final value is written while the component is still there; removal belongs to the
        // next step.
        EXPECT_TRUE(Has<TransformTweenComponent>(e) || Has<RectTransformTweenComponent>(e));
        Frame(0.5f);
        EXPECT_FALSE(Has<TransformTweenComponent>(e) || Has<RectTransformTweenComponent>(e));
        // Ending the tween must not write again or put the old value back.
        expectNear(value(), k.end, 0);
    }
}

TEST_F(EntityTweens, EndActionsRunAfterTheKeyedGroupsOfTheNextFrame) {
    engine::GameObject* o = nullptr;
    ecs::Entity e = Bind(o);
    std::vector<std::string> journal;
    auto group = world->CreateSystemsGroup();
    // The systems keep the address of e, which is why e is a plain local and not a temporary.
    group->Add<Watch>(&e, &journal);
    group->Add<LateWatch>(&e, &journal);
    world->AddSystemsGroup(0, std::move(group));
    TweenExtension::AddOrSetTransformTween(*world, e,
                                           MakeTweenList(TweenExtension::OnEndAddComponent<Arrived>(
                                               TweenLib::MoveTween(Linear(), 0.5f, {1, 0, 0}))));

    Frame(0.5f); // frame N: the tween completes
    journal.push_back("frame N");
    Frame(0.5f);
    journal.push_back("frame N+1");
    Frame(0.5f);
    // Nothing comes before "frame N" because completing does not yet run end actions. In the next
    // frame the keyed system has already looked when Arrived is added, so the late one alone sees
    // it; from then on both do.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame N", "late sees it", "frame N+1", "keyed sees it",
                                                 "late sees it"}));
}

TEST_F(EntityTweens, EndActionsAttachedLastRunFirstAndLaterTweensEndFirst) {
    using TweenExtension::OnEndRemoveComponent;
    using TweenExtension::OnEndSetComponent;
    struct Case {
        const char* name;
        std::function<TweenList()> list;
        bool hasMarker;
        int marker;
    };
    auto scale = [] { return TweenLib::ScaleTween(Linear(), 0.25f, {2, 2, 2}); };
    // Actions run in reverse of attachment. In the first case the remove runs, then the set leaves
    // 5; in the second the set runs first and the remove takes the marker away. In the third the
    // second tween sets 2, then the first overwrites it with 1. Forward order would give no
    // marker, 5 and 2 instead.
    const Case cases[] = {
        {"the remove attached last runs before the set",
         [&] { return MakeTweenList(OnEndRemoveComponent<Marker>(OnEndSetComponent<Marker>(scale(), {5}))); },
         true, 5},
        {"the set attached last runs after nothing",
         [&] { return MakeTweenList(OnEndSetComponent<Marker>(OnEndRemoveComponent<Marker>(scale()), {5})); },
         false, 0},
        {"the later tween of a list ends first",
         [&] {
             return MakeTweenList(OnEndSetComponent<Marker>(scale(), {1}),
                                  OnEndSetComponent<Marker>(scale(), {2}));
         },
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = nullptr;
        const ecs::Entity e = Bind(o);
        TweenExtension::AddOrSetTransformTween(*world, e, c.list());
        // The first frame completes the 0.25 s tween and the second one runs its end actions.
        Frame(0.25f);
        Frame(0.25f);
        ASSERT_EQ(Has<Marker>(e), c.hasMarker);
        if (c.hasMarker) {
            EXPECT_EQ(world->GetPool<Marker>().Get(e).value, c.marker);
        }
        EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 2}));
    }
}

TEST_F(EntityTweens, StartValuesComeFromTheTargetWhenATweenFirstRuns) {
    engine::GameObject* o = nullptr;
    const ecs::Entity e = Bind(o);
    // Differs from the explicit start on purpose: from 0 the half-way point to 8 is 4, while from
    // 5 it would be 6.5.
    o->transform().SetPosition({5, 0, 0});
    // An explicit start is used as given; the object's own position is never read.
    TweenExtension::AddOrSetTransformTween(
        *world, e, MakeTweenList(TweenLib::MoveTween(Linear(), 1, {0, 0, 0}, {8, 0, 0})));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 4);

    // Appending keeps the running tween; the new one waits, then starts from where it is.
    TweenExtension::AddOrSetTransformTween(*world, e,
                                           MakeTweenList(TweenLib::ScaleTween(Linear(), 1, {3, 3, 3}, 0.5f)));
    // Changed after the tween was added but before its delay is over. The delay of 0.5 is used up
    // exactly by the next frame, so nothing is written and the scale stays 2. The frame after
    // gives 2.5, half-way from 2 to 3; a start read when the tween was added would give 2.
    o->transform().SetLocalScale({2, 2, 2});
    Frame(0.5f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 8);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2.5f);
    // The finished move has been taken out of the list, while the scale keeps the component alive.
    EXPECT_EQ(world->GetPool<TransformTweenComponent>().Get(e).TweenList.size(), 1u);
}

TEST_F(EntityTweens, UiRectanglesTakeAnchoredPositionsAndTransformKinds) {
    engine::GameObject* o = nullptr;
    const ecs::Entity e = Bind(o, true);
    o->rectTransform()->anchoredPosition = {10, 20};
    // One list mixes an anchored kind with a transform kind. Half-way, (10, 20) to (30, 0) gives
    // (20, 10), and scale 1 to 3 gives 2.
    world->GetPool<RectTransformTweenComponent>().Set(
        e, RectTransformTweenComponent(MakeTweenList(TweenLib::AnchoredPositionTween(Linear(), 1, {30, 0, 0}),
                                                     TweenLib::ScaleTween(Linear(), 1, {3, 3, 1}))));
    Frame(0.5f);
    EXPECT_EQ(o->rectTransform()->anchoredPosition, (engine::Vec2{20, 10}));
    EXPECT_FLOAT_EQ(o->rectTransform()->localScale().x, 2);
}

TEST_F(EntityTweens, ReplacingRemovingOrDestroyingDropsTweensWithoutTheirEndActions) {
    struct Case {
        const char* name;
        std::function<void(ecs::World&, ecs::Entity, engine::GameObject*)> stop;
    };
    // The replacement goes through the pool's Set, which discards the old list, whereas
    // AddOrSetTransformTween would append to it. Its 10 s duration outlasts the frames that
    // follow.
    const Case cases[] = {
        {"replaced by a fresh list",
         [](ecs::World& w, ecs::Entity e, engine::GameObject*) {
             w.GetPool<TransformTweenComponent>().Set(
                 e, TransformTweenComponent(MakeTweenList(TweenLib::MoveTween(Linear(), 10, {-8, 0, 0}))));
         }},
        {"component removed", [](ecs::World& w, ecs::Entity e,
                                 engine::GameObject*) { w.GetPool<TransformTweenComponent>().Remove(e); }},
        {"object destroyed",
         [](ecs::World&, ecs::Entity, engine::GameObject* o) { engine::GameObject::Destroy(o); }},
        {"entity removed", [](ecs::World& w, ecs::Entity e, engine::GameObject*) { w.RemoveEntity(e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = nullptr;
        const ecs::Entity e = Bind(o);
        TweenExtension::AddOrSetTransformTween(*world, e,
                                               MakeTweenList(TweenExtension::OnEndAddComponent<Arrived>(
                                                   TweenLib::MoveTween(Linear(), 0.5f, {8, 0, 0}))));
        // Stops the tween half-way, with 0.25 s still to play, so its end action is pending when
        // it is dropped.
        Frame(0.25f);
        c.stop(*world, e, o);
        engine->StepFrame(); // deferred object destruction
        // One second is more than the remaining 0.25 s plus the step that would end the tween, so
        // an end action that survived would show up as Arrived.
        for (int i = 0; i < 4; ++i)
            Frame(0.25f);
        EXPECT_FALSE(Has<Arrived>(e));
    }
}

TEST_F(EntityTweens, TagsHoldTweensOrTheirEndsAndMoveThemToThePhysicsStep) {
    engine::GameObject* o = nullptr;
    // The argument serves for its type alone. The tag is added before the tween, so it is in force
    // from the first step.
    auto start = [&](auto tag) {
        const ecs::Entity e = Bind(o);
        world->GetPool<decltype(tag)>().Add(e);
        TweenExtension::AddOrSetTransformTween(*world, e,
                                               MakeTweenList(TweenExtension::OnEndAddComponent<Arrived>(
                                                   TweenLib::MoveTween(Linear(), 0.5f, {8, 0, 0}))));
        return e;
    };

    ecs::Entity held = start(TweenCloseUpdateTag{});
    // A quarter second passes with the tag on. Had that time counted, the next frame would reach
    // the end at 8 instead of 4.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 0);
    world->GetPool<TweenCloseUpdateTag>().Remove(held);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 4); // its time did not run while held

    // This tag lets the tween play and write its end but stops the removal. Two frames finish it,
    // and the other two show that neither the component nor the end action changes while the tag
    // is there.
    const ecs::Entity kept = start(TweenCloseCleanTag{});
    for (int i = 0; i < 4; ++i)
        Frame(0.25f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 8);
    EXPECT_TRUE(Has<TransformTweenComponent>(kept));
    EXPECT_FALSE(Has<Arrived>(kept));

    const ecs::Entity fixed = start(TweenFixedTag{});
    // An ordinary frame must leave a tween with this tag alone; the first FixedUpdate then gives
    // 0.25 / 0.5 * 8 = 4.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 0);
    world->FixedUpdate(0.25f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 4);
    world->FixedUpdate(0.25f);
    // The second physics step completes the tween but does not end it, so the tag is still needed
    // for the third.
    EXPECT_TRUE(Has<TweenFixedTag>(fixed));
    world->FixedUpdate(0.25f); // ends it, and the tag goes in the same step
    EXPECT_TRUE(Has<Arrived>(fixed));
    EXPECT_FALSE(Has<TweenFixedTag>(fixed));
}

TEST_F(EntityTweens, EmptyListsBareCurvesAndAStoppedWorld) {
    engine::GameObject* o = nullptr;
    const ecs::Entity empty = Bind(o);
    // Added with its default, empty list: with no tween to wait for, the component is removed in
    // the first frame.
    world->GetPool<TransformTweenComponent>().Add(empty);
    const ecs::Entity bare = world->CreateEntity();
    // Needs no scene object: the entity has no view, and the component just keeps time that
    // callers read through EvaluateTime, here 0.25 / 0.5 = 0.5.
    world->GetPool<BasicTweenComponent>().Set(bare, BasicTweenComponent(Linear(), 0.5f));
    Frame(0.25f);
    EXPECT_FALSE(Has<TransformTweenComponent>(empty));
    EXPECT_FLOAT_EQ(world->GetPool<BasicTweenComponent>().Get(bare).EvaluateTime(), 0.5f);
    // The second frame completes the curve and the third removes it, the same two-step ending that
    // list tweens have.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_FALSE(Has<BasicTweenComponent>(bare));

    const ecs::Entity e = Bind(o);
    TweenExtension::AddOrSetTransformTween(*world, e,
                                           MakeTweenList(TweenLib::MoveTween(Linear(), 1, {8, 0, 0})));
    world->SetUpdateEnabled(false); // a scene change has begun
    // Update and LateUpdate are still called, but while updates are disabled the tween must
    // neither advance nor write.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 0);
}

TEST_F(EntityTweens, AnEndlessLoopRunsUntilItsComponentGoes) {
    engine::GameObject* o = nullptr;
    const ecs::Entity e = Bind(o);
    TweenExtension::AddOrSetTransformTween(
        *world, e,
        MakeTweenList(TweenExtension::SetLoop(TweenLib::ScaleTween(Linear(), 0.5f, {1.5f, 1.5f, 1.5f}), -1,
                                              TweenLoopType::Linear)));
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Frame(0.25f);
        seen.push_back(o->transform().localScale().x);
    }
    // Each pass goes from 1 to 1.5 in 0.5 s, so dt 0.25 lands half-way at 1.25 and then exactly on
    // the boundary, which wraps to 1; the end value 1.5 is not seen. Exact comparison works
    // because these quarter steps are exact in binary.
    EXPECT_EQ(seen, (std::vector<float>{1.25f, 1, 1.25f, 1, 1.25f, 1}));
    EXPECT_TRUE(Has<TransformTweenComponent>(e));
}

} // namespace
