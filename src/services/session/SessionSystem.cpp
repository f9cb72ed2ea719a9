/*
 * Runs its check once per process: static flags tell the first awake from later ones, and the time
 * since the saved session decides whether a marker entity is created.
 */
#include "services/session/SessionSystem.h"

#include "common/remote/RemoteManager.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"
#include "services/session/SessionComponents.h"
#include "services/session/SessionSave.h"

namespace services {

void SessionSystem::OnAwake() {
    if (Session::FirstOpenControl) {
        Session::HomeOpenedFirst = false;
        return;
    }
    Session::FirstOpenControl = true;
    Session::HomeOpenedFirst = true;
    if (!dataManager) return;
    const Ravi::DateTime last = dataManager->Session().GetLastSessionTime();
    const double minutesAway = (Ravi::RaviDateTime::Now() - last).TotalMinutes();
    // Exactly the delay is not enough: with a delay of 30, 30.0 minutes returns and 30.5 goes on.
    if (!(minutesAway > static_cast<double>(Ravi::RemoteManager::SessionDelay()))) return;
    ecs::World& w = *world();
    w.GetPool<SessionStartComponent>().Add(w.CreateEntity());
    w.Commit();
    engine::Log::Info("session: a new session starts");
}

} // namespace services
