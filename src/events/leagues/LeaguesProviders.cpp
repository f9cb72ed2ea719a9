/*
 * Connects the Leagues' scene objects to the ECS and reads their settings from scene data. The
 * registration function binds each provider's scene name to a reader that fills the component
 * value, and for the icon also its list of league skins. That list feeds the later skin change on
 * the icon's two cups. The finished panel turns button clicks into components on fresh entities,
 * so the panel itself never ends the round; it only reports what was tapped.
 */
#include "events/leagues/LeaguesProviders.h"

#include "engine/GameObject.h"
#include "engine/ui/SkeletonData.h"
#include "engine/ui/SkeletonGraphic.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace GameEvents::Leagues {

void LeaguesIconProvider::SetLeagueSkin(LeagueType league) {
    const auto skin = std::find_if(leagueTypeSkins.begin(), leagueTypeSkins.end(),
                                   [league](const LeagueTypeSkin& s) { return s.leagueType == league; });
    // A league with no listed skin leaves both cups exactly as they were, animation included.
    if (skin == leagueTypeSkins.end()) return;
    const LeaguesIconComponent& icon = Get();
    for (const auto* graphic : {&icon.lockedGraphic, &icon.unlockedGraphic}) {
        // Each cup is resolved on its own, so a missing object or skeleton component skips that
        // cup and the other still gets its skin.
        engine::GameObject* o = graphic->Get();
        auto* cup = o ? o->GetComponent<engine::SkeletonGraphic>() : nullptr;
        if (!cup) continue;
        cup->SetSkin(skin->skinName);
        // The unlocked cup shines; the locked one holds its pose.
        if (!cup->freeze && cup->skeletonData() && cup->skeletonData()->FindAnimation("idle"))
            cup->AnimationState().SetAnimation(0, "idle", true);
    }
}

void LeaguesFinishedPanelProvider::CollectClickedHandler() {
    // Every tap gets an entity of its own, so two quick taps leave two components rather than
    // overwriting one. Without a world the tap is dropped.
    if (ecs::World* w = world()) w->GetPool<LeaguesCollectClickedComponent>().Set(w->CreateEntity(), {});
}

void LeaguesFinishedPanelProvider::ContinueClickedHandler() {
    if (ecs::World* w = world()) w->GetPool<LeaguesContinueClickedComponent>().Set(w->CreateEntity(), {});
}

void LeaguesFinishedPanelProvider::Start() {
    // The listeners capture a handle instead of this and resolve it on each click, so a click
    // whose handle no longer resolves does nothing.
    engine::Handle<LeaguesFinishedPanelProvider> self(this);
    if (engine::Button* b = Get().collectButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->CollectClickedHandler();
        });
    if (engine::Button* b = Get().continueButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->ContinueClickedHandler();
        });
    // The init tag comes last, so both buttons are already wired when the entity carries it.
    Ravi::ScoreBoard::TagOwnEntity<InitLeaguesFinishedPanelComponent>(*this);
}

void RegisterLeaguesProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<LeaguesIconProvider>("LeaguesIconProvider", [](const Fields& f,
                                                                               LeaguesIconProvider& p) {
        Ravi::ScoreBoard::ReadIconFields(f, p.value);
        f.Ref("lockedGraphic", p.value.lockedGraphic);
        f.Ref("unlockedGraphic", p.value.unlockedGraphic);
        // A missing key reads as an empty array, and entries that are not objects are skipped. The
        // clamp keeps the cast within 0 to 4: a leagueType of 7 becomes 4, -2 becomes 0, and an
        // absent one is 0. Entries are appended in file order, which decides the winner when a
        // league is listed twice.
        if (const auto& list = f.json().value("leagueTypeSkins", nlohmann::json::array()); list.is_array())
            for (const auto& entry : list)
                if (entry.is_object())
                    p.leagueTypeSkins.push_back(
                        {static_cast<LeagueType>(std::clamp(entry.value("leagueType", 0), 0, 4)),
                         entry.value("skinName", std::string())});
    });
    Ravi::Ecs::RegisterProvider<LeaguesInGameNotificationProvider>(
        "LeaguesInGameNotificationProvider", [](const Fields& f, LeaguesInGameNotificationProvider& p) {
            common::RefComponent(f, "multiplierTMP", p.value.multiplierTMP);
            common::RefComponent(f, "coat", p.value.coat);
            common::RefComponent(f, "cup", p.value.cup);
        });
    Ravi::Ecs::RegisterProvider<LeaguesMultiplierChangeAnimProvider>(
        "LeaguesMultiplierChangeAnimProvider", [](const Fields& f, LeaguesMultiplierChangeAnimProvider& p) {
            Ravi::ScoreBoard::ReadMultiplierChangeFields(f, p.value);
        });
    Ravi::Ecs::RegisterProvider<LeaguesMenuProvider>(
        "LeaguesMenuProvider",
        [](const Fields& f, LeaguesMenuProvider& p) { Ravi::ScoreBoard::ReadMenuFields(f, p.value); });
    Ravi::Ecs::RegisterProvider<LeaguesFinishedPanelProvider>(
        "LeaguesFinishedPanelProvider", [](const Fields& f, LeaguesFinishedPanelProvider& p) {
            Ravi::ScoreBoard::ReadFinishedPanelFields(f, p.value);
        });
    Ravi::ScoreBoard::RegisterMenuTypes("Leagues");
}

} // namespace GameEvents::Leagues
