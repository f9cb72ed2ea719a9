#pragma once
#include "ecs/ravi/Injection.h"
#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Renderer2D.h"

#include <filesystem>
#include <string>
#include <string_view>

// Sprites, fonts and the audio mixer are named by their asset path; camera masks are layer bit
// masks. Curves without a value in the asset are empty (0 everywhere).

struct GiveUpItemShowSetting {
    engine::AnimationCurve moveCurve;
    float duration = 0;
};

struct TimerFeatureUiSetting {
    engine::Vec2 timerSliderRemapValue{0, 0.85f};
    float warning = 0.2f;
    float minWarningDuration = 0;
    float uiBlockDuration = 1;
};

struct CameraSetting {
    int openMask = 0;
    int levelLoadedMask = 0;
};

struct ColorSwapSettings {
    float swapCarrierMoveSpeed = 10;
    float swapDelay = 0.25f;
    float colorSwitchDuration = 0.5f;
    engine::AnimationCurve colorSwitchCurve;
};

struct OfferSliderSetting {
    float spacing = 140;
    float takeOverVelocityLimit = 250;
    float waitDuration = 2;
    float interruptedWaitDuration = 4;
    float moveSpeed = 10;
};

struct AudioSetting {
    std::string mainMixer;
    bool allowShotSameTypesTogether = false;
    float pitchStepPerShot = 0.1f;
    engine::AnimationCurve pitchCurve;
    float pitchRestoreDelay = 0.5f;
};

// The game's tuning asset: board timings and sizes, a few economy and UI values, and one block
// per feature. Times in seconds, lengths in world units. Registered for injection in every scene.
class Setting : public Ravi::Ecs::Injectable {
public:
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
    };
    struct WinStreakSettings {
        std::string shadowFont;
        std::string regularFont;
        engine::Color lockedColor;
        engine::Color unLockedColor;
        float successMenuAnimDelay = 0;
        float unlockAnimScrollSpeed = 0;
        float animRewardDelay = 0;
        float animStartDelay = 0;
        float initialAnimDuration = 0;
    };
    struct BullseyeSettings {
        float rankUpdateAnimCooldown = 0;
    };
    // Kept for asset compatibility: the leagues block uses BullseyeSettings.
    struct LeaguesSettings {
        float rankUpdateAnimCooldown = 0;
    };
    struct TugOfWarSettings {};
    struct TreasureClimbSettings {
        engine::AnimationCurve regularMovementDirectionCurve;
        engine::AnimationCurve regularMovementNormalDirectionCurve;
        engine::AnimationCurve fromOneShotMovementDirectionCurve;
        engine::AnimationCurve fromOneShotMovementNormalDirectionCurve;
        float movementDuration = 0;
        float delayBetweenSteps = 0;
        float startDelay = 0;
        float searchEndDelay = 0;
        engine::AnimationCurve fallSpeedCurve;
        float fallDuration = 0;
        float riseDistanceBeforeFall = 0;
    };
    struct BalloonRaceSettings {
        float searchEndDelay = 0;
        float balloonMovementSpeed = 0;
        engine::AnimationCurve movementCurve;
    };
    struct DynamicEventSettings {
        int screwPerParticle = 0;
        int maxParticleCount = 0;
        float fillSpeed = 0;
    };
    struct GameEventSettings {
        float iconProgressNotificationMovementDelay = 0;
        float iconProgressNotificationMovementDuration = 0;
        engine::Ease iconProgressNotificationMovementEase = engine::Ease::EaseInQuad;
        float tooltipScaleUpDuration = 0;
        float tooltipScaleDownDuration = 0;
        float tooltipSelfDestroyDuration = 0;
        float homeSceneArriveParticleYOffset = 0;
    };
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
    };
    struct HomeCloseAnimSetting {
        engine::AnimationCurve openCurve;
        engine::AnimationCurve closeCurve;
        float openDuration = 0;
        float closeDuration = 0;
    };
    struct SpinSettings {
        float spinDuration = 0;
        engine::AnimationCurve spinCurve;
        int minTurnCount = 0;
        float rewardDelay = 0;
        int dailyRewardCount = 0;
    };
    struct VideoMeterSettings {
        float animTime = 0;
        float createAnimTime = 0;
        float rewardDelayTime = 0;
    };

    engine::Vec2 shadowDirection;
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
    float bonusModuleMoveDuration = 0.25f;
    float moduleMoveDelay = 0.5f;
    float moduleCloseAnimationDelay = 0;
    float maxScrewSelectionDistance = 2;
    float spherecastRadius = 0.5f;
    bool onGenericSlotsUntouchable = true;
    float successDelay = 1;
    float failDelay = 0.5f;
    float levelEndDelay = 1;
    float levelRestartDelay = 1;
    float ropeFailMoveDuration = 0.5f;
    engine::AnimationCurve ropeFailMoveCurve;
    float ropeFollowerDelay = 0.25f;
    float targetLengthExtra = 1.2f;
    float ropeBreakExplosionMultiplier = -250;
    float hammerRadius = 0.25f;
    float panelCrackDuration = 0.5f;
    engine::AnimationCurve panelCrackCurve;
    float panelShatterDelay = 0.5f;
    float shakeSpeed = 55;
    float shakeRadius = 50;
    float shakeDuration = 1;
    engine::Vec2 shakeScale{1, 1};
    float keyReachDuration = 0;
    engine::AnimationCurve keyMoveCurve;
    int initHealth = 0;
    int maxHealth = 0;
    int healthRewardDuration = 3;
    float bonusSlotWidth = 1.2f;
    float focusedMultiplierScale = 2;
    engine::AnimationCurve needleSpeedCurve;
    float chainPieceLength = 0.4346321f;
    int pieceExtra = 1;
    float newFeatureFillDuration = 0.5f;
    float bombFailDelay = 1;
    float shopContentHeightOffset = 277;
    float shopViewPortHeight = 2064;
    float shopFocusDelay = 1;
    float shopFocusDuration = 2;
    BattlePassSettings battlePassSettings;
    WinStreakSettings winStreakSettings;
    BullseyeSettings bullseyeSettings;
    TugOfWarSettings tugOfWarSettings;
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

    // The asset the installers registered last; no game code reads it.
    inline static Setting* currentSetting = nullptr;
    static Setting* SetCurrentSetting(Setting* setting);
    // The code defaults, made once: for systems that run without an injected asset.
    static const Setting& Defaults();

    // Reads a settings asset. A field that is missing or of the wrong type keeps its code
    // default and gets a log line; an unreadable file gives all defaults.
    static Setting Load(const std::filesystem::path& file);
    // The same from JSON text; sourceName only labels the log lines.
    static Setting FromJsonText(std::string_view text, std::string_view sourceName);
};
