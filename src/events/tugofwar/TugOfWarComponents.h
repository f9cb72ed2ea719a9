#pragma once
#include "common/save/Data.h"
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <array>
#include <string>

namespace engine {
class SkeletonGraphic;
class VerticalLayoutGroup;
} // namespace engine
namespace common {
class SkeletonTrackControl;
}

// What Tug of War puts on entities: its event entity's own component, its views and the requests
// between its systems.
namespace GameEvents::TugOfWar {

class TugOfWar;

// On the event entity.
struct TugOfWarComponent {
    const TugOfWar* tugOfWar = nullptr;
};

// The event's asset on the first event entity carrying it; null without one.
template <class Q> const TugOfWar* FindTugOfWar(Q& events) {
    const TugOfWar* found = nullptr;
    events.ForEach([&](ecs::Entity, TugOfWarComponent& own, auto&...) {
        if (!found) found = own.tugOfWar;
    });
    return found;
}

// ---- home icon ----

struct TugOfWarIconComponent {
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::Transform> particleSpawnPoint;
    engine::Handle<engine::GameObject> eventTimeArea;
    engine::Handle<engine::GameObject> battleTimeArea;

    // The battle's timer while a battle runs, else the event's.
    void SetEventTimeArea(bool isBattleStarted) const {
        if (engine::GameObject* o = eventTimeArea.Get()) o->SetActive(!isBattleStarted);
        if (engine::GameObject* o = battleTimeArea.Get()) o->SetActive(isBattleStarted);
    }
};
struct TugOfWarIconClickEvent : Ravi::Ecs::IEvent {};
// The battle's remaining time on the icon.
struct TugOfWarBattleTimeTextComponent {
    engine::Handle<engine::Text> timeText;
};
// Tag on an icon: its timer follows the battle status (kept, so it repeats every frame).
struct SetTugOfWarIconTimeAreaComponent {};
// The plus-points particle reached the icon.
struct TugOfWarParticleArrivedComponent {};

// ---- menu ----

struct TugOfWarMenuComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::GameObject> playParent;
    engine::Handle<engine::GameObject> collectParent;
    engine::Handle<engine::GameObject> continueParent;
    engine::Handle<engine::GameObject> battlePanelProvider; // its object carries the battle panel
    engine::Handle<engine::GameObject> battleAnimProvider;  // its object carries the tug scene
    engine::Handle<engine::GameObject> battleReadyPanelProvider;
    engine::Handle<engine::Text> normalPrizeTMP;
    engine::Handle<engine::Text> winPrizeTMP;
    engine::Handle<engine::Text> drawTMP;
    engine::Handle<engine::GameObject> winTextParent;
    engine::Handle<engine::GameObject> loseTextParent;
    engine::Handle<engine::GameObject> drawTextParent;
    engine::Handle<engine::GameObject> normalTextParent;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> collectButton;
    engine::Handle<engine::Button> continueButton;
};
struct InitTugOfWarMenuComponent {};
struct CollectTugOfWarRewardComponent {};
struct UpdatePanelToFinishedStateComponent {};
struct SetTugOfWarOpponentViewComponent {
    std::string nickname;
    std::string avatar; // picture
};
struct EnableTugOfWarPlayParentComponent {
    bool enabled = false;
};

// ---- ready panel and the search ----

struct TugOfWarBattleReadyPanelComponent {
    ecs::Entity menuEntity;
    engine::Handle<engine::GameObject> freeParent;
    engine::Handle<engine::GameObject> priceParent;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Text> searchTimeTMP;
    engine::Handle<engine::Button> startButton;
    engine::Handle<engine::GameObject> searchParent;
};
struct TugOfWarOpponentSearchComponent {
    float moveDuration = 0.3f;
    engine::Handle<engine::Image> topImage;
    engine::Handle<engine::Image> bottomImage;
    engine::Handle<engine::GameObject> imageParentProvider; // the rolling strip
    int topAvatarId = -1;                                   // -1: the empty record
    int bottomAvatarId = -1;
    bool isSearching = false;
};
struct TugOfWarInitBattleReadyPanelComponent {};
struct TugOfWarPlayClickedComponent {};
struct TugOfWarSearchTimerComponent {
    float time = 0;
    float endTime = 0;
};
struct StartOpponentSearchComponent {};
struct StopOpponentSearchComponent {};
struct TugOfWarSearchAvatarMoveCompleteComponent {};

