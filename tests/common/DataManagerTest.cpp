/*
 * Runs the save manager against a replaceable preference store and checks how the JSON record is
 * loaded, mended, migrated, changed and written back. The fixture installs an in-memory store, a
 * clock driven by the test and a fresh world, and puts the earlier store back afterwards. A
 * typical test seeds the store, builds a manager, which loads in its constructor, and then
 * compares the live record, the stored text and the events sent on the world. Events become
 * readable after a frame, so Frame has to run between an action and a look at its events. Building
 * a second manager on the same store stands for a restart or a new scene.
 */
#include "common/data/DataManager.h"
#include "common/data/DataEvents.h"

#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "engine/PreferenceStore.h"

#include "board/level/LevelSave.h"
#include "common/items/ItemsSave.h"
#include "common/lives/LivesSave.h"
#include "common/powerups/PowerUpSave.h"
#include "events/balloonrace/BalloonRaceSave.h"
#include "events/battlepass/BattlePassSave.h"
#include "events/bullseye/BullseyeSave.h"
#include "events/cityoffer/CityOfferSave.h"
#include "events/dynamicevent/DynamicEventSave.h"
#include "events/fest/burgerfest/BurgerFestSave.h"
#include "events/fest/catfest/CatFestSave.h"
#include "events/leagues/LeaguesSave.h"
#include "events/spin/SpinSave.h"
#include "events/tugofwar/TugOfWarSave.h"
#include "events/videometer/VideoMeterSave.h"
#include "services/review/ReviewSave.h"
#include "services/session/SessionSave.h"
#include "services/shop/PurchaseSave.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "ui/levelend/LevelEndSave.h"
#include "ui/meta/CitySave.h"
#include "ui/profile/ProfileSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Ravi;

// Records are filled with designated initializers that leave the other fields at their
// defaults on purpose; g++ 12 warns about every member without its own initializer.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The device clock is frozen at this instant, so game time moves only through Advance. The stamps
// in the kept-save keys further down, such as 20240501T220409Z, derive from it.
const DateTime kDeviceUtc = *DateTime::FromParts(2024, 5, 1, 22, 4, 9, 0, DateTimeKind::Utc);

class DataManagerTest : public ::testing::Test {
protected:
    // The event plugin, the store and the clock are all in place before the world is created, so
    // the world and the managers built on it find them ready from the start.
    void SetUp() override {
        ecs::World::ClearWorldPlugins();
        Ecs::EventHubWorldMapping::ClearWorldMapping();
        Ecs::EventSystemPlugin::AddPlugin();
        // The call hands back the store it replaces. The fixture owns that one until TearDown,
        // which installs it again.
        previous_ = engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        // The first callback captures this and reads seconds_ on each call, so the clock must be
        // initialised anew before the fixture is destroyed. TearDown does that with its last
        // statement.
        RaviDateTime::Initialise(
            {.realtimeSinceStartup = [this] { return seconds_; }, .deviceUtcNow = [] { return kDeviceUtc; }});
        world = ecs::World::Create("Default World");
    }
    void TearDown() override {
        // The world goes first, while the plugins, the event mapping and the store it was created
        // with still exist.
        world.reset();
        ecs::World::ClearWorldPlugins();
        Ecs::EventHubWorldMapping::ClearWorldMapping();
        engine::SetCurrentPreferenceStore(std::move(previous_));
        RaviDateTime::Initialise();
    }

    static engine::PreferenceStore& Store() { return engine::CurrentPreferenceStore(); }
    static std::string Stored() { return Store().GetString(DataManager::Key); }
    static DateTime Now() { return RaviDateTime::Now(); }
    void Advance(double s) { seconds_ += s; }

    // One frame: what was sent before it becomes readable after it.
    void Frame() {
        world->Update(1.f / 60);
        world->LateUpdate(1.f / 60);
    }
    // Copies the events out of the span, so the result stays valid after later frames replace what
    // the world holds.
    template <class E> std::vector<E> Events() {
        const auto span = Ecs::ListenEvent<E>(*world);
        return {span.begin(), span.end()};
    }

    std::unique_ptr<ecs::World> world;

private:
    double seconds_ = 0;
    std::unique_ptr<engine::PreferenceStore> previous_;
};

std::string BinaryText(DateTime t) {
    return std::to_string(t.ToBinary());
}

// A store whose writes fail while `refuse` is set, as on a full disk.
class RefusingStore final : public engine::PreferenceStore {
public:
    bool refuse = false;
    std::optional<std::string> Find(std::string_view key) const override { return kept_.Find(key); }
    bool SetString(std::string_view key, std::string_view value) override {
        // Refusal is tested first, so a refused write leaves kept_ as it was. Reads still work
        // then and return the last text that was accepted.
        return !refuse && kept_.SetString(key, value);
    }
    bool DeleteKey(std::string_view key) override { return !refuse && kept_.DeleteKey(key); }
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override {
        return kept_.KeysWithPrefix(prefix);
    }

private:
    engine::MemoryPreferenceStore kept_;
};

