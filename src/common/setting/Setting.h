/*
 * Holds the game's tuning values with their code defaults, together with the key lists that
 * loading walks. Each block stored in Setting has a static Fields template that hands a visitor
 * pairs of asset key and member; Setting::Fields does this for the top level and passes on the
 * blocks. A Setting therefore begins with its defaults, and loading overwrites the members whose
 * keys the asset supplies. A new value needs both a member with a default and a line in Fields:
 * without that line it keeps its default whatever the asset says.
 */
#pragma once
#include "ecs/ravi/Injection.h"
#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Renderer2D.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Sprites, fonts and the audio mixer are named by their asset path; camera masks are layer bit
// masks. Curves without a value in the asset are empty (0 everywhere).

struct GiveUpItemShowSetting {
    // Without keys from the asset this gives 0 at the start, the middle and the end alike, so
    // anything scaled by it does not change over the duration.
    engine::AnimationCurve moveCurve;
    // Zero until the asset sets it, so code that divides elapsed time by it needs a branch for
    // zero.
    float duration = 0;

    // Self is deduced as the const or the non-const struct, so one list serves visitors that read
    // the members and visitors that write them. The visitor is called once per member and is
    // therefore not forwarded; it must accept each type handed to it, here a curve and a float.
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        // The string is the name in the asset and is tied to the member by this line alone.
        // Renaming the member is free, but renaming the string makes an existing asset miss the
        // key.
        v("moveCurve", s.moveCurve);
        v("duration", s.duration);
    }
};

struct TimerFeatureUiSetting {
    // A missing key leaves the whole pair at (0, 0.85).
    engine::Vec2 timerSliderRemapValue{0, 0.85f};
    float warning = 0.2f;
    float minWarningDuration = 0;
    float uiBlockDuration = 1;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("timerSliderRemapValue", s.timerSliderRemapValue);
        v("warning", s.warning);
        v("minWarningDuration", s.minWarningDuration);
        v("uiBlockDuration", s.uiBlockDuration);
    }
};

struct CameraSetting {
    // Bit n stands for layer n: layers 0 and 5 together are 1 + 32 = 33. The default 0 has no bit
    // set and so selects no layer.
    int openMask = 0;
    int levelLoadedMask = 0;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("openMask", s.openMask);
        v("levelLoadedMask", s.levelLoadedMask);
    }
};

struct ColorSwapSettings {
    float swapCarrierMoveSpeed = 10;
    float swapDelay = 0.25f;
    float colorSwitchDuration = 0.5f;
    // The three numbers above have usable defaults, but this curve does not: it stays at 0 until
    // the asset gives it keys.
    engine::AnimationCurve colorSwitchCurve;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("swapCarrierMoveSpeed", s.swapCarrierMoveSpeed);
        v("swapDelay", s.swapDelay);
        v("colorSwitchDuration", s.colorSwitchDuration);
        v("colorSwitchCurve", s.colorSwitchCurve);
    }
};

struct OfferSliderSetting {
    float spacing = 140;
    float takeOverVelocityLimit = 250;
    float waitDuration = 2;
    // Not derived from waitDuration: it starts at twice that value, but changing the other leaves
    // this at 4.
    float interruptedWaitDuration = 4;
    float moveSpeed = 10;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("spacing", s.spacing);
        v("takeOverVelocityLimit", s.takeOverVelocityLimit);
        v("waitDuration", s.waitDuration);
        v("interruptedWaitDuration", s.interruptedWaitDuration);
        v("moveSpeed", s.moveSpeed);
    }
};

struct AudioSetting {
    // Empty until the asset names a mixer, so a reader has to allow for having no path.
    std::string mainMixer;
    bool allowShotSameTypesTogether = false;
    float pitchStepPerShot = 0.1f;
    engine::AnimationCurve pitchCurve;
    float pitchRestoreDelay = 0.5f;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("mainMixer", s.mainMixer);
        v("allowShotSameTypesTogether", s.allowShotSameTypesTogether);
        v("pitchStepPerShot", s.pitchStepPerShot);
        v("pitchCurve", s.pitchCurve);
        v("pitchRestoreDelay", s.pitchRestoreDelay);
    }
};

