#pragma once
#include "common/profile/ProfileDatabases.h"
#include "ecs/ravi/EntityProvider.h"
#include "events/tugofwar/TugOfWarComponents.h"

// Tug of War's scene behaviours on its templates.
namespace GameEvents::TugOfWar {

class TugOfWarIconProvider final : public Ravi::Ecs::Provider<TugOfWarIconComponent> {
public:
    void ClickHandler();
    // A locked icon does not take taps and shows its locked look.
    void SetLocked(bool locked);
    void Start() override;
};

class TugOfWarBattleTimeTextProvider final : public Ravi::Ecs::Provider<TugOfWarBattleTimeTextComponent> {};

class TugOfWarMenuProvider final : public Ravi::Ecs::Provider<TugOfWarMenuComponent> {
public:
    void ClickedPlayHandler();
    void ContinueClickHandler();
    void CollectClickHandler();
    void Start() override;
};

class TugOfWarBattleReadyPanelProvider final : public Ravi::Ecs::Provider<TugOfWarBattleReadyPanelComponent> {
public:
    // With fee coins short the shop opens and nothing else happens; else the search starts.
    void ClickedStartHandler();
    void Start() override;
};

class TugOfWarOpponentSearchProvider final : public Ravi::Ecs::Provider<TugOfWarOpponentSearchComponent> {
public:
    // The two avatars' pictures on the two images.
    static void UpdateImages(const TugOfWarOpponentSearchComponent& search,
                             const common::AvatarDatabaseSO* avatars);
};

class TugOfWarBattlePanelProvider final : public Ravi::Ecs::Provider<TugOfWarBattlePanelComponent> {
public:
    void Start() override;
};

class TugOfWarScorePanelProvider final : public Ravi::Ecs::Provider<TugOfWarScorePanelComponent> {
public:
    void Start() override;
};

class TugOfWarScoreDigitProvider final : public Ravi::Ecs::Provider<TugOfWarScoreDigitComponent> {};

class TugOfWarMenuAnimProvider final : public Ravi::Ecs::Provider<TugOfWarMenuAnimComponent> {
public:
    // The flag starts half way.
    void Start() override;
};

class TugOfWarInGameNotificationProvider final
    : public Ravi::Ecs::Provider<TugOfWarInGameNotificationComponent> {
public:
    void Start() override;
};

class TugOfWarFailContentProvider final : public Ravi::Ecs::Provider<TugOfWarFailContentComponent> {
public:
    void Start() override;
};

// Scene-file names of the behaviours.
void RegisterTugOfWarProviderTypes();

} // namespace GameEvents::TugOfWar
