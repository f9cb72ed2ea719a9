#pragma once
#include "engine/Component.h"
#include "engine/audio/AudioDevice.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A place sound plays from: its own clip (music, a looping tick) and one-shots of any clip, all
// at the source's volume and pitch. Switching the source off stops what it plays. Scene files:
// {"type": "AudioSource", "clip": "audio/music.wav", "volume": 0.6, "pitch": 1, "loop": true}.
class AudioSource final : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    // The source's clip from its start (again, when it is playing).
    void Play();
    void Stop();
    // Whether its own clip plays. Without an output, from Play until Stop.
    bool isPlaying() const;
    // The clip once, beside whatever else plays, at volume × volumeScale. It starts at the end
    // of the frame (the late pass), at the pitch the source has then, so that a pitch set later
    // in the same frame applies to it.
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
    // One-shots started on this source so far, and the latest one's clip, volume and pitch.
    int oneShotCount() const { return oneShots_; }
    const AudioClip* lastOneShot() const { return lastShot_; }
    float lastOneShotVolume() const { return lastShotVolume_; }
    float lastOneShotPitch() const { return lastShotPitch_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Pending {
        const AudioClip* clip = nullptr;
        float volumeScale = 1;
    };
    void StartShot(const AudioClip& shot, float volumeScale);
    void StopAll();

    std::array<Pending, 8> pending_{};
    std::size_t pendingCount_ = 0;

    AudioDevice::Voice voice_;
    bool playing_ = false;
    // The latest one-shots, stopped with the source; an older one plays out by itself.
    std::array<AudioDevice::Voice, 8> shots_{};
    std::size_t nextShot_ = 0;
    int oneShots_ = 0;
    const AudioClip* lastShot_ = nullptr;
    float lastShotVolume_ = 0;
    float lastShotPitch_ = 1;
};

// The mixer asset a game names by path ("audio/main_mixer" is assets/audio/main_mixer.json):
// {"masterVolumeParameter": "_masterVolume"} exposes the output's master volume, in decibels,
// under that name.
class AudioMixer {
public:
    // The mixer of that asset path, read once; null (reported once) when it cannot be read.
    static AudioMixer* Find(const std::string& assetPath);

    std::string masterVolumeParameter;

    // False (and nothing changes) for a name the mixer does not expose.
    bool SetFloat(std::string_view name, float value) const;
    bool GetFloat(std::string_view name, float& value) const;
};

} // namespace engine
