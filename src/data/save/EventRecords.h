#pragma once
#include "data/json/JsonFields.h"

namespace Ravi {

// Save records of the live events. Each event declares its own record with its fields;
// until it does, the record is kept exactly as stored so a save never loses it.
using BalloonRaceData = OpaqueRecord;
using BattlePassData = OpaqueRecord;
using BullseyeData = OpaqueRecord;
using BurgerFestEventData = OpaqueRecord;
using CatFestEventData = OpaqueRecord;
using ChoseOneOfferData = OpaqueRecord;
using CityOfferData = OpaqueRecord;
using DynamicEventData = OpaqueRecord;
using LeaguesData = OpaqueRecord;
using SpinEventData = OpaqueRecord;
using TestEventData = OpaqueRecord;
using TreasureClimbData = OpaqueRecord;
using TugOfWarData = OpaqueRecord;
using VideoMeterEventData = OpaqueRecord;
using WinStreakData = OpaqueRecord;

} // namespace Ravi
