#pragma once
#include "events/framework/ScoreBoardProviders.h"
#include "events/leagues/Leagues.h"
#include "events/leagues/LeaguesComponents.h"

#include <string>
#include <vector>

// The Leagues' scene behaviours on their templates.
namespace GameEvents::Leagues {

// The skin of the icon's skeletal cups for a league.
struct LeagueTypeSkin {
    LeagueType leagueType = LeagueType::Bronze;
    std::string skinName;
};

// The home-screen icon: a tap sends LeaguesIconClickEvent; its graphics take the league's skin.
class LeaguesIconProvider final
    : public Ravi::ScoreBoard::IconProviderOf<LeaguesIconComponent, LeaguesIconClickEvent> {
public:
    std::vector<LeagueTypeSkin> leagueTypeSkins;
    // Both cups take the first skin listed for the league (nothing changes when none is).
    void SetLeagueSkin(LeagueType league);
};
// The in-level note; its system writes the multiplier and the league's coat and cup.
class LeaguesInGameNotificationProvider final
    : public Ravi::ScoreBoard::TaggedProviderOf<LeaguesInGameNotificationComponent,
                                                LeaguesInGameNotificationInitComponent> {};
class LeaguesMultiplierChangeAnimProvider final
    : public Ravi::Ecs::Provider<LeaguesMultiplierChangeAnimComponent> {};

class LeaguesMenuProvider final
    : public Ravi::ScoreBoard::TaggedProviderOf<LeaguesMenuComponent, InitLeaguesMenuComponent> {};
// The finished panel: collect and continue taps on new entities.
class LeaguesFinishedPanelProvider final : public Ravi::Ecs::Provider<LeaguesFinishedPanelComponent> {
public:
    void CollectClickedHandler();
    void ContinueClickedHandler();
    void Start() override;
};

// Scene-file names of the Leagues' behaviours.
void RegisterLeaguesProviderTypes();

} // namespace GameEvents::Leagues
