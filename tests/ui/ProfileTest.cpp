/*
 * Plays the home scene through taps and key events and checks that the stored profile, the top bar
 * and the profile popup agree. A name or avatar goes from the popup into the save and from there
 * to the widgets, so tests step a few frames before reading them. On a fresh save the popup opens
 * by itself; the other tests call SaveProfileSeen first, so that they control when it opens.
 */
#include "common/data/DataEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/profile/ProfileDatabases.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/InputField.h"
#include "support/GeneratedNames.h"
#include "support/HomeSceneSupport.h"
#include "ui/profile/ProfileComponents.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

class Profile : public HomeSceneTest {
protected:
    engine::Scene* Home() { return engine::SceneManager::GetSceneByName("home"); }
    // A popup that exists but carries PopupHiddenComponent does not count as shown. Without
    // narrows the query in place, which is why its result is not used.
    bool PopupShown() {
        world->Commit();
        Ravi::Ecs::Query<ProfilePopupComponent> q(*world);
        q.Without<Ravi::Ecs::PopupHiddenComponent>();
        return !q.IsEmpty();
    }
    // The open profile popup's object.
    engine::GameObject* Popup() {
        engine::GameObject* found = nullptr;
        // The popup entity leads to its scene object through ObjectLink. Without a popup, or
        // without that link, the result stays null, so tests wait for PopupShown before they use
        // it.
        Ravi::Ecs::Query<ProfilePopupComponent>(*world).ForEach([&](ecs::Entity e, ProfilePopupComponent&) {
            if (auto& links = world->GetPool<Ravi::Ecs::ObjectLink>(); links.Has(e))
                found = links.Get(e).object.Get();
        });
        return found;
    }
    // The cells come in grid order, and a cell's position is the avatar number it stores: position
    // 2 stores 2. A missing grid gives an empty list.
    std::vector<engine::GameObject*> Cells() {
        std::vector<engine::GameObject*> cells;
        engine::GameObject* grid = Popup()->FindChild("Content/Panel/AvatarGrid");
        for (std::size_t i = 0; grid && i < grid->childCount(); ++i)
            cells.push_back(grid->child(i));
        return cells;
    }
    std::vector<bool> Highlights() {
        std::vector<bool> on;
        for (engine::GameObject* cell : Cells())
            on.push_back(cell->FindChild("Selected")->activeSelf());
        return on;
    }
    engine::Vec2 ScreenCentre(const engine::GameObject& o) {
        const engine::RectF r = o.rectTransform()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    std::string HomeName() {
        return Home()->Find("Canvas/TopBar/ProfileButton/Name")->GetComponent<engine::Text>()->text;
    }
    std::string HomeAvatar() {
        return Home()->Find("Canvas/TopBar/ProfileButton/Avatar")->GetComponent<engine::Image>()->image;
    }
    // The key takes the engine's event queue, as platform input does. One step follows so that it
    // is handled before the next key is pushed.
    void Key(int key) {
        engine::PlatformEvent e;
        e.kind = engine::PlatformEvent::Kind::Key;
        e.key = key;
        engine->PushEvent(e);
        Step(1);
    }
    void Backspace() { Key(SDLK_BACKSPACE); }
    // Counts popup entities, hidden ones included, so a popup that was merely hidden would not
    // pass as gone.
    bool Gone() {
        return StepUntil(120, [&] { return Count<ProfilePopupComponent>() == 0; });
    }
};

} // namespace

