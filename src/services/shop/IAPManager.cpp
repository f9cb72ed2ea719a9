#include "services/shop/IAPManager.h"

#include "engine/Log.h"

IAPManager& IAPManager::Instance() {
    static IAPManager manager;
    return manager;
}

void IAPManager::RestorePurchases() {
    engine::Log::Info("RestorePurchases started ...");
    // The stand-in store keeps no purchases, so its restore completes at once with none.
    engine::Log::Info("RestorePurchases continuing: True. If no further messages, no purchases available to "
                      "restore.");
}
