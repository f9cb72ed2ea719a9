#pragma once
#include "ecs/ravi/Injection.h"

// Requests the item ledger's listener puts on new entities after an item change; the
// features that own the matching displays and states consume and remove them.
namespace Ravi {

// Refresh every power-up stock label.
struct PowerUpDisplayUpdateComponent {};

// Mark the health entity as under infinite lives; duration is the granted minutes.
struct InfiniteHealthTriggerComponent {
    float duration = 0;
};

// Close every open no-ads popup.
struct RemoveAdsPopupCloseComponent {};

struct HealthGainComponent {
    int amount = 0;
};

// Zero or negative lives changes.
struct HealthLoseComponent {
    int amount = 0;
};

// What the advertisement layer offers the ledger: dropping the banner once no-ads is owned.
class IAdsRemover : public Ecs::Injectable {
public:
    virtual void RemoveAds() = 0;
};

} // namespace Ravi