// ---- battle panel ----

struct TugOfWarBattlePanelComponent {
    engine::Handle<engine::Image> userAvatar;
    engine::Handle<engine::Text> userNickname;
    engine::Handle<engine::Image> opponentAvatar;
    engine::Handle<engine::Text> opponentNickname;
    engine::Handle<engine::GameObject> opponentNicknameContainer;
    engine::Handle<engine::GameObject> opponentQuestionMark;
    engine::Handle<engine::RectTransform> opponentAvatarParent;
    engine::Handle<engine::GameObject> userScorePanelProvider;
    engine::Handle<engine::GameObject> opponentScorePanelProvider;
};
struct TugOfWarScorePanelComponent {
    std::array<engine::Handle<engine::GameObject>, 3> scoreDigitProviders; // hundreds first
    bool isUser = false;
};
struct TugOfWarScoreDigitComponent {
    engine::Handle<engine::GameObject> parent; // the roller strip
    engine::Handle<engine::VerticalLayoutGroup> layoutGroup;
    engine::Handle<engine::RectTransform> parentRectTransform;
};
struct SetTugOfWarUserViewComponent {};
struct UpdateTugOfWarBattlePanelScoreComponent {
    float delay = 0;
};
struct InitScorePanelComponent {};
struct SetScorePanelComponent {
    float delay = 0;
};
struct TugOfWarDigitAnimStartComponent {
    bool reverse = false;
    int targetDigit = 0;
    int startDigit = 0;
    float duration = 0;
};

// ---- the tug scene ----

struct TugOfWarMenuAnimComponent {
    engine::Handle<common::SkeletonTrackControl> skeletonTrackControl;
    engine::Handle<engine::SkeletonGraphic> skeletalView; // the flag, posed by the fill
    std::string startedWinAnim, startedLoseAnim, drawAnim, readyAnim;
    std::string currentAnim;
    std::string successAnim, successLoopAnim, failAnim, failLoopAnim, flagAnim;
    float currentFill = 0.5f;

    // Poses the flag at the fill's share of its animation.
    void SetFlagFill(float fillAmount);
};
struct SetTugOfWarMenuAnimComponent {
    Ravi::TugOfWarBattleStatus battleStatus = Ravi::TugOfWarBattleStatus::Ready;
};

// ---- in the level ----

struct SendTugOfWarInGameNotificationComponent {
    float delay = 0.5f;
};
struct TugOfWarInGameNotificationDataComponent {
    int tryCount = 1;
};
struct TugOfWarInGameNotificationComponent {
    engine::Handle<engine::Text> rewardAmountTMP;
    engine::Handle<engine::Text> tryCountTMP;
};
struct SetTugOfWarInGameNotificationPropertiesComponent {};
struct TugOfWarFailContentComponent {
    engine::Handle<engine::Text> scoreTMP;
};
struct TugOfWarFailContentInitComponent {};

// ---- the pure arithmetic of the views ----

// The three characters the rollers show: zero-padded to three, the first three of a longer number.
std::array<int, 3> ScoreDigits(int score);
// The flag's fill: the opponent's share of the points, 0.5 when neither has any.
float FlagFill(int playerScore, int opponentScore);
// A roll of one digit.
struct DigitRoll {
    int digit = 0; // which of the three
    TugOfWarDigitAnimStartComponent anim;
};
// The rolls from oldScore to newScore: one per changed digit, each over 0.1 s per unit of the
// largest change. Returns how many were written.
int ScoreRolls(int oldScore, int newScore, std::array<DigitRoll, 3>& out);

} // namespace GameEvents::TugOfWar
