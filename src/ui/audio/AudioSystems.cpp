/*
 * Turns sound requests into playback and drives the music, the warning tick, the master volume and
 * the reopening of the sound output. AudioTriggerListenSystem swaps a request's trigger for a
 * chosen clip and AudioPlaySystem plays it. A plain request's entity ends there; one with
 * IncreasePitchComponent lives on until PitchControlSystem has counted its step, so that system
 * has to run after the clip was played. The mixer, the pitch series and the music switch sit
 * together on one entity made by AudioSettingSystem.
 */
#include "ui/audio/AudioSystems.h"

#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "core/Extension.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "services/ads/BKAdvertisementManager.h"

namespace ui {

using Game::ManagerSystem::DelayComponent;

namespace {

// The fallback is static because a reference to it is returned and outlives the call.
const AudioSetting& Settings(const Ravi::Ecs::Inject<Setting>& setting) {
    static const AudioSetting defaults;
    return setting ? setting->audioSetting : defaults;
}

} // namespace

// ---- AudioSettingSystem ----

void AudioSettingSystem::OnAwake() {
    const engine::AudioMixer* mixer = nullptr;
    if (!setting)
        engine::Log::Warning("AudioSettingSystem: no Setting injected; the volume cannot be set");
    else if (!setting->audioSetting.mainMixer.empty())
        mixer = engine::AudioMixer::Find(setting->audioSetting.mainMixer);
    ecs::World& w = *world();
    const ecs::Entity e = w.CreateEntity();
    w.GetPool<AudioSettingComponent>().Set(e, {mixer});
    w.GetPool<PitchControlComponent>().Set(e, {0, 0});
    w.GetPool<MusicEnabledComponent>().Add(e);
}

void AudioSettingSystem::OnUpdate(float) {
    const bool soundOn = !dataManager || dataManager->GameData.soundActive;
    settings.ForEach([&](ecs::Entity, AudioSettingComponent& s) {
        // Written on every update, so a changed sound setting takes effect without an event. The
        // mixer is null when none is named, and the volume then stays as it is.
        if (s.mainMixer) s.mainMixer->SetFloat(kMasterVolume, soundOn ? kSoundOnDb : kSoundOffDb);
    });
}

// ---- AudioTriggerListenSystem ----

void AudioTriggerListenSystem::OnAwake() {
    // A request with a DelayComponent is passed over and stays pending until that component is
    // gone.
    requests.Without<DelayComponent>();
}

void AudioTriggerListenSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const bool allowSameTypes = Settings(setting).allowShotSameTypesTogether;
    auto& triggers = w.GetPool<common::AudioTriggerComponent>();
    auto& play = w.GetPool<AudioPlayComponent>();
    auto& pitch = w.GetPool<common::IncreasePitchComponent>();
    requests.ForEach([&](ecs::Entity e, common::AudioTriggerComponent& request) {
        const auto kind = static_cast<std::size_t>(request.type);
        // Unless same kinds may sound together, three requests of one kind in an update give one
        // sound: the first sets the kind's bit, the other two are dropped. A kind beyond the size
        // of played_ is never fresh.
        const bool fresh = kind < played_.size() && !played_.test(kind);
        const std::vector<AudioHolder::ClipModule>* clips = nullptr;
        if ((allowSameTypes || fresh) && audioHolder && audioHolder->Get(request.type, clips)) {
            const AudioHolder::ClipModule& chosen = Ravi::Extension::RandomElement(*clips);
            // The raw pointer is borrowed from the holder's clip, which has to stay alive until
            // AudioPlaySystem has used it.
            play.Set(e, {chosen.audioClip.get(), chosen.volume});
            if (kind < played_.size()) played_.set(kind);
            triggers.Remove(e);
        } else if (pitch.Has(e)) {
            // A dropped step of the series still counts (PitchControlSystem takes the entity).
            triggers.Remove(e);
        } else {
            w.RemoveEntity(e);
        }
    });
    played_.reset();
}

// ---- AudioPlaySystem ----

void AudioPlaySystem::OnAwake() {
    plain.Without<common::IncreasePitchComponent>();
}

void AudioPlaySystem::OnUpdate(float) {
    auto playOn = [](auto& sources, const AudioPlayComponent& p) {
        if (!p.clip) return;
        if (engine::Log::Enabled()) engine::Log::Info("Audio: plays " + p.clip->name());
        // Every matching source plays the clip, so two in-game sources in the scene would sound it
        // twice.
        sources.ForEach([&](ecs::Entity, auto&, AudioSourceRef& ref) {
            if (engine::AudioSource* s = ref.Get()) s->PlayOneShot(*p.clip, p.volume);
        });
    };
    ecs::World& w = *world();
    // A plain request is done once played; a pitched one still has its step to count.
    plain.ForEach([&](ecs::Entity e, AudioPlayComponent& p) {
        playOn(inGameSources, p);
        w.RemoveEntity(e);
    });
    pitched.ForEach([&](ecs::Entity, AudioPlayComponent& p, common::IncreasePitchComponent&) {
        playOn(pitchedSources, p);
    });
    // Only the clip is taken off, or it would play again on the next update; the entity stays for
    // PitchControlSystem.
    pitched.RemoveComponentForAll<AudioPlayComponent>();
}

// ---- PitchControlSystem ----

