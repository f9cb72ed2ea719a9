/*
 * Drives the popup queue frame by frame in an ECS world and checks which popup is open after each
 * step. The fixture puts the queue systems into one group with a probe before and after them and
 * the destroy system last, so a closed popup is still present while the queue runs and makes room
 * only for the next frame. Tests make requests, call Frame, then read the open or hidden popups
 * back by object name. The last test needs no world: it calls SortRequestList on hand-made lists.
 */
#include "engine/EngineTestSupport.h"

#include "common/popup/PopupProviders.h"
#include "common/popup/PopupSystems.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"

#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Ravi::Ecs;
using Game::ManagerSystem::DestroyComponent;
using TemplatePtr = std::shared_ptr<const engine::Template>;

namespace {

constexpr float kFrame = 0.1f;

// A system that runs a callback, to make requests before or after the queue systems.
struct Probe : UpdateSystem {
    std::function<void(ecs::World&)> run;
    void OnUpdate(float) override {
        if (run) run(*world());
    }
};

// A popup template as the game writes one: a UI root with a CanvasGroup and the popup animator,
// the popup provider, and optionally the animation and hide-delay providers.
TemplatePtr PopupTemplate(const std::string& name, float hideDelay = 0, bool animated = false) {
    // The array stays open here so that optional providers can be appended; the brackets at the
    // end of the Parse call close the array, the root, the object list and the document.
    std::string providers = R"([{"type": "PopupProvider"})";
    if (animated)
        providers += R"(, {"type": "PopupAnimationProvider", "canvasGroup": {"ref": "root"},
                         "animator": {"ref": "root"}, "showTrigger": "Show", "hideTrigger": "Hide"})";
    if (hideDelay > 0)
        providers += R"(, {"type": "PopupHideDelayProvider", "delay": )" + std::to_string(hideDelay) + "}";
    // The name goes into the JSON as it is, so it must hold nothing that needs escaping. It
    // becomes the object's name, by which Popups and PopupNamed find the popup.
    return engine::Template::Parse(R"({"objects": [{"id": "root", "name": ")" + name + R"(", "rect": {},
        "components": [{"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/controllers/popup.json"}],
        "providers": )" + providers + "]}]}",
                                   name + ".json");
}

class PopupQueue : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for every test, and one test calls it again itself; the function-local static
        // makes the registration run once per process.
        static const bool registered = (RegisterPopupTypes(), true);
        (void)registered;
        world = ecs::World::Create("Default World");
        auto group = world->CreateSystemsGroup();
        before = group->Add<Probe>();
        group->Add<PopupRequestSystem>();
        group->Add<PopupHideAnimSystem>();
        group->Add<PopupClearSystem>();
        group->Add<PopupResponseSystem>();
        group->Add<PopupCreateSystem>();
        group->Add<PopupShowAnimSystem>();
        group->Add<PopupHiddenClearSystem>();
        // Sits behind the queue systems but ahead of DestroySystem, so it sees the frame's popups
        // and requests before the marked ones are removed, and a request it makes has missed this
        // frame's queue.
        after = group->Add<Probe>();
        group->Add<Game::ManagerSystem::DestroySystem>();
        world->AddSystemsGroup(3, std::move(group));
        RaviInject::WorldInject(*world);
    }
    // Drops the world but not the engine or the scene, so a test can call TearDown and SetUp to
    // get an empty world on the same engine.
    void TearDown() override { world.reset(); }

    // One frame as the installer drives it, then the engine's (animators, deferred destruction).
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world->Update(kFrame);
            world->LateUpdate(kFrame);
            // The engine steps after the world, so an object destroyed through GameObject::Destroy
            // goes only once this frame's queue systems have run.
            engine->StepFrame();
        }
    }
    ecs::Entity Request(const TemplatePtr& popup, PopupRequestType type, int priority = 0) {
        return PopupUtility::PopupOpenRequest(*world, popup, type, priority);
    }

    // The popups of a state, by name: open (not hidden) or hidden.
    std::vector<std::string> Popups(bool hidden = false) {
        std::vector<std::string> names;
        auto& hiddenPool = world->GetPool<PopupHiddenComponent>();
        Query<PopupComponent, ObjectLink>(*world).ForEach(
            [&](ecs::Entity e, PopupComponent&, ObjectLink& link) {
                // A popup that is waiting out its hide delay has no PopupHiddenComponent yet, so
                // it still counts as open. Popups whose object is gone are skipped.
                if (hiddenPool.Has(e) == hidden && link.object) names.push_back(link.object->name());
            });
        return names;
    }
    std::vector<std::string> Open() { return Popups(false); }
    ecs::Entity PopupNamed(const std::string& name) {
        // Stays a null entity, which tests as false, when nothing matches. Hidden popups are
        // searched too, and of two with the same name the last one visited is returned.
        ecs::Entity found;
        Query<PopupComponent, ObjectLink>(*world).ForEach(
            [&](ecs::Entity e, PopupComponent&, ObjectLink& link) {
                if (link.object && link.object->name() == name) found = e;
            });
        return found;
    }
    // The owner closes it: removal at the end of the next frame, as features do it.
    void Close(const std::string& name) {
        const ecs::Entity popup = PopupNamed(name);
        ASSERT_TRUE(popup) << name << " is not a popup";
        // Time 0 lets the DestroySystem of the next frame remove it; until then the popup stays
        // open. A failed ASSERT above leaves only Close, not the calling test.
        world->GetPool<DestroyComponent>().Set(popup, {0});
    }
    engine::GameObject* ObjectOf(const std::string& name) {
        return world->GetPool<ObjectLink>().Get(PopupNamed(name)).object.Get();
    }

    using Names = std::vector<std::string>;
    gametest::WorldTestEnvironment env_;
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("popups");
    std::unique_ptr<ecs::World> world;
    Probe* before = nullptr;
    Probe* after = nullptr;
};

