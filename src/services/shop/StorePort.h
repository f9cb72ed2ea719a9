#pragma once
#include "services/shop/IAPProductID.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The door to a platform store, as the game uses one: products registered by identifier and
// kind, an asynchronous start, purchases that come back through callbacks between frames and
// stay unfinished until the game confirms them, and a restore of earlier non-consumables.
namespace services {

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
inline constexpr std::array<std::string_view, 3> kInitializationFailureReasonNames{
    "PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
inline constexpr std::array<std::string_view, 8> kPurchaseFailureReasonNames{
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};

template <class E, std::size_t N>
std::string_view ReasonName(E e, const std::array<std::string_view, N>& names) {
    const auto i = static_cast<std::size_t>(e);
    return i < N ? names[i] : std::string_view("Unknown");
}
inline std::string_view ReasonName(PurchaseFailureReason r) {
    return ReasonName(r, kPurchaseFailureReasonNames);
}
inline std::string_view ReasonName(InitializationFailureReason r) {
    return ReasonName(r, kInitializationFailureReasonNames);
}

// What the store knows of a registered product once it has started.
struct StoreProduct {
    std::string storeId;
    std::string localizedTitle; // the store's name of the product, shown to the player
    ProductType type = ProductType::Consumable;
    std::string localizedPriceString; // formatted by the store, currency sign included
    float localizedPrice = 0;
    std::string isoCurrencyCode;
    bool availableToPurchase = false;
};

// A purchase the store hands over: the product, its transaction and the receipt.
struct StorePurchase {
    StoreProduct product;
    std::string transactionID;
    std::string receipt; // secret to the player's account: never logged
};

enum class PurchaseProcessingResult { Complete, Pending };

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // Pending keeps the transaction unfinished in the store (it is delivered again at the next
    // start) until ConfirmPendingPurchase.
    virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    // The store waits for someone's approval (e.g. a parent's); the purchase comes later.
    virtual void OnPurchaseDeferred(const StoreProduct& product) = 0;
};

class IStore {
public:
    virtual ~IStore() = default;
    // Starts the store with these products; the listener hears the outcome in a later frame.
    virtual void Initialize(std::vector<std::pair<std::string, ProductType>> products,
                            IStoreListener& listener) = 0;
    // The product by identifier once started; null before, or for one the store does not list.
    virtual const StoreProduct* Product(std::string_view storeId) const = 0;
    virtual void InitiatePurchase(const std::string& storeId) = 0;
    // The game has granted the purchase: the store finishes the transaction.
    virtual void ConfirmPendingPurchase(const std::string& transactionID) = 0;
    virtual bool SupportsRestore() const = 0;
    // Earlier non-consumables arrive through ProcessPurchase, then done(true).
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    // The platform's name for the restore refusal line.
    virtual std::string PlatformName() const = 0;
    // A tester's transaction of the product, delivered like a restored one without a payment
    // (the debug tools' grant); false for a store that cannot make one.
    virtual bool DeliverTestTransaction(const std::string& storeId) {
        (void)storeId;
        return false;
    }
};

} // namespace services
