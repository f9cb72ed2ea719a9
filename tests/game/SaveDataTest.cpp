/*
 * Checks the conversion of the save record to JSON text and back. SaveToJson turns a Data into
 * text; ParseSave returns either a record or an error message. Reading is strict on two levels: a
 * text that is not one well-formed object gives no record at all, while a bad value inside a good
 * object costs only that value and leaves a line in the log. LogCapture must therefore exist
 * before the call whose log lines are checked.
 */
#include "data/save/Data.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

using namespace Ravi;

namespace {

// A failed parse marks the test as failed but does not stop it: the default record comes back
// instead, so callers can go on comparing fields without touching an empty optional.
Data ParseOrFail(const std::string& text) {
    auto result = ParseSave(text);
    EXPECT_TRUE(result.data.has_value()) << result.error;
    return result.data.value_or(Data{});
}

} // namespace

// The comparison is on the whole text, so key order, spelling and each default count: a field that
// is added, renamed or moved changes the result, and so does another starting value such as -999
// for currentHealth.
TEST(SaveData, NewRecordWritesTheStoredFormat) {
    const std::string expected =
        R"({"balloonRaceData":{},"battlePassData":{},"bullseyeData":{},"BurgerFestEventData":{},)"
        R"("CatFestEventData":{},"choseOneOfferData":{},"cityOfferData":{},"dynamicEventData":{},)"
        R"("leaguesData":{},"spinEventData":{},"testEventData":{},"treasureClimbData":{},)"
        R"("tugOfWarData":{},"videoMeterEventData":{},"winStreakData":{},)"
        R"("level":1,"money":0,"moneySpentCurrentlevel":0,"hapticActive":true,"soundActive":true,)"
        R"("tryCountForActiveLevel":0,"initMoneyReceived":false,"removeAds":false,"currentHealth":-999,)"
        R"("lastHealthRewardedDate":"","showRateUsActive":true,"healthUsed":false,)"
        R"("infiniteHealthFinishDate":"","failOfferLock":false,"hardLevelOfferLock":false,)"
        R"("powerUpData":{"typeList":[],"amountList":[]},"unlockedPowerUps":[],)"
        R"("purchasedPermanentIdList":[],"newFeatureUnlocked":false,"unlockedType":0,)"
        R"("lastFeatureUnlockedLevel":0,"tempItemData":[0,0,0,0,0,0,0,0,0,0],"metaScrewAmount":0,)"
        R"("timeZoneMigrated":false,"coinRewardParticleWaiting":false,"waitingCoinRewardAmount":0,)"
        R"("installDateTime":"","setInstallDateTime":false,)"
        R"("iapPurchaseData":{"lastPurchaseLevel":0,"lastPurchaseDate":"","purchaseCount":0,"purchaseAmount":0},)"
        R"("lastPlayedLevelSet":false,"lastPlayedLevelCount":0,"lastLtvIndex":0,"lastLevelGiveUp":false,)"
        R"("intervalLtvIndexList":[],"lastLevelGameModeType":0,)"
        R"("metaData":{"currentCityIndex":0,"currentBuildableIndex":0,"amountLeftForCurrentBuildableFinish":0,)"
        R"("amountSpentForCurrentBuildable":0,"totalSpentAmount":0,"cityRewardAvailable":false,"cityRewardIndex":0},)"
        R"("playerData":{"avatarID":0,"name":"","initialized":false,"openedPopup":false},)"
        R"("sessionData":{"lastSessionTime":""}})";
    EXPECT_EQ(SaveToJson(Data{}), expected);
}

