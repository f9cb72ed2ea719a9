/*
 * Acts as a store inside the game: it takes purchase requests and answers its listener some polls
 * later with a delivery, a failure or a deferral, as the script, the player or the default
 * decides. A delivery is a transaction that stays in unfinished_ until the listener answers
 * Complete or ConfirmPendingPurchase names it. The ledger file carries unfinished, owned and
 * deferred purchases to the next run. Calls to the listener go through Later and Poll, so a
 * request does not call back from inside itself, and Initialize has to come before purchases.
 */
#include "services/shop/LocalStore.h"

#include "common/json/JsonAssetFile.h"
#include "common/json/JsonFields.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/Random.h"
#include "engine/Routines.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace services {
namespace {

std::string RandomHex(std::size_t digits) {
    return engine::Random::DeviceHex(digits);
}

// The position in the array becomes the enum value, so the names have to stand in value order
// starting from 0.
template <class E, std::size_t N>
std::optional<E> ByName(std::string_view text, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

// A missing key gives an empty list and leaves error alone; a wrong shape gives an empty list and
// sets error. The caller can tell the two apart only by error.
std::vector<std::string> Texts(const common::Json& doc, const char* key, std::string& error) {
    std::vector<std::string> out;
    if (!doc.contains(key)) return out;
    const common::Json& list = doc[key];
    if (!list.is_array()) {
        error = std::string(key) + " is not a list";
        return out;
    }
    for (const auto& v : list) {
        if (!v.is_string()) {
            error = std::string(key) + " holds a value that is not a text";
            // The texts read so far are dropped as well, so a half-read list is not used.
            return {};
        }
        out.push_back(v.get<std::string>());
    }
    return out;
}

} // namespace

// Matches whole words only. "fail:" needs a name from kPurchaseFailureReasonNames behind it; with
// an unknown reason the text falls through to nothing.
std::optional<StoreOutcome> StoreOutcome::Parse(std::string_view text) {
    if (text == "complete") return StoreOutcome{Kind::Complete};
    if (text == "defer") return StoreOutcome{Kind::Defer};
    if (text == "twice") return StoreOutcome{Kind::Twice};
    constexpr std::string_view kFail = "fail:";
    if (text.starts_with(kFail))
        if (const auto reason =
                ByName<PurchaseFailureReason>(text.substr(kFail.size()), kPurchaseFailureReasonNames))
            return StoreOutcome{Kind::Fail, *reason};
    return std::nullopt;
}

// Gives a whole script or none: one bad part refuses everything, while an absent key leaves that
// part at its default.
std::optional<StoreScript> StoreScript::FromJsonText(std::string_view text, std::string& error) {
    const auto doc = common::ParseJsonText(text, error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "the script is not a JSON object";
        return std::nullopt;
    }
    StoreScript script;
    if (doc->contains("initialization")) {
        const auto& v = (*doc)["initialization"];
        const std::string name = v.is_string() ? v.get<std::string>() : std::string();
        // "complete" leaves initializationFailure unset, which Initialize takes as a start that
        // succeeds.
        if (name != "complete") {
            script.initializationFailure =
                ByName<InitializationFailureReason>(name, kInitializationFailureReasonNames);
            if (!script.initializationFailure) {
                error = "initialization \"" + name + "\" is neither complete nor a failure reason";
                return std::nullopt;
            }
        }
    }
    // If outcomes is not a proper list, this loop has no turns and the error set by Texts is
    // caught at the end.
    for (const std::string& o : Texts(*doc, "outcomes", error)) {
        const auto outcome = StoreOutcome::Parse(o);
        if (!outcome) {
            error = "outcome \"" + o + "\" is not complete, fail:<reason>, defer or twice";
            return std::nullopt;
        }
        script.outcomes.push_back(*outcome);
    }
    // These ids are not compared with the registered products here. Later an unregistered pending
    // id is still delivered, while an unregistered restore id is skipped.
    script.pending = Texts(*doc, "pending", error);
    script.restore = Texts(*doc, "restore", error);
    if (doc->contains("answerFrames")) {
        const auto& v = (*doc)["answerFrames"];
        // The type is tested before the value is read. 0 and 600 are accepted; -1, 601 and 2.5 are
        // refused.
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 600) {
            error = "answerFrames is not a whole number from 0 to 600";
            return std::nullopt;
        }
        script.answerFrames = v.get<int>();
    }
    // Texts reports a bad list only through error, so this test is what refuses the script for it.
    // It relies on error being empty until something goes wrong.
    if (!error.empty()) return std::nullopt;
    return script;
}

