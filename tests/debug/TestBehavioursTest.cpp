/*
 * Exercises the debug behaviours: the frame rate text, the offer request, and the components and
 * system that ask for popups, rewards and animations or record a level's moves. The first two need
 * no world. The rest run in a started UI world with a canvas scene, where a test adds a behaviour
 * to an object, calls its button methods or steps some frames, and then reads the request
 * components, animators or log lines it left. Requests are entities, so they are counted only
 * after a commit.
 */
#include "debug/console/TestBehaviours.h"
#include "support/LogCapture.h"
#include "support/UiWorldSupport.h"

#include "board/motion/MotionComponents.h"
#include "board/rope/RopeComponents.h"
#include "common/rewards/RewardParticleComponents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SkeletonGraphic.h"
#include "services/publisher/Publisher.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace debugtools;

TEST(FPSDisplayRate, SmoothsTheFrameTimeByATenth) {
    // Each case sets the smoothed time by hand and feeds in one frame. For the first, 1/60 is
    // about 0.0167, and a tenth of the way to 0.1 adds 0.0083, which gives 0.025 seconds or 40
    // fps. For the last, a tenth of the way from 0 to 0.5 is 0.05, or 20 fps.
    struct Case {
        float smoothed, frame;
        const char* text;
    };
    const Case cases[] = {
        {1.f / 60, 0.1f, "(40 fps)"},     // one slow frame after a steady 60
        {1.f / 60, 1.f / 60, "(60 fps)"}, // steady
        {0, 0.5f, "(20 fps)"},            // the first frame: a tenth of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FPSDisplay d;
        d._deltaTime = c.smoothed;
        d.Step(c.frame);
        EXPECT_EQ(d._text, c.text);
    }
}

TEST(OfferEligibility, RefusesANullCallbackAndAnswersOnlyWhenTheToolIsOn) {
    auto& remote = WalrusSDK::RemoteConfig::GetInstance();
    // The sum tells both how often and how the callback answered: 0 means never, 1 means once and
    // not eligible, 100 means once and eligible.
    const auto ask = [] {
        int answers = 0;
        Walrus::IsOfferEligibleToShow(
            Walrus::OfferMetaData::Builder().Trigger("app_opened").TotalIAPLTV(100).Build(),
            [&answers](const Walrus::OfferData& d) { answers += d.eligible ? 100 : 1; });
        return answers;
    };
    {
        LogCapture log;
        Walrus::IsOfferEligibleToShow({}, nullptr);
        EXPECT_TRUE(log.Contains("IsOfferEligibleToShow callback cannot be null!"));
    }
    // The remote config is one shared instance, so it is emptied before the disabled case and
    // again at the end, to keep the enabled flag out of other tests.
    remote.Clear();
    {
        LogCapture log;
        EXPECT_EQ(ask(), 0);
        EXPECT_TRUE(log.Contains("Live-Ops Tool Disabled"));
    }
    ASSERT_TRUE(remote.LoadFromJsonText(R"({"live_ops_tool_enabled": true})"));
    EXPECT_EQ(ask(), 1) << "no offer service here: answered once, not eligible";
    remote.Clear();
}

// The behaviours placed in a scene of the running world.
class PlacedBehaviour : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        Start();
        // The canvas is the parent that Make looks up by name, so the scene has to hold an object
        // called Canvas.
        scene = LoadScene("test", R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]})");
    }
    engine::GameObject* Make(const char* name) {
        return engine::GameObject::Create(name, &scene->Find("Canvas")->transform(),
                                          engine::TransformKind::Rect);
    }
    // Commits first because a query's membership changes only at a commit; requests made just
    // before would otherwise be counted as absent.
    template <class T> int Count() {
        world->Commit();
        return Ravi::Ecs::Query<T>(*world).GetLengthSlow();
    }
    // Runs the world and then the engine for each frame, since entities and scene behaviours are
    // advanced by separate calls.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame(1.f / 60);
            engine->StepFrame();
        }
    }
    engine::Scene* scene = nullptr;
};

TEST_F(PlacedBehaviour, TestScriptAsksForAnOfferTwoSecondsAfterItStarts) {
    // With the config empty the tool is off, so the request ends in a log line that the test can
    // look for.
    WalrusSDK::RemoteConfig::GetInstance().Clear();
    LogCapture log;
    auto& script = Make("test")->AddComponent<TestScript>();
    Step(60);
    EXPECT_FALSE(script.asked());
    // Counted in sixtieths of a second, 60 steps are one second, short of the two-second wait, and
    // 140 steps are about 2.3 seconds, past it.
    Step(80);
    EXPECT_TRUE(script.asked());
    EXPECT_TRUE(log.Contains("Live-Ops Tool Disabled"));
}

