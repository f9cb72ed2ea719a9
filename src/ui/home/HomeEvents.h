#pragma once
#include "ecs/ravi/EventHub.h"

// The home screen's one-frame events that other features read or send.
namespace HomeEvent {

// The home screen finished its opening slide; home-screen popups, icon flights and the live
// events' home-screen handlers wait for it. Sent once per home-scene start.
struct HomeSceneReadyEvent : Ravi::Ecs::IEvent {};

} // namespace HomeEvent

namespace ui {

// The normal (or balloon-race) play button was pressed.
struct PlayLevelEvent : Ravi::Ecs::IEvent {};
// The one-shot play button of a Treasure Climb step was pressed.
struct PlayOneShotLevelEvent : Ravi::Ecs::IEvent {};
// Start the next level even though a popup is open (play buttons inside live-event popups).
struct PlayLevelImmediatelyEvent : Ravi::Ecs::IEvent {};

} // namespace ui