std::optional<StoreScript> StoreScript::LoadFile(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromJsonText(text, error);
}

// A product without a usable line here can still be registered, but Initialize does not mark it as
// available to purchase.
std::vector<StorePrice> LocalStore::LoadPrices(const std::string& file) {
    std::vector<StorePrice> prices;
    const auto doc = common::ReadJsonAssetDocument(file, "LocalStore " + file);
    if (!doc) return prices;
    const auto it = doc->find("products");
    if (it == doc->end() || !it->is_array()) {
        engine::Log::Error("LocalStore " + file + ": no products list; every product is unavailable");
        return prices;
    }
    for (const auto& row : *it) {
        StorePrice p;
        // The order matters: each key is known to exist and to have the right type before its
        // value is read. A price of 0 passes, a negative one does not.
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string() || !row.contains("priceText") ||
            !row["priceText"].is_string() || !row.contains("price") || !row["price"].is_number() ||
            row["price"].get<double>() < 0) {
            engine::Log::Error("LocalStore " + file +
                               ": a product line without id, priceText or price is left out");
            continue;
        }
        p.id = row["id"].get<std::string>();
        p.priceText = row["priceText"].get<std::string>();
        p.price = row["price"].get<float>();
        if (row.contains("currency") && row["currency"].is_string())
            p.currency = row["currency"].get<std::string>();
        if (row.contains("title") && row["title"].is_string() && !row["title"].get<std::string>().empty()) {
            p.title = row["title"].get<std::string>();
        } else {
            engine::Log::Warning("LocalStore " + file + ": product " + p.id +
                                 " has no title; its store id stands for it");
            p.title = p.id;
        }
        prices.push_back(std::move(p));
    }
    return prices;
}

LocalStore::LocalStore(std::vector<StorePrice> prices, StoreScript script, std::filesystem::path ledger)
    : prices_(std::move(prices)), script_(std::move(script)), ledgerFile_(std::move(ledger)) {
    // Loading here lets UnfinishedTransactions answer before Initialize has run.
    LoadLedger();
}

LocalStore::~LocalStore() {
    // The poller holds this, so it must not outlive the store. Answers still waiting in due_ are
    // dropped with it.
    if (poller_) engine::Routines::RemovePoller(poller_);
}

// The wait is taken from the script when the call is queued. With answerFrames 2, two polls count
// it down to 0 and the third runs it; with 0 the next poll runs it.
void LocalStore::Later(std::function<void()> call) {
    due_.push_back({script_.answerFrames, std::move(call)});
}

void LocalStore::Poll() {
    if (due_.empty()) return; // a frame without answers costs nothing
    // Answers made while answering wait for the next poll.
    std::vector<std::function<void()>> now;
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->frames <= 0) {
            // Due calls are moved out before one of them runs, because a call may use Later, and
            // adding to due_ during this walk would invalidate the iterator.
            now.push_back(std::move(it->call));
            it = due_.erase(it);
        } else {
            --it->frames;
            ++it;
        }
    }
    for (auto& call : now)
        call();
}

