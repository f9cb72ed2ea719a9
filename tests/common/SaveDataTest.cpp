/*
 * Checks that a save record survives the trip from Data to JSON text and back, and that damaged
 * text is either mended or refused. SaveToJson turns a Data into compact JSON, and ParseSave
 * returns a record in data or a reason in error. The cases fall into three groups: exact output
 * and round trips, readable objects whose bad values are replaced while the rest is kept, and
 * texts that give no record at all. Tests that look at log lines create a LogCapture before they
 * call the writer or the parser, so that the messages are caught.
 */
#include "common/save/Data.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

using namespace Ravi;

// Records are filled with designated initializers that leave the other fields at their
// defaults on purpose; g++ 12 warns about every member without its own initializer.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// A failed parse is recorded with its error text but does not stop the test: the caller gets a
// default Data and its own checks then run against that. Tests that expect a refusal call
// ParseSave directly.
Data ParseOrFail(const std::string& text) {
    auto result = ParseSave(text);
    EXPECT_TRUE(result.data.has_value()) << result.error;
    return result.data.value_or(Data{});
}

} // namespace

TEST(SaveData, NewRecordWritesTheStoredFormat) {
    // The adjacent raw literals join into one string with no spaces or line breaks between them.
    // Key order and spelling count as much as values here, so adding, renaming or moving a stored
    // field, or changing a default, means changing this text too.
    const std::string expected =
        R"({"balloonRaceData":{"isStarted":false,"startTime":"","didSpawnTooltip":false,"isJoined":false,)"
        R"("joinTime":"","didShowReadyPopup":false,"rewardData":{"chest":"","rewards":[]},)"
        R"("usersData":[],"spawnParticleWhenReturnedToHomeScreen":false,"openMenuWhenReturnedToHomeScreen":false,)"
        R"("eventTryCount":0,"lastWinCount":0,"playedLevelCount":0,"maxWinCount":0},)"
        R"("battlePassData":{"isStarted":false,"startTime":"","shownBattlePassInfo":false,)"
        R"("collectedCoinsAfterFinishingBattlePass":0,"lastUnlockedBattlePassLevel":1,)"
        R"("collectedFreePassLevelIndexes":[],"collectedGoldenPassLevelIndexes":[],)"
        R"("winCountAtCurrentBattlePassLevel":0,"hasGoldenPass":false,"lastAnimatedLevel":1,)"
        R"("collectedGoldCoinChest":false,"spawnParticleWhenReturnedToHomeScreen":false,"collectableDisplayCount":0,)"
        R"("goldPassOfferPending":false},)"
        R"("bullseyeData":{"isStarted":false,"startTime":"","hoursLeftWhenJoined":0,"isJoined":false,)"
        R"("joinTime":"","didShowReadyPopup":false,"didShowPopUpAfterJoined":false,"isFirstTry":true,)"
        R"("firstTryWinStreak":0,"previousWinStreak":0,"updateRankWhenReturnedToHome":false,)"
        R"("displayedUserRank":1,"lastUserAddedTime":"","userScores":[],)"
        R"("spawnParticleWhenReturnedToHomeScreen":false,"earnedScore":0,"nextUserAddedTime":""},)"
        R"("BurgerFestEventData":{"isStarted":false,"startTime":"","purchaseIndex":0,"chestIndex":0,)"
        R"("chestLocalIndex":0,"popupOpened":false},)"
        R"("CatFestEventData":{"isStarted":false,"startTime":"","purchaseIndex":0,"chestIndex":0,)"
        R"("chestLocalIndex":0,"popupOpened":false},)"
        R"("choseOneOfferData":{"isStarted":false,"startTime":"","popupOpened":false,"isPurchased":false},)"
        R"("cityOfferData":{"isStarted":false,"startTime":"","purchasedList":[]},)"
        R"("dynamicEventData":{"gotAllRewards":false,"isStarted":false,"startTime":"","screwCount":0,)"
        R"("newScrewCount":0,"lastUnlockedRewardIndex":-1,"didShowReadyPopup":false},)"
        R"("leaguesData":{"isStarted":false,"startTime":"","hoursLeftWhenJoined":0,"isJoined":false,)"
        R"("joinTime":"","didShowReadyPopup":false,"didShowPopUpAfterJoined":false,"winStreak":0,)"
        R"("previousWinStreak":0,"updateRankWhenReturnedToHome":false,"displayedUserRank":1,)"
        R"("lastUserAddedTime":"","userScores":[],"spawnParticleWhenReturnedToHomeScreen":false,)"
        R"("earnedScore":0,"nextUserAddedTime":"","userLeague":0},)"
        R"("spinEventData":{"isStarted":false,"startTime":"","spinCount":0,"popupOpened":false},)"
        R"("testEventData":{"isStarted":false,"startTime":"","a":[1,2,3]},)"
        R"("treasureClimbData":{"isStarted":false,"startTime":"","isJoined":false,"joinTime":"",)"
        R"("didShowReadyPopup":false,"usersData":[],"spawnParticleWhenReturnedToHomeScreen":false,)"
        R"("openMenuWhenReturnedToHomeScreen":false,"oneShotLevelIndex":0,"eventTryCount":0,"rewardWinnerIds":[]},)"
        R"("tugOfWarData":{"battleStatus":0,"isStarted":false,"startTime":"",)"
        R"("spawnParticleWhenReturnedToHomeScreen":false,"score":0,"lastEarnedScore":0,"lastDisplayedScore":0,)"
        R"("didShowReadyPopUp":false,"isBattleStarted":false,"battleStartTime":"","isFirstPlay":true,)"
        R"("opponentData":null,"battleCount":0},)"
        R"("videoMeterEventData":{"isStarted":false,"startTime":"","videoMeterRewardCount":0,)"
        R"("videoMeterLocalRewardCount":0,"videoMeterWatchedAdsCount":0,"popupOpened":false},)"
        R"("winStreakData":{"failCountInCurrentLadder":0,"winStreakRealLadderIndex":0,"didShowInitialAnim":false,)"
        R"("isStarted":false,"startTime":"","unlockedLevels":[],"winCount":0,"lastDisplayedWinCount":0,)"
        R"("winStreakIndex":0,"failedWinCount":0,"showFailFall":false,"spawnParticleWhenReturnedToHomeScreen":false},)"
        R"("level":1,"money":0,"moneySpentCurrentlevel":0,"hapticActive":true,"soundActive":true,)"
        R"("tryCountForActiveLevel":0,"initMoneyReceived":false,"removeAds":false,"currentHealth":-999,)"
        R"("lastHealthRewardedDate":"","showRateUsActive":true,"healthUsed":false,)"
        R"("infiniteHealthFinishDate":"","failOfferLock":false,"hardLevelOfferLock":false,)"
        R"("powerUpData":{"typeList":[],"amountList":[]},"unlockedPowerUps":[],)"
        R"("purchasedPermanentIdList":[],"newFeatureUnlocked":false,"unlockedType":0,)"
        R"("lastFeatureUnlockedLevel":0,"tempItemData":[0,0,0,0,0,0,0,0,0,0],"pendingRewards":[],)"
        R"("pendingRewardSerial":0,"metaScrewAmount":0,)"
        R"("timeZoneMigrated":false,"coinRewardParticleWaiting":false,"waitingCoinRewardAmount":0,)"
        R"("installDateTime":"","setInstallDateTime":false,)"
        R"("iapPurchaseData":{"lastPurchaseLevel":0,"lastPurchaseDate":"","purchaseCount":0,"purchaseAmount":0},)"
        R"("storePurchases":[],)"
        R"("lastPlayedLevelSet":false,"lastPlayedLevelCount":0,"lastLtvIndex":0,"lastLevelGiveUp":false,)"
        R"("intervalLtvIndexList":[],"lastLevelGameModeType":0,)"
        R"("metaData":{"currentCityIndex":0,"currentBuildableIndex":0,"amountLeftForCurrentBuildableFinish":0,)"
        R"("amountSpentForCurrentBuildable":0,"totalSpentAmount":0,"cityRewardAvailable":false,"cityRewardIndex":0,)"
        R"("cityRewardGivenIndex":-1},)"
        R"("playerData":{"avatarID":0,"name":"","initialized":false,"openedPopup":false},)"
        R"("sessionData":{"lastSessionTime":""}})";
    EXPECT_EQ(SaveToJson(Data{}), expected);
}

