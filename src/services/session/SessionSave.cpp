/*
 * Stores the last session time as text and parses it back on reading.
 */
#include "services/session/SessionSave.h"

#include "core/RaviDateTime.h"

namespace Ravi {

SessionSave DataManager::Session() {
    return SessionSave(*this);
}

void SessionSave::SetSessionTime() {
    owner_.GameData.sessionData.lastSessionTime = RaviDateTime::Now().ToInvariantString();
    owner_.Save();
}

DateTime SessionSave::GetLastSessionTime() {
    if (const auto t = DateTime::ParseInvariant(owner_.GameData.sessionData.lastSessionTime)) return *t;
    SetSessionTime();
    // One day is 1440 minutes, so any shorter session delay counts as passed.
    return RaviDateTime::Now() - TimeSpan::FromDays(1);
}

} // namespace Ravi
