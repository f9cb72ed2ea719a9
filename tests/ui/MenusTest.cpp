/*
 * Runs a level scene and checks its menus: when the top menu and the HUD are visible, what the
 * level labels say, and what a tapped button and Retry do. The tests send level events or add
 * components to the world, step a few frames and read the resulting objects through the providers
 * that Find looks up. An event is read a frame after it is sent, so a check made too early would
 * still see the old state.
 */
#include "ui/menus/MenuComponents.h"

#include "board/level/LevelFlowComponents.h"
#include "common/haptics/HapticSystem.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/GameSceneSupport.h"
#include "support/LogCapture.h"

#include <string>

using namespace ui;
namespace M = Game::ManagerSystem;

namespace {

class Menus : public GameSceneTest {
protected:
    // Returns the first match in scene and root order, or null when no loaded scene has one.
    // TopVisible and HudVisible dereference the result unchecked, so they need a scene that holds
    // both providers.
    template <class P> P* Find() {
        for (std::size_t s = 0; s < engine::SceneManager::sceneCount(); ++s) {
            const engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
            for (std::size_t i = 0; i < scene->rootCount(); ++i)
                if (P* p = scene->root(i)->GetComponentInChildren<P>(true)) return p;
        }
        return nullptr;
    }
    bool TopVisible() { return Find<MainMenuProvider>()->value.parents.at(0).Get()->activeInHierarchy(); }
    bool HudVisible() { return Find<InGameMenuProvider>()->Get().parent.Get()->activeInHierarchy(); }
};

} // namespace

// The rows build on each other in one scene. The second sends a fail and a continue together and
// expects both menus off. The third sends the continue alone, which shows that it does switch them
// on when no fail competes with it.
TEST_F(Menus, TheTopMenuAndHudFollowTheLevelEventsAndOffWinsInOneFrame) {
    ASSERT_NE(Find<MainMenuProvider>(), nullptr);
    ASSERT_NE(Find<InGameMenuProvider>(), nullptr);
    EXPECT_TRUE(TopVisible()) << "on from the level's load";
    EXPECT_FALSE(HudVisible()) << "the HUD waits for the first touch";
    const struct {
        const char* what;
        bool started, fail, success, continued;
        bool top, hud;
    } steps[] = {
        {"first touch", true, false, false, false, true, true},
        {"fail and continue in one frame", false, true, false, true, false, false},
        {"continue", false, false, false, true, true, true},
        {"win", false, false, true, false, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.started) Ravi::Ecs::SendEvent(*world, M::LevelStartedEvent{});
        if (s.fail) Ravi::Ecs::SendEvent(*world, M::LevelFailEvent{});
        if (s.success) Ravi::Ecs::SendEvent(*world, M::LevelSuccessEvent{});
        if (s.continued) Ravi::Ecs::SendEvent(*world, M::KeepPlayingPurchasedEvent{});
        Step(2); // an event sent now is read in the next frame
        EXPECT_EQ(TopVisible(), s.top);
        EXPECT_EQ(HudVisible(), s.hud);
    }
}

// While the popup's entity exists the HUD stays on, but level events still update the state
// underneath. Started and then fail leave hidden as the last state, and that is what returns once
// the popup is gone.
TEST_F(Menus, APopupThatNeedsTheHudShowsItAndItGoesBackAFifthOfASecondAfter) {
    ASSERT_FALSE(HudVisible());
    const ecs::Entity popup = world->CreateEntity();
    world->GetPool<InGameRequiredComponent>().Add(popup);
    Step(1);
    EXPECT_TRUE(HudVisible());
    Ravi::Ecs::SendEvent(*world, M::LevelStartedEvent{});
    Step(2);
    EXPECT_TRUE(HudVisible()) << "the event's state is remembered under the popup";
    Ravi::Ecs::SendEvent(*world, M::LevelFailEvent{});
    Step(2);
    EXPECT_TRUE(HudVisible()) << "still forced on";
    world->RemoveEntity(popup);
    Step(6); // 0.1 s
    EXPECT_TRUE(HudVisible());
    // With the six frames before, these make 14 frames, about 0.23 s at 60 frames a second and so
    // just past the fifth of a second.
    Step(8);
    EXPECT_FALSE(HudVisible()) << "back to what the fail left: hidden";
}