// Gives nearly all top-level fields a value other than the default, so a field that the writer or
// reader skipped would come back as its default and break the equality. A new field in Data needs
// a line here to be covered.
TEST(SaveData, FilledRecordRoundTripsFieldForField) {
    Data d;
    d.balloonRaceData.isStarted = true;
    d.balloonRaceData.usersData = {{.userId = -1, .winCount = 3}};
    d.balloonRaceData.rewardData = {"Silver", {{Ravi::ItemType::Coin, 250}, {Ravi::ItemType::Hammer, 2}}};
    d.tugOfWarData.isFirstPlay = false;
    d.level = 57;
    // The two money fields take the largest and smallest 32-bit int. The smallest is written as a
    // subtraction because 2147483648 does not fit an int, so negating that literal would not be an
    // int expression.
    d.money = 2147483647;
    d.moneySpentCurrentlevel = -2147483647 - 1;
    d.hapticActive = false;
    d.soundActive = false;
    d.tryCountForActiveLevel = 4;
    d.initMoneyReceived = true;
    d.removeAds = true;
    d.currentHealth = 3;
    // Date fields are plain strings to the save code. Digits, a negative number and a
    // slash-separated date must all come back character for character, with no parsing or
    // reformatting.
    d.lastHealthRewardedDate = "5249276283145920000";
    d.showRateUsActive = false;
    d.healthUsed = true;
    d.infiniteHealthFinishDate = "-8585477765854775808";
    d.failOfferLock = true;
    d.hardLevelOfferLock = true;
    // The lists need equal lengths here. On reading, a short amountList is padded with zeros to
    // match typeList, so an uneven pair would not compare equal after the round trip.
    d.powerUpData = {{1, 0, 2}, {5, 0, 12}};
    d.unlockedPowerUps = {ItemType::Hammer, ItemType::BonusSlot};
    d.purchasedPermanentIdList = {3, 41};
    d.newFeatureUnlocked = true;
    d.unlockedType = GameFeatureType::ColorSwap;
    d.lastFeatureUnlockedLevel = 40;
    d.tempItemData = {1, 2, 3, 4, 5, 6, 7, 0, 0, 9};
    // The second reward has no items, which covers an empty list nested inside a list entry.
    d.pendingRewards = {{"tx-1", {{ItemType::Coin, 500}, {ItemType::Hammer, 2}}}, {"reward-3", {}}};
    d.pendingRewardSerial = 3;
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
    // The reader limits cityRewardIndex to -1 up to currentCityIndex. Values outside that range
    // would be changed on reading, and the equality below would fail for a reason unrelated to the
    // round trip.
    d.metaData = {2, 3, 400, 120, 9000, true, -1};
    // Mixes characters that JSON must escape with multi-byte UTF-8. The space after \x01 matters:
    // a hex escape takes as many hex digits as follow it, so a letter such as 'a' there would
    // become part of the escape.
    d.playerData = {7, "Zoë \"the\" \\knot\\\n\t\x01 😀", true, true};
    d.sessionData.lastSessionTime = "01/02/2025 03:04:05";

    const std::string text = SaveToJson(d);
    const Data back = ParseOrFail(text);
    EXPECT_EQ(back, d);
    // Writing the parsed record again must give the same bytes, which also catches a difference
    // that Data's equality might not see.
    EXPECT_EQ(SaveToJson(back), text);
    EXPECT_NE(text.find(R"("name":"Zoë \"the\" \\knot\\\n\t\u0001 😀")"), std::string::npos) << text;
}

TEST(SaveData, EventRecordsRoundTripWithTheirEntries) {
    Data d;
    d.bullseyeData.isJoined = true;
    d.bullseyeData.hoursLeftWhenJoined = 20.5f;
    // The row with userId -1 stands for the player. It scores 25 against 40 in the other row,
    // which is where the rank of 2 and the score of 25 checked below come from.
    d.bullseyeData.userScores = {
        {.profileIndex = 2,
         .avatarId = 7,
         .userId = 31,
         .score = 40,
         .username = "Mira",
         .winStreak = 3,
         .sessionIndex = 1,
         .sessionLevel = 4,
         .joinTime = "05/01/2024 10:00:00"},
        {.profileIndex = -1, .userId = -1, .score = 25, .username = "me"},
    };
    d.leaguesData.userScores = {{.playerProfileIndex = 5, .userId = 9, .score = 12}};
    d.leaguesData.userLeague = GameEvents::Leagues::LeagueType::Diamond;
    d.treasureClimbData.usersData = {
        {.profileIndex = -1, .avatarId = 3, .userId = -1, .levelIndex = 10, .lastDisplayedLevelIndex = 9},
        {.profileIndex = 4,
         .userId = 77,
         .slotIndex = 2,
         .levelIndex = 6,
         .isEliminated = true,
         .isRemoved = true},
    };
    d.treasureClimbData.rewardWinnerIds = {-1, 77};
    d.tugOfWarData.battleStatus = TugOfWarBattleStatus::Finished;
    // opponentData is optional and is written as null when empty, so it needs a value here for its
    // object form to be exercised.
    d.tugOfWarData.opponentData =
        TugOfWarData::OpponentData{.score = 14, .avatarId = 2, .userId = 8, .currentLevel = 5};
    d.battlePassData.collectedGoldenPassLevelIndexes = {0, 2};
    d.winStreakData.unlockedLevels = {3, 5};
    // The default for this list is [1,2,3]. Emptying it shows that an empty array in the text
    // replaces the default instead of being taken for an absent key.
    d.testEventData.a = {};

    const std::string text = SaveToJson(d);
    const Data back = ParseOrFail(text);
    EXPECT_EQ(back, d);
    EXPECT_EQ(SaveToJson(back), text);
    EXPECT_EQ(back.bullseyeData.UserRank(), 2);
    EXPECT_EQ(back.bullseyeData.UserScore(), 25);
    // Stops the test on a null pointer, because the next line dereferences the result.
    ASSERT_NE(back.treasureClimbData.GetPlayerData(), nullptr);
    EXPECT_EQ(back.treasureClimbData.GetPlayerData()->levelIndex, 10);
    // Fields left out of the initializer appear with their defaults, such as tryCount 1. The
    // closing brace fixes playerProfileIndex as the last key.
    EXPECT_NE(text.find(R"("opponentData":{"score":14,"lastDisplayedScore":0,"avatarId":2,"userId":8,)"
                        R"("currentLevel":5,"tryCount":1,"playerProfileIndex":0})"),
              std::string::npos)
        << text;
    // Only the leagues list can match: its row has profile index 5, while the first bullseye row
    // has 2. The match also fixes this key as the first in the entry.
    EXPECT_NE(text.find(R"("userScores":[{"playerProfileIndex":5,)"), std::string::npos);
    // Enums are stored as their numbers, so Diamond appears as 4. Reordering the enumerators would
    // change the meaning of stored saves.
    EXPECT_NE(text.find(R"("userLeague":4})"), std::string::npos);
}

// Each float must be written with the fewest digits that still read back to the same float.
// Widening 0.1f to double and printing that in full would give 0.10000000149..., which the first
// check rejects.
TEST(SaveData, RealsAreWrittenShortestAndReadBackExactly) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {0.1f, "0.1"},
        {4.99f, "4.99"},
        {24.97f, "24.97"},
        {-1.5f, "-1.5"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
    };
    for (const auto& c : cases) {
        Data d;
        d.iapPurchaseData.purchaseAmount = c.value;
        const std::string text = SaveToJson(d);
        // The closing brace marks the end of the number, since purchaseAmount is the last key of
        // its object. Without it, "0.1" would also match a longer text such as 0.10000000149.
        const std::string field = std::string(R"("purchaseAmount":)") + c.text + "}";
        EXPECT_NE(text.find(field), std::string::npos) << c.text << " in " << text;
        // The comparison is exact on purpose: a tolerance would hide a lost last bit, even at
        // FLT_MAX and FLT_MIN.
        EXPECT_EQ(ParseOrFail(text).iapPurchaseData.purchaseAmount, c.value) << c.text;
    }
}