TEST_F(DataManagerTest, FirstStartBuildsAMigratedRecordAndWritesNothingUntilSaved) {
    DataManager dm(*world, true);
    EXPECT_EQ(dm.GameData.level, 1);
    EXPECT_EQ(dm.GameData.currentHealth, -999);
    EXPECT_TRUE(dm.GameData.timeZoneMigrated);
    EXPECT_TRUE(dm.GameData.setInstallDateTime);
    EXPECT_EQ(dm.GameData.installDateTime, Now().ToInvariantString());
    EXPECT_FALSE(Store().HasKey(DataManager::Key));
    // The immediate reader gives 0 when there is no save at all. An empty JSON object, tried
    // further down, gives the default level 1, so 0 tells a game never saved from one at its
    // start.
    EXPECT_EQ(DataManager::GetLevelFromJsonImmediate(), 0);

    // LevelUp saves by itself: the record goes from 1 to 2 and the stored text follows without a
    // call to Save.
    dm.Level().LevelUp();
    EXPECT_EQ(DataManager::GetLevelFromJsonImmediate(), 2);
    Store().SetString(DataManager::Key, "{}");
    EXPECT_EQ(DataManager::GetLevelFromJsonImmediate(), 1);
}

TEST_F(DataManagerTest, ASavedGameReloadsFieldForFieldInANewManager) {
    Data saved;
    {
        DataManager dm(*world, true);
        dm.Level().LevelUp();
        dm.Items().AddItem(ItemType::Coin, 250, "LevelEndReward");
        dm.Items().AddItem(ItemType::Hammer, 2, "");
        dm.Items().AddItem(ItemType::BonusSlot, 1, "");
        dm.Items().AddItem(ItemType::Health, 5, "");
        dm.Items().AddItem(ItemType::InfiniteHealth, 30, "");
        dm.Items().AddItem(ItemType::NoAds, 1, "");
        dm.Items().AddPending({{ItemType::BonusModule, 3}});
        dm.Lives().SetHealthUsed();
        // Called for its side effect: an unset reward time is filled with the current time and
        // stored, so this getter counts among the writes.
        dm.Lives().LastRewardTime();
        dm.LevelEnd().SetWaitingCoinRewardParticle(40);
        dm.Level().LastLevelGiveUp();
        dm.Review().DeactivateRateUs();
        dm.Purchases().IapPurchase(true, 4.99f);
        dm.Purchases().IapPurchase(false, 100.f);
        dm.Session().SetSessionTime();
        dm.City().AddMetaScrew(12);
        dm.City().AddValueToCurrentBuildable(7);
        dm.City().SetMetaValueLeft(30);
        dm.City().IncreaseBuildableIndex();
        dm.City().SetMetaCityReward();
        dm.Profile().PlayerNameChange("Ada");
        dm.Profile().PlayerAvatarChange(3);
        dm.Spin().SpinCountIncrement();
        dm.CatFest().CatFestPurchaseIndexIncrement();
        dm.BurgerFest().GiftBurgerFestLocalIndexIncrement();
        dm.VideoMeter().VideoMeterRewardCountIncrement();
        dm.TugOfWar().ClearTugOfWarData();
        dm.GameData.unlockedPowerUps = {ItemType::Hammer};
        dm.GameData.unlockedType = GameFeatureType::Ice;
        dm.Save();
        // A copy, because the manager and its record end with this scope while the comparison
        // comes after it.
        saved = dm.GameData;
    }
    // Two purchase calls leave a count of 1, since the one passing false is not counted. The level
    // recorded is 2 because LevelUp ran before them.
    EXPECT_EQ(saved.iapPurchaseData.purchaseCount, 1);
    EXPECT_EQ(saved.iapPurchaseData.lastPurchaseLevel, 2);

    // With false the constructor leaves pending rewards alone. With true it would grant the three
    // bonus modules added above, and the record could no longer match field for field.
    DataManager reloaded(*world, false);
    EXPECT_EQ(reloaded.GameData, saved);
    EXPECT_EQ(reloaded.PowerUps().GetPowerUpAmount(ItemType::Hammer), 2);
    EXPECT_EQ(reloaded.CatFest().GetCatFestPurchaseIndex(), 1);
    EXPECT_EQ(reloaded.BurgerFest().GetBurgerFestChestLocalIndex(), 1);
    EXPECT_EQ(reloaded.VideoMeter().GetVideoMeterRewardCount(), 1);
    // The session time is kept as text, so the expected value takes the same trip through text and
    // back instead of being compared with the raw clock.
    EXPECT_EQ(reloaded.Session().GetLastSessionTime(), DateTime::ParseInvariant(Now().ToInvariantString()));
}

