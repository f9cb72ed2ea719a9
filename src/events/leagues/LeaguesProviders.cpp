#include "events/leagues/LeaguesProviders.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace GameEvents::Leagues {

void LeaguesIconProvider::SetLeagueSkin(LeagueType league) {
    for (const auto& skin : leagueTypeSkins) {
        if (skin.leagueType != league) continue;
        const LeaguesIconComponent& icon = Get();
        for (const auto* graphic : {&icon.lockedGraphic, &icon.unlockedGraphic})
            if (engine::GameObject* o = graphic->Get())
                if (auto* image = o->GetComponent<engine::Image>()) image->image = skin.skinName;
        return;
    }
}

void RegisterLeaguesProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<LeaguesIconProvider>("LeaguesIconProvider", [](const Fields& f, LeaguesIconProvider& p) {
        Ravi::ScoreBoard::ReadIconFields(f, p.value);
        f.Ref("lockedGraphic", p.value.lockedGraphic);
        f.Ref("unlockedGraphic", p.value.unlockedGraphic);
        if (const auto& list = f.json().value("leagueTypeSkins", nlohmann::json::array()); list.is_array())
            for (const auto& entry : list)
                if (entry.is_object())
                    p.leagueTypeSkins.push_back({static_cast<LeagueType>(std::clamp(entry.value("leagueType", 0), 0, 4)),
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
}

} // namespace GameEvents::Leagues