// How a panel's body moves once it hangs on its last screw or falls: the damping that lets a
// swinging plate come to rest (Box2D's, per second).
struct PanelBodySetting {
    // Zero means Box2D takes nothing off the body's linear velocity.
    float linearDamping = 0;
    // Box2D divides the spin by 1 + step * damping at each step. At 60 steps a second, 0.05 leaves
    // about 95 percent of the spin after one second and about 5 percent after a minute, if nothing
    // else acts on the body.
    float angularDamping = 0.05f;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("linearDamping", s.linearDamping);
        v("angularDamping", s.angularDamping);
    }
};

// The game's tuning asset: board timings and sizes, a few economy and UI values, and one block
// per feature. Times in seconds, lengths in world units. Registered for injection in every scene.
class Setting : public Ravi::Ecs::Injectable {
public:
    // The strings start empty and the numbers at 0, so this block has content only once the asset
    // supplies it.
    struct BattlePassSettings {
        std::string lockedRewardTooltipText;
        std::string goldenPassLockedRewardTooltipText;
        std::string goldenPassAndLevelLockedRewardTooltipText;
        std::string goldenPassRewardBG;
        std::string freePassRewardBG;
        std::string unlockedSeparatorInside;
        std::string lockedSeparatorInside;
        int coinRewardPerWinAfterBattlePassEnds = 0;
        float animDurationPerStep = 0;
        float animDelay = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            // The three tooltip texts are all strings, so a key paired with the wrong member would
            // still compile and load. Compare both names on each line when editing.
            v("lockedRewardTooltipText", s.lockedRewardTooltipText);
            v("goldenPassLockedRewardTooltipText", s.goldenPassLockedRewardTooltipText);
            v("goldenPassAndLevelLockedRewardTooltipText", s.goldenPassAndLevelLockedRewardTooltipText);
            v("goldenPassRewardBG", s.goldenPassRewardBG);
            v("freePassRewardBG", s.freePassRewardBG);
            v("unlockedSeparatorInside", s.unlockedSeparatorInside);
            v("lockedSeparatorInside", s.lockedSeparatorInside);
            v("coinRewardPerWinAfterBattlePassEnds", s.coinRewardPerWinAfterBattlePassEnds);
            v("animDurationPerStep", s.animDurationPerStep);
            v("animDelay", s.animDelay);
        }
    };
    struct WinStreakSettings {
        std::string shadowFont;
        std::string regularFont;
        // There is no initializer here, so without the asset both colours are whatever
        // engine::Color's own default gives.
        engine::Color lockedColor;
        engine::Color unLockedColor;
        float successMenuAnimDelay = 0;
        float unlockAnimScrollSpeed = 0;
        float animRewardDelay = 0;
        float animStartDelay = 0;
        float initialAnimDuration = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("shadowFont", s.shadowFont);
            v("regularFont", s.regularFont);
            v("lockedColor", s.lockedColor);
            // The capital L belongs to the key. JSON names are case-sensitive, so "unlockedColor"
            // in the asset would be a different key and this member would keep its default.
            v("unLockedColor", s.unLockedColor);
            v("successMenuAnimDelay", s.successMenuAnimDelay);
            v("unlockAnimScrollSpeed", s.unlockAnimScrollSpeed);
            v("animRewardDelay", s.animRewardDelay);
            v("animStartDelay", s.animStartDelay);
            v("initialAnimDuration", s.initialAnimDuration);
        }
    };
    // Serves two members of Setting, bullseyeSettings and leaguesSettings, so a field added here
    // appears in both blocks of the asset.
    struct BullseyeSettings {
        float rankUpdateAnimCooldown = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("rankUpdateAnimCooldown", s.rankUpdateAnimCooldown);
        }
    };
    // Kept for asset compatibility: the leagues block uses BullseyeSettings.
    struct LeaguesSettings {
        float rankUpdateAnimCooldown = 0;
    };
    struct TugOfWarSettings {
        // Calls the visitor for nothing, because the block has no values. It is still defined so
        // that the block can be visited in the same way as its neighbours.
        template <class Self, class V> static void Fields(Self&, V&&) {}
    };
    struct TreasureClimbSettings {
        // The four movement curves form two pairs, regular and fromOneShot, each with a direction
        // and a normal direction. They are loaded separately, so filling one pair does not supply
        // the other.
        engine::AnimationCurve regularMovementDirectionCurve;
        engine::AnimationCurve regularMovementNormalDirectionCurve;
        engine::AnimationCurve fromOneShotMovementDirectionCurve;
        engine::AnimationCurve fromOneShotMovementNormalDirectionCurve;
        float movementDuration = 0;
        float delayBetweenSteps = 0;
        float startDelay = 0;
        float searchEndDelay = 0;
        // Separate from the movement curves above and paired by name with fallDuration; setting
        // the duration alone leaves the curve at 0.
        engine::AnimationCurve fallSpeedCurve;
        float fallDuration = 0;
        float riseDistanceBeforeFall = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("regularMovementDirectionCurve", s.regularMovementDirectionCurve);
            v("regularMovementNormalDirectionCurve", s.regularMovementNormalDirectionCurve);
            v("fromOneShotMovementDirectionCurve", s.fromOneShotMovementDirectionCurve);
            v("fromOneShotMovementNormalDirectionCurve", s.fromOneShotMovementNormalDirectionCurve);
            v("movementDuration", s.movementDuration);
            v("delayBetweenSteps", s.delayBetweenSteps);
            v("startDelay", s.startDelay);
            v("searchEndDelay", s.searchEndDelay);
            v("fallSpeedCurve", s.fallSpeedCurve);
            v("fallDuration", s.fallDuration);
            v("riseDistanceBeforeFall", s.riseDistanceBeforeFall);
        }
    };
    struct BalloonRaceSettings {
        float searchEndDelay = 0;
        // At the default 0, a distance worked out as speed times time stays 0 however long it
        // runs.
        float balloonMovementSpeed = 0;
        engine::AnimationCurve movementCurve;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("searchEndDelay", s.searchEndDelay);
            v("balloonMovementSpeed", s.balloonMovementSpeed);
            v("movementCurve", s.movementCurve);
        }
    };
    struct DynamicEventSettings {
        // A whole number that starts at 0. Code that divides a screw count by it must check first,
        // since integer division by zero is undefined in C++.
        int screwPerParticle = 0;
        int maxParticleCount = 0;
        float fillSpeed = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("screwPerParticle", s.screwPerParticle);
            v("maxParticleCount", s.maxParticleCount);
            v("fillSpeed", s.fillSpeed);
        }
    };
    struct GameEventSettings {
        float iconProgressNotificationMovementDelay = 0;
        float iconProgressNotificationMovementDuration = 0;
        // The default starts slowly and speeds up: halfway through the time it has covered 0.5 *
        // 0.5 = 0.25 of the way.
        engine::Ease iconProgressNotificationMovementEase = engine::Ease::EaseInQuad;
        float tooltipScaleUpDuration = 0;
        float tooltipScaleDownDuration = 0;
        float tooltipSelfDestroyDuration = 0;
        float homeSceneArriveParticleYOffset = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("iconProgressNotificationMovementDelay", s.iconProgressNotificationMovementDelay);
            v("iconProgressNotificationMovementDuration", s.iconProgressNotificationMovementDuration);
            // The one enum among the settings, so a visitor must handle engine::Ease besides
            // numbers, bools, strings, vectors, colours, curves and blocks.
            v("iconProgressNotificationMovementEase", s.iconProgressNotificationMovementEase);
            v("tooltipScaleUpDuration", s.tooltipScaleUpDuration);
            v("tooltipScaleDownDuration", s.tooltipScaleDownDuration);
            v("tooltipSelfDestroyDuration", s.tooltipSelfDestroyDuration);
            v("homeSceneArriveParticleYOffset", s.homeSceneArriveParticleYOffset);
        }
    };
    // Among the numbers only progressLoadDuration and unlockDuration start at 0. The curves still
    // depend on the asset: wobbleDuration is 0.1 by default, but wobbleCurve gives 0 throughout
    // that time until it has keys.
    struct MetaVisualSetting {
        float progressLoadDuration = 0;
        float buildableHoldDuration = 1;
        engine::Vec3 spawnPos{3, 2.5f, -4.5f};
        float buildingCompleteDuration = 5;
        float sendDuration = 0.5f;
        float durationRandomFactor = 0.5f;
        float targetPositionRandomFactor = 0.2f;
        float targetHeightOffset = 4;
        engine::AnimationCurve unlockCurve;
        float unlockDuration = 0;
        engine::AnimationCurve wobbleCurve;
        float wobbleDuration = 0.1f;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("progressLoadDuration", s.progressLoadDuration);
            v("buildableHoldDuration", s.buildableHoldDuration);
            v("spawnPos", s.spawnPos);
            v("buildingCompleteDuration", s.buildingCompleteDuration);
            v("sendDuration", s.sendDuration);
            v("durationRandomFactor", s.durationRandomFactor);
            v("targetPositionRandomFactor", s.targetPositionRandomFactor);
            v("targetHeightOffset", s.targetHeightOffset);
            v("unlockCurve", s.unlockCurve);
            v("unlockDuration", s.unlockDuration);
            v("wobbleCurve", s.wobbleCurve);
            v("wobbleDuration", s.wobbleDuration);
        }
    };
    // Opening and closing each have their own curve and duration, so a change to one does not
    // carry over to the other.
    struct HomeCloseAnimSetting {
        engine::AnimationCurve openCurve;
        engine::AnimationCurve closeCurve;
        float openDuration = 0;
        float closeDuration = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("openCurve", s.openCurve);
            v("closeCurve", s.closeCurve);
            v("openDuration", s.openDuration);
            v("closeDuration", s.closeDuration);
        }
    };
    struct SpinSettings {
        // Starts at 0 together with the other numbers of this block, so a default Setting
        // describes a spin with no length and no turns.
        float spinDuration = 0;
        engine::AnimationCurve spinCurve;
        int minTurnCount = 0;
        float rewardDelay = 0;
        int dailyRewardCount = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("spinDuration", s.spinDuration);
            v("spinCurve", s.spinCurve);
            v("minTurnCount", s.minTurnCount);
            v("rewardDelay", s.rewardDelay);
            v("dailyRewardCount", s.dailyRewardCount);
        }
    };
    struct VideoMeterSettings {
        float animTime = 0;
        float createAnimTime = 0;
        float rewardDelayTime = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("animTime", s.animTime);
            v("createAnimTime", s.createAnimTime);
            v("rewardDelayTime", s.rewardDelayTime);
        }
    };

    // ShadowSystem reads this again on each update and adds it to the parent's world x and y, so a
    // changed value shows at the next update without any reset.
    engine::Vec2 shadowDirection;
    // Only y is set by default, so the offset is a shift of 0.8 along one axis.
    engine::Vec3 screwBodyUnscrewOffset{0, 0.8f, 0};
    float screwUnscrewDuration = 0.1f;
    float screwMoveDuration = 0.2f;
    engine::AnimationCurve screwMoveCurve;
    engine::AnimationCurve screwUnscrewCurve;
    float baseWidth = 0.25f;
    float slotWidth = 1.25f;
    float gapBetweenSlotModules = 1;
    float gapBetweenBonusSlotModules = 1;
    engine::AnimationCurve moduleMoveCurve;
    float moduleMoveDuration = 0.25f;
    // Equal to moduleMoveDuration by default but loaded from its own key; change both where the
    // two should stay in step. There is no second curve beside moduleMoveCurve.
    float bonusModuleMoveDuration = 0.25f;
    float moduleMoveDelay = 0.5f;
    float moduleCloseAnimationDelay = 0;
    float maxScrewSelectionDistance = 2;
    float spherecastRadius = 0.5f;
    // On unless the asset says otherwise: leaving the key out keeps it true, so turning it off
    // takes an explicit false.
    bool onGenericSlotsUntouchable = true;
    float successDelay = 1;
    float failDelay = 0.5f;
    float levelEndDelay = 1;
    float levelRestartDelay = 1;
    float ropeFailMoveDuration = 0.5f;
    engine::AnimationCurve ropeFailMoveCurve;
    float ropeFollowerDelay = 0.25f;
    float targetLengthExtra = 1.2f;
    // Negative by default, so it also reverses the sign of what it multiplies: 2 becomes -500.
    // Keep the sign in mind when tuning the strength.
    float ropeBreakExplosionMultiplier = -250;
    float hammerRadius = 0.25f;
    float panelCrackDuration = 0.5f;
    engine::AnimationCurve panelCrackCurve;
    float panelShatterDelay = 0.5f;
    float shakeSpeed = 55;
    float shakeRadius = 50;
    float shakeDuration = 1;
    // A factor of 1 on both axes changes nothing; lowering one component weakens that axis alone.
    engine::Vec2 shakeScale{1, 1};
    // The one duration at this level that starts at 0; the others have a positive default.
    float keyReachDuration = 0;
    engine::AnimationCurve keyMoveCurve;
    // Fields passes this and maxHealth on one by one and does not compare them, so the asset has
    // to keep the starting value within the maximum. Both are 0 in a default Setting.
    int initHealth = 0;
    int maxHealth = 0;
    // Held as an int, unlike the other durations here, so it cannot keep a fraction such as 2.5.
    int healthRewardDuration = 3;
    float bonusSlotWidth = 1.2f;
    float focusedMultiplierScale = 2;
    engine::AnimationCurve needleSpeedCurve;
    // In world units, so ten pieces laid end to end span about 4.35.
    float chainPieceLength = 0.4346321f;
    int pieceExtra = 1;
    float newFeatureFillDuration = 0.5f;
    float bombFailDelay = 1;
    float shopContentHeightOffset = 277;
    float shopViewPortHeight = 2064;
    float shopFocusDelay = 1;
    float shopFocusDuration = 2;
    // The blocks from here on are held by value. Each has its own defaults before loading starts
    // and lives as long as the Setting, so a reference to one must not outlive it.
    BattlePassSettings battlePassSettings;
    WinStreakSettings winStreakSettings;
    BullseyeSettings bullseyeSettings;
    TugOfWarSettings tugOfWarSettings;
    // The same type as bullseyeSettings but a separate object, so the two cooldowns can differ.
    BullseyeSettings leaguesSettings;
    TreasureClimbSettings treasureClimbSettings;
    BalloonRaceSettings balloonRaceSettings;
    DynamicEventSettings dynamicEventSettings;
    GameEventSettings gameEventSettings;
    MetaVisualSetting metaVisualSetting;
    HomeCloseAnimSetting homeCloseAnimSetting;
    GiveUpItemShowSetting giveUpItemShowSetting;
    SpinSettings spinSettings;
    TimerFeatureUiSetting timerFeatureUiSetting;
    VideoMeterSettings videoMeterSettings;
    AudioSetting audioSetting;
    CameraSetting cameraSetting;
    ColorSwapSettings colorSwapSettings;
    OfferSliderSetting offerSliderSetting;
    PanelBodySetting panelBodySetting;

    // The asset the installers registered last; no game code reads it.
    inline static Setting* currentSetting = nullptr;
    // Returns the pointer it was given, so a caller can store and pass on the object in one
    // expression. A null pointer clears the current setting.
    static Setting* SetCurrentSetting(Setting* setting);
    // The code defaults, made once: for systems that run without an injected asset.
    static const Setting& Defaults();

    // Reads a settings asset. A field that is missing or of the wrong type keeps its code
    // default and gets a log line; a file that cannot be read or is not a JSON object gives
    // nothing (after a line saying so).
    static std::optional<Setting> Read(const std::filesystem::path& file);
    // The same from JSON text; sourceName only labels the log lines.
    static std::optional<Setting> ReadJsonText(std::string_view text, std::string_view sourceName);
    // As Read, with every code default when the file cannot be used.
    static Setting Load(const std::filesystem::path& file);
    // As ReadJsonText, with every code default when the text cannot be used. The result does not
    // show which of the two happened; a caller that must know uses ReadJsonText.
    static Setting FromJsonText(std::string_view text, std::string_view sourceName);

    // Lists the plain values first and then the blocks. These strings are the top-level names of
    // the asset, so each must be unique within this list, while a block may reuse a name such as
    // searchEndDelay inside its own object.
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("shadowDirection", s.shadowDirection);
        v("screwBodyUnscrewOffset", s.screwBodyUnscrewOffset);
        v("screwUnscrewDuration", s.screwUnscrewDuration);
        v("screwMoveDuration", s.screwMoveDuration);
        v("screwMoveCurve", s.screwMoveCurve);
        v("screwUnscrewCurve", s.screwUnscrewCurve);
        v("baseWidth", s.baseWidth);
        v("slotWidth", s.slotWidth);
        v("gapBetweenSlotModules", s.gapBetweenSlotModules);
        v("gapBetweenBonusSlotModules", s.gapBetweenBonusSlotModules);
        v("moduleMoveCurve", s.moduleMoveCurve);
        v("moduleMoveDuration", s.moduleMoveDuration);
        v("bonusModuleMoveDuration", s.bonusModuleMoveDuration);
        v("moduleMoveDelay", s.moduleMoveDelay);
        v("moduleCloseAnimationDelay", s.moduleCloseAnimationDelay);
        v("maxScrewSelectionDistance", s.maxScrewSelectionDistance);
        v("spherecastRadius", s.spherecastRadius);
        v("onGenericSlotsUntouchable", s.onGenericSlotsUntouchable);
        v("successDelay", s.successDelay);
        v("failDelay", s.failDelay);
        v("levelEndDelay", s.levelEndDelay);
        v("levelRestartDelay", s.levelRestartDelay);
        v("ropeFailMoveDuration", s.ropeFailMoveDuration);
        v("ropeFailMoveCurve", s.ropeFailMoveCurve);
        v("ropeFollowerDelay", s.ropeFollowerDelay);
        v("targetLengthExtra", s.targetLengthExtra);
        v("ropeBreakExplosionMultiplier", s.ropeBreakExplosionMultiplier);
        v("hammerRadius", s.hammerRadius);
        v("panelCrackDuration", s.panelCrackDuration);
        v("panelCrackCurve", s.panelCrackCurve);
        v("panelShatterDelay", s.panelShatterDelay);
        v("shakeSpeed", s.shakeSpeed);
        v("shakeRadius", s.shakeRadius);
        v("shakeDuration", s.shakeDuration);
        v("shakeScale", s.shakeScale);
        v("keyReachDuration", s.keyReachDuration);
        v("keyMoveCurve", s.keyMoveCurve);
        v("initHealth", s.initHealth);
        v("maxHealth", s.maxHealth);
        v("healthRewardDuration", s.healthRewardDuration);
        v("bonusSlotWidth", s.bonusSlotWidth);
        v("focusedMultiplierScale", s.focusedMultiplierScale);
        v("needleSpeedCurve", s.needleSpeedCurve);
        v("chainPieceLength", s.chainPieceLength);
        v("pieceExtra", s.pieceExtra);
        v("newFeatureFillDuration", s.newFeatureFillDuration);
        v("bombFailDelay", s.bombFailDelay);
        v("shopContentHeightOffset", s.shopContentHeightOffset);
        v("shopViewPortHeight", s.shopViewPortHeight);
        v("shopFocusDelay", s.shopFocusDelay);
        v("shopFocusDuration", s.shopFocusDuration);
        // From here on the visitor receives a whole struct under one key, and the names inside it
        // come from that struct's own Fields. In the asset shakeSpeed thus lies at the top level,
        // but pitchStepPerShot lies inside audioSetting.
        v("battlePassSettings", s.battlePassSettings);
        v("winStreakSettings", s.winStreakSettings);
        v("bullseyeSettings", s.bullseyeSettings);
        v("tugOfWarSettings", s.tugOfWarSettings);
        // Visited through BullseyeSettings::Fields, so the inner key is rankUpdateAnimCooldown in
        // both blocks and only the outer key tells them apart.
        v("leaguesSettings", s.leaguesSettings);
        v("treasureClimbSettings", s.treasureClimbSettings);
        v("balloonRaceSettings", s.balloonRaceSettings);
        v("dynamicEventSettings", s.dynamicEventSettings);
        v("gameEventSettings", s.gameEventSettings);
        v("metaVisualSetting", s.metaVisualSetting);
        v("homeCloseAnimSetting", s.homeCloseAnimSetting);
        v("giveUpItemShowSetting", s.giveUpItemShowSetting);
        v("spinSettings", s.spinSettings);
        v("timerFeatureUiSetting", s.timerFeatureUiSetting);
        v("videoMeterSettings", s.videoMeterSettings);
        v("audioSetting", s.audioSetting);
        v("cameraSetting", s.cameraSetting);
        v("colorSwapSettings", s.colorSwapSettings);
        v("offerSliderSetting", s.offerSliderSetting);
        // Both damping values have defaults in the code, so an asset without this block still
        // gives panels the angular damping of 0.05.
        v("panelBodySetting", s.panelBodySetting);
    }
};
