/*
 * Connects the game to one store and passes the answers back. The first access builds the manager
 * and registers the catalogue; buying stays refused until the store reports that it has started.
 * Refusals, failures and deferrals leave at once as events, while a delivered purchase goes to the
 * inbox and stays pending at the store until its transaction is confirmed. A shared flag, set by
 * buying and cleared by restoring, marks each delivery as bought or not.
 */
#include "services/shop/IAPManager.h"

#include "ecs/framework/World.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "services/analytics/AttributionTokens.h"
#include "services/shop/LocalStore.h"
#include "services/shop/ShopEvents.h"

#include <array>
#include <charconv>
#include <filesystem>

using namespace services;

namespace {

std::unique_ptr<IStore>& NextStore() {
    static std::unique_ptr<IStore> store;
    return store;
}

std::unique_ptr<IAPManager>& Held() {
    static std::unique_ptr<IAPManager> manager;
    return manager;
}

// The event is not kept: with no default world, or a disposed one, it is dropped with a warning.
template <class E> void Send(const E& e) {
    if (ecs::World* world = ecs::World::Default(); world && !world->disposed())
        Ravi::Ecs::SendEvent(*world, e);
    else
        engine::Log::Warning("IAPManager: no running scene hears the store's answer");
}

} // namespace

IAPManager& IAPManager::GetInstance() {
    auto& held = Held();
    if (!held) {
        held.reset(new IAPManager());
        // Runs after the instance is stored, so a store that answers during this call can reach
        // GetInstance without making a second manager.
        held->InitializePurchasing();
    }
    return *held;
}

void IAPManager::UseStore(std::unique_ptr<IStore> store) {
    NextStore() = std::move(store);
}

void IAPManager::Reset() {
    // Deliveries still in the inbox go with the instance, and references from earlier GetInstance
    // calls dangle.
    Held().reset();
}

IAPManager::IAPManager() {
    // This empties the slot, so after Reset the local store is used unless UseStore is called
    // again.
    store_ = std::move(NextStore());
    if (!store_)
        store_ = std::make_unique<LocalStore>(
            LocalStore::LoadPrices(engine::Paths::Asset("settings/storeCatalogue.json")), StoreScript{},
            std::filesystem::path(engine::Paths::DataDir()) / "local-store.json");
}

float IAPManager::ReferencePrice(IAPProductID id) {
    // The id is the index into the catalogue, so the entries must stand in enum order; an unknown
    // id gives 0.
    return IsKnownProduct(id) ? kCatalogue[static_cast<std::size_t>(id)].referencePrice : 0.f;
}

std::string_view IAPManager::AttributionToken(IAPProductID id) {
    return AttributionTokens::Get().Product(id);
}

void IAPManager::InitializePurchasing() {
    if (initialized_) return;
    std::vector<std::pair<std::string, ProductType>> products;
    for (const CatalogueEntry& e : kCatalogue)
        products.emplace_back(std::string(e.storeId), e.type);
    store_->Initialize(std::move(products), *this);
}

void IAPManager::OnInitialized() {
    initialized_ = true;
}

// The started flag stays false and nothing here tries again, so purchases are refused and prices
// stay "$$$" unless the store later reports a start.
void IAPManager::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    engine::Log::Error("OnInitializeFailed InitializationFailureReason:" + std::string(ReasonName(reason)) +
                       (message.empty() ? "" : " (" + message + ")"));
}

bool IAPManager::GrantTestPurchase(IAPProductID productID) {
    const std::string storeId(ProductName(productID));
    // The tests run left to right, so the store is asked only once it has started and the id has a
    // name.
    if (!initialized_ || storeId.empty() || !store_->DeliverTestTransaction(storeId)) {
        engine::Log::Error("IAPManager: no test transaction of '" + storeId +
                           "' (the store has not started or makes none)");
        return false;
    }
    _isBuy = false;
    return true;
}

void IAPManager::BuyProduct(IAPProductID productID) {
    _isBuy = true;
    BuyProductID(productID);
}

void IAPManager::BuyProductID(IAPProductID productId) {
    // Sent before any check, so a refused purchase gives a started event followed by a failed one.
    Send(IAPStartedEvent{{}, productId});
    _isBuy = true;
    if (!IsInitialized()) {
        engine::Log::Info("BuyProductID FAIL. Not initialized.");
        Send(IAPFailedEvent{{}, productId, "not IsInitialized"});
        return;
    }
    const StoreProduct* product =
        IsKnownProduct(productId) ? store_->Product(ProductName(productId)) : nullptr;
    if (!product || !product->availableToPurchase) {
        engine::Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        Send(IAPFailedEvent{{}, productId, "ProductUnavailable"});
        return;
    }
    engine::Log::Info("Purchasing product asychronously: '" + product->storeId + "'");
    // The outcome comes back through the listener methods below, not from this call.
    store_->InitiatePurchase(product->storeId);
}

std::string IAPManager::GetPriceText(IAPProductID id) const {
    if (!IsInitialized()) return "$$$";
    const StoreProduct* product = IsKnownProduct(id) ? store_->Product(ProductName(id)) : nullptr;
    // A product the store does not list has no price to show: the placeholder stays.
    return product && product->availableToPurchase ? product->localizedPriceString : "$$$";
}

void IAPManager::RestorePurchases() {
    // Deliveries that arrive from now on are marked as not bought, until the next purchase sets
    // the flag again.
    _isBuy = false;
    if (!IsInitialized()) {
        engine::Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (!store_->SupportsRestore()) {
        engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
                          store_->PlatformName());
        return;
    }
    engine::Log::Info("RestorePurchases started ...");
    // The result is only logged; a restored purchase enters the inbox through ProcessPurchase.
    store_->RestoreTransactions([](bool result) {
        engine::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
    });
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const StorePurchase& purchase) {
    const auto productId = ParseProductId(purchase.product.storeId);
    if (!productId) {
        // Left unfinished in the store: a later version of the game that sells it grants it then.
        engine::Log::Error("IAPManager: the store delivered '" + purchase.product.storeId +
                           "', which the game does not sell; left unprocessed");
        return PurchaseProcessingResult::Pending;
    }
    engine::Log::Info("IAPManager: purchase of '" + purchase.product.storeId + "' delivered");
    // The flag is copied at delivery, so a later restore or purchase does not change entries
    // already waiting.
    inbox_.push_back({*productId, _isBuy, purchase.product.isoCurrencyCode, purchase.product.localizedPrice,
                      purchase.transactionID, purchase.receipt});
    // Finished once the scene has recorded and granted it (ConfirmPendingPurchase).
    return PurchaseProcessingResult::Pending;
}

std::vector<IAPManager::Delivery> IAPManager::TakeDeliveries() {
    // The exchange hands over the entries and leaves the inbox empty, so each is returned once;
    // with none waiting the list is empty.
    return std::exchange(inbox_, {});
}

void IAPManager::ConfirmPendingPurchase(const std::string& transactionID) {
    store_->ConfirmPendingPurchase(transactionID);
}

void IAPManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeId +
                      "', PurchaseFailureReason: " + std::string(ReasonName(reason)));
    const auto productId = ParseProductId(product.storeId);
    if (!productId) return; // logged above; nothing of the game waits for it
    Send(IAPFailedEvent{{}, *productId, std::string(ReasonName(reason))});
}

void IAPManager::OnPurchaseDeferred(const StoreProduct& product) {
    engine::Log::Info("IAPManager: the purchase of '" + product.storeId + "' waits for an approval");
    if (const auto productId = ParseProductId(product.storeId)) Send(IAPDeferredEvent{{}, *productId});
}
