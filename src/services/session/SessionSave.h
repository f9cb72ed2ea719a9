#pragma once
#include "common/data/DataManager.h"
#include "core/DateTime.h"

namespace Ravi {

// The time of the last play session, written when the game loses focus.
class SessionSave {
public:
    explicit SessionSave(DataManager& owner) : owner_(owner) {}

    void SetSessionTime();
    // Now minus one day (and a fresh stored time) when the stored one cannot be read.
    DateTime GetLastSessionTime();

private:
    DataManager& owner_;
};

} // namespace Ravi