// Two starts on one save. The first gives a name and opens the popup with its hint; the second
// must keep the name, stay quiet, and open the popup without the hint on request.
TEST_F(Profile, AFreshInstallGetsANameAndThePopupOnceWithItsHintNeverAgain) {
    StartScene();
    EXPECT_TRUE(IsGeneratedName(Data().GameData.playerData.name));
    EXPECT_TRUE(Data().GameData.playerData.initialized);
    Step(2);
    EXPECT_EQ(HomeName(), Data().GameData.playerData.name);
    ASSERT_TRUE(StepUntil(120, [&] { return PopupShown(); })) << "opens by itself";
    EXPECT_TRUE(Popup()->FindChild("Content/Panel/TutorialHint")->activeSelf());
    EXPECT_TRUE(Data().GameData.playerData.openedPopup);
    EXPECT_EQ(Cells().size(), 8u);
    EXPECT_EQ(Highlights(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    // Copied before the popup closes, to be compared with the name after the second start.
    const std::string name = Data().GameData.playerData.name;
    Tap(ScreenCentre(*Popup()->FindChild("Content/Panel/OkButton")));
    ASSERT_TRUE(Gone());

    StartScene();
    EXPECT_EQ(Data().GameData.playerData.name, name) << "given once";
    // The same wait the first start was given for its popup, so a repeat would have had time to
    // appear.
    Step(120);
    EXPECT_EQ(Count<ProfilePopupComponent>(), 0) << "not again by itself";
    Tap(ScreenCentre(*Home()->Find("Canvas/TopBar/ProfileButton")));
    ASSERT_TRUE(StepUntil(60, [&] { return PopupShown(); })) << "the profile button opens it";
    EXPECT_FALSE(Popup()->FindChild("Content/Panel/TutorialHint")->activeSelf()) << "no hint the second time";
}

// Avatar numbers start at zero, so the third cell stores 2 and selects art/avatar_2.png in both
// the top bar and the preview.
TEST_F(Profile, PickingTheThirdAvatarStoresTwoMovesTheHighlightAndChangesEveryAvatarWidget) {
    SaveProfileSeen();
    StartScene();
    Step(40);
    Tap(ScreenCentre(*Home()->Find("Canvas/TopBar/ProfileButton")));
    ASSERT_TRUE(StepUntil(60, [&] { return PopupShown(); }));
    Step(20);
    Tap(ScreenCentre(*Cells()[2]));
    Step(2);
    EXPECT_EQ(Data().GameData.playerData.avatarID, 2);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, true, false, false, false, false, false}));
    EXPECT_EQ(HomeAvatar(), "art/avatar_2.png");
    EXPECT_EQ(Popup()->FindChild("Content/Panel/AvatarPreview")->GetComponent<engine::Image>()->image,
              "art/avatar_2.png");
}

// Ending an edit and closing the popup are separate steps. The end of an edit stores whatever the
// field holds, even nothing; a generated name replaces an empty one when the popup closes.
TEST_F(Profile, ATypedNameIsStoredAndShownAndAnEmptyOneBecomesAGeneratedNameOnClosing) {
    SaveProfileSeen("Anna");
    StartScene();
    Step(40);
    EXPECT_EQ(HomeName(), "Anna");
    Tap(ScreenCentre(*Home()->Find("Canvas/TopBar/ProfileButton")));
    ASSERT_TRUE(StepUntil(60, [&] { return PopupShown(); }));
    Step(20);
    auto* field = Popup()->FindChild("Content/Panel/NameField")->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text, "Anna") << "the field shows the name";
    Tap(ScreenCentre(field->gameObject()));
    // Four presses for the four letters of Anna.
    for (int i = 0; i < 4; ++i)
        Backspace();
    EXPECT_EQ(Data().GameData.playerData.name, "Anna") << "stored when the edit ends, not while typing";
    Key(SDLK_RETURN);
    Step(1);
    EXPECT_EQ(Data().GameData.playerData.name, "") << "stored even when empty";
    // Return ended the edit, so the field has to be tapped again before it takes text.
    Tap(ScreenCentre(field->gameObject()));
    engine->PushEvent(engine::PlatformEvent::Typed("Bolt Boss"));
    Step(1);
    Key(SDLK_RETURN);
    Step(2);
    EXPECT_EQ(Data().GameData.playerData.name, "Bolt Boss");
    EXPECT_EQ(HomeName(), "Bolt Boss");
    EXPECT_EQ(field->text, "Bolt Boss");

    // Cleared and closed straight away: the press on the cross ends the edit, then closes.
    Tap(ScreenCentre(field->gameObject()));
    // One press per character, nine for this name, which leaves the field empty.
    for (std::size_t i = 0; i < std::string("Bolt Boss").size(); ++i)
        Backspace();
    Tap(ScreenCentre(*Popup()->FindChild("Content/Panel/CloseButton")));
    ASSERT_TRUE(Gone());
    const std::string given = Data().GameData.playerData.name;
    EXPECT_TRUE(IsGeneratedName(given)) << given;
    Step(2);
    EXPECT_EQ(HomeName(), given);
}
TEST_F(Profile, TheProfileButtonOpensNothingWhileAnotherPopupIsOpen) {
    SaveProfileSeen();
    StartScene();
    Step(40);
    auto popup = engine::Template::Load(engine::Paths::Asset("prefabs/popups/PopupTemplate.json"));
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*world, popup, Ravi::Ecs::PopupRequestType::Open, 0);
    ASSERT_TRUE(StepUntil(30, [&] { return Count<Ravi::Ecs::PopupComponent>() == 1; }));
    // Adds the click directly instead of tapping, so the result does not depend on whether the
    // other popup covers the button.
    world->GetPool<ProfileUIClickComponent>().Add(world->CreateEntity());
    Step(60);
    EXPECT_EQ(Count<ProfilePopupComponent>(), 0);
    // A click that was kept could open the profile later, once the other popup had closed.
    EXPECT_EQ(Count<ProfileUIClickComponent>(), 0) << "the press is consumed, not kept";
}
