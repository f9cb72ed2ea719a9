/*
 * Drives the shop from the product catalogue to the save: names, prices, scripts and product
 * tables are checked directly, and whole purchases are played through the StoreFlow fixture. There
 * a test buys or restores through IAPManager, the scripted LocalStore answers at Poll, and the two
 * purchase systems turn the answer into records and rewards in the DataManager's save during the
 * next frames. Begin has to come first in such a test, because it creates the store, the manager
 * and the save. IAPManager and the purchase handlers outlive a test, so the fixture resets the one
 * and the test that registers a handler removes it.
 */
#include "services/shop/IAPManager.h"
#include "services/shop/IapProductData.h"
#include "services/shop/LocalStore.h"
#include "services/shop/PurchaseSave.h"
#include "services/shop/ShopEvents.h"
#include "services/shop/StoreSystems.h"

#include "common/json/JsonFields.h"
#include "common/rewards/RewardParticleComponents.h"
#include "engine/Paths.h"
#include "services/analytics/Walrus.h"
#include "support/LogCapture.h"
#include "support/UiWorldSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace services;

namespace {

std::string Asset(const char* relative) {
    return std::string(KNOT_TEST_ASSETS_DIR) + "/" + relative;
}

TEST(StoreCatalogue, FortyFourProductsNamedAsInTheStoreWithTheirKindsAndPrices) {
    ASSERT_EQ(kCatalogue.size(), 44u);
    for (int i = 0; i < kProductCount; ++i) {
        const auto id = static_cast<IAPProductID>(i);
        // The trip from number to name and back fails if two products share a name or a name
        // cannot be parsed.
        EXPECT_EQ(ParseProductId(ProductName(id)), id) << i;
        // The four products a player keeps for good. Comparing two booleans checks both
        // directions, so any other index marked NonConsumable fails as well. 1 and 33 are the
        // bundle twins that the restore test expects to be owned together.
        const bool permanent = i == 0 || i == 1 || i == 32 || i == 33;
        EXPECT_EQ(kCatalogue[static_cast<std::size_t>(i)].type == ProductType::NonConsumable, permanent) << i;
        EXPECT_GT(IAPManager::ReferencePrice(id), 0.f) << i;
        const std::string_view token = IAPManager::AttributionToken(id);
        EXPECT_EQ(token.size(), 6u);
        EXPECT_TRUE(std::all_of(token.begin(), token.end(),
                                [](char c) { return std::islower(c) || std::isdigit(c); }));
    }
    struct Case {
        IAPProductID id;
        const char* name;
        float price;
    };
    for (const Case& c : {Case{IAPProductID::knot_noads, "knot_noads", 5.99f},
                          Case{IAPProductID::knot_coin6, "knot_coin6", 99.99f},
                          Case{IAPProductID::knot_fail_offer, "knot_fail_offer", 4.99f},
                          Case{IAPProductID::knot_noads_bundle2, "knot_noads_bundle2", 11.99f},
                          Case{IAPProductID::choose_one4a, "choose_one4a", 15.99f}}) {
        EXPECT_EQ(ProductName(c.id), c.name);
        EXPECT_FLOAT_EQ(IAPManager::ReferencePrice(c.id), c.price);
    }
    EXPECT_FALSE(ParseProductId("knot_coin7"));
    EXPECT_EQ(GetSwitchId(IAPProductID::knot_noads), IAPProductID::knot_noads2);
    EXPECT_EQ(GetSwitchId(IAPProductID::knot_noads_bundle2), IAPProductID::knot_noads_bundle);
    EXPECT_EQ(GetSwitchId(IAPProductID::knot_coin1), IAPProductID::knot_coin1);
}

TEST(StoreCatalogue, TheLocalStoresPriceFileListsEveryProductOnce) {
    const auto prices = LocalStore::LoadPrices(Asset("settings/storeCatalogue.json"));
    ASSERT_EQ(prices.size(), 44u);
    // Entries are compared by index, so the price file has to keep the catalogue's order as well
    // as its 44 ids.
    for (std::size_t i = 0; i < prices.size(); ++i) {
        EXPECT_EQ(prices[i].id, kCatalogue[i].storeId);
        EXPECT_FALSE(prices[i].priceText.empty());
        EXPECT_EQ(prices[i].currency, "USD");
        EXPECT_FALSE(prices[i].title.empty());
        EXPECT_NE(prices[i].title, prices[i].id) << "every product has its own title";
    }
}

TEST(StoreScript, OutcomesAndRefusals) {
    std::string error;
    const auto script = StoreScript::FromJsonText(
        R"({"initialization": "complete", "outcomes": ["complete", "fail:PaymentDeclined", "defer", "twice"],
            "pending": ["knot_coin1"], "restore": ["knot_noads"], "answerFrames": 0})",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->outcomes.size(), 4u);
    EXPECT_EQ(script->outcomes[1].kind, StoreOutcome::Kind::Fail);
    EXPECT_EQ(script->outcomes[1].reason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(script->outcomes[3].kind, StoreOutcome::Kind::Twice);
    EXPECT_FALSE(script->initializationFailure);
    // One fault per text: an unknown failure reason, an unknown start result, a pending entry that
    // is no string, a negative frame count, an array in place of an object, and text cut short.
    for (const char* bad : {R"({"outcomes": ["fail:Bored"]})", R"({"initialization": "maybe"})",
                            R"({"pending": [3]})", R"({"answerFrames": -1})", "[]", "{"}) {
        error.clear();
        EXPECT_FALSE(StoreScript::FromJsonText(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The store and the game's fulfilment over one world: the store's answers come at Poll, between
// the world's frames.
class StoreFlow : public UiWorldTest {
protected:
    // Builds the whole chain for one test: the script is parsed, the store made from the real
    // price list, the manager reset and given the store, and the systems started with pointers to
    // the save, the manager and the table. Begin itself never polls, so a test has to do that
    // before it can expect the store to have started.
    void Begin(const char* script) {
        std::string error;
        auto parsed = StoreScript::FromJsonText(script, error);
        ASSERT_TRUE(parsed) << error;
        auto store = std::make_unique<LocalStore>(
            LocalStore::LoadPrices(Asset("settings/storeCatalogue.json")), std::move(*parsed), ledger);
        // Taken before the move: ownership goes to the manager, and the tests keep this pointer to
        // call Poll and look at unfinished transactions. It is only good while the manager keeps
        // the store.
        local = store.get();
        IAPManager::Reset();
        IAPManager::UseStore(std::move(store));
        manager = &IAPManager::GetInstance();
        table.LoadFromFile(Asset("settings/iapProductData.json"));
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        group->Add<IapPurchaseDataSystem>();
        group->Add<IapPurchasedSystem>();
        Start({dataManager.get(), manager, &table});
    }
    void TearDown() override {
        IAPManager::Reset();
        dataManager.reset();
        UiWorldTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove(ledger, ignored);
    }
    // The store answers, then the world runs a frame, twice: the answer's events are read.
    void Frames(int n = 3) {
        // Three rounds by default. Poll runs ahead of Frame in each round, so an answer given now
        // is already in the world when that frame's systems run.
        for (int i = 0; i < n; ++i) {
            local->Poll();
            Frame(1.f / 60);
        }
    }
    Ravi::Data& data() { return dataManager->GameData; }
    int granted() const {
        return static_cast<int>(std::count_if(dataManager->GameData.storePurchases.begin(),
                                              dataManager->GameData.storePurchases.end(),
                                              [](const Ravi::StorePurchaseRecord& r) { return r.granted; }));
    }

    // The process id keeps test processes running side by side off each other's ledger. Tests
    // within one process share the path, which is why TearDown deletes the file.
    std::filesystem::path ledger =
        std::filesystem::temp_directory_path() / ("knot-store-" + std::to_string(::getpid()) + ".json");
    LocalStore* local = nullptr;
    IAPManager* manager = nullptr;
    IapProductData table;
    std::unique_ptr<Ravi::DataManager> dataManager;
};

TEST_F(StoreFlow, PriceTextsAreThePlaceholderUntilTheStoreHasStarted) {
    // With answerFrames 1, one Poll passes without an answer and the second delivers it. No world
    // frame runs in this test: the manager hears from the store within Poll itself.
    Begin(R"({"answerFrames": 1})");
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(manager->GetPriceText(IAPProductID::knot_coin1), "$$$");
    local->Poll();
    EXPECT_EQ(manager->GetPriceText(IAPProductID::knot_coin1), "$$$") << "the answer comes a frame later";
    local->Poll();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->GetPriceText(IAPProductID::knot_coin1), "$1.99");
    EXPECT_EQ(manager->GetPriceText(IAPProductID::choose_one4a), "$15.99");
}

TEST_F(StoreFlow, AFailedStartLeavesThePlaceholderAndEveryBuyFailsAtOnce) {
    LogCapture log;
    Begin(R"({"initialization": "PurchasingUnavailable", "answerFrames": 0})");
    Frames(1);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(manager->GetPriceText(IAPProductID::knot_coin2), "$$$");
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& l) {
        return l.starts_with("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
    }));
    manager->BuyProduct(IAPProductID::knot_coin2);
    ASSERT_EQ(Ravi::Ecs::ListenEvent<IAPStartedEvent>(*world).size(), 0u) << "read in the next frame";
    // No Poll is needed for this failure: one frame is enough to read both the started and the
    // failed event, so even a buy refused at once still reports its start.
    Frame(1.f / 60);
    const auto failed = Ravi::Ecs::ListenEvent<IAPFailedEvent>(*world);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].message, "not IsInitialized");
    EXPECT_EQ(Ravi::Ecs::ListenEvent<IAPStartedEvent>(*world).size(), 1u);
    manager->RestorePurchases();
    EXPECT_EQ(log.lines.back(), "RestorePurchases FAIL. Not initialized.");
}