TEST_F(DataManagerTest, EachPopupClaimsItsOwnPendingRewardAndARestartGrantsTheRestOnce) {
    std::string first;
    {
        DataManager dm(*world, true);
        first = dm.Items().AddPending({{ItemType::Coin, 100}, {ItemType::Hammer, 2}});
        const std::string second = dm.Items().AddPending({{ItemType::Coin, 40}});
        EXPECT_NE(first, second);
        EXPECT_EQ(dm.Items().AddPending({{ItemType::Coin, 0}}), "") << "nothing to keep pending";
        dm.Items().AddItem(ItemType::Coin, 50, "LevelEndReward"); // a win before the claims
        EXPECT_TRUE(dm.Items().ClaimPending(second));
        EXPECT_FALSE(dm.Items().ClaimPending(second)) << "a claim grants once";
        // 50 from the win plus 40 from the second claim. The first reward's 100 coins stay out
        // until the next start, which brings the total to 190.
        EXPECT_EQ(dm.GameData.money, 90);
        ASSERT_EQ(dm.GameData.pendingRewards.size(), 1u);
        EXPECT_EQ(dm.GameData.pendingRewards[0].id, first) << "neither the win nor the other claim took any";
    }
    Frame(); // drop the events of the first scene

    {
        DataManager next(*world, true);
        EXPECT_EQ(next.GameData.money, 190);
        EXPECT_EQ(next.PowerUps().GetPowerUpAmount(ItemType::Hammer), 2);
        EXPECT_TRUE(next.GameData.pendingRewards.empty());
        // The granted items and the emptied list must be stored together by the constructor. If
        // the list were still in the store, a game closed before its next save would receive the
        // same reward again at the following start.
        EXPECT_EQ(Stored(), SaveToJson(next.GameData));
        Frame();
        const auto items = Events<ItemAddedEvent>();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].type, ItemType::Coin);
        EXPECT_EQ(items[0].amount, 100);
        EXPECT_EQ(items[1].type, ItemType::Hammer);
        EXPECT_EQ(items[1].amount, 2);
        // Two items are granted but just the coins raise a money event. It carries the total after
        // the grant, and an empty source because the start itself made it.
        const auto money = Events<MoneyUpdateEvent>();
        ASSERT_EQ(money.size(), 1u);
        EXPECT_EQ(money[0].totalMoney, 190);
        EXPECT_EQ(money[0].source, "");
        EXPECT_FALSE(next.Items().ClaimPending(first)) << "granted at the start already";
        EXPECT_EQ(next.GameData.money, 190);
    }

    DataManager third(*world, true);
    EXPECT_EQ(third.GameData.money, 190);
    Frame();
    EXPECT_TRUE(Events<ItemAddedEvent>().empty());
}

TEST_F(DataManagerTest, AnOlderSavesPendingGrantsPerKindAreGrantedOnceAtTheNextStart) {
    // Each slot's index is the number of an item kind: slot 1 holds 2 and becomes two hammers,
    // slot 5 holds 100 and takes money from 10 to 110. The slots are zeroed and stored in the same
    // start, so the second start adds nothing.
    Store().SetString(DataManager::Key,
                      R"({"money":10,"tempItemData":[0,2,0,0,0,100,0,0,0,0],"timeZoneMigrated":true,)"
                      R"("setInstallDateTime":true})");
    {
        DataManager dm(*world, true);
        EXPECT_EQ(dm.GameData.money, 110);
        EXPECT_EQ(dm.PowerUps().GetPowerUpAmount(ItemType::Hammer), 2);
        EXPECT_EQ(dm.GameData.tempItemData, (std::array<int, 10>{}));
        EXPECT_EQ(Stored(), SaveToJson(dm.GameData));
    }
    DataManager again(*world, true);
    EXPECT_EQ(again.GameData.money, 110);
    EXPECT_EQ(again.PowerUps().GetPowerUpAmount(ItemType::Hammer), 2);
}

TEST_F(DataManagerTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsOver) {
    // Well-formed JSON that is rejected for its length alone: the name already fills the limit,
    // and the text around it goes past it.
    const std::string tooLarge = R"({"level":7,"name":")" + std::string(kMaxSaveTextBytes, 'a') + R"("})";
    // First two broken texts, then valid JSON whose top level is not an object, then the oversized
    // one. They all must take the same path: an untouched copy kept aside and a fresh record.
    for (const std::string& text :
         {std::string("not json"), std::string("{\"level\":"), std::string("[1,2]"), std::string("\"Save\""),
          std::string("null"), std::string("42"), tooLarge}) {
        SCOPED_TRACE(text.substr(0, 24));
        Store().SetString(DataManager::Key, text);
        // Copies from the previous round are removed, so the single key expected below can only
        // belong to this text.
        for (const auto& key : DataManager::CorruptSaveKeys())
            Store().DeleteKey(key);
        LogCapture log;

        // An unreadable save reads as 0, the same as no save. After LevelUp it reads 2, because
        // the new game starts at 1.
        EXPECT_EQ(DataManager::GetLevelFromJsonImmediate(), 0);
        DataManager dm(*world, true);
        const auto kept = DataManager::CorruptSaveKeys();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Store().GetString(kept[0]), text);
        EXPECT_EQ(Stored(), text); // untouched until the scene saves
        EXPECT_TRUE(log.Contains("Save.corrupt"));
        EXPECT_EQ(dm.GameData.level, 1);
        EXPECT_TRUE(dm.GameData.timeZoneMigrated);
        EXPECT_EQ(dm.GameData.installDateTime, Now().ToInvariantString());

        dm.Level().LevelUp();
        EXPECT_EQ(DataManager::GetLevelFromJsonImmediate(), 2);
    }
}

