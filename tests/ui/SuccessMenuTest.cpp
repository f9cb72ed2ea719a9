/*
 * Drives the success menu system in a small UI world: a probe system sends a level-success event,
 * and the test then reads the screen's objects and clicks its buttons. SuccessScreen builds the
 * scene, the save data and the price list, and passes the last two to Start as plain pointers, so
 * both must stay alive as long as the systems run. The test rebuilds that fixture for each case,
 * so that no event or open screen carries over.
 */
#include "ui/successmenu/SuccessMenuSystems.h"

#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "support/ProbeSystem.h"
#include "support/UiWorldSupport.h"
#include "ui/levelend/LevelEndRewardComponents.h"

#include <memory>

using namespace ui;

namespace {

// The success screen as the game scene holds it: a hidden screen with the coins, the dial and its
// rewarded button, and the continue button.
constexpr const char* kScreen = R"({"id": "menu", "name": "SuccessMenu", "rect": {},
    "children": [{"id": "screen", "name": "Screen", "rect": {}, "active": false, "children": [
        {"id": "coins", "name": "Coins", "rect": {}, "components": [{"type": "Text", "text": "0"}]},
        {"id": "dial", "name": "Dial", "rect": {}},
        {"id": "rewarded", "name": "Rewarded", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"id": "continue", "name": "Continue", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]}],
    "providers": [{"type": "SuccessMenuProvider", "parent": {"ref": "screen"}, "rewardText": {"ref": "coins"},
                   "rewardedButton": {"ref": "rewarded"}, "rewardGroup": {"ref": "dial"},
                   "continueButtonTransform": {"ref": "continue"}, "rewardedButtonTransform": {"ref": "rewarded"}}]})";

class SuccessScreen : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        scene = LoadScene("game", kScreen);
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        prices.levelEndReward = 50;
        probe = group->Add<gametest::ProbeSystem>();
        group->Add<SuccessMenuSystem>();
        Start({dataManager.get(), &prices});
    }
    // The base goes first because it holds a raw pointer to the data manager, which was itself
    // made from the base's world.
    void TearDown() override {
        UiWorldTest::TearDown();
        dataManager.reset();
    }
    void Frame() { UiWorldTest::Frame(0.1f); }
    engine::GameObject* Find(const char* path) { return scene->Find(std::string("SuccessMenu/") + path); }

    engine::Scene* scene = nullptr;
    std::unique_ptr<Ravi::DataManager> dataManager;
    common::PriceList prices;
    gametest::ProbeSystem* probe = nullptr;
};

} // namespace

TEST_F(SuccessScreen, AWinShowsTheLevelsCoinsAndTheDialOnlyPastFirstRwClaimLevel) {
    Ravi::RemoteManager::LoadFromJsonText(R"({"first_rw_claim_level": 15})");
    // The saved level is the one after the win: 16 is past 15 and shows the dial and its button,
    // 15 is not.
    const struct {
        int levelAfterWin;
        bool rewarded;
    } cases[] = {{16, true}, {15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelAfterWin);
        // gtest has already run SetUp once, so each pass tears down before it sets up, and the
        // last pass leaves its fixture to gtest's own TearDown.
        TearDown();
        SetUp();
        Ravi::RemoteManager::LoadFromJsonText(R"({"first_rw_claim_level": 15})");
        dataManager->GameData.level = c.levelAfterWin;
        Frame();
        EXPECT_FALSE(Find("Screen")->activeSelf()) << "shut while the level plays";
        probe->run = [](ecs::World& w) { Ravi::Ecs::SendEvent(w, Game::ManagerSystem::LevelSuccessEvent{}); };
        Frame();
        Frame();
        EXPECT_TRUE(Find("Screen")->activeSelf());
        // The scene starts this text at "0", so "50" has to come from levelEndReward.
        EXPECT_EQ(Find("Screen/Coins")->GetComponent<engine::Text>()->text, "50");
        EXPECT_EQ(Find("Screen/Rewarded")->activeSelf(), c.rewarded);
        EXPECT_EQ(Find("Screen/Dial")->activeSelf(), c.rewarded);
        Find("Screen/Continue")->GetComponent<engine::Button>()->onClick.Invoke("test");
        Frame();
        EXPECT_EQ(Ravi::Ecs::ListenEvent<LevelRewardEvent>(*world).size(), 1u)
            << "handed to the level-end coins";
        // onClick is invoked directly, so this click also happens in the level 15 case, where the
        // button is hidden, and the event is expected there too.
        Find("Screen/Rewarded")->GetComponent<engine::Button>()->onClick.Invoke("test");
        Frame();
        EXPECT_EQ(Ravi::Ecs::ListenEvent<LevelRewardMultiplyEvent>(*world).size(), 1u);
    }
}