void LocalStore::Initialize(std::vector<std::pair<std::string, ProductType>> products,
                            IStoreListener& listener) {
    // Only the address is kept, so the listener has to live as long as the store may still answer.
    listener_ = &listener;
    // The engine drops its pollers when it is made: the store takes its turn from its start.
    if (!poller_) poller_ = engine::Routines::AddPoller([this] { Poll(); });
    Later([this, products = std::move(products)] {
        // After a refused start initialized_ stays false: Product gives null, purchase requests
        // are ignored, and the unfinished transactions wait in the ledger.
        if (script_.initializationFailure) {
            listener_->OnInitializeFailed(*script_.initializationFailure,
                                          "the store script refuses the start");
            return;
        }
        for (const auto& product : products) {
            const auto& id = product.first; // named, so the lambda below may use it with every compiler
            StoreProduct p;
            p.storeId = id;
            p.type = product.second;
            const auto price =
                std::find_if(prices_.begin(), prices_.end(), [&](const StorePrice& s) { return s.id == id; });
            if (price != prices_.end()) {
                p.localizedTitle = price->title;
                p.localizedPriceString = price->priceText;
                p.localizedPrice = price->price;
                p.isoCurrencyCode = price->currency;
                p.availableToPurchase = true;
            }
            products_[id] = std::move(p);
        }
        // Set before the listener is told, so that it can already look products up from
        // OnInitialized, and before the deliveries below, which look them up too.
        initialized_ = true;
        listener_->OnInitialized();
        // What the last run left unfinished, then what was approved meanwhile, then the script's.
        const auto unfinished = unfinished_;
        // The loop walks a copy, because a Complete answer erases the transaction from unfinished_
        // meanwhile. These go out again under their old id and receipt, which lets the listener
        // recognise one it has already seen.
        for (const Transaction& t : unfinished)
            DeliverTransaction(t);
        // The list is emptied before the first delivery, so the ledger that Deliver writes no
        // longer holds these ids and the next start does not deliver them a second time.
        const auto deferred = std::exchange(deferred_, {});
        for (const std::string& id : deferred)
            Deliver(id, false);
        for (const std::string& id : script_.pending)
            Deliver(id, false);
        SaveLedger();
    });
}

// Null until the start has succeeded, and for an id that was not registered.
const StoreProduct* LocalStore::Product(std::string_view storeId) const {
    if (!initialized_) return nullptr;
    const auto it = products_.find(storeId);
    return it == products_.end() ? nullptr : &it->second;
}

void LocalStore::InitiatePurchase(const std::string& storeId) {
    const StoreProduct* product = Product(storeId);
    if (!product || !listener_) return; // the manager checks availability before asking
    // This comes before the script is consulted, so a request refused here does not use up a
    // scripted outcome.
    if (std::any_of(unfinished_.begin(), unfinished_.end(),
                    [&](const Transaction& t) { return t.storeId == storeId; })) {
        // The product is copied into the call, since the answer is given in a later poll.
        Later([this, p = *product] {
            listener_->OnPurchaseFailed(p, PurchaseFailureReason::ExistingPurchasePending);
        });
        return;
    }
    if (nextOutcome_ < script_.outcomes.size()) {
        // The outcome is taken when the purchase is requested, not when it is answered. With
        // outcomes defer and complete, the first request defers, the second completes, and the
        // third goes to askPlayer_ or, without one, completes.
        const StoreOutcome outcome = script_.outcomes[nextOutcome_++];
        Later([this, storeId, outcome] { Finish(storeId, outcome); });
        return;
    }
    if (askPlayer_) {
        // The player's answer also passes through Later, so the listener is called from a poll
        // even if askPlayer_ answers at once.
        askPlayer_(*product, [this, storeId](StoreOutcome outcome) {
            Later([this, storeId, outcome] { Finish(storeId, outcome); });
        });
        return;
    }
    Later([this, storeId] { Finish(storeId, StoreOutcome{StoreOutcome::Kind::Complete}); });
}