TEST(SaveData, UnwritableValuesStillGiveAReadableSave) {
    LogCapture log;
    Data d;
    // JSON has no notation for NaN, so the writer puts 0 in its place and the text stays
    // parseable.
    d.iapPurchaseData.purchaseAmount = std::nanf("");
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that '(' cannot complete.
    // Each of the two bytes becomes U+FFFD, written EF BF BD, and the '(' itself is kept.
    d.playerData.name = "ab\xff\xc3(cd";
    const std::string text = SaveToJson(d);
    EXPECT_NE(text.find(R"("purchaseAmount":0})"), std::string::npos);
    EXPECT_NE(text.find("\"name\":\"ab\xEF\xBF\xBD\xEF\xBF\xBD(cd\""), std::string::npos) << text;
    EXPECT_TRUE(ParseSave(text).data.has_value());
    // Two lines in total, although the name holds two bad bytes. Reading the mended text back adds
    // none.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(SaveData, ReadingKeepsDefaultsForAbsentKeysAndDropsUnknownOnes) {
    // Keys missing from the text leave the defaults alone at both levels: level stays 1, and
    // avatarID stays 0 inside a playerData that only carries a name.
    const Data d = ParseOrFail(R"({"money":30,"someFutureKey":{"a":1},"playerData":{"name":"Ann"}})");
    EXPECT_EQ(d.money, 30);
    EXPECT_EQ(d.level, 1);
    EXPECT_FALSE(d.timeZoneMigrated);
    EXPECT_FALSE(d.setInstallDateTime);
    EXPECT_EQ(d.playerData.name, "Ann");
    EXPECT_EQ(d.playerData.avatarID, 0);
    // Unknown keys are skipped on reading and not carried along, so loading and saving again
    // removes them from the text.
    EXPECT_EQ(SaveToJson(d).find("someFutureKey"), std::string::npos);
}

