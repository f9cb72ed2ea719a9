/*
 * Tests the queue that shows in-game banners one after another. A request is an entity carrying a
 * banner template; the system under test places the banner beside an anchor in a small scene, and
 * the next one waits until it has gone and a pause has passed. The fixture steps world and engine
 * together and logs each change of the visible banners with its time, so the tests can check both
 * order and gaps.
 */
#include "ui/notification/InGameNotificationSystem.h"

#include "common/removal/Removal.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "support/SceneStartSupport.h"

#include <string>
#include <vector>

using namespace ui;

namespace {

constexpr float kDt = 0.1f;

// A banner template whose root names itself and counts down time seconds (below 0: stays).
std::shared_ptr<const engine::Template> Banner(const std::string& name, float time) {
    // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes. Tests
    // later find the banner by it.
    return engine::Template::Parse(R"({"objects": [{"id": "root", "name": ")" + name + R"(", "rect": {},
        "providers": [{"type": "InGameNotificationProvider", "destroyTime": )" +
                                       std::to_string(time) + "}]}]}",
                                   name + ".json");
}

class BannerQueue : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        world = ecs::World::Create("Default World");
        auto group = world->CreateSystemsGroup();
        group->Add<InGameNotificationSystem>();
        group->Add<Game::ManagerSystem::DestroySystem>();
        world->AddSystemsGroup(3, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        // After the world: the anchor's provider makes its entity there.
        scene = LoadScene(
            "game", R"({"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"id": "area", "name": "Area", "rect": {}, "children": [{"id": "anchor", "name": "Anchor", "rect": {}}],
                          "providers": [{"type": "InGameNotificationMenuProvider", "parent": {"ref": "anchor"}}]}]})");
    }
    void TearDown() override {
        // The world goes before the scene whose objects its entities belong to, and the base
        // class, which set up first, is torn down last.
        world.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    void Ask(const std::shared_ptr<const engine::Template>& banner) {
        world->GetPool<RequestInGameNotificationComponent>().Set(world->CreateEntity(), {banner});
    }
    // One frame of the world and the engine (starts new banners, removes destroyed objects).
    void Frame() {
        world->Update(kDt);
        world->LateUpdate(kDt);
        engine->StepFrame();
        now += kDt;
        const std::string shown = Shown();
        // Logs changes only. Because last starts empty, the blank time before the first banner
        // makes no entry, and entry 0 is that banner's appearance.
        if (shown != last) {
            timeline.push_back({now, shown});
            last = shown;
        }
    }
    // The names of the banners under the anchor's parent.
    std::string Shown() const {
        // Names are joined without a separator, so two banners at once would read as AB and match
        // no expected step. An Area that is gone gives an empty string.
        std::string names;
        const engine::GameObject* found = scene->Find("Canvas/Area");
        if (!found) return names;
        const engine::Transform& area = found->transform();
        for (std::size_t i = 0; i < area.childCount(); ++i) {
            const engine::GameObject& o = area.GetChild(i)->gameObject();
            if (o.name() != "Anchor" && !o.isDestroyed()) names += o.name();
        }
        return names;
    }
    void Run(float seconds) {
        // Adding a half before the cast rounds to the nearest frame count; truncation alone could
        // lose a frame where the quotient falls just below a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i)
            Frame();
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<ecs::World> world;
    float now = 0;
    std::string last;
    std::vector<std::pair<float, std::string>> timeline; // from when what was shown
};

// The shown times and pauses add up to 1 + 0.5 + 1 + 0.5 + 0.5 = 3.5 s, so 6 s leaves room for the
// extra frames. Odd entries are the blank pauses, hence the gaps are measured at entries 2 and 4.
// The tolerance is 0.25 s, two and a half frames.
TEST_F(BannerQueue, BannersShowOneAtATimeInTheOrderAskedHalfASecondApart) {
    Ask(Banner("A", 1));
    Ask(Banner("B", 1));
    Ask(Banner("C", 0.5f));
    Run(6);
    // A shows in the frame it is asked for; each later one 0.5 s (and a frame or two) after the
    // one before has gone.
    ASSERT_GE(timeline.size(), 6u);
    const std::vector<std::string> order = {"A", "", "B", "", "C", ""};
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(timeline[i].second, order[i]) << "step " << i;
    EXPECT_NEAR(timeline[0].first, kDt, 1e-4);
    for (std::size_t gap : {2u, 4u})
        EXPECT_NEAR(timeline[gap].first - timeline[gap - 1].first, 0.5f, 2.5f * kDt)
            << "gap before step " << gap;
    EXPECT_NEAR(timeline[1].first - timeline[0].first, 1.0f, 2.5f * kDt) << "A stays its own time";
}

TEST_F(BannerQueue, ARequestWhileABannerShowsOnlyQueues) {
    Ask(Banner("A", 1));
    Run(0.3f);
    Ask(Banner("B", 1));
    Run(0.3f);
    EXPECT_EQ(Shown(), "A");
    // This brings the clock to 2.1 s: A's second and the half-second pause are over, and B's own
    // second is still running.
    Run(1.5f);
    EXPECT_EQ(Shown(), "B");
}

TEST_F(BannerQueue, ABannerThatStaysUntilItsOwnerRemovesItArmsTheNextWhenItGoes) {
    Ask(Banner("Sticky", -1));
    Run(0.2f);
    Ask(Banner("Next", 1));
    Run(3);
    EXPECT_EQ(Shown(), "Sticky") << "it has no time of its own; the next waits";
    engine::GameObject::Destroy(scene->Find("Canvas/Area/Sticky"));
    // At 0.3 s the pause is still on and nothing shows; the next 0.5 s carries the clock past it.
    Run(0.3f);
    EXPECT_EQ(Shown(), "");
    Run(0.5f);
    EXPECT_EQ(Shown(), "Next") << "0.5 s after the last shown banner went";
}

// Without the anchor there is no place for a banner, and the request must neither wait for one nor
// keep the system busy. Both ends are checked: no send-next component remains and the queue is
// empty.
TEST_F(BannerQueue, WithoutAnAnchorDequeuedBannersAreDroppedAndAnEmptyQueueGoesIdle) {
    engine::GameObject::Destroy(scene->Find("Canvas/Area"));
    engine->StepFrame();
    Ask(Banner("A", 1));
    Run(1);
    world->Commit();
    EXPECT_EQ(Ravi::Ecs::Query<SendNextInGameNotificationComponent>(*world).GetLengthSlow(), 0) << "idle";
    world->Commit();
    Ravi::Ecs::Query<InGameNotificationQueueComponent> q(*world);
    EXPECT_TRUE(
        world->GetPool<InGameNotificationQueueComponent>().Get(q.First()).inGameNotificationQueue.empty());
}

} // namespace
