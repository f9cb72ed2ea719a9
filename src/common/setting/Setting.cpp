#include "common/setting/Setting.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

bool Parse(const json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

bool Parse(const json& j, int& out) {
    if (!j.is_number_integer()) return false;
    const auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

bool Parse(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool Parse(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// [x, y] / [x, y, z]: every element must be a number.
bool ParseFloats(const json& j, std::initializer_list<float*> out) {
    if (!j.is_array() || j.size() != out.size()) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    size_t i = 0;
    for (float* f : out)
        *f = j[i++].get<float>();
    return true;
}
bool Parse(const json& j, engine::Vec2& out) {
    return ParseFloats(j, {&out.x, &out.y});
}
bool Parse(const json& j, engine::Vec3& out) {
    return ParseFloats(j, {&out.x, &out.y, &out.z});
}
bool Parse(const json& j, engine::Color& out) {
    return ParseFloats(j, {&out.r, &out.g, &out.b, &out.a});
}

bool Parse(const json& j, engine::Ease& out) {
    if (!j.is_string()) return false;
    const auto ease = engine::EaseFromName(j.get<std::string>());
    if (ease) out = *ease;
    return ease.has_value();
}

// {"keys": [{"time", "value", optional "inTangent", "outTangent", "inWeight", "outWeight",
// "weightedMode": "None" | "In" | "Out" | "Both"}, ...]}
bool Parse(const json& j, engine::AnimationCurve& out) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) return false;
    std::vector<engine::Keyframe> keys;
    for (const auto& k : j["keys"]) {
        if (!k.is_object()) return false;
        engine::Keyframe key;
        auto number = [&](const char* name, float& field, bool required) {
            auto it = k.find(name);
            if (it == k.end()) return !required;
            return Parse(*it, field);
        };
        if (!number("time", key.time, true) || !number("value", key.value, true) ||
            !number("inTangent", key.inTangent, false) || !number("outTangent", key.outTangent, false) ||
            !number("inWeight", key.inWeight, false) || !number("outWeight", key.outWeight, false))
            return false;
        if (auto it = k.find("weightedMode"); it != k.end()) {
            static const std::pair<const char*, engine::WeightedMode> kModes[] = {
                {"None", engine::WeightedMode::None},
                {"In", engine::WeightedMode::In},
                {"Out", engine::WeightedMode::Out},
                {"Both", engine::WeightedMode::Both}};
            const auto* mode = it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
            auto found = std::find_if(std::begin(kModes), std::end(kModes),
                                      [&](const auto& m) { return mode && *mode == m.first; });
            if (found == std::end(kModes)) return false;
            key.weightedMode = found->second;
        }
        keys.push_back(key);
    }
    out.SetKeys(std::move(keys));
    return true;
}

const char* Expected(const float&) {
    return "a number";
}
const char* Expected(const int&) {
    return "a whole number";
}
const char* Expected(const bool&) {
    return "true or false";
}
const char* Expected(const std::string&) {
    return "a text";
}
const char* Expected(const engine::Vec2&) {
    return "[x, y]";
}
const char* Expected(const engine::Vec3&) {
    return "[x, y, z]";
}
const char* Expected(const engine::Color&) {
    return "[r, g, b, a]";
}
const char* Expected(const engine::Ease&) {
    return "an ease name";
}
const char* Expected(const engine::AnimationCurve&) {
    return "a curve {\"keys\": [...]}";
}

// Reads the fields of one JSON object into a record, logging every field it cannot use.
class Reader {
public:
    Reader(const json& object, std::string source, std::string prefix)
        : object_(object), source_(std::move(source)), prefix_(std::move(prefix)) {}

    template <class T> void operator()(const char* name, T& field) {
        auto it = object_.find(name);
        if (it == object_.end()) return Complain(name, "is missing");
        // Nested blocks are the types with a ReadFields overload (found through Reader's namespace).
        if constexpr (std::is_class_v<T> && requires(Reader & r, T & t) { ReadFields(r, t); }) {
            if (!it->is_object()) return Complain(name, "should be an object");
            Reader nested(*it, source_, prefix_ + name + ".");
            ReadFields(nested, field);
        } else {
            if (!Parse(*it, field)) Complain(name, std::string("should be ") + Expected(field));
        }
    }

private:
    void Complain(const char* name, const std::string& problem) {
        engine::Log::Warning(source_ + ": '" + prefix_ + name + "' " + problem +
                             "; keeping the code default");
    }

    const json& object_;
    std::string source_;
    std::string prefix_;
};

void ReadFields(Reader& r, Setting::BattlePassSettings& s) {
    r("lockedRewardTooltipText", s.lockedRewardTooltipText);
    r("goldenPassLockedRewardTooltipText", s.goldenPassLockedRewardTooltipText);
    r("goldenPassAndLevelLockedRewardTooltipText", s.goldenPassAndLevelLockedRewardTooltipText);
    r("goldenPassRewardBG", s.goldenPassRewardBG);
    r("freePassRewardBG", s.freePassRewardBG);
    r("unlockedSeparatorInside", s.unlockedSeparatorInside);
    r("lockedSeparatorInside", s.lockedSeparatorInside);
    r("coinRewardPerWinAfterBattlePassEnds", s.coinRewardPerWinAfterBattlePassEnds);
    r("animDurationPerStep", s.animDurationPerStep);
    r("animDelay", s.animDelay);
}

void ReadFields(Reader& r, Setting::WinStreakSettings& s) {
    r("shadowFont", s.shadowFont);
    r("regularFont", s.regularFont);
    r("lockedColor", s.lockedColor);
    r("unLockedColor", s.unLockedColor);
    r("successMenuAnimDelay", s.successMenuAnimDelay);
    r("unlockAnimScrollSpeed", s.unlockAnimScrollSpeed);
    r("animRewardDelay", s.animRewardDelay);
    r("animStartDelay", s.animStartDelay);
    r("initialAnimDuration", s.initialAnimDuration);
}

void ReadFields(Reader& r, Setting::BullseyeSettings& s) {
    r("rankUpdateAnimCooldown", s.rankUpdateAnimCooldown);
}
void ReadFields(Reader&, Setting::TugOfWarSettings&) {}

void ReadFields(Reader& r, Setting::TreasureClimbSettings& s) {
    r("regularMovementDirectionCurve", s.regularMovementDirectionCurve);
    r("regularMovementNormalDirectionCurve", s.regularMovementNormalDirectionCurve);
    r("fromOneShotMovementDirectionCurve", s.fromOneShotMovementDirectionCurve);
    r("fromOneShotMovementNormalDirectionCurve", s.fromOneShotMovementNormalDirectionCurve);
    r("movementDuration", s.movementDuration);
    r("delayBetweenSteps", s.delayBetweenSteps);
    r("startDelay", s.startDelay);
    r("searchEndDelay", s.searchEndDelay);
    r("fallSpeedCurve", s.fallSpeedCurve);
    r("fallDuration", s.fallDuration);
    r("riseDistanceBeforeFall", s.riseDistanceBeforeFall);
}

void ReadFields(Reader& r, Setting::BalloonRaceSettings& s) {
    r("searchEndDelay", s.searchEndDelay);
    r("balloonMovementSpeed", s.balloonMovementSpeed);
    r("movementCurve", s.movementCurve);
}

void ReadFields(Reader& r, Setting::DynamicEventSettings& s) {
    r("screwPerParticle", s.screwPerParticle);
    r("maxParticleCount", s.maxParticleCount);
    r("fillSpeed", s.fillSpeed);
}

void ReadFields(Reader& r, Setting::GameEventSettings& s) {
    r("iconProgressNotificationMovementDelay", s.iconProgressNotificationMovementDelay);
    r("iconProgressNotificationMovementDuration", s.iconProgressNotificationMovementDuration);
    r("iconProgressNotificationMovementEase", s.iconProgressNotificationMovementEase);
    r("tooltipScaleUpDuration", s.tooltipScaleUpDuration);
    r("tooltipScaleDownDuration", s.tooltipScaleDownDuration);
    r("tooltipSelfDestroyDuration", s.tooltipSelfDestroyDuration);
    r("homeSceneArriveParticleYOffset", s.homeSceneArriveParticleYOffset);
}

void ReadFields(Reader& r, Setting::MetaVisualSetting& s) {
    r("progressLoadDuration", s.progressLoadDuration);
    r("buildableHoldDuration", s.buildableHoldDuration);
    r("spawnPos", s.spawnPos);
    r("buildingCompleteDuration", s.buildingCompleteDuration);
    r("sendDuration", s.sendDuration);
    r("durationRandomFactor", s.durationRandomFactor);
    r("targetPositionRandomFactor", s.targetPositionRandomFactor);
    r("targetHeightOffset", s.targetHeightOffset);
    r("unlockCurve", s.unlockCurve);
    r("unlockDuration", s.unlockDuration);
    r("wobbleCurve", s.wobbleCurve);
    r("wobbleDuration", s.wobbleDuration);
}

void ReadFields(Reader& r, Setting::HomeCloseAnimSetting& s) {
    r("openCurve", s.openCurve);
    r("closeCurve", s.closeCurve);
    r("openDuration", s.openDuration);
    r("closeDuration", s.closeDuration);
}

void ReadFields(Reader& r, Setting::SpinSettings& s) {
    r("spinDuration", s.spinDuration);
    r("spinCurve", s.spinCurve);
    r("minTurnCount", s.minTurnCount);
    r("rewardDelay", s.rewardDelay);
    r("dailyRewardCount", s.dailyRewardCount);
}

void ReadFields(Reader& r, Setting::VideoMeterSettings& s) {
    r("animTime", s.animTime);
    r("createAnimTime", s.createAnimTime);
    r("rewardDelayTime", s.rewardDelayTime);
}

void ReadFields(Reader& r, GiveUpItemShowSetting& s) {
    r("moveCurve", s.moveCurve);
    r("duration", s.duration);
}

void ReadFields(Reader& r, TimerFeatureUiSetting& s) {
    r("timerSliderRemapValue", s.timerSliderRemapValue);
    r("warning", s.warning);
    r("minWarningDuration", s.minWarningDuration);
    r("uiBlockDuration", s.uiBlockDuration);
}

void ReadFields(Reader& r, CameraSetting& s) {
    r("openMask", s.openMask);
    r("levelLoadedMask", s.levelLoadedMask);
}

void ReadFields(Reader& r, ColorSwapSettings& s) {
    r("swapCarrierMoveSpeed", s.swapCarrierMoveSpeed);
    r("swapDelay", s.swapDelay);
    r("colorSwitchDuration", s.colorSwitchDuration);
    r("colorSwitchCurve", s.colorSwitchCurve);
}

void ReadFields(Reader& r, OfferSliderSetting& s) {
    r("spacing", s.spacing);
    r("takeOverVelocityLimit", s.takeOverVelocityLimit);
    r("waitDuration", s.waitDuration);
    r("interruptedWaitDuration", s.interruptedWaitDuration);
    r("moveSpeed", s.moveSpeed);
}

void ReadFields(Reader& r, AudioSetting& s) {
    r("mainMixer", s.mainMixer);
    r("allowShotSameTypesTogether", s.allowShotSameTypesTogether);
    r("pitchStepPerShot", s.pitchStepPerShot);
    r("pitchCurve", s.pitchCurve);
    r("pitchRestoreDelay", s.pitchRestoreDelay);
}

void ReadFields(Reader& r, Setting& s) {
    r("shadowDirection", s.shadowDirection);
    r("screwBodyUnscrewOffset", s.screwBodyUnscrewOffset);
    r("screwUnscrewDuration", s.screwUnscrewDuration);
    r("screwMoveDuration", s.screwMoveDuration);
    r("screwMoveCurve", s.screwMoveCurve);
    r("screwUnscrewCurve", s.screwUnscrewCurve);
    r("baseWidth", s.baseWidth);
    r("slotWidth", s.slotWidth);
    r("gapBetweenSlotModules", s.gapBetweenSlotModules);
    r("gapBetweenBonusSlotModules", s.gapBetweenBonusSlotModules);
    r("moduleMoveCurve", s.moduleMoveCurve);
    r("moduleMoveDuration", s.moduleMoveDuration);
    r("bonusModuleMoveDuration", s.bonusModuleMoveDuration);
    r("moduleMoveDelay", s.moduleMoveDelay);
    r("moduleCloseAnimationDelay", s.moduleCloseAnimationDelay);
    r("maxScrewSelectionDistance", s.maxScrewSelectionDistance);
    r("spherecastRadius", s.spherecastRadius);
    r("onGenericSlotsUntouchable", s.onGenericSlotsUntouchable);
    r("successDelay", s.successDelay);
    r("failDelay", s.failDelay);
    r("levelEndDelay", s.levelEndDelay);
    r("levelRestartDelay", s.levelRestartDelay);
    r("ropeFailMoveDuration", s.ropeFailMoveDuration);
    r("ropeFailMoveCurve", s.ropeFailMoveCurve);
    r("ropeFollowerDelay", s.ropeFollowerDelay);
    r("targetLengthExtra", s.targetLengthExtra);
    r("ropeBreakExplosionMultiplier", s.ropeBreakExplosionMultiplier);
    r("hammerRadius", s.hammerRadius);
    r("panelCrackDuration", s.panelCrackDuration);
    r("panelCrackCurve", s.panelCrackCurve);
    r("panelShatterDelay", s.panelShatterDelay);
    r("shakeSpeed", s.shakeSpeed);
    r("shakeRadius", s.shakeRadius);
    r("shakeDuration", s.shakeDuration);
    r("shakeScale", s.shakeScale);
    r("keyReachDuration", s.keyReachDuration);
    r("keyMoveCurve", s.keyMoveCurve);
    r("initHealth", s.initHealth);
    r("maxHealth", s.maxHealth);
    r("healthRewardDuration", s.healthRewardDuration);
    r("bonusSlotWidth", s.bonusSlotWidth);
    r("focusedMultiplierScale", s.focusedMultiplierScale);
    r("needleSpeedCurve", s.needleSpeedCurve);
    r("chainPieceLength", s.chainPieceLength);
    r("pieceExtra", s.pieceExtra);
    r("newFeatureFillDuration", s.newFeatureFillDuration);
    r("bombFailDelay", s.bombFailDelay);
    r("shopContentHeightOffset", s.shopContentHeightOffset);
    r("shopViewPortHeight", s.shopViewPortHeight);
    r("shopFocusDelay", s.shopFocusDelay);
    r("shopFocusDuration", s.shopFocusDuration);
    r("battlePassSettings", s.battlePassSettings);
    r("winStreakSettings", s.winStreakSettings);
    r("bullseyeSettings", s.bullseyeSettings);
    r("tugOfWarSettings", s.tugOfWarSettings);
    r("leaguesSettings", s.leaguesSettings);
    r("treasureClimbSettings", s.treasureClimbSettings);
    r("balloonRaceSettings", s.balloonRaceSettings);
    r("dynamicEventSettings", s.dynamicEventSettings);
    r("gameEventSettings", s.gameEventSettings);
    r("metaVisualSetting", s.metaVisualSetting);
    r("homeCloseAnimSetting", s.homeCloseAnimSetting);
    r("giveUpItemShowSetting", s.giveUpItemShowSetting);
    r("spinSettings", s.spinSettings);
    r("timerFeatureUiSetting", s.timerFeatureUiSetting);
    r("videoMeterSettings", s.videoMeterSettings);
    r("audioSetting", s.audioSetting);
    r("cameraSetting", s.cameraSetting);
    r("colorSwapSettings", s.colorSwapSettings);
    r("offerSliderSetting", s.offerSliderSetting);
}

} // namespace

Setting* Setting::SetCurrentSetting(Setting* setting) {
    currentSetting = setting;
    return setting;
}

const Setting& Setting::Defaults() {
    static const Setting defaults;
    return defaults;
}

Setting Setting::FromJsonText(std::string_view text, std::string_view sourceName) {
    Setting setting;
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Error(std::string(sourceName) + ": not a JSON object; using every code default");
        return setting;
    }
    Reader reader(document, std::string(sourceName), "");
    ReadFields(reader, setting);
    return setting;
}

Setting Setting::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(file.string() + ": cannot be read; using every code default");
        return Setting();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), file.string());
}