TEST_F(PlacedBehaviour, ParticleTestAsksForOnePictureWorthThree) {
    Make("particles")->AddComponent<ParticleTest>().Test(Ravi::ItemType::Hammer);
    world->Commit();
    // The counter shows that the callback ran at all; with no request the expectations inside it
    // would pass unnoticed.
    int found = 0;
    Ravi::Ecs::Query<Reward::SpawnRewardParticleComponent>(*world).ForEach(
        [&found](ecs::Entity, Reward::SpawnRewardParticleComponent& r) {
            ++found;
            EXPECT_EQ(r.type, Ravi::ItemType::Hammer);
            EXPECT_EQ(r.particleAmount, 1);
            EXPECT_EQ(r.rewardAmount, 3);
            EXPECT_EQ(r.particleType, Reward::ParticleType::DynamicReward);
        });
    EXPECT_EQ(found, 1);
}

TEST_F(PlacedBehaviour, ProgressBarTestPosesItsOwnSkeletonAtTheRateAndFillsTheImage) {
    engine::GameObject* bar = Make("bar");
    auto& skeleton = bar->AddComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(skeleton.SetSkeleton("anim/skeletons/videoMeterBar.json"));
    auto& image = Make("image")->AddComponent<engine::Image>();
    auto& test = bar->AddComponent<ProgressBarTest>();
    test.barTestImage = &image;
    test.barAnimRef = "fill";
    test.rate = 0.3f;
    Step(1); // its start takes the skeleton of its own object
    test.ChangeProgressBar();
    EXPECT_FLOAT_EQ(image.fillAmount, 0.3f);
    // Stops the test if the pose has another size, because the next line reads its second entry.
    ASSERT_EQ(skeleton.pose().size(), 2u);
    EXPECT_NEAR(skeleton.pose()[1].scale.x, 0.3f, 1e-5) << "the fill part at 0.3 of its one-second animation";

    auto& bare = Make("bare")->AddComponent<ProgressBarTest>();
    bare.rate = 1;
    Step(1);
    bare.ChangeProgressBar(); // nothing to pose or fill: nothing happens
}

TEST_F(PlacedBehaviour, RewardPopupTestQueuesEachKindAndThreeForACity) {
    auto& test = Make("rewards")->AddComponent<RewardPopupTest>();
    test.rewardDataList = {{nullptr, 5}};
    test.Button();
    test.ButtonChest(nullptr);
    test.ButtonCity("Harbour");
    EXPECT_EQ(Count<ui::RewardPopupRequestComponent>(), 1);
    EXPECT_EQ(Count<ui::RewardPopupRequestWithChestComponent>(), 1);
    // One press for a city makes three requests, and the loop below checks that each carries the
    // city name and the whole one-entry reward list.
    EXPECT_EQ(Count<ui::RewardPopupRequestCityCompletedComponent>(), 3);
    Ravi::Ecs::Query<ui::RewardPopupRequestCityCompletedComponent>(*world).ForEach(
        [](ecs::Entity, ui::RewardPopupRequestCityCompletedComponent& r) {
            EXPECT_EQ(r.cityName, "Harbour");
            EXPECT_EQ(r.rewardDataList.size(), 1u);
        });
}

TEST_F(PlacedBehaviour, PopupTestRequestsByKindAndPriorityAndClosesAfterHalfASecond) {
    using namespace Ravi::Ecs;
    engine::GameObject* object = Make("popups");
    auto& test = object->AddComponent<PopupTest>();
    // Blue and red share one template, so the requests below can differ only by component type and
    // priority, not by what they would open.
    test.blue = test.red = engine::Template::Parse(R"({"objects": [{"name": "P"}]})", "p.json");
    test.Blue();
    test.RedImmediate();
    world->Commit();
    EXPECT_EQ(Count<PopupTempOpenRequestComponent>(), 1);
    int immediate = 0;
    Query<PopupImmediateOpenRequestComponent, PopupPriorityComponent>(*world).ForEach(
        [&immediate](ecs::Entity, PopupImmediateOpenRequestComponent&, PopupPriorityComponent& p) {
            ++immediate;
            EXPECT_EQ(p.priority, -1);
        });
    EXPECT_EQ(immediate, 1);
    test.Green(); // no template: logged, nothing asked
    EXPECT_EQ(Count<PopupOpenRequestComponent>(), 0);

    auto& animator = object->AddComponent<engine::Animator>();
    animator.SetController(
        engine::AnimatorController::Load(engine::Paths::Asset("anim/controllers/popup.json")));
    test.animator = &animator;
    // Closing removes the object together with the test component on it, so the loop below asks
    // the handle whether it still lives instead of using the pointer.
    const engine::Handle<engine::GameObject> handle(object);
    test.Close();
    Step(1);
    EXPECT_TRUE(animator.IsPlaying("Hide"));
    const double closed = engine::Time::time();
    // The bound of 600 steps makes a popup that never goes away fail the check below instead of
    // hanging the run.
    for (int i = 0; i < 600 && handle.Get(); ++i)
        Step(1);
    EXPECT_FALSE(handle.Get());
    EXPECT_NEAR(engine::Time::time() - closed, PopupTest::kCloseDelay, 0.1) << "removed half a second later";
}