TEST_F(DataManagerTest, EachUnreadableSaveIsKeptUnderItsTimeAndTheNewestFiveStay) {
    // Seconds on the game clock before each start with an unreadable save.
    const struct {
        // Steps add up across the rows: 1 and then 86399 seconds make one whole day, which puts
        // the fourth text at 22:04:09 on the next date.
        double advance;
        const char* text;
        // The stamp is exact to the second. Another text in the same second gets the suffix .2,
        // then .3 and so on, while a text already kept there reuses its key, as the repeated first
        // does.
        const char* key; // where it is kept
    } starts[] = {
        {0, "first", "Save.corrupt.20240501T220409Z"},      {0, "second", "Save.corrupt.20240501T220409Z.2"},
        {0, "first", "Save.corrupt.20240501T220409Z"},      {1, "third", "Save.corrupt.20240501T220410Z"},
        {86399, "fourth", "Save.corrupt.20240502T220409Z"}, {0, "fifth", "Save.corrupt.20240502T220409Z.2"},
        {0, "sixth", "Save.corrupt.20240502T220409Z.3"},    {0, "seventh", "Save.corrupt.20240502T220409Z.4"},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.text);
        Advance(s.advance);
        Store().SetString(DataManager::Key, s.text);
        LogCapture log(false); // reported with the log off
        DataManager dm(*world, false);
        EXPECT_EQ(dm.GameData.level, 1);
        // One line per start, which must name the key, so whoever reads the log can find the copy.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains(std::string("kept it under ") + s.key)) << log.lines[0];
    }
    // Seven different texts were kept, so the two oldest, first and second, had to go. Within one
    // second the suffix gives the order, which is why the fifth to seventh follow the fourth.
    const std::vector<std::string> newest = {
        "Save.corrupt.20240501T220410Z", "Save.corrupt.20240502T220409Z", "Save.corrupt.20240502T220409Z.2",
        "Save.corrupt.20240502T220409Z.3", "Save.corrupt.20240502T220409Z.4"};
    EXPECT_EQ(DataManager::CorruptSaveKeys(), newest);
    EXPECT_EQ(Store().GetString(newest.front()), "third");
    EXPECT_EQ(Store().GetString(newest.back()), "seventh");
    EXPECT_FALSE(Store().HasKey("Save.corrupt.20240501T220409Z"));
}

TEST_F(DataManagerTest, ASaveOfTheWrongShapeIsMendedAtLoad) {
    Store().SetString(DataManager::Key,
                      R"({"level":"7","money":12,"tempItemData":[-4,0,3],"unlockedPowerUps":null,)"
                      R"("purchasedPermanentIdList":null,"powerUpData":{"typeList":[1],"amountList":[2,9]},)"
                      R"("playerData":null,"timeZoneMigrated":true,"setInstallDateTime":true})");
    DataManager dm(*world, false);
    // A number written as text is not converted, so level falls back to its default of 1. The
    // damage stays with that field: the valid money beside it is kept.
    EXPECT_EQ(dm.GameData.level, 1);
    EXPECT_EQ(dm.GameData.money, 12);
    // The negative amount becomes 0, and the three given values are padded with zeros to the ten
    // slots of the array.
    EXPECT_EQ(dm.GameData.tempItemData, (std::array<int, 10>{0, 0, 3}));
    EXPECT_TRUE(dm.GameData.unlockedPowerUps.empty());
    EXPECT_TRUE(dm.GameData.purchasedPermanentIdList.empty());
    // The two lists are paired by index, so they must have the same length. With one type and two
    // amounts, the surplus 9 is cut off.
    EXPECT_EQ(dm.GameData.powerUpData.amountList, std::vector<int>{2});
    EXPECT_EQ(dm.GameData.playerData, PlayerData{});

    // A type stocked later must not inherit the dropped amount.
    dm.PowerUps().AddPowerUp(ItemType::BonusSlot, 1);
    EXPECT_EQ(dm.PowerUps().GetPowerUpAmount(ItemType::BonusSlot), 1);
}

TEST_F(DataManagerTest, AManagerOfADisposedWorldWritesNothing) {
    auto oldScene = ecs::World::Create("Old Scene");
    DataManager old(*oldScene, true);
    DataManager current(*world, true);
    current.GameData.level = 9;
    current.Save();

    // The old manager still holds a record at level 1, read before the 9 was saved. If it went on
    // writing after its world is disposed, any of the next calls would overwrite the current
    // scene's progress.
    oldScene->Dispose();
    LogCapture log;
    old.Items().AddItem(ItemType::Coin, 500, "x");
    old.Level().LevelUp();
    old.Save();
    EXPECT_TRUE(log.Contains("disposed"));
    EXPECT_EQ(DataManager::GetLevelFromJsonImmediate(), 9);
    // A newly built manager reads the store, so 0 shows that the 500 coins given to the old one
    // never got there.
    EXPECT_EQ(DataManager(*world, false).GameData.money, 0);
}

TEST_F(DataManagerTest, ARefusedSaveIsReportedOnceAndTheGameGoesOn) {
    auto owned = std::make_unique<RefusingStore>();
    // Moving the unique_ptr passes on ownership without relocating the object, so the reference
    // stays usable for as long as this store is the current one.
    RefusingStore& store = *owned;
    auto memory = engine::SetCurrentPreferenceStore(std::move(owned));
    DataManager dm(*world, false);
    store.refuse = true;
    {
        LogCapture log(false); // reported with the log off
        dm.Level().LevelUp();
        EXPECT_FALSE(dm.Save());
        dm.Items().AddItem(ItemType::Coin, 10, "x");
        // Three writes are refused in this block, by LevelUp, Save and AddItem, but the report
        // comes once, at the start of the run of failures.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains("the save is failing"));
    }
    // A refused write does not roll the record back: both changes stay in memory and wait for a
    // later save.
    EXPECT_EQ(dm.GameData.level, 2);
    EXPECT_EQ(dm.GameData.money, 10);
    EXPECT_FALSE(store.HasKey(DataManager::Key));

    store.refuse = false;
    // One accepted save writes the whole record, including the level and coins refused earlier. It
    // also ends the run of failures, so the next refusal counts as a new one.
    EXPECT_TRUE(dm.Save());
    EXPECT_EQ(Stored(), SaveToJson(dm.GameData));
    store.refuse = true;
    LogCapture again(false);
    EXPECT_FALSE(dm.Save());
    EXPECT_EQ(again.lines.size(), 1u); // a new spell of failures is reported again
    engine::SetCurrentPreferenceStore(std::move(memory));
}

