/*
 * Checks how Setting gets its values: from its code defaults, from the shipped JSON asset, and
 * from text with bad or missing fields. Load reads a file and FromJsonText takes the text plus a
 * name used in messages; both return a usable Setting even on failure and report problems through
 * engine::Log. LogCapture redirects that log for the length of a test, so it has to exist before
 * the load it observes.
 */
#include "common/setting/Setting.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

// Collects log messages while it is in scope. The sink holds a pointer to this object, so an
// instance must stay where it was constructed and be destroyed before anyone else logs through it.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEnabled(true);
        previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view t) {
            text += t;
            text += '\n';
            ++lines;
        });
    }
    ~LogCapture() {
        // The old sink goes back in the destructor body, before the members are destroyed, so no
        // later message can be appended to a dead string.
        engine::Log::SetSink(previous_);
        engine::Log::SetEnabled(false);
    }
    bool Has(std::string_view part) const { return text.find(part) != std::string::npos; }
    std::string text;
    // Counts messages, so one that contains a line break still counts once.
    int lines = 0;

private:
    engine::Log::Sink previous_;
};

const std::string kAsset = std::string(KNOT_TEST_ASSETS_DIR) + "/settings/setting.json";

} // namespace

TEST(Setting, CodeDefaults) {
    const Setting s;
    // Exact comparison works because both sides come from the same float literals. The float(...)
    // casts are needed for whole-number members, since brace initialization rejects narrowing a
    // non-constant int to float.
    const struct {
        const char* name;
        float actual, expected;
    } numbers[] = {
        {"screwUnscrewDuration", s.screwUnscrewDuration, 0.1f},
        {"screwMoveDuration", s.screwMoveDuration, 0.2f},
        {"baseWidth", s.baseWidth, 0.25f},
        {"slotWidth", s.slotWidth, 1.25f},
        {"moduleMoveDelay", s.moduleMoveDelay, 0.5f},
        {"maxScrewSelectionDistance", s.maxScrewSelectionDistance, 2},
        {"spherecastRadius", s.spherecastRadius, 0.5f},
        {"failDelay", s.failDelay, 0.5f},
        {"ropeBreakExplosionMultiplier", s.ropeBreakExplosionMultiplier, -250},
        {"shakeSpeed", s.shakeSpeed, 55},
        {"bonusSlotWidth", s.bonusSlotWidth, 1.2f},
        {"chainPieceLength", s.chainPieceLength, 0.4346321f},
        {"shopViewPortHeight", s.shopViewPortHeight, 2064},
        {"healthRewardDuration", float(s.healthRewardDuration), 3},
        {"pieceExtra", float(s.pieceExtra), 1},
        {"metaVisualSetting.buildingCompleteDuration", s.metaVisualSetting.buildingCompleteDuration, 5},
        {"metaVisualSetting.wobbleDuration", s.metaVisualSetting.wobbleDuration, 0.1f},
        {"timerFeatureUiSetting.warning", s.timerFeatureUiSetting.warning, 0.2f},
        {"colorSwapSettings.swapCarrierMoveSpeed", s.colorSwapSettings.swapCarrierMoveSpeed, 10},
        {"offerSliderSetting.interruptedWaitDuration", s.offerSliderSetting.interruptedWaitDuration, 4},
        {"audioSetting.pitchStepPerShot", s.audioSetting.pitchStepPerShot, 0.1f},
        {"audioSetting.pitchRestoreDelay", s.audioSetting.pitchRestoreDelay, 0.5f},
        {"initHealth (no code default)", float(s.initHealth), 0},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(n.actual, n.expected) << n.name;
    EXPECT_TRUE(s.onGenericSlotsUntouchable);
    EXPECT_EQ(s.screwBodyUnscrewOffset, (engine::Vec3{0, 0.8f, 0}));
    EXPECT_EQ(s.shakeScale, (engine::Vec2{1, 1}));
    EXPECT_EQ(s.metaVisualSetting.spawnPos, (engine::Vec3{3, 2.5f, -4.5f}));
    EXPECT_EQ(s.timerFeatureUiSetting.timerSliderRemapValue, (engine::Vec2{0, 0.85f}));
    EXPECT_TRUE(s.screwMoveCurve.keys().empty());
}

TEST(Setting, ShippedAssetIsCompleteAndWellTyped) {
    LogCapture log;
    const Setting s = Setting::Load(kAsset);
    // The loader logs missing and mistyped fields, so zero lines means that the asset supplies
    // them all with the right types.
    EXPECT_EQ(log.lines, 0) << log.text;
    EXPECT_EQ(s.initHealth, 5);
    EXPECT_GT(s.healthRewardDuration, 0);
    EXPECT_EQ(s.gameEventSettings.iconProgressNotificationMovementEase, engine::Ease::EaseOutQuad);
    EXPECT_FLOAT_EQ(s.screwMoveCurve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(s.ropeFailMoveCurve.Evaluate(1), 0) << "the refused hop comes back";
    for (float p = 0; p <= 1; p += 0.1f)
        EXPECT_GT(s.needleSpeedCurve.Evaluate(p), 0) << "the needle never stalls";
}

TEST(Setting, BadFieldsKeepTheirDefaultsAndSayWhere) {
    LogCapture log;
    const Setting s = Setting::FromJsonText(R"({
        "screwMoveDuration": "fast",
        "slotWidth": 2,
        "initHealth": 1.5,
        "maxHealth": 6,
        "screwMoveCurve": {"keys": [{"time": 0}]},
        "keyMoveCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 2, "outWeight": 0.5, "weightedMode": "Out"},
                                  {"time": 1, "value": 1}]},
        "metaVisualSetting": {"spawnPos": [1, 2], "sendDuration": 0.75},
        "audioSetting": 3,
        "gameEventSettings": {"iconProgressNotificationMovementEase": "EaseSideways"}
    })",
                                            "test.json");
    EXPECT_EQ(s.screwMoveDuration, 0.2f);
    EXPECT_EQ(s.slotWidth, 2);
    // 1.5 is refused, not truncated to 1, so the field keeps its default of 0.
    EXPECT_EQ(s.initHealth, 0);
    EXPECT_EQ(s.maxHealth, 6);
    // The only key lacks its value, and that rejects the whole curve.
    EXPECT_TRUE(s.screwMoveCurve.keys().empty());
    ASSERT_EQ(s.keyMoveCurve.keys().size(), 2u);
    EXPECT_EQ(s.keyMoveCurve.keys()[0].weightedMode, engine::WeightedMode::Out);
    EXPECT_EQ(s.keyMoveCurve.keys()[0].outWeight, 0.5f);
    // Two numbers do not fill a Vec3, and the default stays whole instead of mixing in 1 and 2.
    // sendDuration in the same object is still read.
    EXPECT_EQ(s.metaVisualSetting.spawnPos, (engine::Vec3{3, 2.5f, -4.5f}));
    EXPECT_EQ(s.metaVisualSetting.sendDuration, 0.75f);
    EXPECT_EQ(s.audioSetting.pitchStepPerShot, 0.1f);

    // Nested fields are reported by their dotted path, and absent fields are reported as well as
    // bad ones.
    for (const char* line :
         {"test.json: 'screwMoveDuration' should be a number", "'initHealth' should be a whole number",
          "'screwMoveCurve' should be a curve", "'metaVisualSetting.spawnPos' should be [x, y, z]",
          "'audioSetting' should be an object",
          "'gameEventSettings.iconProgressNotificationMovementEase' should be an ease name",
          "'baseWidth' is missing", "'metaVisualSetting.unlockCurve' is missing"})
        EXPECT_TRUE(log.Has(line)) << line << "\n" << log.text;
    EXPECT_FALSE(log.Has("'slotWidth'"));
}

