#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The publisher SDK's calls the game makes, over the analytics sink stand-in.
namespace WalrusSDK {

// A parameter bag of a custom event: at most kMaxPerKind values of each kind (text, int, real).
class Params {
public:
    static constexpr std::size_t kMaxPerKind = 4;
    static Params New() { return Params(); }
    // Stores a value under the key (replacing an earlier one of its kind) and returns the same
    // bag. Once its kind holds kMaxPerKind values every further Set of it is refused (logged),
    // even for a key already there, and the bag is returned unchanged.
    Params& Set(std::string key, std::string value);
    Params& Set(std::string key, const char* value) { return Set(std::move(key), std::string(value)); }
    Params& Set(std::string key, int value);
    Params& Set(std::string key, double value);
    const std::vector<std::pair<std::string, std::string>>& texts() const { return texts_; }
    const std::vector<std::pair<std::string, int>>& ints() const { return ints_; }
    const std::vector<std::pair<std::string, double>>& doubles() const { return doubles_; }

private:
    std::vector<std::pair<std::string, std::string>> texts_;
    std::vector<std::pair<std::string, int>> ints_;
    std::vector<std::pair<std::string, double>> doubles_;
};

} // namespace WalrusSDK

// The publisher SDK of this platform keeps its reports in a spool file in the data folder, one
// JSON record a line, each with the endpoint path it is meant for ("/v3/event",
// "/v3/transaction"); nothing is sent from it.
namespace Walrus {

inline constexpr const char* kSpoolFile = "walrus-spool.jsonl";

// The publisher's custom analytics event: its name, the player's level and the parameters.
void Event(const std::string& type, int level, const WalrusSDK::Params& params);
// The same without parameters (parameters may be null).
void Event(const std::string& type, int level, const WalrusSDK::Params* parameters);
// Level reports: the "walrus_*" counters in the preference store, then the event.
void LevelStarted(int level, const std::string& levelId, const WalrusSDK::Params* parameters);
void LevelCompleted(int level, const std::string& levelId, const WalrusSDK::Params* parameters);
void LevelFailed(int level, const std::string& levelId, const WalrusSDK::Params* parameters);
// A currency transaction record (the game sends the type "Money").
void Transaction(const std::string& type, int level, long long amount, long long finalAmount,
                 const std::string& source);

// A float argument as the double the reports carry: the shortest decimal that reads back as the
// float (1.99f -> 1.99), not its binary tail (1.9900000095...).
double AsReported(float value);

// A new store purchase, for the same endpoint (type "IAP"). Never carries the receipt.
struct PurchaseTransaction {
    std::string product; // the store id
    float price = 0;     // the store's price, in currency
    std::string currency;
    std::string transactionID;
    int level = 0;
};
void Transaction(const PurchaseTransaction& purchase);

// The records spooled by this process, in order (tests and tools), and forgetting them; the file
// keeps its lines.
const std::vector<std::string>& Spooled();
void ClearSpooled();

// The spool's JSON line of an event (tests).
std::string EventRecord(const std::string& type, int level, const std::string& levelId,
                        const WalrusSDK::Params* parameters);

} // namespace Walrus