// One row of the table below: a starting record, a single AddItem call and what must hold
// afterwards. The loop checks the stored text and the events itself, so a row states only its
// effect on the record.
struct AddItemCase {
    const char* name;
    ItemType type;
    // Signed: a negative amount spends the item.
    int amount;
    // Edits the record before it is put in the store. May be null when the defaults will do.
    std::function<void(Data&)> before;
    std::function<void(DataManager&)> check;
};

TEST_F(DataManagerTest, AddItemChangesEachItemKeepsPendingRewardsSavesAndAnnounces) {
    const DateTime now = Now();
    // Decodes the finish date from its binary text and measures it from now. The clock stands
    // still during this test, so exact equality holds. With 30 minutes left, adding 60 gives 90;
    // after an end two hours ago, the 60 count from now instead of from that past end.
    const auto endIn = [now](const DataManager& dm) {
        return *DateTime::FromBinary(std::stoll(dm.GameData.infiniteHealthFinishDate)) - now;
    };
    const std::vector<AddItemCase> cases = {
        {"another grant of the kind keeps the pending reward", ItemType::Coin, 50,
         [](Data& d) {
             d.pendingRewards = {{"reward-1", {{ItemType::Coin, 100}}}};
         },
         [](DataManager& dm) {
             EXPECT_EQ(dm.GameData.money, 50);
             EXPECT_EQ(dm.GameData.pendingRewards,
                       (std::vector<PendingReward>{{"reward-1", {{ItemType::Coin, 100}}}}));
         }},
        {"coin spend", ItemType::Coin, -30, [](Data& d) { d.money = 100; },
         [](DataManager& dm) {
             EXPECT_EQ(dm.GameData.money, 70);
             // The tally keeps the sign of the change, so 30 coins spent are recorded as -30.
             EXPECT_EQ(dm.GameData.moneySpentCurrentlevel, -30);
         }},
        {"life at zero stays zero", ItemType::Health, -1, [](Data& d) { d.currentHealth = 0; },
         [](DataManager& dm) { EXPECT_EQ(dm.GameData.currentHealth, 0); }},
        {"lives have no cap here", ItemType::Health, 4, [](Data& d) { d.currentHealth = 5; },
         [](DataManager& dm) { EXPECT_EQ(dm.GameData.currentHealth, 9); }},
        {"new power-up is appended", ItemType::BonusModule, 3,
         [](Data& d) {
             d.powerUpData = {{1}, {2}};
         },
         [](DataManager& dm) {
             // The lists grow together: type 1 keeps its 2, and type 2 is added at the end of one
             // list with its 3 at the end of the other.
             EXPECT_EQ(dm.GameData.powerUpData.typeList, (std::vector<int>{1, 2}));
             EXPECT_EQ(dm.GameData.powerUpData.amountList, (std::vector<int>{2, 3}));
         }},
        {"power-up spend has no floor", ItemType::Hammer, -3,
         [](Data& d) {
             // Two in stock and three taken leaves -1, unlike lives, which stay at 0 when one more
             // is taken.
             d.powerUpData = {{1}, {2}};
         },
         [](DataManager& dm) { EXPECT_EQ(dm.PowerUps().GetPowerUpAmount(ItemType::Hammer), -1); }},
        {"no ads", ItemType::NoAds, 1, nullptr, [](DataManager& dm) { EXPECT_TRUE(dm.GameData.removeAds); }},
        {"infinite lives add after a running end", ItemType::InfiniteHealth, 60,
         [now](Data& d) { d.infiniteHealthFinishDate = BinaryText(now + TimeSpan::FromMinutes(30)); },
         [&](DataManager& dm) { EXPECT_EQ(endIn(dm), TimeSpan::FromMinutes(90)); }},
        {"infinite lives after they ended start now", ItemType::InfiniteHealth, 60,
         [now](Data& d) { d.infiniteHealthFinishDate = BinaryText(now - TimeSpan::FromHours(2)); },
         [&](DataManager& dm) { EXPECT_EQ(endIn(dm), TimeSpan::FromMinutes(60)); }},
        {"infinite lives never set start now", ItemType::InfiniteHealth, 15, nullptr,
         [&](DataManager& dm) { EXPECT_EQ(endIn(dm), TimeSpan::FromMinutes(15)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data start;
        // Both flags mark the record as up to date. Without them a load could shift the seeded
        // finish dates or fill in an install time, and the rows would measure that as well.
        start.timeZoneMigrated = start.setInstallDateTime = true;
        if (c.before) c.before(start);
        Store().SetString(DataManager::Key, SaveToJson(start));
        DataManager dm(*world, false);
        // Moves anything sent while loading out of the way, so that the frame after AddItem shows
        // just the events of that call.
        Frame();

        dm.Items().AddItem(c.type, c.amount, "x");
        c.check(dm);
        EXPECT_EQ(Stored(), SaveToJson(dm.GameData));
        Frame();
        const auto items = Events<ItemAddedEvent>();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].type, c.type);
        EXPECT_EQ(items[0].amount, c.amount);
        const auto money = Events<MoneyUpdateEvent>();
        // Coins send a second event besides the item event, with the new total, the signed change
        // and the source passed to AddItem. Other kinds must send no money event.
        if (c.type == ItemType::Coin) {
            ASSERT_EQ(money.size(), 1u);
            EXPECT_EQ(money[0].totalMoney, dm.GameData.money);
            EXPECT_EQ(money[0].amount, c.amount);
            EXPECT_EQ(money[0].source, "x");
        } else {
            EXPECT_TRUE(money.empty());
        }
    }
}

TEST_F(DataManagerTest, ItemAmountsAsNumberAndText) {
    DataManager dm(*world, false);
    dm.GameData.money = 1234;
    dm.PowerUps().AddPowerUp(ItemType::BonusSlot, 2);
    int n = -1;
    std::string text;
    dm.Items().GetItemAmount(ItemType::Coin, n, text);
    EXPECT_EQ(n, 1234);
    EXPECT_EQ(text, "1234");
    dm.Items().GetItemAmount(ItemType::BonusSlot, n, text);
    EXPECT_EQ(text, "2");
    // A kind without an amount to show gives 0 and an empty text, so the "2" left by the call
    // before has to be cleared and not merely skipped.
    dm.Items().GetItemAmount(ItemType::NoAds, n, text);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(text, "");

    // Infinite lives come as whole seconds and as a clock text whose hour part appears when there
    // is at least one hour. For instance 4505 is 3600 + 15 * 60 + 5, shown as 1:15:05, while 59
    // seconds gives 00:59.
    const struct {
        TimeSpan left;
        int seconds;
        const char* text;
    } infinite[] = {
        {TimeSpan::FromHours(25), 90000, "25:00:00"}, // a day and more counts all its hours
        {TimeSpan::FromSeconds(59), 59, "00:59"},
        {TimeSpan::FromMinutes(75) + TimeSpan::FromSeconds(5), 4505, "1:15:05"},
    };
    for (const auto& c : infinite) {
        SCOPED_TRACE(c.text);
        dm.GameData.infiniteHealthFinishDate = BinaryText(Now() + c.left);
        dm.Items().GetItemAmount(ItemType::InfiniteHealth, n, text);
        EXPECT_EQ(n, c.seconds);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(DataManagerTest, AnOldSaveHasItsDatesMovedToTheClockZoneOnce) {
    const DateTime rewarded(638'500'000'000'000'000);
    const DateTime finish(638'500'360'000'000'000);
    Store().SetString(DataManager::Key, R"({"level":4,"lastHealthRewardedDate":")" + BinaryText(rewarded) +
                                            R"(","infiniteHealthFinishDate":")" + BinaryText(finish) +
                                            R"("})");
    // The expected move takes away the device zone's offset and five more hours: with an offset of
    // two hours, both dates move back by seven.
    const TimeSpan shift = -DeviceZoneOffset(DateTime::UtcNow().Ticks()) - TimeSpan::FromHours(5);

    {
        DataManager dm(*world, true);
        EXPECT_TRUE(dm.GameData.timeZoneMigrated);
        EXPECT_EQ(dm.Lives().LastRewardTime(), rewarded + shift);
        EXPECT_EQ(dm.Lives().InfiniteLifeFinishTime(), finish + shift);
        // Older still: no install time, so it is taken as five days before this start.
        EXPECT_EQ(dm.GameData.installDateTime, (Now() - TimeSpan::FromDays(5)).ToInvariantString());
    }
    EXPECT_NE(Stored().find("\"timeZoneMigrated\":true"), std::string::npos);

    // The stored flag stops the second start from migrating again. Without it the dates, already
    // moved once, would be shifted a second time.
    DataManager again(*world, true);
    EXPECT_EQ(again.Lives().LastRewardTime(), rewarded + shift);
    EXPECT_EQ(again.Lives().InfiniteLifeFinishTime(), finish + shift);
}

TEST_F(DataManagerTest, UnsetOrUnreadableTimesBecomeNowAndAreStored) {
    DataManager dm(*world, false);
    dm.GameData.lastHealthRewardedDate = "yesterday";
    dm.GameData.sessionData.lastSessionTime = "13/45/2024 99:00:00";
    LogCapture log;
    EXPECT_EQ(dm.Lives().LastRewardTime(), Now());
    EXPECT_EQ(dm.Lives().InfiniteLifeFinishTime(), Now());
    EXPECT_EQ(dm.Lives().InfiniteHealthDuration(), TimeSpan());
    // The returned and the stored value differ: the caller is told one day ago, while the record
    // receives the current time.
    EXPECT_EQ(dm.Session().GetLastSessionTime(), Now() - TimeSpan::FromDays(1));
    EXPECT_EQ(dm.GameData.sessionData.lastSessionTime, Now().ToInvariantString());
    EXPECT_EQ(Stored(), SaveToJson(dm.GameData));
    EXPECT_TRUE(log.Contains("yesterday"));

    Advance(90);
    // The earlier read fixed the finish time at that moment, so it does not follow the clock.
    // After 90 seconds the duration is -90 seconds; it is not held at zero.
    EXPECT_EQ(dm.Lives().InfiniteHealthDuration(), -TimeSpan::FromSeconds(90));
}

TEST_F(DataManagerTest, RemovingAPowerUpNeverStockedChangesNothing) {
    DataManager dm(*world, false);
    // A type without an entry must not gain one with a negative amount, and no save may happen,
    // which is why the key is still absent.
    dm.PowerUps().RemovePowerUp(ItemType::Hammer, 1);
    EXPECT_FALSE(Store().HasKey(DataManager::Key));
    EXPECT_TRUE(dm.GameData.powerUpData.typeList.empty());
    dm.PowerUps().AddPowerUp(ItemType::Hammer, 2);
    dm.PowerUps().RemovePowerUp(ItemType::Hammer, 1);
    EXPECT_EQ(dm.PowerUps().GetPowerUpAmount(ItemType::Hammer), 1);
}

TEST_F(DataManagerTest, ProfileChangesSaveThenAnnounceOnTheManagersWorld) {
    DataManager dm(*world, false);
    dm.Profile().PlayerAvatarChange(4);
    dm.Profile().PlayerNameChange("Ada");
    EXPECT_NE(Stored().find(R"("playerData":{"avatarID":4,"name":"Ada")"), std::string::npos);
    Frame();
    const auto updates = Events<PlayerDataUpdateEvent>();
    // Both profile changes send a data update, in the order of the calls. The avatar change sends
    // an event of its own as well, hence two of one and one of the other.
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].playerData.avatarID, 4);
    EXPECT_EQ(updates[1].playerData.name, "Ada");
    ASSERT_EQ(Events<PlayerAvatarChangeEvent>().size(), 1u);
    EXPECT_EQ(Events<PlayerAvatarChangeEvent>()[0].avatarID, 4);
}

TEST_F(DataManagerTest, EventRunsEndWithTheirReportsAndKeepWhatOutlivesARun) {
    DataManager dm(*world, false);
    // A reference into the live record, so the checks after the clear see the reset fields through
    // it.
    auto& race = dm.GameData.balloonRaceData;
    race.isStarted = true;
    race.isJoined = true;
    race.joinTime = "05/01/2024 10:00:00";
    race.maxWinCount = 6;
    race.playedLevelCount = 9;
    // The row with userId -1 is the player's. Its 6 wins equal maxWinCount, so the run is reported
    // as won.
    race.usersData = {{.userId = 4, .winCount = 2}, {.userId = -1, .winCount = 6}};
    dm.GameData.bullseyeData.hoursLeftWhenJoined = 20.5f;
    dm.GameData.bullseyeData.userScores = {{.userId = 3, .score = 40}, {.userId = -1, .score = 25}};
    dm.GameData.dynamicEventData.lastUnlockedRewardIndex = 2;
    dm.GameData.dynamicEventData.gotAllRewards = true;
    dm.GameData.leaguesData.userLeague = Ravi::GameEvents::Leagues::LeagueType::Gold;
    dm.GameData.leaguesData.isJoined = true;
    dm.GameData.cityOfferData.purchasedList = {1};
    dm.GameData.cityOfferData.isStarted = true;
    EXPECT_EQ(dm.Bullseye().GetBullseyeScore(), 25);
    dm.Bullseye().SetBullseyeScore(31);
    EXPECT_EQ(dm.Bullseye().GetBullseyeScore(), 31);
    {
        LogCapture log;
        dm.Leagues().SetLeagueScore(5); // no player row: nothing to set
        EXPECT_TRUE(log.Contains("no player row"));
    }
    // With no player row the score reads -1, which keeps it apart from a real score of 0.
    EXPECT_EQ(dm.Leagues().GetLeagueScore(), -1);
    dm.BalloonRace().ClearBalloonRaceDataAfterStepComplete();
    // The ended events read further down still carry the old scores, steps and hours, so the
    // report has to be gathered before the fields are reset.
    dm.Bullseye().ClearBullseyeDataWithAnalytics(true);
    dm.DynamicEvent().ClearDynamicEventData(true);
    dm.Leagues().ClearLeaguesData();
    dm.CityOffer().CityOfferDataClear();
    dm.BattlePass().ClearBattlePassData();

    // Ending a step of the race keeps the event started but drops the player's part in it:
    // joining, rows and counts are reset.
    EXPECT_TRUE(race.isStarted);
    EXPECT_FALSE(race.isJoined);
    EXPECT_EQ(race.joinTime, "");
    EXPECT_TRUE(race.usersData.empty());
    EXPECT_EQ(race.maxWinCount, 0);
    EXPECT_EQ(dm.GameData.bullseyeData, BullseyeData{});
    EXPECT_EQ(dm.GameData.dynamicEventData, DynamicEventData{});
    EXPECT_EQ(dm.GameData.dynamicEventData.lastUnlockedRewardIndex, -1);
    // Comparing with a record that names just the surviving field also requires the others to be
    // at their defaults. The league outlives the run, as do the purchased list and the shown-info
    // flag in the next two checks.
    EXPECT_EQ(dm.GameData.leaguesData,
              LeaguesData{.userLeague = Ravi::GameEvents::Leagues::LeagueType::Gold});
    EXPECT_EQ(dm.GameData.cityOfferData, CityOfferData{.purchasedList = {1}});
    EXPECT_EQ(dm.GameData.battlePassData, BattlePassData{.shownBattlePassInfo = true});
    EXPECT_EQ(Stored(), SaveToJson(dm.GameData));

    Frame();
    const auto ended = Events<BalloonRaceEndedEvent>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].didWin);
    EXPECT_EQ(ended[0].currentWinCount, 6);
    EXPECT_EQ(ended[0].maxWinCount, 6);
    EXPECT_EQ(ended[0].playedLevelCount, 9);
    ASSERT_EQ(Events<UpdatePlayButtonEvent>().size(), 1u);
    const auto bullseye = Events<BullseyeEndedEvent>();
    ASSERT_EQ(bullseye.size(), 1u);
    EXPECT_FLOAT_EQ(bullseye[0].hoursLeftWhenJoined, 20.5f);
    EXPECT_EQ(bullseye[0].score, 31);
    // The player's score was raised to 31 and the other row has 40, so the player comes second.
    EXPECT_EQ(bullseye[0].rank, 2);
    const auto dynamic = Events<Ravi::GameEvents::DynamicEvent::DynamicEventTimeEndedEvent>();
    ASSERT_EQ(dynamic.size(), 1u);
    // The reported step is one more than the last unlocked index: 2 gives 3.
    EXPECT_EQ(dynamic[0].currentStep, 3);
}

