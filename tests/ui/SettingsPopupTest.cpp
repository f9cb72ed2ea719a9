/*
 * Opens the settings popup in the game scene and checks that its switches, the flags in the save
 * and the stored save text agree in both directions. A tap goes from switch to flag to store,
 * while a flag changed by other code moves the switch without running the tap's action. The last
 * test calls the popup's provider directly for restore and close.
 */
#include "ui/settings/SettingsComponents.h"

#include "common/haptics/Haptics.h"
#include "ecs/ravi/EventHub.h"
#include "engine/PreferenceStore.h"
#include "engine/Transform.h"
#include "support/GameSceneSupport.h"
#include "support/LogCapture.h"

using namespace ui;

namespace {

class SettingsPopup : public GameSceneTest {
protected:
    // Asks for the popup and returns it once it is up.
    SettingsUiComponent* Open() {
        // Opening takes some frames after the event. Null means that the popup never came up, so
        // callers check the result before they use it.
        Ravi::Ecs::SendEvent(*world, OpenSettingsEvent{});
        if (!StepUntil(30, [&] { return Count<SettingsUiComponent>() == 1; })) return nullptr;
        Step(20); // past the opening animation
        SettingsUiComponent* found = nullptr;
        Ravi::Ecs::Query<SettingsUiComponent>(*world).ForEach(
            [&](ecs::Entity, SettingsUiComponent& ui) { found = &ui; });
        return found;
    }
    // The centre of the toggle's rectangle on the screen, which is where a tap has to land.
    static engine::Vec2 ScreenPoint(const engine::Handle<engine::Toggle>& toggle) {
        const engine::RectF r = toggle.Get()->gameObject().rectTransform()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Reads the text in the preference store and not the live data, so it shows what has really
    // been written; empty when nothing is stored.
    std::string StoredSave() { return engine::CurrentPreferenceStore().GetString("Save", ""); }
};

} // namespace

TEST_F(SettingsPopup, TheSwitchesFlipTheSavedFlagsOnceEachAndSaveAtOnce) {
    SettingsUiComponent* ui = Open();
    ASSERT_NE(ui, nullptr);
    // Both flags must start on, or the first tap would turn them on and the checks below would
    // read the wrong way round.
    ASSERT_TRUE(Data().GameData.soundActive);
    ASSERT_TRUE(Data().GameData.hapticActive);

    Tap(ScreenPoint(ui->soundToggle));
    Step(1);
    EXPECT_FALSE(Data().GameData.soundActive);
    EXPECT_FALSE(ui->soundToggle.Get()->isOn());
    EXPECT_NE(StoredSave().find("\"soundActive\":false"), std::string::npos) << "saved at once";

    Tap(ScreenPoint(ui->hapticToggle));
    Step(1);
    EXPECT_FALSE(Data().GameData.hapticActive);
    EXPECT_NE(StoredSave().find("\"hapticActive\":false"), std::string::npos);

    Tap(ScreenPoint(ui->soundToggle));
    Step(1);
    EXPECT_TRUE(Data().GameData.soundActive) << "a second tap turns it back on";
}

TEST_F(SettingsPopup, AFlagChangedElsewhereMovesTheSwitchAndKnobWithoutItsAction) {
    SettingsUiComponent* ui = Open();
    ASSERT_NE(ui, nullptr);
    engine::RectTransform* knob = ui->soundToggleBall.Get();
    ASSERT_NE(knob, nullptr);
    // Lets the knob come to rest at its "on" place, so the movement measured below starts from a
    // known point.
    Step(60);
    EXPECT_NEAR(knob->localPosition().x, ui->ballOnPos.x, 0.01f);

    Data().GameData.soundActive = false;
    // Taken after the flag is changed but before a frame runs, so any save made in reaction would
    // show up as a difference.
    const std::string before = StoredSave();
    // At 60 frames a second each frame covers a third of the way that is left.
    const float start = knob->localPosition().x;
    Step(1);
    const float left = ui->ballOffPos.x - start;
    EXPECT_NEAR(knob->localPosition().x, start + left / 3.f, 0.05f);
    EXPECT_FALSE(ui->soundToggle.Get()->isOn());
    Step(1);
    // Each frame leaves two thirds of the way, so after two frames 4/9 is left and 5/9 is done.
    // With 9 units to go the knob moves 3, then 2, and stands at 5.
    EXPECT_NEAR(knob->localPosition().x, start + left * (1 - 4.f / 9.f), 0.05f);
    EXPECT_FALSE(Data().GameData.soundActive) << "the switch's own action did not run (it would flip back)";
    EXPECT_EQ(StoredSave(), before) << "nothing saved by the switch";
    Step(60);
    EXPECT_NEAR(knob->localPosition().x, ui->ballOffPos.x, 0.01f);
}

TEST_F(SettingsPopup, CloseGoesAfterItsAnimationAndRestoreAsksTheStore) {
    SettingsUiComponent* ui = Open();
    ASSERT_NE(ui, nullptr);
    SettingsUiProvider* provider = nullptr;
    // The provider sits on the popup's game object, which is reached from the entity through its
    // object link.
    Ravi::Ecs::Query<SettingsUiComponent>(*world).ForEach([&](ecs::Entity e, SettingsUiComponent&) {
        auto& links = world->GetPool<Ravi::Ecs::ObjectLink>();
        provider = links.Get(e).object.Get()->GetComponent<SettingsUiProvider>();
    });
    ASSERT_NE(provider, nullptr);
    {
        LogCapture log;
        provider->RestorePurchases();
        // Before the store has started it refuses, after it the restore starts: either is said.
        EXPECT_TRUE(log.Contains("RestorePurchases started ...") ||
                    log.Contains("RestorePurchases FAIL. Not initialized."));
    }
    provider->Close();
    provider->Close(); // a second press while closing changes nothing
    Step(6);           // 0.1 s
    EXPECT_EQ(Count<SettingsUiComponent>(), 1);
    // 18 frames since the close, 0.3 s in all, which leaves a margin over the animation's length.
    Step(12);
    EXPECT_EQ(Count<SettingsUiComponent>(), 0) << "gone 0.2 s after the close";
}
