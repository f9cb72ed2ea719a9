#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/LayoutGroups.h"
#include "events/framework/GameEventKit.h"

#include <optional>
#include <string>
#include <vector>

// What the Balloon Race puts on entities: its event entity's own component and the requests
// between its systems.
namespace GameEvents::BalloonRace {

class BalloonRace;

// On the event entity.
struct BalloonRaceComponent {
    const BalloonRace* balloonRace = nullptr;
};

// ---- the race menu ----

class BalloonRaceRoadProvider;
class BalloonRaceAvatarProvider;

// The race menu (BalloonRaceMenuProvider, on the popup's root). While it is shown the racers
// hold still behind it.
struct BalloonRaceMenuComponent {
    engine::Handle<engine::Transform> parent; // what the balloons, bags and popups hang under
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::HorizontalLayoutGroup> layoutGroup;  // the roads side by side
    std::vector<engine::Handle<BalloonRaceRoadProvider>> roads; // one per racer slot
    engine::Handle<engine::Transform> tooltipSpawnPoint;
    engine::Handle<engine::Transform> chest; // still until the player wins, then it shakes open
};

// One road (BalloonRaceRoadProvider): the racer's name and the heights of counts 0 to 6.
struct BalloonRaceRoadComponent {
    engine::Handle<engine::Text> nameTMP;
    std::vector<engine::Handle<engine::Transform>> points;
};

// A racer's balloon (BalloonRaceAvatarProvider): its face, its envelope (blue for the player, red
// for the others), its count, and a sandbag per step (index 0 lowest) dropped as it climbs.
struct BalloonRaceAvatarComponent {
    engine::Handle<engine::Image> avatarImage;
    engine::Handle<engine::Image> balloonImage;
    engine::Handle<engine::Text> levelTmp;
    std::vector<engine::Handle<engine::Transform>> packs;
    bool loopAnim = true;
};

// The others-won popup (BalloonRaceMenuFailPopUpProvider): the winner's face.
struct BalloonRaceMenuFailPopUpComponent {
    engine::Handle<engine::Image> avatarImage;
};

// The menu was made.
struct InitBalloonRaceMenuComponent {};
// The chest was tapped.
struct ClickBalloonRaceBalloonComponent {};
struct SetBalloonRaceAvatarComponent {
    int avatarId = 0;
};
struct SetBalloonRaceBalloonColorComponent {
    bool isUser = false;
};
// A follow-up flight; (0, 0) is none.
struct BalloonRaceMoveStartNextData {
    int currentIndex = 0;
    int targetIndex = 0;
    bool IsNone() const { return currentIndex == 0 && targetIndex == 0; }
};
// A balloon flight from point currentIndex to targetIndex of its road.
struct BalloonRaceMovementComponent {
    float delay = 0;
    bool didStart = false;
    int currentIndex = 0;
    int targetIndex = 0;
    int userId = 0;
    float elapsed = 0;
    float duration = 0;
    engine::Vec3 startPos{};
    engine::Handle<BalloonRaceRoadProvider> roadProvider;
    BalloonRaceMoveStartNextData nextData;

    int Direction() const { return targetIndex >= currentIndex ? 1 : -1; }
};
// The player's balloon is flying; the others wait.
struct BalloonRaceUserActiveMovementComponent {};
// The player's balloon reached the top.
struct BalloonRaceSuccessTriggerComponent {};
// Another racer's balloon reached the top.
struct BalloonRaceInitMenuFailPopUpComponent {
    int userId = 0;
};
// Continue was tapped on the others-won popup.
struct BalloonRaceFailContinueClickComponent {};
// The chest opens on the menu for time seconds before the prize shows.
struct BalloonRaceChestAnimActiveComponent {
    float time = 0;
};

// ---- home screen and joining ----

// The home-screen icon (BalloonRaceIconProvider).
struct BalloonRaceIconComponent {
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::GameObject> lockedParent;
    engine::Handle<engine::GameObject> unlockedParent;
    engine::Handle<engine::Text> winCountTMP; // the player's count
    engine::Handle<engine::Transform> particleSpawnPoint;

    void SetWinCountText(const std::string& text) const {
        if (engine::Text* t = winCountTMP.Get()) t->text = text;
    }
};

// The start popup (BalloonRaceStartPopUpProvider, on the popup's root).
struct BalloonRaceStartPopUpComponent {
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> startButton;
    engine::Handle<engine::Button> refillButton;
    engine::Handle<engine::Text> availabilityTMP;
    engine::Handle<engine::Text> searchCountTMP;
    engine::Handle<engine::GameObject> idleParent;
    engine::Handle<engine::GameObject> searchingParent;
};

// One frame: the icon was tapped.
struct BalloonRaceIconClickEvent : Ravi::Ecs::IEvent {};
// The start popup was made.
struct InitBalloonRaceStartPopUpComponent {};
// Taps on the start popup.
struct BalloonRaceStartClickComponent {};
struct BalloonRaceRefillClickComponent {};
// A running opponent search on the start popup.
struct BalloonRaceOpponentSearchComponent {
    Ravi::GameEventKit::OpponentSearch search;
};
// ---- in the level ----

// A request to show the race banner after delay seconds.
struct SendBalloonRaceInGameNotificationComponent {
    float delay = 0.5f;
};
// The in-level banner (BalloonRaceInGameNotificationProvider): one point per step below the finish.
struct BalloonRaceInGameNotificationComponent {
    std::vector<engine::Handle<engine::RectTransform>> racePoints;
};
struct BalloonRaceInGameNotificationInitComponent {};
// One racer's face on the banner (BalloonRaceInGameAvatarProvider).
struct BalloonRaceInGameAvatarComponent {
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Image> outline;
    std::string playerOutline; // picture of the player's frame
};

// Where the racers stand on the banner: each at its step (the count, kept below the finish), the
// racers of one step in a centred row 15 apart; racers walked from the last to the first, so
// the player (entry 0) is placed last. Positions are local x offsets, by racer index.
struct BannerSpot {
    int step = 0;
    float x = 0;
};
std::vector<BannerSpot> BannerSpots(const std::vector<int>& winCounts, int levelCount);

// The fail menu's warning card (BalloonRaceFailContentProvider).
struct BalloonRaceFailContentComponent {
    engine::Handle<engine::Text> levelTMP;
    engine::Handle<engine::Image> avatarImage;
};
// The card was made.
struct BalloonRaceFailContentInitComponent {};
// The card counts the player's wins down to what a give-up leaves: N, N-1 ... 0 every half
// second, then N again after a second.
struct BalloonRaceFailContentAnimComponent {
    int startLevel = 0;
    int level = 0;
    float time = 0.5f;

    // One frame; the count to show when it changes.
    std::optional<int> Advance(float deltaTime) {
        if (time > 0) {
            time -= deltaTime;
            if (time > 0) return std::nullopt;
        }
        time = 0.5f;
        if (level > 0) return --level;
        level = startLevel;
        time = 1.f;
        return level;
    }
};

// A count label's new text: set, and the label pops back to full size.
struct BalloonRaceSetTMPComponent {
    std::string text;
};

// Show or hide the icon's count label.
struct SetBalloonRaceIconRankVisibilityComponent {
    bool isVisible = false;
};

} // namespace GameEvents::BalloonRace