TEST_F(PopupQueue, TheHighestPriorityOpensFirstAndTheNextWhenItIsClosed) {
    Request(PopupTemplate("Five"), PopupRequestType::Open, 5);
    Request(PopupTemplate("Nine"), PopupRequestType::Open, 9);
    Frame();
    EXPECT_EQ(Open(), Names{"Nine"});
    Frame(3);
    EXPECT_EQ(Open(), Names{"Nine"}) << "one popup at a time";
    Close("Nine");
    Frame();
    EXPECT_EQ(Open(), Names{}) << "removed at the end of the frame";
    Frame();
    EXPECT_EQ(Open(), Names{"Five"});
}

TEST_F(PopupQueue, EqualPrioritiesOpenInTheOrderTheyWereMade) {
    Request(PopupTemplate("First"), PopupRequestType::Open);
    Frame();
    for (const char* name : {"A", "B", "C"}) {
        Request(PopupTemplate(name), PopupRequestType::Open, 2);
        Frame();
    }
    for (const char* name : {"First", "A", "B", "C"}) {
        EXPECT_EQ(Open(), Names{name});
        Close(name);
        Frame(2);
    }
    EXPECT_EQ(Open(), Names{});
}

TEST_F(PopupQueue, AnImmediateRequestHidesTheOpenPopupAndShowsItAgainAfterwards) {
    struct Case {
        const char* name;
        float hideDelay;
        bool animated;
        int framesStillOpen; // frames after the request in which the hidden popup still counts as open
    };
    // At 0.1 s a frame the delay has run 0.1 and 0.2 s after the first two frames, so A is open in
    // both; the third reaches 0.3 s and hides it. Without a delay the first frame already does.
    const Case cases[] = {{"a 0.3 s hide delay, animated", 0.3f, true, 2},
                          {"no delay, no animation", 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) { // a fresh world for each case
            TearDown();
            SetUp();
        }
        Request(PopupTemplate("A", c.hideDelay, c.animated), PopupRequestType::Open);
        Frame();
        ASSERT_EQ(Open(), Names{"A"});
        // Taken once while A is open and read again after hiding and showing, so the checks follow
        // one object throughout. The template has both components whether or not the case is
        // animated.
        auto* group = ObjectOf("A")->GetComponent<engine::CanvasGroup>();
        auto* animator = ObjectOf("A")->GetComponent<engine::Animator>();

        // Priority -1 is lower than A's 0, so it is the request type, not the priority, that makes
        // A give way.
        const ecs::Entity urgent = Request(PopupTemplate("Urgent"), PopupRequestType::ImmediateOpen, -1);
        for (int f = 0; f < c.framesStillOpen; ++f) {
            Frame();
            EXPECT_EQ(Open(), Names{"A"}) << "frame " << f + 1 << ": A hides, and counts as open meanwhile";
            EXPECT_TRUE(world->IsAlive(urgent));
        }
        Frame(); // the frame in which A's hide delay reaches 0.3 s
        EXPECT_EQ(Open(), Names{"Urgent"});
        EXPECT_EQ(Popups(true), Names{"A"});
        EXPECT_TRUE(!c.animated || animator->IsPlaying("Hide"));
        EXPECT_EQ(group->interactable, !c.animated) << "only the animation part hides it from the pointer";
        EXPECT_EQ(group->blocksRaycasts, !c.animated);

        Close("Urgent");
        // Urgent is still there while the queue runs and goes at the end, so for this one frame
        // nothing is open and A stays hidden.
        Frame();
        EXPECT_EQ(Open(), Names{});
        Frame(); // the next frame: A is shown again
        EXPECT_EQ(Open(), Names{"A"});
        EXPECT_EQ(Popups(true), Names{});
        EXPECT_TRUE(!c.animated || animator->IsPlaying("Show"));
        EXPECT_TRUE(group->interactable);
        EXPECT_TRUE(group->blocksRaycasts);
    }
}