TEST_F(PlacedBehaviour, VideoMeterPopUpAnimTestHidesBuiltPopupsWhenAFingerGoesDown) {
    // A world of its own, with the pointer data the system reads.
    auto own = ecs::World::Create("popups");
    Game::ManagerSystem::InputData input;
    auto systems = own->CreateSystemsGroup();
    systems->Add<VideoMeterPopUpAnimTest>();
    // The input is injected by address, so setting mouseButtonDown further down is seen by the
    // system without injecting again.
    Ravi::Ecs::RaviInject::AddInjection(&input, *own);
    own->AddSystemsGroup(0, std::move(systems));
    // Injection has to follow AddSystemsGroup: it fills only the groups the world already has, and
    // the system's fields would stay empty otherwise.
    Ravi::Ecs::RaviInject::WorldInject(*own);
    engine::GameObject* built = Make("built");
    engine::GameObject* other = Make("other");
    const auto controller =
        engine::AnimatorController::Load(engine::Paths::Asset("anim/controllers/popup.json"));
    // Builds a popup entity whose component points at the animator of a scene object. The created
    // tag is the only difference between the two popups, so it alone decides which one hides.
    auto popup = [&](engine::GameObject* o, bool created) {
        auto& a = o->AddComponent<engine::Animator>();
        a.SetController(controller);
        const ecs::Entity e = own->CreateEntity();
        Ravi::Ecs::PopupAnimationComponent anim;
        anim.animator = &a;
        own->GetPool<Ravi::Ecs::PopupAnimationComponent>().Set(e, anim);
        if (created) own->GetPool<GameEvents::VideoMeter::VideoMeterCreatedTag>().Set(e, {});
        return &a;
    };
    engine::Animator* hides = popup(built, true);
    engine::Animator* stays = popup(other, false);
    // Step drives the fixture's world, not this one, so this world is updated by hand first and
    // the engine is then stepped to let the animators react.
    own->Update(1.f / 60);
    Step(2);
    EXPECT_FALSE(hides->IsPlaying("Hide")) << "no finger down yet";
    input.mouseButtonDown = true;
    own->Update(1.f / 60);
    Step(1);
    EXPECT_TRUE(hides->IsPlaying("Hide"));
    EXPECT_FALSE(stays->IsPlaying("Hide"));
}

TEST_F(PlacedBehaviour, LevelSaveHelperRecordsTheOrderScrewsStartMovingAndPausesWhileARopePulls) {
    std::vector<board::ScrewProvider*> screws;
    for (const char* name : {"A", "B", "C"})
        screws.push_back(&Make(name)->AddComponent<board::ScrewProvider>());
    auto& helper = Make("recorder")->AddComponent<LevelSaveHelper>();
    // The helper collects the screw providers when it starts, so the screws are made first and a
    // frame is run before its list is read.
    Step(1);
    ASSERT_EQ(helper._allScrewProviders.size(), 3u);
    // The helper records entity indices, so the expected lists are written through this lookup
    // from a screw's position in the test.
    const auto id = [&](int i) {
        return static_cast<int>(screws[static_cast<std::size_t>(i)]->entity().index);
    };
    // Puts the move component on a screw by hand. It stays until removed, so the helper meets the
    // same moving screw again on each later step and must not list it twice.
    const auto move = [&](int i) {
        world->GetPool<board::ScrewMoveComponent>().Set(screws[static_cast<std::size_t>(i)]->entity(), {});
    };
    move(1);
    Step(2);
    EXPECT_EQ(helper._playedScrewIdList, (std::vector<int>{id(1)})) << "once, however many frames it moves";
    // A and C both start moving, but A is also being pulled, so neither is recorded in this step.
    // Once the pull is removed both are added in one step, A before C, after B's earlier entry.
    move(0);
    move(2);
    world->GetPool<board::ConnectablePullingComponent>().Set(screws[0]->entity(), {});
    Step(1);
    EXPECT_EQ(helper._playedScrewIdList, (std::vector<int>{id(1)}))
        << "a pulled screw stops the frame's scan";
    world->GetPool<board::ConnectablePullingComponent>().Remove(screws[0]->entity());
    Step(1);
    EXPECT_EQ(helper._playedScrewIdList, (std::vector<int>{id(1), id(0), id(2)}));
    helper._playing = true;
    // B stops moving while _playing is set, and its entry stays in the list.
    world->GetPool<board::ScrewMoveComponent>().Remove(screws[1]->entity());
    Step(1);
    EXPECT_EQ(helper._playedScrewIdList.size(), 3u);
}

} // namespace