TEST(SaveData, FilledRecordRoundTripsFieldForField) {
    Data d;
    d.balloonRaceData.value = Json::parse(R"({"isStarted":true,"usersData":[{"userId":-1,"winCount":3}],"x":0.25})");
    d.tugOfWarData.value = Json::parse(R"({"isFirstPlay":false})");
    d.level = 57;
    d.money = 2147483647;
    d.moneySpentCurrentlevel = -2147483647 - 1;
    d.hapticActive = false;
    d.soundActive = false;
    d.tryCountForActiveLevel = 4;
    d.initMoneyReceived = true;
    d.removeAds = true;
    d.currentHealth = 3;
    d.lastHealthRewardedDate = "5249276283145920000";
    d.showRateUsActive = false;
    d.healthUsed = true;
    d.infiniteHealthFinishDate = "-8585477765854775808";
    d.failOfferLock = true;
    d.hardLevelOfferLock = true;
    // The lists need equal lengths here: the reader lengthens a short amountList to match
    // typeList, and the record read back would then differ from this one.
    d.powerUpData = {{1, 0, 2}, {5, 0, 12}};
    d.unlockedPowerUps = {ItemType::Hammer, ItemType::BonusSlot};
    d.purchasedPermanentIdList = {3, 41};
    d.newFeatureUnlocked = true;
    d.unlockedType = GameFeatureType::ColorSwap;
    d.lastFeatureUnlockedLevel = 40;
    d.tempItemData = {1, 2, 3, 4, 5, 6, 7, 0, 0, 9};
    d.metaScrewAmount = 812;
    d.timeZoneMigrated = true;
    d.coinRewardParticleWaiting = true;
    d.waitingCoinRewardAmount = 150;
    d.installDateTime = "05/01/2024 17:04:09";
    d.setInstallDateTime = true;
    d.iapPurchaseData = {56, "12/31/2024 23:59:59", 3, 24.97f};
    d.lastPlayedLevelSet = true;
    d.lastPlayedLevelCount = 51;
    d.lastLtvIndex = 2;
    d.lastLevelGiveUp = true;
    d.intervalLtvIndexList = {1, 2, 5};
    d.lastLevelGameModeType = GameModeTypes::OneShot;
    d.metaData = {2, 3, 400, 120, 9000, true, -1};
    // The space after \x01 ends the hex escape, which would otherwise take in any hex digits that
    // follow. The name mixes quotes, backslashes, a newline, a tab, a control byte and characters
    // beyond ASCII, which are not all escaped alike.
    d.playerData = {7, "Zoë \"the\" \\knot\\\n\t\x01 😀", true, true};
    d.sessionData.lastSessionTime = "01/02/2025 03:04:05";

    const std::string text = SaveToJson(d);
    const Data back = ParseOrFail(text);
    EXPECT_EQ(back, d);
    EXPECT_EQ(SaveToJson(back), text);
    EXPECT_NE(text.find(R"("name":"Zoë \"the\" \\knot\\\n\t\u0001 😀")"), std::string::npos) << text;
}

TEST(SaveData, RealsAreWrittenShortestAndReadBackExactly) {
    // Each text is the shortest decimal that gives the same float again. Widened to double first,
    // 0.1f would come out as 0.10000000149011612, so the writer has to pick its digits at float
    // precision.
    const struct { float value; const char* text; } cases[] = {
        {0.0f, "0"}, {0.1f, "0.1"}, {4.99f, "4.99"}, {24.97f, "24.97"}, {-1.5f, "-1.5"},
        {16777216.0f, "16777216"}, {1e10f, "1e+10"}, {FLT_MAX, "3.4028235e+38"}, {FLT_MIN, "1.1754944e-38"},
    };
    for (const auto& c : cases) {
        Data d;
        d.iapPurchaseData.purchaseAmount = c.value;
        const std::string text = SaveToJson(d);
        // The closing brace marks the end of the number, purchaseAmount being the last key of its
        // object. Without it the expected "0" would also be found in a wrong "0.1".
        const std::string field = std::string(R"("purchaseAmount":)") + c.text + "}";
        EXPECT_NE(text.find(field), std::string::npos) << c.text << " in " << text;
        EXPECT_EQ(ParseOrFail(text).iapPurchaseData.purchaseAmount, c.value) << c.text;
    }
}

TEST(SaveData, UnwritableValuesStillGiveAReadableSave) {
    LogCapture log;
    Data d;
    d.iapPurchaseData.purchaseAmount = std::nanf("");
    // Neither bad byte is valid UTF-8: 0xFF never occurs in it, and 0xC3 needs a continuation byte
    // but meets '('. Each becomes one U+FFFD (EF BF BD), and the '(' is kept.
    d.playerData.name = "ab\xff\xc3(cd";
    const std::string text = SaveToJson(d);
    EXPECT_NE(text.find(R"("purchaseAmount":0})"), std::string::npos);
    EXPECT_NE(text.find("\"name\":\"ab\xEF\xBF\xBD\xEF\xBF\xBD(cd\""), std::string::npos) << text;
    EXPECT_TRUE(ParseSave(text).data.has_value());
    // The capture covers both the writing and the reading back. Two unwritable values give two
    // lines in total, even though the name holds two bad bytes.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(SaveData, ReadingKeepsDefaultsForAbsentKeysAndDropsUnknownOnes) {
    // playerData is given in part: its name is taken and avatarID keeps its default, so a nested
    // record is filled key by key like the outer one.
    const Data d = ParseOrFail(R"({"money":30,"someFutureKey":{"a":1},"playerData":{"name":"Ann"}})");
    EXPECT_EQ(d.money, 30);
    EXPECT_EQ(d.level, 1);
    EXPECT_FALSE(d.timeZoneMigrated);
    EXPECT_FALSE(d.setInstallDateTime);
    EXPECT_EQ(d.playerData.name, "Ann");
    EXPECT_EQ(d.playerData.avatarID, 0);
    EXPECT_EQ(SaveToJson(d).find("someFutureKey"), std::string::npos);
}

TEST(SaveData, ShortListsAndNullsAreMended) {
    LogCapture log;
    const Data d = ParseOrFail(
        R"({"tempItemData":[4,0,7],"powerUpData":{"typeList":[1,0,2],"amountList":[3]},)"
        R"("metaData":null,"playerData":null,"iapPurchaseData":null,"sessionData":null,)"
        R"("unlockedPowerUps":null,"purchasedPermanentIdList":null,"installDateTime":null,"level":9})");
    // The outer parentheses keep the macro from splitting the braces at their commas. The three
    // given items stay in front and zeros fill the rest up to ten.
    EXPECT_EQ(d.tempItemData, (std::array<int, 10>{4, 0, 7, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.powerUpData.typeList, (std::vector<int>{1, 0, 2}));
    // typeList sets the length: with three types and the single amount 3, two zeros are appended,
    // so the lists can be indexed together.
    EXPECT_EQ(d.powerUpData.amountList, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(d.metaData, MetaData{});
    EXPECT_EQ(d.playerData, PlayerData{});
    EXPECT_EQ(d.iapPurchaseData, IapPurchaseData{});
    EXPECT_EQ(d.sessionData, SessionData{});
    EXPECT_TRUE(d.unlockedPowerUps.empty());
    EXPECT_TRUE(d.purchasedPermanentIdList.empty());
    EXPECT_EQ(d.installDateTime, "");
    EXPECT_EQ(d.level, 9);
    EXPECT_TRUE(log.Contains("tempItemData"));
    EXPECT_TRUE(log.Contains("amountList"));
}

TEST(SaveData, TextsThatAreNotAnObjectGiveNoRecord) {
    // A parser that recursed for each bracket without a limit could exhaust the stack here; the
    // call has to return with an error instead.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Well-formed JSON with an object outside, so only the nesting can cause the refusal, and the
    // limit has to hold inside an event record too.
    const std::string deepInside =
        R"({"level":3,"balloonRaceData":{"a":)" + std::string(5000, '[') + std::string(5000, ']') + "}}";
    const char* cases[] = {
        "", "   ", "null", "[]", "42", "\"Save\"", "true", "{", R"({"level":)", R"({"level":1)",
        R"({"level":1,})", R"({"money":1}})", "\xff\xfe", R"({"name":"\ud800"})", "{'level':1}",
    };
    for (const char* text : cases) {
        const auto r = ParseSave(text);
        EXPECT_FALSE(r.data.has_value()) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
    for (const auto& text : {deep, deepInside}) {
        const auto r = ParseSave(text);
        EXPECT_FALSE(r.data.has_value());
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(SaveData, ValuesOfTheWrongKindKeepTheirDefaultsAndAreLogged) {
    // Numbers are neither rounded, clamped nor wrapped: level 2.5 leaves the default 1,
    // 99999999999 does not become the largest int, and 18446744073709551615 does not turn into -1.
    // A purchaseAmount of 3.5e38 fits a double but lies above the largest float, about 3.4028e38,
    // and is refused too.
    const struct {
        const char* text;
        std::function<bool(const Data&)> holds;
    } cases[] = {
        {R"({"level":"ten"})", [](const Data& d) { return d.level == 1; }},
        {R"({"level":2.5})", [](const Data& d) { return d.level == 1; }},
        {R"({"level":99999999999})", [](const Data& d) { return d.level == 1; }},
        {R"({"level":-99999999999})", [](const Data& d) { return d.level == 1; }},
        {R"({"level":18446744073709551615})", [](const Data& d) { return d.level == 1; }},
        {R"({"level":1e400})", [](const Data& d) { return d.level == 1; }},
        {R"({"level":null})", [](const Data& d) { return d.level == 1; }},
        {R"({"level":-1e400,"money":3})", [](const Data& d) { return d.level == 1 && d.money == 3; }},
        {R"({"level":123456789012345678901234567890})", [](const Data& d) { return d.level == 1; }},
        {R"({"hapticActive":1})", [](const Data& d) { return d.hapticActive; }},
        {R"({"soundActive":"false"})", [](const Data& d) { return d.soundActive; }},
        {R"({"iapPurchaseData":{"purchaseAmount":1e300,"purchaseCount":2}})",
         [](const Data& d) { return d.iapPurchaseData.purchaseAmount == 0.0f && d.iapPurchaseData.purchaseCount == 2; }},
        {R"({"iapPurchaseData":{"purchaseAmount":3.5e38}})", [](const Data& d) { return d.iapPurchaseData.purchaseAmount == 0.0f; }},
        {R"({"iapPurchaseData":{"purchaseAmount":"4.99"}})", [](const Data& d) { return d.iapPurchaseData.purchaseAmount == 0.0f; }},
        {R"({"unlockedType":42})", [](const Data& d) { return d.unlockedType == GameFeatureType::Tie; }},
        {R"({"lastLevelGameModeType":-1})", [](const Data& d) { return d.lastLevelGameModeType == GameModeTypes::Normal; }},
        {R"({"unlockedPowerUps":[1,"x",99,2]})",
         [](const Data& d) {
             // Unreadable elements keep their places: 1 gives Hammer, "x" and 99 each give
             // BonusSlot, 2 gives BonusModule. Dropping them would shift the entries behind.
             return d.unlockedPowerUps == std::vector<ItemType>{ItemType::Hammer, ItemType::BonusSlot, ItemType::BonusSlot, ItemType::BonusModule};
         }},
        {R"({"unlockedPowerUps":{"0":1}})", [](const Data& d) { return d.unlockedPowerUps.empty(); }},
        {R"({"powerUpData":5})", [](const Data& d) { return d.powerUpData == PowerUpData{}; }},
        {R"({"powerUpData":{"typeList":[1,[2]],"amountList":[3,true]}})",
         [](const Data& d) { return d.powerUpData == PowerUpData{{1, 0}, {3, 0}}; }},
        {R"({"tempItemData":"zeros"})", [](const Data& d) { return d.tempItemData == std::array<int, 10>{}; }},
        {R"({"tempItemData":[1,2,3,4,5,6,7,8,9,10,11]})",
         [](const Data& d) { return d.tempItemData == std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }},
        {R"({"tempItemData":[1,{},3]})", [](const Data& d) { return d.tempItemData == std::array<int, 10>{1, 0, 3}; }},
        {R"({"playerData":{"name":5,"avatarID":4}})", [](const Data& d) { return d.playerData.name.empty() && d.playerData.avatarID == 4; }},
        {R"({"playerData":[]})", [](const Data& d) { return d.playerData == PlayerData{}; }},
        {R"({"balloonRaceData":[1],"money":3})", [](const Data& d) { return d.balloonRaceData == OpaqueRecord{} && d.money == 3; }},
        {R"({"installDateTime":17})", [](const Data& d) { return d.installDateTime.empty(); }},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, made before the parse, so that a line from an earlier
        // case cannot satisfy the check below.
        LogCapture log;
        const auto r = ParseSave(c.text);
        ASSERT_TRUE(r.data.has_value()) << c.text << ": " << r.error;
        EXPECT_TRUE(c.holds(*r.data)) << c.text;
        EXPECT_FALSE(log.lines.empty()) << c.text;
    }
}
