#pragma once
#include "common/events/GameEventSO.h"
#include "common/events/GameEventType.h"
#include "common/json/JsonFields.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"
#include "common/save/events/CompetitiveEventRecords.h"
#include "common/setting/Setting.h"
#include "core/RaviDateTime.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "services/ads/AdsWrapper.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The shared kit of the live events: the steps every home handler takes at the scene's start,
// putting an event's icon into its column, and starting a save record.
namespace Ravi::GameEventKit {

// An event's own designer field: read when the file has the key, else left at its default.
template <class T>
void ReadOwnField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

// What a home handler does with the status it reads in its start step.
struct HomeHandlerSteps {
    std::function<void()> settleAndClear; // Finished: pay what is due, then clear the record
    std::function<void()> startRecord;    // Ready: start the record on the game clock
    std::function<void()> placeIcon;      // Locked, Ready, Started: show the icon
};

// Closed shows nothing; Finished settles and clears; Ready starts the record; Locked, Ready and
// Started place the icon (Ready after starting). Steps left empty are skipped.
void RunHomeHandler(GameEventStatus status, const HomeHandlerSteps& steps);

// Instantiates the icon template without a parent and asks the icon system to put it into the
// column of the asset; the icon's object, or null (logged) without a template.
engine::GameObject* PlaceIcon(ecs::World& world, const common::JsonTemplateRef& iconPrefab,
                              const GameEventSO& gameEvent);

// The chest look a designer file names, or nothing for a name no look has.
std::optional<Reward::ChestType> ChestTypeNamed(const std::string& name);

// A save record with isStarted and startTime: started now, on the game clock.
template <class Record> void StartRecord(Record& record) {
    record.isStarted = true;
    record.startTime = RaviDateTime::Now().ToInvariantString();
}

// An event's popup through the queue at the event's priority; with Open, opened runs once the
// popup is made (the run's automatic opening is then done). Logged, and nothing opens, without
// a template.
void RequestEventPopup(ecs::World& world, const common::JsonTemplateRef& popup, const GameEventSO& gameEvent,
                       Ecs::PopupRequestType type, std::function<void()> opened);

// The asset of the first event entity with that own component (null without one).
template <class Own, class Asset>
const Asset* FirstEventAsset(Ecs::Query<Own>& events, const Asset* Own::*asset) {
    const Asset* found = nullptr;
    events.ForEach([&](ecs::Entity, Own& own) {
        if (!found) found = own.*asset;
    });
    return found;
}

// Every entity of the query is removed at once (an event's icons when its run is over).
template <class C> void DestroyAll(ecs::World& world, Ecs::Query<C>& query) {
    auto& destroy = world.GetPool<Game::ManagerSystem::DestroyComponent>();
    query.ForEach([&](ecs::Entity e, C&) { destroy.Set(e, {0.f}); });
}

// Puts the tag on a provider's own entity (a tap a system answers in its next frame).
template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

// A popup's two buttons on or off together (off while a video plays or the popup is busy).
void SetButtonsInteractable(bool interactable, const engine::Handle<engine::Button>& first,
                            const engine::Handle<engine::Button>& second);

// A rewarded video that pays for an event's step (category Gatcha, source LiveEvent): the popup's
// two buttons go off while it plays (skipped must turn them back on; watched runs when it ends);
// when no video can be shown they stay as they were and false is returned.
bool ShowEventVideo(services::AdsWrapper& ads, services::RewardImpressionType placement,
                    std::function<void()> watched, std::function<void()> skipped,
                    const engine::Handle<engine::Button>& first,
                    const engine::Handle<engine::Button>& second);

// The reward popup of a reward already pending in the save under pendingId (its claim grants it),
// on a new entity of the default world. An empty id (nothing was recorded) opens nothing.
void RequestPendingRewardPopup(ecs::World& world, const Reward::RewardData& reward,
                               const std::string& pendingId);

// What a start popup offers: joins left of maxAvailable ("2/3 Available"), the Start button while
// one is left, the refill-by-video button when none is.
struct Availability {
    int remaining = 0;
    bool showStart = false;
    bool showRefill = false;
    std::string text;
};
Availability GetAvailability(int maxAvailable, int tryCount);

// Asks for the rewarded video that refills an event's joins (category Other, source LiveEvent, at
// the event's placement); watched or skipped runs when it ends. False, and neither runs, when no
// video could be shown.
bool RequestRefillVideo(services::AdsWrapper& ads, services::RewardImpressionType placement,
                        std::function<void()> watched, std::function<void()> skipped);

// The staged search for opponents of a start popup: they are found one by one at drawn times
// within the search interval, at most one a frame, then the end delay runs down before the join.
struct OpponentSearch {
    std::vector<float> times; // ascending; the last is the whole interval
    int foundCount = 0;
    float elapsed = 0;
    float endDelay = 0;

    // n opponents in searchSeconds: n - 1 uniform draws in [0, searchSeconds] and the interval itself.
    static OpponentSearch Begin(int opponents, int searchSeconds, float endDelay);
    // One frame; true once every opponent is found and the end delay is over.
    bool Advance(float deltaTime);
    // The counter with the player counted: "2/10" once the first of nine opponents is found.
    std::string CounterText() const;
};

// A prize (a race's, a climb's, a final rank's) as the designer writes it and the save keeps it:
// its chest look (null without one, or for a name no chest has) and its lines resolved against
// the reward assets; a line of a kind without an asset is left out with a log line.
const Reward::ChestSO* PrizeChest(const BalloonRacePrizeData& prize, const Reward::ChestHolder* chests);
std::vector<Reward::RewardData> PrizeLines(const BalloonRacePrizeData& prize,
                                           const Reward::RewardHolder* rewards);
// The checks of one prize at load: a chest look that exists, at least one line, amounts above 0.
void ValidatePrize(GameEventValidation& validation, const std::string& field,
                   const BalloonRacePrizeData& prize);

// A search interval in whole seconds [x, y): a uniform draw, or x (at least 0) for an empty range.
int DrawSearchSeconds(const std::array<int, 2>& interval);

// A progress particle's flight into its event's icon, after the home screen is ready.
struct GameEventIconFlightArrivedComponent {
    ecs::Entity blocker;                    // the popup blocker held for the flight
    engine::Handle<engine::Transform> icon; // the icon it flies to
    GameEventType eventType = GameEventType::Empty;
};

// Instantiates particle under parent at from, holds the popup queue with a blocker, shows the
// particle's +count as it grows in, and moves it to the icon over the event settings' movement
// duration after their delay; GameEventIconFlightArrivedComponent marks its arrival. The particle's
// object, or null without a template.
engine::GameObject* StartIconFlight(ecs::World& world, const common::JsonTemplateRef& particle,
                                    engine::Transform& parent, engine::Vec3 from, engine::Transform& icon,
                                    GameEventType eventType, int count,
                                    const ::Setting::GameEventSettings& settings);
// The arrival: the blocker goes 0.65 s later, the particle shrinks out, the icon is punched with
// its arrival particle. The arrival mark is removed.
void SettleIconFlight(ecs::World& world, ecs::Entity particle);

// A prize as the designer writes it (a chest look by name, empty for none, and its lines) resolved
// against the reward assets: the chest (null without one, or for a name no chest has) and the
// lines, of which one of a kind without an asset is left out with a log line; the single reward is
// the first line.
Reward::RewardDataHolder ResolvePrize(const BalloonRacePrizeData& prize, const Reward::ChestHolder* chests,
                                      const Reward::RewardHolder* rewards);

} // namespace Ravi::GameEventKit
