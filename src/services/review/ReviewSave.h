#pragma once
#include "common/data/DataManager.h"

namespace Ravi {

// The store review request: once answered it is not asked again.
class ReviewSave {
public:
    explicit ReviewSave(DataManager& owner) : owner_(owner) {}

    void DeactivateRateUs();

private:
    DataManager& owner_;
};

} // namespace Ravi