TEST_F(StoreFlow, ACoinPackIsGrantedOnceRecordedAndFinishedWithItsStatistics) {
    Begin(R"({"outcomes": ["complete"], "answerFrames": 0})");
    Frames(1);
    const int before = data().money;
    manager->BuyProduct(IAPProductID::knot_coin1);
    Frames();
    EXPECT_EQ(data().money, before + 500);
    ASSERT_EQ(data().storePurchases.size(), 1u);
    EXPECT_TRUE(data().storePurchases[0].granted);
    EXPECT_TRUE(data().storePurchases[0].isBuy);
    EXPECT_EQ(data().iapPurchaseData.purchaseCount, 1);
    EXPECT_FLOAT_EQ(data().iapPurchaseData.purchaseAmount, 1.99f);
    // Nothing left unfinished means the store was told the purchase is done, so the grant and the
    // store agree.
    EXPECT_TRUE(local->UnfinishedTransactions().empty());
    // The saved text holds the grant and its record: a new scene's manager reads the same.
    Ravi::DataManager reloaded(*world, false);
    EXPECT_EQ(reloaded.GameData.money, before + 500);
    EXPECT_TRUE(reloaded.GameData.storePurchases[0].granted);
}

TEST_F(StoreFlow, FailuresAndDeferralsGrantNothingAndSayWhy) {
    Begin(R"({"outcomes": ["fail:UserCancelled", "fail:PaymentDeclined", "defer"], "answerFrames": 0})");
    Frames(1);
    const int before = data().money;
    const char* expected[] = {"UserCancelled", "PaymentDeclined"};
    for (const char* reason : expected) {
        manager->BuyProduct(IAPProductID::knot_coin3);
        // A single Poll and frame in place of Frames(): the failure is read in the frame after it
        // was sent, and further frames would carry it past the check.
        local->Poll();
        Frame(1.f / 60);
        const auto failed = Ravi::Ecs::ListenEvent<IAPFailedEvent>(*world);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].message, reason);
        EXPECT_EQ(failed[0].productId, IAPProductID::knot_coin3);
    }
    manager->BuyProduct(IAPProductID::knot_coin3);
    local->Poll();
    Frame(1.f / 60);
    EXPECT_EQ(Ravi::Ecs::ListenEvent<IAPDeferredEvent>(*world).size(), 1u);
    Frames();
    EXPECT_EQ(data().money, before);
    EXPECT_TRUE(data().storePurchases.empty());
    EXPECT_EQ(data().iapPurchaseData.purchaseCount, 0);
}

