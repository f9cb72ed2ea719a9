#pragma once
#include "services/shop/StorePort.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The store of this platform: a desktop has no platform store, so ours plays its part. It lists
// the catalogue's prices from a data file, hands out transaction ids and test receipts, keeps
// every transaction the game has not confirmed (and the non-consumables owned) in a ledger file
// in the data folder, and delivers again what is unfinished at the next start, like a real
// store. Its answers come between frames. Headless and in tests a script decides each outcome;
// in the window the player answers on the purchase screen (see PurchaseScreen).
namespace services {

// How one purchase ends.
struct StoreOutcome {
    enum class Kind { Complete, Fail, Defer, Twice };
    Kind kind = Kind::Complete;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown; // Fail
    // "complete", "fail:<reason name>", "defer", "twice"; nothing for another text.
    static std::optional<StoreOutcome> Parse(std::string_view text);
};

// The script of a run (the --store-script file):
//   {"initialization": "complete" | "<InitializationFailureReason name>",
//    "outcomes": ["complete", "fail:UserCancelled", "defer", "twice", ...],  // one per purchase, in order
//    "pending": ["knot_coin1", ...],   // purchases waiting at start-up, delivered after the start
//    "restore": ["knot_noads", ...],   // what a restore gives back, beside what the ledger owns
//    "answerFrames": 1}                // frames from a request to the store's answer
struct StoreScript {
    std::optional<InitializationFailureReason> initializationFailure;
    std::vector<StoreOutcome> outcomes;
    std::vector<std::string> pending;
    std::vector<std::string> restore;
    int answerFrames = 1;

    // Nothing (with the reason in error) for a document that is not such a script.
    static std::optional<StoreScript> FromJsonText(std::string_view text, std::string& error);
    static std::optional<StoreScript> LoadFile(const std::string& file, std::string& error);
};

// One price line of the catalogue file (assets/settings/storeCatalogue.json).
struct StorePrice {
    std::string id;        // store identifier
    std::string title;     // the product's name on the store's screens
    std::string priceText; // as the store shows it, e.g. "$1.99"
    float price = 0;
    std::string currency = "USD";
};

class LocalStore final : public IStore {
public:
    // Asks the player how a purchase ends (the window's purchase screen); answer is called once.
    using AskPlayer =
        std::function<void(const StoreProduct& product, std::function<void(StoreOutcome)> answer)>;

    // prices: the catalogue lines; ledger: the file of unfinished transactions and owned
    // non-consumables (empty: kept in memory only).
    LocalStore(std::vector<StorePrice> prices, StoreScript script, std::filesystem::path ledger);
    ~LocalStore() override;

    // The catalogue file's lines; an unreadable file gives none (logged), so every product is
    // unavailable and the store still starts.
    static std::vector<StorePrice> LoadPrices(const std::string& file);

    // Purchases without a scripted outcome go to the player; without one they complete.
    void SetAskPlayer(AskPlayer ask) { askPlayer_ = std::move(ask); }

    void Initialize(std::vector<std::pair<std::string, ProductType>> products,
                    IStoreListener& listener) override;
    const StoreProduct* Product(std::string_view storeId) const override;
    void InitiatePurchase(const std::string& storeId) override;
    void ConfirmPendingPurchase(const std::string& transactionID) override;
    bool SupportsRestore() const override { return true; }
    void RestoreTransactions(std::function<void(bool)> done) override;
    std::string PlatformName() const override { return "LinuxPlayer"; }
    bool DeliverTestTransaction(const std::string& storeId) override;

    // Runs the answers that are due; the engine calls it once a frame (a poller), tests directly.
    void Poll();

    // What the store holds unfinished (tests and the debug view).
    std::vector<std::string> UnfinishedTransactions() const;

private:
    struct Transaction {
        std::string transactionID;
        std::string storeId;
        std::string receipt;
    };
    void Later(std::function<void()> call);
    void Deliver(const std::string& storeId, bool twice);
    void DeliverTransaction(const Transaction& t);
    void Finish(const std::string& storeId, StoreOutcome outcome);
    std::string NewTransactionId();
    void LoadLedger();
    void SaveLedger() const;

    std::vector<StorePrice> prices_;
    StoreScript script_;
    std::size_t nextOutcome_ = 0;
    std::filesystem::path ledgerFile_;
    IStoreListener* listener_ = nullptr;
    bool initialized_ = false;
    std::map<std::string, StoreProduct, std::less<>> products_;
    std::vector<Transaction> unfinished_;
    std::vector<std::string> owned_;    // non-consumables bought (restore gives them back)
    std::vector<std::string> deferred_; // approved by the next start
    std::uint64_t nextTransaction_ = 1;
    std::string installTag_; // random per ledger: ids stay unique across installs
    struct Due {
        int frames;
        std::function<void()> call;
    };
    std::deque<Due> due_;
    AskPlayer askPlayer_;
    int poller_ = 0;
};

} // namespace services