void LocalStore::Finish(const std::string& storeId, StoreOutcome outcome) {
    const StoreProduct* product = Product(storeId);
    if (!product) return;
    switch (outcome.kind) {
    case StoreOutcome::Kind::Fail:
        listener_->OnPurchaseFailed(*product, outcome.reason);
        return;
    case StoreOutcome::Kind::Defer:
        // No transaction exists yet. The id is saved before the listener hears of it, and the next
        // successful Initialize delivers it as approved.
        deferred_.push_back(storeId);
        SaveLedger();
        listener_->OnPurchaseDeferred(*product);
        return;
    case StoreOutcome::Kind::Complete:
    case StoreOutcome::Kind::Twice:
        Deliver(storeId, outcome.kind == StoreOutcome::Kind::Twice);
        return;
    }
}

// With install tag 0123456789ab and counter 7 the id is LS.0123456789ab.7 and the counter becomes
// 8. Both parts are saved in the ledger, so a later run goes on from there without repeating an
// id.
std::string LocalStore::NewTransactionId() {
    return "LS." + installTag_ + "." + std::to_string(nextTransaction_++);
}

// True means that the delivery is queued, not that it has happened. Scripted outcomes are neither
// consulted nor used up.
bool LocalStore::DeliverTestTransaction(const std::string& storeId) {
    if (!initialized_ || !Product(storeId)) return false;
    Later([this, storeId] { Deliver(storeId, false); });
    return true;
}

void LocalStore::Deliver(const std::string& storeId, bool twice) {
    const StoreProduct* product = Product(storeId);
    if (!product) {
        // A name the game never registered: the store still delivers it, as a real one would
        // for a product removed from the game.
        StoreProduct unknown;
        unknown.storeId = storeId;
        // Nothing goes into owned_ on this path, as there is no registered type to show that the
        // product is a non-consumable.
        Transaction t{NewTransactionId(), storeId,
                      "{\"Store\":\"LocalStore\",\"Payload\":\"" + RandomHex(32) + "\"}"};
        unfinished_.push_back(t);
        SaveLedger();
        DeliverTransaction(t);
        return;
    }
    Transaction t{NewTransactionId(), storeId,
                  "{\"Store\":\"LocalStore\",\"TransactionID\":\"\",\"Payload\":\"" + RandomHex(32) + "\"}"};
    // The id is made in the same initializer as the receipt, so the receipt starts with an empty
    // pair of quotes, the first in the text, and the id is put there afterwards.
    t.receipt.replace(t.receipt.find("\"\""), 2, "\"" + t.transactionID + "\"");
    if (product->type == ProductType::NonConsumable &&
        std::find(owned_.begin(), owned_.end(), storeId) == owned_.end())
        owned_.push_back(storeId);
    // Recorded and saved before the listener is called: if the game stops while the purchase is
    // processed, the next start delivers it again instead of losing it.
    unfinished_.push_back(t);
    SaveLedger();
    DeliverTransaction(t);
    // The second delivery carries the same transaction id and receipt, so it shows whether the
    // listener grants a repeated transaction only once.
    if (twice) Later([this, t] { DeliverTransaction(t); });
}