TEST_F(StoreFlow, APurchaseDeliveredTwiceIsGrantedOnce) {
    Begin(R"({"outcomes": ["twice"], "answerFrames": 0})");
    Frames(1);
    const int before = data().money;
    manager->BuyProduct(IAPProductID::knot_coin2);
    // Five rounds leave room for the second delivery to arrive and be handled. It must add no
    // coins to the 1300, no second record and no second count, yet the transaction still ends up
    // finished.
    Frames(5);
    EXPECT_EQ(data().money, before + 1300);
    EXPECT_EQ(data().storePurchases.size(), 1u);
    EXPECT_EQ(data().iapPurchaseData.purchaseCount, 1);
    EXPECT_TRUE(local->UnfinishedTransactions().empty());
}

TEST_F(StoreFlow, ARestoreOnAFreshSaveGivesBackNoAdsButNoBundleContents) {
    Begin(R"({"restore": ["knot_noads_bundle"], "answerFrames": 0})");
    Frames(1);
    // A copy and not a reference: data() is the live save, which the restore changes.
    const Ravi::Data fresh = data();
    manager->RestorePurchases();
    Frames();
    EXPECT_TRUE(data().removeAds);
    EXPECT_EQ(data().money, fresh.money);
    EXPECT_EQ(data().pendingRewards, fresh.pendingRewards) << "no coins or power-ups pending either";
    EXPECT_EQ(data().iapPurchaseData.purchaseCount, 0) << "a restore is no new revenue";
    const auto& owned = data().purchasedPermanentIdList;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 1), owned.end());
    EXPECT_NE(std::find(owned.begin(), owned.end(), 33), owned.end()) << "the twin is owned with it";
    // Restoring again grants nothing more.
    manager->RestorePurchases();
    Frames();
    EXPECT_EQ(data().money, fresh.money);
}

