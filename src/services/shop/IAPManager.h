#pragma once
#include "ecs/ravi/Injection.h"
#include "services/shop/IAPProductID.h"
#include "services/shop/StorePort.h"

#include <memory>
#include <string>
#include <vector>

// The game's one door to the store: registers the catalogue at its first use, starts purchases
// and restores, answers price texts and turns the store's answers into IAPStartedEvent,
// IAPFailedEvent and IAPDeferredEvent on the running scene's world. A delivered purchase is not
// granted here: it waits in the inbox, which the scene's fulfilment records in the save and
// grants (then confirms it to the store), so a kill at any point grants it exactly once.
class IAPManager final : public Ravi::Ecs::Injectable, private services::IStoreListener {
public:
    // A purchase the store delivered, waiting to be recorded in the save.
    struct Delivery {
        IAPProductID productId = IAPProductID::knot_noads;
        bool isBuy = false;
        std::string currency;
        float amount = 0;
        std::string transactionID;
        std::string receipt;
    };

    // The process-wide instance, made (and connected to the store) at its first call.
    static IAPManager& GetInstance();
    static IAPManager& Instance() { return GetInstance(); }
    // The store the instance connects to; set before the first GetInstance (the app: the local
    // store; tests: theirs). Without one the local store is made with its catalogue file.
    static void UseStore(std::unique_ptr<services::IStore> store);
    // Drops the instance (tests): the next GetInstance makes a new one over the store set then.
    static void Reset();

    // The reference price of every product in US dollars (the purchase totals add it up).
    static float ReferencePrice(IAPProductID id);
    // The attribution revenue-event token of a product (the build's token settings); empty
    // when the settings have none for it.
    static std::string_view AttributionToken(IAPProductID id);

    bool IsInitialized() const { return initialized_; }
    void BuyProduct(IAPProductID productID);
    void BuyProductID(IAPProductID productID);
    // "$$$" until the store has started; then the store's price text.
    std::string GetPriceText(IAPProductID id) const;
    void RestorePurchases();
    // The debug tools' grant: the store delivers a test transaction of the product, which the
    // fulfilment records and grants as a restore (no payment, no revenue). False, logged, when
    // the store has not started or cannot make one.
    bool GrantTestPurchase(IAPProductID productID);

    // The deliveries since the last call, in order.
    std::vector<Delivery> TakeDeliveries();
    bool HasDeliveries() const { return !inbox_.empty(); }
    // The purchase is granted and marked done in the save: the store may finish it.
    void ConfirmPendingPurchase(const std::string& transactionID);

    services::IStore* store() const { return store_.get(); }

private:
    IAPManager();
    void InitializePurchasing();
    void OnInitialized() override;
    void OnInitializeFailed(services::InitializationFailureReason reason,
                            const std::string& message) override;
    services::PurchaseProcessingResult ProcessPurchase(const services::StorePurchase& purchase) override;
    void OnPurchaseFailed(const services::StoreProduct& product,
                          services::PurchaseFailureReason reason) override;
    void OnPurchaseDeferred(const services::StoreProduct& product) override;

    std::unique_ptr<services::IStore> store_;
    bool initialized_ = false;
    bool _isBuy = false;
    std::vector<Delivery> inbox_;
};
