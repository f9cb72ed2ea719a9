#pragma once
#include "common/events/GameEventSO.h"
#include "common/events/GameEventType.h"
#include "common/json/JsonFields.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/events/CompetitiveEventRecords.h"
#include "common/setting/Setting.h"
#include "core/RaviDateTime.h"
#include "ecs/framework/World.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/ads/AdsWrapper.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The shared kit of the live events: the steps every home handler takes at the scene's start,
// putting an event's icon into its column, and starting a save record.
namespace Ravi::GameEventKit {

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

// A save record with isStarted and startTime: started now, on the game clock.
template <class Record> void StartRecord(Record& record) {
    record.isStarted = true;
    record.startTime = RaviDateTime::Now().ToInvariantString();
}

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

// An event asset's own field: read when the document has it, else left at its default.
template <class T>
void ReadOwnField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

// A race prize as the designer writes it and the save keeps it: its chest look (null without one,
// or for a name no chest has) and its lines resolved against the reward assets; a line of a kind
// without an asset is left out with a log line.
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

} // namespace Ravi::GameEventKit