TEST_F(StoreFlow, ABoughtBundleIsPendingInTheSameWriteAsItsRecordAndShownOnce) {
    Begin(R"({"answerFrames": 0})");
    Frames(1);
    manager->BuyProduct(IAPProductID::knot_inf_life1);
    Frames();
    ASSERT_EQ(data().storePurchases.size(), 1u);
    // A reference into storePurchases, so it holds only as long as no further record is added;
    // this test buys once.
    const std::string& transaction = data().storePurchases[0].transactionID;
    // The 120 of InfiniteHealth and the 1000 coins wait in pendingRewards under the store's
    // transaction id, which ties the reward to the purchase that paid for it.
    ASSERT_EQ(data().pendingRewards.size(), 1u);
    EXPECT_EQ(data().pendingRewards[0].id, transaction) << "pending under its own transaction";
    EXPECT_EQ(data().pendingRewards[0].items,
              (std::vector<Ravi::PendingItem>{{Ravi::ItemType::InfiniteHealth, 120},
                                              {Ravi::ItemType::Coin, 1000}}));
    int shown = 0;
    Ravi::Ecs::Query<BundlePurchasedComponent> bundles(*world);
    bundles.ForEach([&](ecs::Entity, BundlePurchasedComponent& b) {
        ++shown;
        EXPECT_EQ(b.pendingId, transaction);
    });
    EXPECT_EQ(shown, 1);
}

