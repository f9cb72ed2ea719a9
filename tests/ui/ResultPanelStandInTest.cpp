/*
 * Runs the result panel system in a nearly empty scene and checks how level events become a fail
 * panel and how its buttons become requests. The probe sends an event, the system opens or closes
 * the panel, and the tests read its texts through the provider component. The price shown depends
 * on the kind of fail and on the number of continues kept in the level's data.
 */
#include "ui/outcome/ResultPanelStandIn.h"

#include "board/level/LevelFlowComponents.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/GameObject.h"
#include "support/ProbeSystem.h"
#include "support/SceneStartSupport.h"
#include "ui/levelend/LevelEndRewardComponents.h"

#include <functional>
#include <memory>

using namespace ui;
using namespace Game::ManagerSystem;

namespace {

using Probe = gametest::ProbeSystem;

class ResultPanels : public SceneStartTest {
protected:
    // The scene is loaded first, the injections are registered before WorldInject, and the level
    // entity comes last with the component whose keepPlayingCount selects the price.
    void SetUp() override {
        SceneStartTest::SetUp();
        LoadScene("game", R"({"id": "x", "name": "Board"})");
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        prices.levelContinueCost = {250, 500};
        prices.levelContinueBombCost = {100};
        auto group = world->CreateSystemsGroup();
        probe = group->Add<Probe>();
        panels = group->Add<ResultPanelStandInSystem>();
        Ravi::Ecs::RaviInject::AddInjection(dataManager.get(), *world);
        Ravi::Ecs::RaviInject::AddInjection(&prices, *world);
        world->AddSystemsGroup(4, std::move(group));
        Ravi::Ecs::RaviInject::WorldInject(*world);
        level = world->CreateEntity();
        world->GetPool<LevelDataComponent>().Add(level);
    }
    // Also called from inside a test, so it has to leave a state on which SetUp can build again.
    void TearDown() override {
        world.reset();
        dataManager.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    void Frame() {
        world->Update(0.1f);
        world->LateUpdate(0.1f);
    }
    // The event is copied into the probe's function and sent in the first frame; the second gives
    // the system a further update to react.
    template <class E> void Send(E e = {}) {
        probe->run = [e](ecs::World& w) { Ravi::Ecs::SendEvent(w, e); };
        Frame();
        Frame();
    }
    // Needs an open panel, since failPanel() is null without one. Tests check that before calling
    // it.
    FailPanelComponent& Fail() { return panels->failPanel()->GetComponent<FailPanelProvider>()->Get(); }

    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> dataManager;
    common::PriceList prices;
    Probe* probe = nullptr;
    ResultPanelStandInSystem* panels = nullptr;
    ecs::Entity level;
};

} // namespace

TEST_F(ResultPanels, AfterAWinNoFailPanelOpens) {
    Send(LevelSuccessEvent{});
    Send(LevelFailEvent{{}, FailType::OutOfSlots});
    EXPECT_EQ(panels->failPanel(), nullptr);
}

// The count of earlier continues is an index into the price list, held at the last entry: with
// {250, 500}, a count of 0 costs 250 and 4 costs 500. Running out of time and a bomb both use the
// other list, whose single entry of 100 applies at a count of 2 too.
TEST_F(ResultPanels, AFailOffersTheContinueAtItsPriceAndTryAgain) {
    const struct {
        FailType type;
        int continuesBefore;
        const char* title;
        const char* price;
    } cases[] = {{FailType::OutOfSlots, 0, "Out of slots", "250"},
                 {FailType::OutOfSlots, 4, "Out of slots", "500"},
                 {FailType::TimeOut, 0, "Out of time", "100"},
                 {FailType::BombExploded, 2, "A bomb went off", "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Gives each case a new world and panel. The calls stay paired, because the test framework
        // has already run SetUp once and will run TearDown after the last case.
        TearDown();
        SetUp();
        world->GetPool<LevelDataComponent>().Get(level).keepPlayingCount = c.continuesBefore;
        Send(LevelFailEvent{{}, c.type});
        ASSERT_NE(panels->failPanel(), nullptr);
        FailPanelComponent& fail = Fail();
        EXPECT_EQ(fail.titleText.Get()->text, c.title);
        EXPECT_EQ(fail.priceText.Get()->text, c.price);
        fail.continueButton.Get()->onClick.Invoke("test");
        Frame();
        const auto asked = Ravi::Ecs::ListenEvent<KeepPlayingAttendedEvent>(*world);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].type, c.type);
        EXPECT_FALSE(asked[0].isFree);
    }
    // Continues with the panel of the last case, which is still open because the continue was
    // asked for but not granted.
    FailPanelComponent& fail = Fail();
    fail.retryButton.Get()->onClick.Invoke("test");
    world->Commit();
    const ecs::Entity restart = Ravi::Ecs::Query<LevelRestartDelayedComponent>(*world).First();
    const auto& request = world->GetPool<LevelRestartDelayedComponent>().Get(restart);
    EXPECT_TRUE(request.useCustomDuration);
    EXPECT_FLOAT_EQ(request.customDuration, 0.25f);
    EXPECT_FALSE(fail.retryButton.Get()->interactable) << "try again is pressed once";
    EXPECT_FALSE(fail.continueButton.Get()->interactable);
}

// The granted continue takes the panel away. The count is raised by hand to 1, which selects the
// second price, 500, at the next fail.
TEST_F(ResultPanels, AGrantedContinueClosesTheFailPanelAndTheNextFailShowsTheNextPrice) {
    Send(LevelFailEvent{});
    ASSERT_NE(panels->failPanel(), nullptr);
    world->GetPool<LevelDataComponent>().Get(level).keepPlayingCount = 1;
    Send(KeepPlayingPurchasedEvent{});
    engine->StepFrame(); // destroyed objects go at the end of the engine's frame
    EXPECT_EQ(panels->failPanel(), nullptr);
    Send(LevelFailEvent{});
    ASSERT_NE(panels->failPanel(), nullptr);
    EXPECT_EQ(Fail().priceText.Get()->text, "500");
}
