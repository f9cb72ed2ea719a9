#pragma once
#include "ecs/ravi/EventHub.h"

// What the out-of-lives popup's buttons ask for, and how a refill went (analytics reads those).
namespace ui {

struct LifeRefillEvent : Ravi::Ecs::IEvent {};           // refill pressed
struct OneMoreLifRewardedEvent : Ravi::Ecs::IEvent {};   // one more life pressed (spelled so)
struct CloseOOLPUEvent : Ravi::Ecs::IEvent {};           // close pressed
struct LifeRefillPurchasedEvent : Ravi::Ecs::IEvent {};  // the lives were bought
struct LifeRefillCantAffordEvent : Ravi::Ecs::IEvent {}; // too few coins for the refill

} // namespace ui