TEST_F(PopupQueue, ATempRequestOpensOnlyIntoAnEmptyQueueWithNothingOpen) {
    // Something open: dropped at once, and never opens.
    Request(PopupTemplate("Open"), PopupRequestType::Open);
    Frame();
    const ecs::Entity refused = Request(PopupTemplate("Refused"), PopupRequestType::TempOpen);
    Frame();
    EXPECT_FALSE(world->IsAlive(refused));
    Close("Open");
    Frame(3);
    EXPECT_EQ(Open(), Names{});

    // Something waiting (behind a blocker): dropped as well.
    const ecs::Entity blocker = world->CreateEntity();
    world->GetPool<PopupBlockerComponent>().Add(blocker);
    Request(PopupTemplate("Waiting"), PopupRequestType::Open);
    Frame();
    const ecs::Entity late = Request(PopupTemplate("Late"), PopupRequestType::TempOpen);
    Frame();
    EXPECT_FALSE(world->IsAlive(late));
    world->RemoveEntity(blocker);
    // One frame is enough here: RemoveEntity takes the blocker away before the queue runs, unlike
    // Close, which takes effect at the end of a frame.
    Frame();
    EXPECT_EQ(Open(), Names{"Waiting"});
    Close("Waiting");
    Frame(2);

    // Nothing open and an empty queue: listed even behind a blocker, and opens once it is gone.
    const ecs::Entity again = world->CreateEntity();
    world->GetPool<PopupBlockerComponent>().Add(again);
    const ecs::Entity listed = Request(PopupTemplate("Listed"), PopupRequestType::TempOpen);
    Frame(2);
    // The tag tells a request that is waiting from one that was dropped; the list of open popups
    // is empty in both cases.
    EXPECT_TRUE(world->GetPool<PopupRequestAddedListTag>().Has(listed));
    EXPECT_EQ(Open(), Names{});
    world->RemoveEntity(again);
    Frame();
    EXPECT_EQ(Open(), Names{"Listed"});
}

TEST_F(PopupQueue, OfTwoTempRequestsInOneFrameTheFirstIsListedAndTheOtherDropped) {
    const ecs::Entity first = Request(PopupTemplate("First"), PopupRequestType::TempOpen);
    const ecs::Entity second = Request(PopupTemplate("Second"), PopupRequestType::TempOpen);
    Frame();
    EXPECT_EQ(Open(), Names{"First"});
    EXPECT_TRUE(world->IsAlive(first));
    EXPECT_FALSE(world->IsAlive(second));
    Close("First");
    Frame(3);
    EXPECT_EQ(Open(), Names{});
}

TEST_F(PopupQueue, ATimedBlockerHoldsTheQueueUntilTheFrameAfterItGoes) {
    const ecs::Entity blocker = GameExtensions::CreatePopupBlocker(*world, DestroyTime::PopupBlocker);
    EXPECT_FLOAT_EQ(DestroyTime::PopupBlocker, 0.5f);
    Request(PopupTemplate("Held"), PopupRequestType::Open);
    Frame(5); // 0.5 s: the blocker goes at the end of the fifth frame
    EXPECT_FALSE(world->IsAlive(blocker));
    EXPECT_EQ(Open(), Names{});
    // The blocker was still there when the queue ran in the fifth frame, so the sixth is the first
    // in which Held can open.
    Frame();
    EXPECT_EQ(Open(), Names{"Held"});
}

TEST_F(PopupQueue, ABlockerProviderHoldsTheQueueWhileItsObjectLives) {
    auto* wall = scene->CreateObject("wall");
    wall->AddComponent<PopupBlockerProvider>();
    Request(PopupTemplate("Behind"), PopupRequestType::Open);
    Frame(3);
    EXPECT_EQ(Open(), Names{});
    engine::GameObject::Destroy(wall);
    // In the first frame the queue still meets the blocker, as the object goes in the engine step
    // after it; the second frame opens the popup.
    Frame(2);
    EXPECT_EQ(Open(), Names{"Behind"});
}

