#pragma once
#include <memory>
#include <string>
#include <vector>

// The store's in-app review, as the game asks for it: request a review flow, then launch it; each
// step completes a frame later with an error code. A desktop has no store, so this stand-in
// answers as the run's --review option says and records both steps.
namespace services {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InternalError };
const char* ReviewErrorName(ReviewErrorCode code);

// One step in flight: done once a later frame has answered it.
struct ReviewOperation {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

class ReviewManager {
public:
    // The step and its answer, as recorded ("request: NoError", "launch: InternalError").
    static std::vector<std::string>& Recorded();

    // Both answer on a later frame (the routine polls done).
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow();
};

} // namespace services
