#pragma once
#include "common/save/events/CompetitiveEventRecords.h"
#include "common/save/events/ProgressionEventRecords.h"