TEST(Setting, UnreadableFilesGiveEveryDefault) {
    LogCapture log;
    const Setting missing = Setting::Load("/nonexistent/setting.json");
    EXPECT_EQ(missing.screwMoveDuration, 0.2f);
    EXPECT_TRUE(log.Has("/nonexistent/setting.json: cannot be read"));
    const Setting broken = Setting::FromJsonText("{\"slotWidth\": 3,", "broken.json");
    // slotWidth 3 stands before the point where the text breaks off, yet nothing is taken from it:
    // the default 1.25 remains.
    EXPECT_EQ(broken.slotWidth, 1.25f);
    EXPECT_TRUE(log.Has("broken.json: not a JSON object"));
    EXPECT_EQ(Setting::FromJsonText("[1, 2]", "list.json").slotWidth, 1.25f);
}

TEST(Setting, SetCurrentSettingStoresAndReturnsTheAsset) {
    Setting asset;
    // currentSetting is shared by the whole program and asset is a local, so the old pointer must
    // be put back before the test returns or it would dangle.
    Setting* previous = Setting::currentSetting;
    EXPECT_EQ(Setting::SetCurrentSetting(&asset), &asset);
    EXPECT_EQ(Setting::currentSetting, &asset);
    Setting::SetCurrentSetting(previous);
}
