#pragma once
#include "ecs/ravi/Injection.h"

// The in-app store. This platform has no store yet: the stand-in answers a restore at once,
// with nothing to give back.
class IAPManager final : public Ravi::Ecs::Injectable {
public:
    // The process-wide instance; it is never replaced.
    static IAPManager& Instance();

    // Asks the store for earlier purchases; restored ones would arrive through the ordinary
    // purchase path. Logs what happened.
    void RestorePurchases();
};