TEST(SaveData, ShortListsAndNullsAreMended) {
    LogCapture log;
    const Data d = ParseOrFail(
        R"({"tempItemData":[4,0,7],"powerUpData":{"typeList":[1,0,2],"amountList":[3]},)"
        R"("metaData":null,"playerData":null,"iapPurchaseData":null,"sessionData":null,)"
        R"("unlockedPowerUps":null,"purchasedPermanentIdList":null,"installDateTime":null,"level":9})");
    // The three values keep their positions and the other seven slots are filled with 0.
    EXPECT_EQ(d.tempItemData, (std::array<int, 10>{4, 0, 7, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.powerUpData.typeList, (std::vector<int>{1, 0, 2}));
    // typeList and amountList are matched by index. One amount for three types is therefore
    // extended with zeros, so that index 1 and 2 exist in both lists.
    EXPECT_EQ(d.powerUpData.amountList, (std::vector<int>{3, 0, 0}));
    // Null for a nested object, a list or a string gives the default value, and reading continues:
    // level, the last key in the text, still arrives as 9.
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
    // Nesting this deep must end in an error. A parser that recursed once per bracket without a
    // limit could exhaust the stack and take the whole test program down.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The same check inside a known object, below a key that balloonRaceData does not have. The
    // depth limit has to hold for values that are skipped as well.
    const std::string deepInside =
        R"({"level":3,"balloonRaceData":{"a":)" + std::string(5000, '[') + std::string(5000, ']') + "}}";
    // Some of these are valid JSON but not objects, such as null, [] and 42. Others are cut off or
    // malformed: a trailing comma, an extra brace, bytes that are not UTF-8, a lone surrogate
    // escape and single quotes.
    const char* cases[] = {
        "",
        "   ",
        "null",
        "[]",
        "42",
        "\"Save\"",
        "true",
        "{",
        R"({"level":)",
        R"({"level":1)",
        R"({"level":1,})",
        R"({"money":1}})",
        "\xff\xfe",
        R"({"name":"\ud800"})",
        "{'level':1}",
    };
    for (const char* text : cases) {
        const auto r = ParseSave(text);
        EXPECT_FALSE(r.data.has_value()) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
    // These texts are not streamed into the failure message, which would otherwise print up to
    // 200,000 brackets.
    for (const auto& text : {deep, deepInside}) {
        const auto r = ParseSave(text);
        EXPECT_FALSE(r.data.has_value());
        EXPECT_FALSE(r.error.empty());
    }
}

// A bad value costs only itself: the parse succeeds, the field takes its default, its neighbours
// are still read and something is logged. No conversion is attempted, so "ten", 2.5 and null all
// leave level at 1, and 1 is not accepted as a bool.
TEST(SaveData, ValuesOfTheWrongKindKeepTheirDefaultsAndAreLogged) {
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
         [](const Data& d) {
             // 1e300 is a valid double but too large for a float, so the amount stays 0 while
             // purchaseCount beside it is read. The next case, 3.5e38, lies just above FLT_MAX,
             // which is about 3.4028e38.
             return d.iapPurchaseData.purchaseAmount == 0.0f && d.iapPurchaseData.purchaseCount == 2;
         }},
        {R"({"iapPurchaseData":{"purchaseAmount":3.5e38}})",
         [](const Data& d) { return d.iapPurchaseData.purchaseAmount == 0.0f; }},
        {R"({"iapPurchaseData":{"purchaseAmount":"4.99"}})",
         [](const Data& d) { return d.iapPurchaseData.purchaseAmount == 0.0f; }},
        {R"({"unlockedType":42})", [](const Data& d) { return d.unlockedType == GameFeatureType::Tie; }},
        {R"({"lastLevelGameModeType":-1})",
         [](const Data& d) { return d.lastLevelGameModeType == GameModeTypes::Normal; }},
        {R"({"unlockedPowerUps":[1,"x",99,2]})",
         [](const Data& d) {
             // Bad entries are replaced in place, not dropped: "x" and the unknown number 99 both
             // become BonusSlot, so four entries in the text give four in the list.
             return d.unlockedPowerUps == std::vector<ItemType>{ItemType::Hammer, ItemType::BonusSlot,
                                                                ItemType::BonusSlot, ItemType::BonusModule};
         }},
        {R"({"unlockedPowerUps":{"0":1}})", [](const Data& d) { return d.unlockedPowerUps.empty(); }},
        {R"({"powerUpData":5})", [](const Data& d) { return d.powerUpData == PowerUpData{}; }},
        {R"({"powerUpData":{"typeList":[1,[2]],"amountList":[3,true]}})",
         [](const Data& d) {
             // The nested list and the bool each turn into 0 at their own index, so types and
             // amounts remain paired. The value true is not read as 1.
             return d.powerUpData == PowerUpData{{1, 0}, {3, 0}};
         }},
        {R"({"tempItemData":"zeros"})",
         [](const Data& d) { return d.tempItemData == std::array<int, 10>{}; }},
        {R"({"tempItemData":[1,2,3,4,5,6,7,8,9,10,11]})",
         [](const Data& d) { return d.tempItemData == std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }},
        {R"({"tempItemData":[1,{},3]})",
         [](const Data& d) {
             // The object at index 1 becomes 0 and the 3 keeps index 2. In the case above, a list
             // of eleven is cut to its first ten values.
             return d.tempItemData == std::array<int, 10>{1, 0, 3};
         }},
        {R"({"pendingRewards":[{"id":"tx-1","items":[{"type":5,"amount":"x"},{"type":1,"amount":2}]},3]})",
         [](const Data& d) {
             // A bad amount becomes 0 without losing the item, and the entry 3, which is not an
             // object, becomes a default PendingReward. The list keeps its length of two.
             return d.pendingRewards.size() == 2 && d.pendingRewards[0].id == "tx-1" &&
                    d.pendingRewards[0].items ==
                        std::vector<PendingItem>{{ItemType::Coin, 0}, {ItemType::Hammer, 2}} &&
                    d.pendingRewards[1] == PendingReward{};
         }},
        {R"({"pendingRewards":"none"})", [](const Data& d) { return d.pendingRewards.empty(); }},
        {R"({"playerData":{"name":5,"avatarID":4}})",
         [](const Data& d) { return d.playerData.name.empty() && d.playerData.avatarID == 4; }},
        {R"({"playerData":[]})", [](const Data& d) { return d.playerData == PlayerData{}; }},
        {R"({"balloonRaceData":[1],"money":3})",
         [](const Data& d) { return d.balloonRaceData == BalloonRaceData{} && d.money == 3; }},
        {R"({"installDateTime":17})", [](const Data& d) { return d.installDateTime.empty(); }},
        {R"({"leaguesData":{"userLeague":5,"winStreak":2}})",
         [](const Data& d) {
             // Diamond is stored as 4, so 5 names no league and the field falls back to Bronze,
             // while winStreak from the same object is kept.
             return d.leaguesData.userLeague == GameEvents::Leagues::LeagueType::Bronze &&
                    d.leaguesData.winStreak == 2;
         }},
        {R"({"bullseyeData":{"userScores":[{"userId":-1,"score":"9"},7,{"userId":4,"score":3}]}})",
         [](const Data& d) {
             // The string score becomes 0 and the 7 becomes a default row, so the third row stays
             // at index 2. A field absent from a row takes the row's own default, such as
             // sessionLevel 1.
             const auto& rows = d.bullseyeData.userScores;
             return rows.size() == 3 && rows[0].userId == -1 && rows[0].score == 0 &&
                    rows[0].sessionLevel == 1 && rows[1] == BullseyeData::UserScoreData{} &&
                    rows[2].score == 3;
         }},
        {R"({"tugOfWarData":{"opponentData":[1],"isFirstPlay":false,"battleStatus":3}})",
         [](const Data& d) {
             // A list where an object belongs leaves the optional empty, and the unknown status 3
             // falls back to Ready.
             return !d.tugOfWarData.opponentData && !d.tugOfWarData.isFirstPlay &&
                    d.tugOfWarData.battleStatus == TugOfWarBattleStatus::Ready;
         }},
    };
    for (const auto& c : cases) {
        // A fresh capture per case, so that lines logged for one text cannot satisfy the check of
        // the next.
        LogCapture log;
        const auto r = ParseSave(c.text);
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(r.data.has_value()) << c.text << ": " << r.error;
        EXPECT_TRUE(c.holds(*r.data)) << c.text;
        EXPECT_FALSE(log.lines.empty()) << c.text;
    }
}

// These values have the right type but make no sense for their field. Most are moved to the
// nearest end of the range, and the log line names the field; logged holds a part of the expected
// message.
TEST(SaveData, NumbersOutsideTheRangeTheRecordGivesThemAreMendedWithALogLine) {
    const struct {
        const char* text;
        std::function<bool(const Data&)> holds;
        const char* logged;
    } cases[] = {
        {R"({"level":0})", [](const Data& d) { return d.level == 1; }, "Save.level: 0"},
        {R"({"level":-2147483648,"money":-5})", [](const Data& d) { return d.level == 1 && d.money == 0; },
         "Save.level"},
        {R"({"currentHealth":-3,"money":-1})",
         [](const Data& d) { return d.currentHealth == 0 && d.money == 0; }, "Save.currentHealth"},
        {R"({"lastPlayedLevelCount":-1,"tryCountForActiveLevel":-3})",
         [](const Data& d) { return d.lastPlayedLevelCount == 0 && d.tryCountForActiveLevel == 0; },
         "lastPlayedLevelCount"},
        {R"({"battlePassData":{"lastUnlockedBattlePassLevel":0,"collectedFreePassLevelIndexes":[0,-1,3,-7]}})",
         [](const Data& d) {
             // Negative entries are removed from the list, whereas single numbers are clamped.
             // [0,-1,3,-7] becomes {0, 3}; clamping would have added two more zeros. One line
             // reports the count of 2.
             return d.battlePassData.lastUnlockedBattlePassLevel == 1 &&
                    d.battlePassData.collectedFreePassLevelIndexes == std::vector<int>{0, 3};
         },
         "collectedFreePassLevelIndexes: 2 negative entries dropped"},
        {R"({"CatFestEventData":{"chestIndex":-1,"chestLocalIndex":-2},"BurgerFestEventData":{"purchaseIndex":-9}})",
         [](const Data& d) {
             return d.CatFestEventData.chestIndex == 0 && d.CatFestEventData.chestLocalIndex == 0 &&
                    d.BurgerFestEventData.purchaseIndex == 0;
         },
         "CatFestEventData.chestIndex"},
        {R"({"dynamicEventData":{"lastUnlockedRewardIndex":-2},"spinEventData":{"spinCount":-1}})",
         [](const Data& d) {
             // The floor is -1 here, which is also the field's default, so -2 rises to -1 and not
             // to 0 as spinCount does.
             return d.dynamicEventData.lastUnlockedRewardIndex == -1 && d.spinEventData.spinCount == 0;
         },
         "lastUnlockedRewardIndex"},
        {R"({"videoMeterEventData":{"videoMeterRewardCount":-4,"videoMeterWatchedAdsCount":-1}})",
         [](const Data& d) {
             return d.videoMeterEventData.videoMeterRewardCount == 0 &&
                    d.videoMeterEventData.videoMeterWatchedAdsCount == 0;
         },
         "videoMeterRewardCount"},
        {R"({"metaData":{"currentCityIndex":2,"cityRewardIndex":5},"playerData":{"avatarID":-1}})",
         [](const Data& d) { return d.metaData.cityRewardIndex == 2 && d.playerData.avatarID == 0; },
         "metaData.cityRewardIndex: 5 is outside -1..2"},
        {R"({"metaData":{"currentCityIndex":-1,"currentBuildableIndex":-1,"cityRewardIndex":-3}})",
         [](const Data& d) {
             // The city and buildable indexes stop at 0, but cityRewardIndex may go down to -1.
             // Its upper end is currentCityIndex, which is why the case above turns 5 into 2.
             return d.metaData.currentCityIndex == 0 && d.metaData.currentBuildableIndex == 0 &&
                    d.metaData.cityRewardIndex == -1;
         },
         "currentBuildableIndex"},
        {R"({"bullseyeData":{"displayedUserRank":4,"userScores":[{"userId":-1},{"userId":3}]},)"
         R"("leaguesData":{"displayedUserRank":0}})",
         [](const Data& d) {
             // The rank is limited by the number of rows: 4 with two rows becomes 2. Ranks start
             // at 1, so 0 becomes 1.
             return d.bullseyeData.displayedUserRank == 2 && d.leaguesData.displayedUserRank == 1;
         },
         "bullseyeData.displayedUserRank: 4 is outside 1..2"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto r = ParseSave(c.text);
        ASSERT_TRUE(r.data.has_value()) << c.text << ": " << r.error;
        EXPECT_TRUE(c.holds(*r.data)) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    }
    // The ends of the ranges stand as they are.
    LogCapture log;
    // cityRewardIndex may equal currentCityIndex, and rank 1 stands even though leaguesData has no
    // rows here.
    const Data edges =
        ParseOrFail(R"({"level":1,"metaData":{"currentCityIndex":3,"cityRewardIndex":3},)"
                    R"("dynamicEventData":{"lastUnlockedRewardIndex":-1},)"
                    R"("leaguesData":{"displayedUserRank":1},"currentHealth":-999,"money":0})");
    EXPECT_EQ(edges.metaData.cityRewardIndex, 3);
    EXPECT_EQ(edges.currentHealth, -999); // lives not set yet, not out of range
    // Mending writes a log line, so an empty log shows that none of these values was touched.
    EXPECT_TRUE(log.lines.empty());
}

TEST(SaveData, ATextOverTheSizeLimitGivesNoRecord) {
    const std::string head = R"({"level":7,"playerData":{"name":")", tail = R"("}})";
    // The name is padded so that head, filler and tail add up to exactly the limit, which must
    // still be accepted.
    const std::string atLimit = head + std::string(kMaxSaveTextBytes - head.size() - tail.size(), 'a') + tail;
    ASSERT_EQ(atLimit.size(), kMaxSaveTextBytes);
    EXPECT_EQ(ParseOrFail(atLimit).level, 7);
    // A trailing space is harmless in JSON, so the size alone can cause this refusal.
    const auto over = ParseSave(atLimit + " ");
    EXPECT_FALSE(over.data.has_value());
    // The message gives the actual size: 4 * 1024 * 1024 + 1 = 4194305, one byte over the limit.
    EXPECT_NE(over.error.find("4194305 bytes"), std::string::npos) << over.error;
}