void PitchControlSystem::OnUpdate(float deltaTime) {
    // Ageing comes before counting, so a step arriving in the update in which the delay runs out
    // starts a new series at 1.
    const AudioSetting& s = Settings(setting);
    series.ForEach([&](ecs::Entity, PitchControlComponent& p) {
        if (p.count <= 0) return;
        p.timer += deltaTime;
        // The sources keep their pitch until the next step.
        if (p.timer >= s.pitchRestoreDelay) p.count = 0;
    });
    steps.ForEach([&](ecs::Entity, common::IncreasePitchComponent&) {
        series.ForEach([&](ecs::Entity, PitchControlComponent& p) {
            p.count += 1;
            p.timer = 0;
            // With a pitchStepPerShot of 0.1, the third step reads the curve at 0.3. Two steps in
            // one update both count, and the sources keep the pitch of the later one.
            const float pitch = s.pitchCurve.Evaluate(s.pitchStepPerShot * static_cast<float>(p.count));
            pitchedSources.ForEach([&](ecs::Entity, PitchedAudioSourceComponent&, AudioSourceRef& ref) {
                if (engine::AudioSource* source = ref.Get()) source->pitch = pitch;
            });
        });
    });
    // The request's entity has served its purpose once its step is counted.
    ecs::World& w = *world();
    steps.ForEach([&](ecs::Entity e, common::IncreasePitchComponent&) { w.RemoveEntity(e); });
}

// ---- MusicSystem ----

void MusicSystem::OnAwake() {
    disabled.Without<MusicEnabledComponent>();
}

void MusicSystem::OnUpdate(float) {
    const bool stop = !disabled.IsEmpty();
    const bool start = !enabled.IsEmpty();
    // Checked on every update, so a source that has run to its end is started again while music is
    // enabled.
    sources.ForEach([&](ecs::Entity, MusicSourceComponent&, AudioSourceRef& ref) {
        engine::AudioSource* source = ref.Get();
        if (!source) return;
        if (source->isPlaying() && stop)
            source->Stop();
        else if (!source->isPlaying() && start)
            source->Play();
    });
}

// ---- AudioResetSystem ----

AudioResetSystem::AudioResetSystem() {
    Subscribe();
}

AudioResetSystem::~AudioResetSystem() {
    Unsubscribe();
}

// The callbacks capture this, so they must be unsubscribed before the system is destroyed; Dispose
// and the destructor both see to it.
void AudioResetSystem::Subscribe() {
    auto afterAd = [this] { AddReset(kAfterAdvertisement, true); };
    interstitialToken_ = BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.Subscribe(afterAd);
    rewardedToken_ = BKAdvertisementManager::OnBrekkAdsRewardedVideoClosedEvent.Subscribe(afterAd);
    loadedToken_ = BKAdvertisementManager::OnBrekkAdsAdLoadedEvent.Subscribe(afterAd);
}

void AudioResetSystem::Unsubscribe() {
    BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent.Unsubscribe(interstitialToken_);
    BKAdvertisementManager::OnBrekkAdsRewardedVideoClosedEvent.Unsubscribe(rewardedToken_);
    BKAdvertisementManager::OnBrekkAdsAdLoadedEvent.Unsubscribe(loadedToken_);
    interstitialToken_ = rewardedToken_ = loadedToken_ = 0;
}

void AudioResetSystem::Dispose() {
    Unsubscribe();
}

void AudioResetSystem::AddReset(float time, bool isCheck) {
    ecs::World* w = world();
    // An ad event may arrive while the system has no live world; the reset is then dropped.
    if (!w || !ecs::World::IsLive(w)) return;
    w->GetPool<ResetAudioComponent>().Set(w->CreateEntity(), {time, isCheck});
}

void AudioResetSystem::OnAwake() {
    Reset(true);
}

void AudioResetSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    resets.ForEach([&](ecs::Entity e, ResetAudioComponent& r) {
        r.time -= deltaTime;
        if (r.time > 0) return;
        Reset(r.isCheck);
        // The request goes whether or not Reset did anything: one refused by its checks is not
        // tried again.
        w.RemoveEntity(e);
    });
    // Added after the loop, so its time starts counting down on the next update.
    if (Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelLoadedEvent>(w)) AddReset(kAfterLevelLoad, false);
}

void AudioResetSystem::Reset(bool isCheck) {
    if (!Ravi::RemoteManager::AudioSettingsReset()) return;
    if (isCheck) {
        // Without a level entity this stays false and the reset goes ahead; a single level in
        // another state than Started stops it.
        bool notStarted = false;
        levels.ForEach([&](ecs::Entity, Game::ManagerSystem::LevelStateComponent& s) {
            notStarted = notStarted || s.levelState != Game::ManagerSystem::LevelState::Started;
        });
        if (notStarted) return;
    }
    ++resetCount_;
    engine::AudioDevice& device = engine::AudioDevice::Current();
    // Only an output that is there is opened again: a machine without one stays silent.
    if (device.isOpen() && !device.Reinitialise())
        engine::Log::Warning("AudioResetSystem: the sound output did not open again");
}

void WarningAlarmSystem::OnUpdate(float) {
    // A popup silences the tick while the warning lasts, and the tick resumes once no popup is
    // left.
    const bool play = !warnings.IsEmpty() && popups.IsEmpty();
    sources.ForEach([&](ecs::Entity, WarningTickSourceComponent&, AudioSourceRef& ref) {
        engine::AudioSource* source = ref.Get();
        if (!source) return;
        if (source->isPlaying() && !play) source->Stop();
        if (!source->isPlaying() && play) source->Play();
    });
}

} // namespace ui