TEST_F(DataManagerTest, VideoMeterWatchedAdsWaitForTheNextSave) {
    DataManager dm(*world, false);
    dm.VideoMeter().VideoMeterWatchedAdsCountIncrement();
    EXPECT_EQ(dm.VideoMeter().GetVideoMeterWatchedAdsCount(), 1);
    EXPECT_FALSE(Store().HasKey(DataManager::Key));
    // This increment does save, and a save writes the whole record, so the watched count waiting
    // in memory goes along with it.
    dm.VideoMeter().VideoMeterLocalRewardCountIncrement();
    EXPECT_EQ(DataManager(*world, false).VideoMeter().GetVideoMeterWatchedAdsCount(), 1);
}

} // namespace

TEST_F(DataManagerTest, AFieldOfTheWrongKindIsNamedAndTheSaveKeptBeforeTheFirstWrite) {
    const std::string text = R"({"level":"13","money":-40,"currentHealth":-3,"timeZoneMigrated":true,)"
                             R"("setInstallDateTime":true})";
    Store().SetString(DataManager::Key, text);
    LogCapture log(false); // on stderr without --log
    // The text parses, so each bad field falls back by itself: level is text, the other two are
    // negative. The original is copied aside during the load because the first save writes the
    // mended record over it, and the "13" would be gone.
    DataManager dm(*world, true);
    EXPECT_EQ(dm.GameData.level, 1); // falls back as before
    EXPECT_EQ(dm.GameData.money, 0);
    EXPECT_EQ(dm.GameData.currentHealth, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    // All three fields must be named in the single line, together with the key of the copy.
    for (const char* field : {"level", "money", "currentHealth"})
        EXPECT_NE(log.lines[0].find(field), std::string::npos) << field;
    const auto kept = DataManager::CorruptSaveKeys();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(log.lines[0].find(kept[0]), std::string::npos);
    EXPECT_EQ(Store().GetString(kept[0]), text);

    // This save replaces the text under the main key; the copy must stay as it was.
    dm.Level().LevelUp();
    EXPECT_EQ(Store().GetString(kept[0]), text);
    DataManager next(*world, true); // a clean save now: nothing more to say or keep
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(DataManager::CorruptSaveKeys().size(), 1u);
}

// The real store on a disk that refuses every write: the level won in one scene is the one the
// next scene plays, and it reaches the file with the first save that gets through.
TEST_F(DataManagerTest, OnAFullDiskNoWonLevelIsLostAcrossScenes) {
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("knot-full-disk-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto memory = engine::SetCurrentPreferenceStore(engine::SqlitePreferenceStore::Open(dir));
    {
        DataManager first(*world, true);
        // The last level that reaches the file before the disk fills up, and so the base for the
        // scenes below.
        first.GameData.level = 15;
        ASSERT_TRUE(first.Save());
    }
    LogCapture log(false);
    {
        FullDisk full;
        for (int scene = 0; scene < 3; ++scene) {
            DataManager dm(*world, true); // each scene builds its own
            // The scenes must start at 15, 16 and 17 although no write gets through. Each manager
            // is gone before the next is built, so the refused record has to survive outside it.
            EXPECT_EQ(dm.GameData.level, 15 + scene);
            dm.Level().LevelUp();
        }
    }
    // Three managers failed to save but one line was logged, so the state of the reporting must
    // outlast a single manager.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("the save is failing"));
    {
        DataManager dm(*world, true);
        // 15 plus the three levels won on the full disk, before any write has succeeded.
        EXPECT_EQ(dm.GameData.level, 18);
        dm.City().AddMetaScrew(1); // any save
    }
    EXPECT_TRUE(log.Contains("written again"));
    // A second store opened on the same directory reads what is in the file, whereas the current
    // store might answer from what it holds in memory.
    const std::string inFile = engine::SqlitePreferenceStore::Open(dir)->GetString(DataManager::Key);
    EXPECT_NE(inFile.find("\"level\":18"), std::string::npos) << inFile;
    // The store returned here is not kept and is destroyed at once, so the directory is deleted
    // after its user is gone.
    engine::SetCurrentPreferenceStore(std::move(memory));
    std::filesystem::remove_all(dir);
}
