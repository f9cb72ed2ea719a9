#pragma once
#include "data/save/events/CompetitiveEventRecords.h"
#include "data/save/events/ProgressionEventRecords.h"
