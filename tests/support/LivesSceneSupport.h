#pragma once
#include "support/GameSceneSupport.h"

#include "common/removal/Removal.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "engine/Input.h"
#include "engine/SceneFile.h"
#include "frame/installers/MainInstaller.h"
#include "ui/lives/HealthDisplayProviders.h"
#include "ui/lives/LivesComponents.h"
#include "ui/outoflives/OutOfLivesComponents.h"

#include <functional>
#include <string>

// The game clock from the device's 2026-01-01 12:00 UTC on, moving only with *seconds.
inline void PinGameClock(const double* seconds) {
    Ravi::RaviDateTime::Initialise(
        {.realtimeSinceStartup = [seconds] { return *seconds; },
         .deviceUtcNow =
             [] {
                 return Ravi::DateTime::FromParts(2026, 1, 1, 12, 0, 0, 0, Ravi::DateTimeKind::Utc).value();
             }});
}

// A shipped scene (game or home) on a memory save, driven frame by frame by its own installer,
// with a game clock that moves only when the test says so. Saves are seeded before a scene
// start, as an earlier session would have left them.
class LivesSceneTest : public GameSceneTest {
protected:
    static constexpr int kPeriod = 1800; // the shipped Setting.healthRewardDuration

    // Not GameSceneTest's: each test seeds its save and starts its scene itself.
    void SetUp() override {
        SceneStartTest::SetUp();
        PinGameClock(&seconds_);
        common::LaunchOptions::Current().level = 1;
        frame::InstallLevelSceneLoader();
    }
    static Ravi::DateTime Now() { return Ravi::RaviDateTime::Now(); }
    void Advance(double s) { seconds_ += s; }
    static std::string BinaryText(Ravi::DateTime t) { return std::to_string(t.ToBinary()); }
    static Ravi::DateTime FromBinaryText(const std::string& text) {
        return Ravi::DateTime::FromBinary(std::stoll(text)).value_or(Ravi::DateTime());
    }

    // Changes the stored save.
    static void Seed(const std::function<void(Ravi::Data&)>& change) {
        auto scratch = ecs::World::Create("scratch");
        Ravi::DataManager data(*scratch, false);
        change(data.GameData);
        data.Save();
    }
    // A scene start: "game" or "home".
    void StartScene(const std::string& name = "game", int frames = 5) { // hides GameSceneTest's
        engine::SceneManager::UnloadAll();
        scene = engine::SceneManager::CreateScene(name);
        auto doc = engine::Document::LoadFile(engine::Paths::Asset("scenes/" + name + ".json"));
        ASSERT_TRUE(doc);
        doc->InstantiateInScene(*scene);
        world = ecs::World::Default();
        ASSERT_NE(world, nullptr);
        Step(frames);
    }
    void Step(int frames = 1) { GameSceneTest::Step(frames); }
    // A press and release in the middle of a button, a frame each.
    void Press(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::RectF r = button->gameObject().rectTransform()->ScreenRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    ecs::Entity Health() {
        world->Commit();
        return Ravi::Ecs::Query<ui::CurrentHealthComponent>(*world).FirstOrDefault();
    }
    int Shown() { return world->GetPool<ui::CurrentHealthComponent>().Get(Health()).amount; }
    bool Infinite() { return world->GetPool<ui::InfiniteHealthComponent>().Has(Health()); }

    // The scene's lives widget, as a player reads it.
    struct Widget {
        std::string number; // empty while the number is hidden
        std::string countdown;
        bool infinitySign = false;
    };
    Widget ReadWidget() {
        // The home screen's corner, or the level's top bar.
        engine::GameObject* root = scene->Find("Canvas/LivesWidget");
        if (!root) root = scene->Find("Canvas/TopMenu/TopBar/LivesWidget");
        EXPECT_NE(root, nullptr);
        Widget w;
        if (!root) return w;
        const auto* number = root->transform().Find("Heart/Count")->gameObject().GetComponent<engine::Text>();
        const auto* sign =
            root->transform().Find("Heart/Infinite")->gameObject().GetComponent<engine::Image>();
        const auto* countdown =
            root->transform().Find("Countdown")->gameObject().GetComponent<engine::Text>();
        if (number->enabled()) w.number = number->text;
        w.countdown = countdown->text;
        w.infinitySign = sign->enabled();
        return w;
    }

    // The open out-of-lives popups (one that is going counts as closed).
    int OpenPopups() {
        world->Commit();
        Ravi::Ecs::Query<ui::OutOfLivesPopUpComponent> q(*world);
        q.Without<Game::ManagerSystem::DestroyComponent>();
        return q.GetLengthSlow();
    }
    ui::OutOfLivesPopUpComponent& Popup() {
        world->Commit();
        Ravi::Ecs::Query<ui::OutOfLivesPopUpComponent> q(*world);
        return world->GetPool<ui::OutOfLivesPopUpComponent>().Get(q.First());
    }

    engine::Scene* scene = nullptr;

private:
    double seconds_ = 0;
};