TEST_F(Menus, EachLevelLabelIsWrittenOnceWithTheLevel) {
    LevelTextProvider* label = Find<LevelTextProvider>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Get().text.Get()->text, "Level " + std::to_string(Data().GameData.level));
    Data().GameData.level = 77;
    // Both the level and the text are changed, so a second write of the label would replace "kept"
    // and be noticed.
    label->Get().text.Get()->text = "kept";
    Step(2);
    EXPECT_EQ(label->Get().text.Get()->text, "kept") << "written once only";
    // A --level run on a save at level 1 names the level it plays.
    PlayLevel(7);
    EXPECT_EQ(Find<LevelTextProvider>()->Get().text.Get()->text, "Level 7");
}

// Level 83 is timed: its clock takes the place of a board label; menu labels stay.
TEST_F(Menus, ABoardLabelIsHiddenOnATimedLevelAndAMenuLabelIsNot) {
    struct Case {
        int level;
        bool menuElement;
        bool shown;
    };
    for (const Case& c : {Case{1, false, true}, Case{83, false, false}, Case{83, true, true}}) {
        PlayLevel(c.level);
        LevelTextProvider* label = Find<LevelTextProvider>();
        ASSERT_NE(label, nullptr);
        label->Get().isMenuElement = c.menuElement;
        // The tag marks a label as already set. Taking it off makes the label be set up again,
        // this time with the changed isMenuElement.
        world->GetPool<LevelTextSetTag>().Remove(label->entity());
        Step(1);
        EXPECT_EQ(label->Get().text.Get()->enabled(), c.shown) << "level " << c.level;
    }
}

TEST_F(Menus, ATappedButtonGivesOneLightHaptic) {
    auto& haptics = static_cast<common::HapticsRecorder&>(common::CurrentHaptics());
    // Clearing first leaves only this tap in the record. The click component must be gone after
    // the steps, as a click that stayed could be answered again in a later frame.
    haptics.Clear();
    const ecs::Entity button = world->CreateEntity();
    world->GetPool<UIButtonComponent>().Set(button, {});
    world->GetPool<UIButtonClickComponent>().Add(button);
    Step(3);
    EXPECT_FALSE(world->GetPool<UIButtonClickComponent>().Has(button));
    EXPECT_EQ(haptics.played(), (std::vector<common::HapticPreset>{common::HapticPreset::LightImpact}));
}

TEST_F(Menus, RetryEndsAStartedLevelOnly) {
    MainMenuProvider* menu = Find<MainMenuProvider>();
    ASSERT_NE(menu, nullptr);
    // Retry is decided by healthUsed: while it is false the world keeps updating, and once it is
    // true the same call ends the level. The first half needs it false to begin with.
    ASSERT_FALSE(Data().GameData.healthUsed);
    menu->Retry();
    Step(3);
    EXPECT_TRUE(world->updateEnabled()) << "nothing at stake before the level starts: the level goes on";

    Data().GameData.healthUsed = true;
    menu->Retry();
    Step(3);
    EXPECT_FALSE(world->updateEnabled()) << "the level ended: the scene is being left";
}

TEST_F(Menus, AClickRecorderWithoutAButtonSaysSo) {
    // The capture has to exist before the component is added, or the message could be written
    // before anyone listens.
    LogCapture log;
    engine::GameObject* o = engine::GameObject::Create("NoButton");
    o->AddComponent<LastClickSetterProvider>();
    Step(1);
    EXPECT_TRUE(log.Contains("No button found!"));
    engine::GameObject::Destroy(o);
}
