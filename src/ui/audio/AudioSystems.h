#pragma once
#include "board/level/LevelComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/audio/AudioRequests.h"
#include "common/data/DataManager.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "ui/audio/AudioComponents.h"
#include "ui/audio/AudioHolder.h"

#include <bitset>

// The game scene's sound, at the end of its UI group: the master volume under the player's sound
// switch, the clip for each request (one per kind a frame), its playing, the rising pitch series,
// the music, the timer's warning tick and the re-initialisation of the output after advertisements
// and level loads.
namespace ui {

// Makes the one audio-setting entity; every frame the mixer's master volume is 0 dB while the
// player has sound on and -80 dB while it is off. Nothing else mutes.
class AudioSettingSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr const char* kMasterVolume = "_masterVolume";
    static constexpr float kSoundOnDb = 0;
    static constexpr float kSoundOffDb = -80;

    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<AudioSettingComponent> settings{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Chooses a clip for every request that no longer waits: a random one of its kind's clips, at most
// one per kind a frame (a second request of a kind in the same frame is dropped, not deferred).
// With allowShotSameTypesTogether every request plays. Every request is consumed.
class AudioTriggerListenSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<AudioHolder> audioHolder{this};
    Ravi::Ecs::Query<common::AudioTriggerComponent> requests{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::bitset<64> played_;
};

// Plays each chosen clip once on every in-game source, or, for a step of the rising series, on
// every pitched source.
class AudioPlaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<AudioPlayComponent> plain{this};
    Ravi::Ecs::Query<AudioPlayComponent, common::IncreasePitchComponent> pitched{this};
    Ravi::Ecs::Query<InGameAudioSourceComponent, AudioSourceRef> inGameSources{this};
    Ravi::Ecs::Query<PitchedAudioSourceComponent, AudioSourceRef> pitchedSources{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The rising series: each step (a dropped duplicate too) raises the pitched sources to the curve
// at pitchStepPerShot × steps; pitchRestoreDelay seconds without a step start the series afresh.
class PitchControlSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<PitchControlComponent> series{this};
    Ravi::Ecs::Query<common::IncreasePitchComponent> steps{this};
    Ravi::Ecs::Query<PitchedAudioSourceComponent, AudioSourceRef> pitchedSources{this};

    void OnUpdate(float deltaTime) override;
};

// Keeps every music source playing while the audio-setting entity carries MusicEnabledComponent,
// and stops it when the entity exists without it.
class MusicSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<AudioSettingComponent, MusicEnabledComponent> enabled{this};
    Ravi::Ecs::Query<AudioSettingComponent> disabled{this};
    Ravi::Ecs::Query<MusicSourceComponent, AudioSourceRef> sources{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The tick of a timed level's last seconds: every tick source plays exactly while a timer is in
// its warning phase and no popup exists.
class WarningAlarmSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<board::TimerComponent, board::TimerWarningComponent> warnings{this};
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popups{this};
    Ravi::Ecs::Query<WarningTickSourceComponent, AudioSourceRef> sources{this};

    void OnUpdate(float deltaTime) override;
};

// Re-initialises the sound output, which some devices need after an advertisement had it: 3 s
// after an interstitial or a rewarded video closed or an advertisement loaded, when no level
// exists or the level is started then; 0.4 s after a level load in any case. Never while the
// remote flag audio_settings_reset is off.
class AudioResetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr float kAfterAdvertisement = 3.0f;
    static constexpr float kAfterLevelLoad = 0.4f;

    AudioResetSystem();
    ~AudioResetSystem() override;

    Ravi::Ecs::Query<ResetAudioComponent> resets{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelStateComponent> levels{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
    void Dispose() override;

    // Resets that re-initialised the output (or would have, with no output open).
    int resetCount() const { return resetCount_; }

private:
    void Subscribe();
    void Unsubscribe();
    void AddReset(float time, bool isCheck);
    void Reset(bool isCheck);

    int interstitialToken_ = 0, rewardedToken_ = 0, loadedToken_ = 0;
    int resetCount_ = 0;
};

} // namespace ui
