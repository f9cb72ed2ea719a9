/*
 * Simulates the two review steps. Each step picks an error code from the launch options and passes
 * it to one helper, which returns an unfinished operation at once and completes it from a routine.
 * The caller polls that operation, and the recorded list keeps the answers in the order they were
 * given.
 */
#include "services/review/ReviewManager.h"

#include "common/launch/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/Routines.h"

namespace services {
namespace {

// Answers the step on the next frame's routine slot, as the store would after its round trip.
std::shared_ptr<ReviewOperation> Answer(const char* step, ReviewErrorCode error) {
    auto operation = std::make_shared<ReviewOperation>();
    // The lambda captures nothing and takes its values as parameters, which the coroutine copies
    // into its frame; captures would die with the temporary lambda. Only the pointer to the step
    // name is copied, so callers pass literals.
    engine::Routines::Start(
        nullptr,
        [](std::shared_ptr<ReviewOperation> op, const char* name, ReviewErrorCode code) -> engine::Routine {
            co_await engine::NextFrame();
            op->error = code;
            // Set after the error, since a waiter reads the error once done is true.
            op->done = true;
            ReviewManager::Recorded().push_back(std::string(name) + ": " + ReviewErrorName(code));
            engine::Log::Info(std::string("review: ") + name + " answered " + ReviewErrorName(code));
        }(operation, step, error),
        "review answer");
    return operation;
}

} // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    }
    // Reached only by a value outside the enum.
    return "InternalError";
}

std::vector<std::string>& ReviewManager::Recorded() {
    static std::vector<std::string> recorded;
    return recorded;
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    const bool fails = common::LaunchOptions::Current().reviewAnswer == common::ReviewAnswer::RequestFails;
    return Answer("request", fails ? ReviewErrorCode::PlayStoreNotFound : ReviewErrorCode::NoError);
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow() {
    const bool fails = common::LaunchOptions::Current().reviewAnswer == common::ReviewAnswer::LaunchFails;
    return Answer("launch", fails ? ReviewErrorCode::InternalError : ReviewErrorCode::NoError);
}

} // namespace services