// The argument must not be an element of unfinished_, because confirming erases from that list
// while the id is still in use. The callers pass copies.
void LocalStore::DeliverTransaction(const Transaction& t) {
    StorePurchase purchase;
    if (const StoreProduct* p = Product(t.storeId))
        purchase.product = *p;
    else
        purchase.product.storeId = t.storeId;
    purchase.transactionID = t.transactionID;
    purchase.receipt = t.receipt;
    // With another answer the transaction stays unfinished, and further purchases of that product
    // fail with ExistingPurchasePending until it is confirmed.
    if (listener_->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(t.transactionID);
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionID) {
    const auto before = unfinished_.size();
    // An unknown or already confirmed id removes nothing, and then the ledger is not written
    // either.
    std::erase_if(unfinished_, [&](const Transaction& t) { return t.transactionID == transactionID; });
    if (unfinished_.size() != before) SaveLedger();
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    Later([this, done = std::move(done)] {
        // Owned products come first, then those the script adds, each id once. The script's ids
        // are not entered in owned_.
        std::vector<std::string> ids = owned_;
        for (const std::string& id : script_.restore)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        for (const std::string& id : ids) {
            const StoreProduct* product = Product(id);
            if (!product || product->type != ProductType::NonConsumable)
                continue; // only non-consumables come back
            // A restored product gets a new transaction id, so the listener cannot match it to the
            // original purchase by id.
            Transaction t{NewTransactionId(), id,
                          "{\"Store\":\"LocalStore\",\"Restored\":true,\"Payload\":\"" + RandomHex(32) +
                              "\"}"};
            unfinished_.push_back(t);
            DeliverTransaction(t);
        }
        SaveLedger();
        if (done) done(true);
    });
}

std::vector<std::string> LocalStore::UnfinishedTransactions() const {
    std::vector<std::string> ids;
    for (const Transaction& t : unfinished_)
        ids.push_back(t.transactionID);
    return ids;
}

void LocalStore::LoadLedger() {
    // A fresh tag comes first, so a store without a ledger still has one for its ids; a tag found
    // in the file replaces it below.
    installTag_ = RandomHex(12);
    if (ledgerFile_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(ledgerFile_, ec)) return;
    std::ifstream in(ledgerFile_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto doc = common::ParseJsonText(text, error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("LocalStore: the ledger " + ledgerFile_.string() + " is not readable (" + error +
                           "); it starts empty");
        return;
    }
    if (doc->contains("installTag") && (*doc)["installTag"].is_string())
        installTag_ = (*doc)["installTag"].get<std::string>();
    // A negative or fractional number is not taken, and the counter keeps its starting value.
    if (doc->contains("nextTransaction") && (*doc)["nextTransaction"].is_number_unsigned())
        nextTransaction_ = (*doc)["nextTransaction"].get<std::uint64_t>();
    if (doc->contains("unfinished") && (*doc)["unfinished"].is_array())
        for (const auto& t : (*doc)["unfinished"])
            if (t.is_object() && t.contains("transactionID") && t["transactionID"].is_string() &&
                t.contains("storeId") && t["storeId"].is_string())
                unfinished_.push_back({t["transactionID"].get<std::string>(), t["storeId"].get<std::string>(),
                                       t.value("receipt", std::string())});
    // The error text is dropped: a malformed list counts as empty and does not stop the rest of
    // the ledger from being used.
    std::string ignored;
    owned_ = Texts(*doc, "owned", ignored);
    deferred_ = Texts(*doc, "deferred", ignored);
}

// Writes the whole state each time, so it has to follow a change that should survive the run. With
// an empty path the store lives in memory only.
void LocalStore::SaveLedger() const {
    if (ledgerFile_.empty()) return;
    common::Json doc = common::Json::object();
    doc["installTag"] = installTag_;
    doc["nextTransaction"] = nextTransaction_;
    doc["unfinished"] = common::Json::array();
    for (const Transaction& t : unfinished_)
        doc["unfinished"].push_back(
            {{"transactionID", t.transactionID}, {"storeId", t.storeId}, {"receipt", t.receipt}});
    doc["owned"] = owned_;
    doc["deferred"] = deferred_;
    // The file is replaced only once its folder is there. A failure is reported and the game goes
    // on with the state in memory. Text that is not valid UTF-8 is written with replacement
    // characters, as dump would otherwise throw.
    std::string error = engine::PrivateFiles::MakeFolder(ledgerFile_.parent_path());
    if (error.empty())
        error = engine::PrivateFiles::Replace(
            ledgerFile_, doc.dump(2, ' ', false, common::Json::error_handler_t::replace) + "\n");
    if (!error.empty()) engine::Log::Report("LocalStore: cannot write the ledger (" + error + ")");
}

} // namespace services
