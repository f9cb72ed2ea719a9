#pragma once
#include "common/events/GameEventSO.h"
#include "common/events/GameEventType.h"
#include "common/json/JsonFields.h"
#include "core/RaviDateTime.h"
#include "ecs/framework/World.h"
#include "engine/GameObject.h"

#include <functional>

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

} // namespace Ravi::GameEventKit
