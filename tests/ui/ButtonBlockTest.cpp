/*
 * Checks how blockers switch groups of buttons and objects off and on. A group has one kind, a
 * blocker lists kinds, and the system compares the two each frame but writes to a group only when
 * its state changes. An arriving group is first tagged open, which is why the tests run a frame
 * before they block and two frames before they look at a result.
 */
#include "ui/buttonblock/ButtonBlockSystems.h"

#include "engine/GameObject.h"
#include "support/UiWorldSupport.h"

#include <vector>

using namespace ui;

namespace {

class ButtonBlocking : public UiWorldTest {
protected:
    void SetUp() override {
        // The base class must set up first, since the world and the system group used here come
        // from it. The system joins the group before Start runs.
        UiWorldTest::SetUp();
        scene = engine::SceneManager::CreateScene("ui");
        group->Add<ButtonInteractableControlSystem>();
        Start();
    }
    // A group of one button and one object.
    struct Group {
        ecs::Entity entity;
        engine::Button* button;
        engine::GameObject* sign;
    };
    Group MakeGroup(ButtonType type) {
        engine::GameObject* b = scene->CreateObject("Button");
        engine::GameObject* sign = scene->CreateObject("Sign");
        Group g{world->CreateEntity(), &b->AddComponent<engine::Button>(), sign};
        world->GetPool<ButtonControlComponent>().Set(g.entity, {type, {g.button}, {sign}});
        return g;
    }
    ecs::Entity Block(std::vector<ButtonType> types) {
        const ecs::Entity e = world->CreateEntity();
        world->GetPool<ButtonBlockerComponent>().Set(e, {std::move(types)});
        return e;
    }
    void Frame() { UiWorldTest::Frame(1.f / 60); }
    // Both parts must be on, so a false result says that at least one of them is off.
    static bool Open(const Group& g) { return g.button->interactable && g.sign->activeSelf(); }

    engine::Scene* scene = nullptr;
};

TEST_F(ButtonBlocking, AGroupIsBlockedWhileAnyBlockerNamesItsKindAndOnlyThen) {
    const Group coin = MakeGroup(ButtonType::Coin), health = MakeGroup(ButtonType::Health),
                settings = MakeGroup(ButtonType::Settings);
    Frame(); // all tagged open
    const ecs::Entity a = Block({ButtonType::Coin, ButtonType::Health});
    const ecs::Entity b = Block({ButtonType::Coin});
    struct Step {
        ecs::Entity removed; // the blocker gone before the frames
        bool coin, health, settings;
    };
    const Step steps[] = {
        {{}, false, false, true}, // both blockers: coin and health blocked, settings untouched
        {a, false, true, true},   // b still names the coin kind
        {b, true, true, true},    // none left
    };
    for (const Step& s : steps) {
        // The first step holds an empty entity, which tests false, so nothing is removed and both
        // blockers count.
        if (s.removed) world->RemoveEntity(s.removed);
        Frame();
        Frame();
        EXPECT_EQ(Open(coin), s.coin);
        EXPECT_EQ(Open(health), s.health);
        EXPECT_EQ(Open(settings), s.settings);
    }
}

TEST_F(ButtonBlocking, AGroupArrivingUnderABlockerIsTakenOpenFirstThenBlockedInTheNextFrame) {
    Block({ButtonType::Settings});
    Frame();
    // The blocker is already there when the group arrives, yet the group stays open for one frame
    // and is blocked in the second.
    const Group late = MakeGroup(ButtonType::Settings);
    Frame();
    EXPECT_TRUE(Open(late)) << "its first frame tags it open as the designer left it";
    Frame();
    EXPECT_FALSE(Open(late));
}

TEST_F(ButtonBlocking, OtherCodeMaySwitchAButtonBetweenChangesAndTheNextChangeOverridesIt) {
    const Group coin = MakeGroup(ButtonType::Coin);
    Frame();
    coin.button->interactable = false; // e.g. a purchase in progress
    Frame();
    EXPECT_FALSE(coin.button->interactable) << "an open group is not touched while nothing changes";
    const ecs::Entity blocker = Block({ButtonType::Coin});
    Frame();
    Frame();
    // Lifting the block is a change, so the system writes true over the false set by hand above.
    // Code that keeps a button off for its own reasons has to set it again after a block ends.
    world->RemoveEntity(blocker);
    Frame();
    Frame();
    EXPECT_TRUE(coin.button->interactable);
}

TEST_F(ButtonBlocking, ABlockerOnAPopupHoldsWhileItsObjectIsActive) {
    const Group health = MakeGroup(ButtonType::Health);
    // Here the blocker comes from a provider on a scene object rather than from Block, so the
    // object's active state decides whether it counts.
    auto doc = engine::Document::Parse(R"({"objects": [{"name": "Popup", "providers": [
        {"type": "ButtonBlockerProvider", "buttonTypes": ["Health", "Settings"]}]}]})",
                                       "popup.json");
    doc->InstantiateInScene(*scene);
    engine::GameObject* popup = scene->Find("Popup");
    Frame();
    Frame();
    EXPECT_FALSE(Open(health));
    popup->SetActive(false);
    Frame();
    Frame();
    EXPECT_TRUE(Open(health)) << "switching the popup off lifts its block";
}

} // namespace