TEST_F(PopupQueue, ARequestMadeAfterTheQueueSystemsIsListedInTheNextFrame) {
    ecs::Entity request;
    const TemplatePtr late = PopupTemplate("Late");
    after->run = [&](ecs::World&) {
        // The probe runs in each frame; the check keeps it to a single request.
        if (!request) request = Request(late, PopupRequestType::Open);
    };
    Frame();
    ASSERT_TRUE(request);
    EXPECT_FALSE(world->GetPool<PopupRequestAddedListTag>().Has(request));
    EXPECT_EQ(Open(), Names{});
    Frame();
    EXPECT_EQ(Open(), Names{"Late"});
}

TEST_F(PopupQueue, TheRequestLivesUntilTheFrameAfterItsPopupIsMadeAndTheInitialiserGetsThePopup) {
    ecs::Entity initialised;
    const ecs::Entity request = PopupUtility::PopupOpenRequest(
        *world, PopupTemplate("Reward"), PopupRequestType::ImmediateOpen,
        [&](ecs::Entity popup) { initialised = popup; }, -1);
    bool seenInItsFrame = false;
    after->run = [&](ecs::World& w) {
        // Records a result only once the popup exists or the initialiser has run. The probe comes
        // after the create system, so true means the request outlived the making of its popup.
        if (!Query<PopupComponent>(w).IsEmpty() || initialised) seenInItsFrame = w.IsAlive(request);
    };
    Frame();
    EXPECT_TRUE(seenInItsFrame);
    EXPECT_EQ(initialised, PopupNamed("Reward"));
    EXPECT_TRUE(world->GetPool<PopupComponent>().Has(initialised));
    after->run = nullptr;
    Frame();
    EXPECT_FALSE(world->IsAlive(request));
}

TEST_F(PopupQueue, ARequestWithoutItsTemplateIsDroppedWithALogLineAndTheQueueGoesOn) {
    enginetest::LogCapture log;
    EXPECT_FALSE(Request(nullptr, PopupRequestType::ImmediateOpen));
    EXPECT_TRUE(log.Contains("no popup template"));
    // Made directly, it is granted and dropped when its popup would be made.
    PopupUtility::CreatePopupRequestEntity(*world, nullptr, PopupRequestType::Open, 9);
    Request(PopupTemplate("Next"), PopupRequestType::Open, 1);
    // Priority 9 beats 1, so the request without a template is granted first. Dropping it uses up
    // this frame's turn, and Next has to wait for the following one.
    Frame();
    EXPECT_EQ(Open(), Names{});
    EXPECT_TRUE(log.Contains("a granted popup request has no template; it is dropped"));
    Frame();
    EXPECT_EQ(Open(), Names{"Next"});
}

TEST_F(PopupQueue, AnUnknownRequestKindIsAnArgumentOutOfRangeError) {
    // The catch lets the test read the message, which must name the argument and the value 7;
    // EXPECT_THROW would check only the type. FAIL returns from the test and throws nothing by
    // default.
    try {
        PopupUtility::CreatePopupRequestEntity(*world, PopupTemplate("X"), static_cast<PopupRequestType>(7),
                                               0);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("popupRequestType"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("7"), std::string::npos) << e.what();
    }
}

TEST(SortRequestList, TheEntryToServeEndsUpLast) {
    using R = RequestType;
    auto e = [](std::uint32_t i) { return ecs::Entity{i, 1}; };
    struct Case {
        const char* name;
        std::vector<RequestData> list;
        std::uint32_t served;
    };
    // Entries are weighed from the end of the list. In the third case entry 3 comes first and the
    // Show entry then ends the walk, so the 9 of entry 1 is not compared with -1 and entry 3 is
    // served. The last case guards against a search that starts at the lowest int and accepts only
    // larger values, which would find nothing.
    const Case cases[] = {
        {"the highest priority", {{e(1), R::Open, 5}, {e(2), R::Open, 9}, {e(3), R::Open, 1}}, 2},
        {"among equals the one nearest the end", {{e(1), R::Open, 3}, {e(2), R::Open, 3}}, 2},
        {"a Show entry stops the walk", {{e(1), R::Open, 9}, {e(2), R::Show, 0}, {e(3), R::Open, -1}}, 3},
        {"a Show entry at the end is served directly", {{e(1), R::Open, 9}, {e(2), R::Show, 0}}, 2},
        {"the lowest int still counts", {{e(1), R::Open, std::numeric_limits<int>::min()}}, 1},
    };
    // Copied, because the list is sorted in place and the cases are const.
    for (Case c : cases) {
        SortRequestList(c.list);
        EXPECT_EQ(c.list.back().entity.index, c.served) << c.name;
    }
    std::vector<RequestData> none;
    SortRequestList(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
