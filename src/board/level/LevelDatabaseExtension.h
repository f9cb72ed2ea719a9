#pragma once
#include "board/level/LevelDatabase.h"
#include "common/remote/RemoteManager.h"

namespace board::LevelDatabaseExtension {

// Applies the remote level, loop, hard-level and timed-level lists to the database; the
// game scene calls it once while registering its shared objects. An order that names no
// level of levelList is ignored (logged) and the asset's own list order plays; ids it
// names that are not in levelList are dropped from it (logged).
void Init(LevelDatabase& levelDatabase);
void Init(LevelDatabase& levelDatabase, const Ravi::RemoteValues& remote);

} // namespace board::LevelDatabaseExtension