TEST_F(StoreFlow, ANewBuyIsSpooledOnceWithItsPriceButNoRestoreReDeliveryOrReceiptIs) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("knot-store-spool-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string previousDir = engine::Paths::DataDir();
    // Redirected before Begin, because the delivery waiting at start-up is handled in the first
    // rounds and must find the new folder in place.
    engine::Paths::SetDataDir(dir.string());
    // Waiting at start-up (a re-delivery), then a buy delivered twice, then a restore.
    Begin(
        R"({"outcomes": ["twice"], "pending": ["knot_coin2"], "restore": ["knot_noads"], "answerFrames": 0})");
    Frames();
    manager->BuyProduct(IAPProductID::knot_coin1);
    Frames();
    manager->RestorePurchases();
    Frames();
    // Three grants from three sources: knot_coin2 waiting at start, knot_coin1 bought, knot_noads
    // restored. Only knot_coin1 may appear in the spool, and once, though the script delivers it
    // twice.
    ASSERT_EQ(granted(), 3);

    std::vector<common::Json> purchases;
    std::ifstream in(dir / Walrus::kSpoolFile);
    for (std::string line; std::getline(in, line);) {
        const common::Json record = common::Json::parse(line);
        if (record.value("type", "") == "IAP") purchases.push_back(record);
    }
    engine::Paths::SetDataDir(previousDir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(purchases.size(), 1u);
    const common::Json& record = purchases[0];
    EXPECT_EQ(record["path"], "/v3/transaction");
    EXPECT_EQ(record["product"], "knot_coin1");
    // The literal is a double: 1.99f widened to double is about 1.9900000095 and would not equal
    // it.
    EXPECT_EQ(record["price"], 1.99);
    EXPECT_EQ(record["currency"], "USD");
    // knot_coin2 arrived before the buy, so if a re-delivery were marked isBuy the search could
    // stop at its record and the transaction ids would differ.
    const auto bought = std::find_if(data().storePurchases.begin(), data().storePurchases.end(),
                                     [](const Ravi::StorePurchaseRecord& r) { return r.isBuy; });
    ASSERT_NE(bought, data().storePurchases.end());
    EXPECT_EQ(record["transactionID"], bought->transactionID);
    EXPECT_EQ(record["level"], data().level);
    EXPECT_FALSE(record.contains("receipt"));
}

TEST_F(StoreFlow, ThePlayerIsAskedAboutTheProductByItsCatalogueTitle) {
    Begin(R"({"answerFrames": 0})");
    StoreProduct asked;
    // The answer is given inside the callback, before it returns. The product is copied into
    // asked, so the checks below do not depend on the store's own object.
    local->SetAskPlayer([&](const StoreProduct& product, std::function<void(StoreOutcome)> answer) {
        asked = product;
        answer(StoreOutcome{StoreOutcome::Kind::Complete});
    });
    Frames(1);
    manager->BuyProduct(IAPProductID::knot_coin1);
    Frames();
    EXPECT_EQ(asked.storeId, "knot_coin1");
    EXPECT_EQ(asked.localizedTitle, "Pile of Coins");
    EXPECT_EQ(asked.localizedPriceString, "$1.99");
    EXPECT_EQ(granted(), 1);
}

TEST(StoreCatalogue, AProductLineWithoutATitleIsNamedByItsStoreIdWithALogLine) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("knot-catalogue-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadPrices opens it.
    std::ofstream(file) << R"({"products": [{"id": "knot_coin1", "priceText": "$1.99", "price": 1.99}]})";
    LogCapture log;
    const auto prices = LocalStore::LoadPrices(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices[0].title, "knot_coin1");
    EXPECT_TRUE(log.Contains("has no title"));
}

TEST_F(StoreFlow, ARecordLeftUngrantedByAKillIsGrantedOnceAtTheNextStart) {
    Begin(R"({"answerFrames": 0})");
    Frames(1);
    // What a kill right after the record's write leaves: the record, not granted.
    data().storePurchases.push_back(
        {"LS.test.7", static_cast<int>(IAPProductID::knot_coin1), true, "USD", 1.99f, false});
    // The local store was never asked for LS.test.7, so the grant has to come from the saved
    // record alone, without a new delivery.
    dataManager->Save();
    const int before = data().money;
    // Six rounds in the same world: the record is granted in one of them, and the others must not
    // pay the 500 coins again.
    Frames();
    Frames();
    EXPECT_EQ(data().money, before + 500);
    EXPECT_EQ(granted(), 1);
}

TEST_F(StoreFlow, AFailOfferIsLockedWhereverItWasBought) {
    Begin(R"({"answerFrames": 0})");
    Frames(1);
    manager->BuyProduct(IAPProductID::knot_fail_offer);
    Frames();
    EXPECT_TRUE(data().failOfferLock);
    EXPECT_FALSE(data().hardLevelOfferLock);
}

TEST_F(StoreFlow, AProductNothingGrantsWaitsInTheSaveUnfinished) {
    Begin(R"({"answerFrames": 0})");
    Frames(1);
    manager->BuyProduct(IAPProductID::cat_fest1);
    Frames();
    ASSERT_EQ(data().storePurchases.size(), 1u);
    // With no handler for cat_fest1 the purchase is kept, not lost: the record stays ungranted and
    // the store keeps the transaction open.
    EXPECT_FALSE(data().storePurchases[0].granted);
    EXPECT_EQ(local->UnfinishedTransactions().size(), 1u);
    bool called = false;
    // Registering the handler late is enough: the waiting record is offered to it in the next
    // rounds and marked granted, without a new purchase.
    RegisterPurchaseHandler(IAPProductID::cat_fest1,
                            [&](Ravi::Data&, const Ravi::StorePurchaseRecord&) { called = true; });
    Frames();
    EXPECT_TRUE(called);
    EXPECT_EQ(granted(), 1);
    // The handler captures the local variable called by reference, so it has to be taken out
    // before the test returns.
    RegisterPurchaseHandler(IAPProductID::cat_fest1, nullptr);
}

// ---- the product table ----

TEST(ProductTable, TheDesignersTableCoversEveryButtonAndPassesItsRules) {
    IapProductData table;
    ASSERT_TRUE(table.LoadFromFile(Asset("settings/iapProductData.json")));
    EXPECT_TRUE(IapProductData::Problems(table, nullptr).empty());
    for (int b = 0; b < static_cast<int>(kButtonNames.size()); ++b)
        EXPECT_NE(table.Get(static_cast<IAPButtonID>(b)), nullptr)
            << kButtonNames[static_cast<std::size_t>(b)];
    ASSERT_NE(table.Get(IAPProductID::knot_noads2), nullptr) << "a twin uses its partner's row";
    EXPECT_EQ(table.Get(IAPProductID::knot_noads2)->id, IAPProductID::knot_noads);
    EXPECT_EQ(table.Get(IAPProductID::knot_gold_pass), nullptr);
}

TEST(ProductTable, ARemoteTableIsTakenWholeOrNotAtAll) {
    IapProductData table;
    ASSERT_TRUE(table.LoadFromFile(Asset("settings/iapProductData.json")));
    // A lambda, so each call looks the row up again; a row pointer kept across Prepare could
    // belong to a table that has been replaced.
    const auto coin1 = [&] { return table.Get(IAPButtonID::coin1)->itemList.at(0).amount; };
    const std::string rows = [&] {
        std::string text;
        // Copies the 13 button rows from the loaded table with their ids, permanence and first
        // item, so the text passes the rules. Only button 2, coin1, gets a different amount, 777
        // in place of 500, which shows later whose table is in force.
        for (int b = 0; b < 13; ++b) {
            const auto* row = table.Get(static_cast<IAPButtonID>(b));
            text += std::string(b ? "," : "") + R"({"buttonId":)" + std::to_string(b) + R"(,"id":)" +
                    std::to_string(static_cast<int>(row->id)) + R"(,"label":"x","permanent":)" +
                    (row->permanent ? "true" : "false") + R"(,"itemList":[{"type":)" +
                    std::to_string(static_cast<int>(row->itemList[0].type)) + R"(,"amount":)" +
                    (b == 2 ? "777" : std::to_string(row->itemList[0].amount)) + "}]}";
        }
        return text;
    }();
    table.Prepare(R"({"products":[)" + rows + "]}");
    EXPECT_EQ(coin1(), 777) << "a table that passes replaces the designer's";
    struct Case {
        const char* why;
        std::string text;
    };
    // For the id out of range, rfind(",{") finds the comma before button 12's row, since inside a
    // row the brace follows a bracket. That last row is cut off and one with id 99 takes its
    // place, while the 44 catalogue ids end at 43.
    const Case refused[] = {
        {"not JSON", "{products"},
        {"a button lost", R"({"products":[{"buttonId":2,"id":2,"itemList":[{"type":5,"amount":10}]}]})"},
        {"a duplicate id", R"({"products":[)" + rows + R"(,{"buttonId":2,"id":3,"itemList":[]}]})"},
        {"an id out of range", R"({"products":[)" + rows.substr(0, rows.rfind(",{")) +
                                   R"(,{"buttonId":12,"id":99,"itemList":[]}]})"},
        {"an amount out of bounds", R"({"products":[)" + rows + R"(]})"},
        {"no-ads not permanent",
         R"({"products":[{"buttonId":0,"id":0,"itemList":[{"type":4,"amount":1}],"permanent":false}]})"},
    };
    for (const Case& c : refused) {
        LogCapture log;
        std::string text = c.text;
        // In the list this case still holds the accepted text; turning its 777 into -5 here is
        // what makes it wrong.
        if (std::string(c.why) == "an amount out of bounds") text.replace(text.find("777"), 3, "-5");
        table.Prepare(text);
        // 500 and not 777: a refused table also ends the use of the remote table accepted before
        // it, and the designer's amounts return.
        EXPECT_EQ(coin1(), 500) << c.why << ": the designer's table stays";
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& l) {
            return l.find("Json Error = ") != std::string::npos;
        })) << c.why;
    }
}

} // namespace
