#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"

// The audio systems' own state: the clip chosen for a request, the one audio-setting entity with
// the pitch series, pending resets of the output, and the four kinds of scene sources.
namespace ui {

// The chosen clip, on the request's entity, until it is played.
struct AudioPlayComponent {
    const engine::AudioClip* clip = nullptr;
    float volume = 1;
};

struct AudioSettingComponent {
    const engine::AudioMixer* mainMixer = nullptr;
};

// The rising pitch series: steps so far, and seconds since the last one.
struct PitchControlComponent {
    int count = 0;
    float timer = 0;
};

// Music plays while the audio-setting entity carries it.
struct MusicEnabledComponent {};

// A pending re-initialisation of the sound output, time seconds from now; with isCheck it waits
// for no level or a started one.
struct ResetAudioComponent {
    float time = 0;
    bool isCheck = false;
};

struct InGameAudioSourceComponent {};
struct PitchedAudioSourceComponent {};
struct MusicSourceComponent {};
struct WarningTickSourceComponent {};

using AudioSourceRef = Ravi::Ecs::ViewRef<engine::AudioSource>;

// Puts its kind's tag and a view of the object's AudioSource on the object's entity; an object
// without an AudioSource is reported and gets neither.
template <class T> class AudioSourceProvider : public Ravi::Ecs::Provider<T> {
public:
    void OnEnable() override {
        engine::AudioSource* source = this->gameObject().template GetComponent<engine::AudioSource>();
        if (!source) {
            engine::Log::Report("Audio: the source " + this->gameObject().name() + " has no AudioSource");
            return;
        }
        Ravi::Ecs::Provider<T>::OnEnable();
        if (ecs::World* w = this->world(); w && !this->entity().IsNull())
            w->template GetPool<AudioSourceRef>().Set(this->entity(), {source});
    }
};

class InGameAudioSourceProvider final : public AudioSourceProvider<InGameAudioSourceComponent> {};
class PitchedAudioSourceProvider final : public AudioSourceProvider<PitchedAudioSourceComponent> {};
class MusicSourceProvider final : public AudioSourceProvider<MusicSourceComponent> {};
class WarningTickSourceProvider final : public AudioSourceProvider<WarningTickSourceComponent> {};

// Scene-file names of the four providers.
void RegisterAudioTypes();

} // namespace ui
