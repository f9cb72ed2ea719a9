/*
 * Starts the store review from a level-loaded event. The update matches the event's level against
 * the remote one and checks the saved flag, then starts a routine that carries the two store steps
 * over later frames. The system keeps no record of the outcome: failures only reach the log.
 */
#include "services/review/RateUsSystem.h"

#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "core/RaviBehaviour.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "services/review/ReviewSave.h"

namespace services {
namespace {

// Takes the manager by value, so the routine's frame holds its own share and the manager stays
// alive even if the system goes first.
engine::Routine RequestReview(std::shared_ptr<ReviewManager> manager) {
    // The frame keeps the operations alive; the waits look at them through plain pointers (a
    // shared pointer captured in a temporary of a co_await is released twice by this compiler).
    const auto request = manager->RequestReviewFlow();
    const ReviewOperation* requested = request.get();
    co_await engine::WaitUntil([requested] { return requested->done; });
    if (request->error != ReviewErrorCode::NoError) {
        engine::Log::Warning(std::string("RateUs: the review request failed: ") +
                             ReviewErrorName(request->error));
        co_return;
    }
    const auto launch = manager->LaunchReviewFlow();
    const ReviewOperation* launched = launch.get();
    co_await engine::WaitUntil([launched] { return launched->done; });
    if (launch->error != ReviewErrorCode::NoError)
        engine::Log::Warning(std::string("RateUs: the review launch failed: ") +
                             ReviewErrorName(launch->error));
}

} // namespace

void RateUsSystem::OnAwake() {
    _reviewManager = std::make_shared<ReviewManager>();
}

void RateUsSystem::OnUpdate(float) {
    if (!dataManager) return;
    for (const auto& loaded : Ravi::Ecs::ListenEvent<Game::ManagerSystem::LevelLoadedEvent>(*world())) {
        // Two matching events in one update start one routine: the first clears the flag, which
        // the second then finds off.
        if (loaded.level != Ravi::RemoteManager::RateUsLevel() || !dataManager->GameData.showRateUsActive)
            continue;
        dataManager->Review().DeactivateRateUs();
        Ravi::RaviMonoHelper::Run(RequestReview(_reviewManager), "RateUs");
        engine::Log::Info("RequestStoreReview");
    }
}

} // namespace services
