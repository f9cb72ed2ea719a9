/*
 * Turns a source's play requests into voices of the shared AudioDevice and keeps the handles
 * needed to stop them. The source's own clip starts at once in Play, while one-shots wait in a
 * small queue until LateUpdate hands them to StartShot. Disabling or destroying the source drops
 * that queue and stops the voices still held. The mixer half maps one named parameter onto the
 * device's master volume, so mixers share that single value.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace engine {

// The old voice is stopped first, because overwriting its handle would leave it sounding with
// nothing able to stop it. playing_ depends only on having a clip, so isPlaying can answer while
// the device is closed.
void AudioSource::Play() {
    AudioDevice& device = AudioDevice::Current();
    device.Stop(voice_);
    voice_ = {};
    playing_ = clip != nullptr;
    if (clip) voice_ = device.Play(*clip, volume, pitch, loop);
}

void AudioSource::Stop() {
    AudioDevice::Current().Stop(voice_);
    voice_ = {};
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    const AudioDevice& device = AudioDevice::Current();
    return device.isOpen() ? device.IsPlaying(voice_) : playing_;
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    // A source that is off plays nothing; more than a frame's room starts at once.
    if (!isActiveAndEnabled()) return;
    // The queue keeps a pointer, so the clip must live until LateUpdate. A ninth shot in one frame
    // finds the queue full and takes the pitch and volume of this moment.
    if (pendingCount_ < pending_.size())
        pending_[pendingCount_++] = {&shot, volumeScale};
    else
        StartShot(shot, volumeScale);
}

void AudioSource::LateUpdate() {
    for (std::size_t i = 0; i < pendingCount_; ++i)
        StartShot(*pending_[i].clip, pending_[i].volumeScale);
    pendingCount_ = 0;
}

void AudioSource::StartShot(const AudioClip& shot, float volumeScale) {
    ++oneShots_;
    lastShot_ = &shot;
    lastShotVolume_ = volume * volumeScale;
    lastShotPitch_ = pitch;
    // shots_ is a ring of handles: the ninth shot overwrites the first one's, which StopAll can
    // then no longer reach.
    shots_[nextShot_] = AudioDevice::Current().Play(shot, lastShotVolume_, pitch, false);
    nextShot_ = (nextShot_ + 1) % shots_.size();
}

void AudioSource::StopAll() {
    Stop();
    pendingCount_ = 0;
    AudioDevice& device = AudioDevice::Current();
    for (AudioDevice::Voice& v : shots_) {
        device.Stop(v);
        v = {};
    }
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
}

AudioMixer* AudioMixer::Find(const std::string& assetPath) {
    static std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> mixers;
    if (auto it = mixers.find(assetPath); it != mixers.end()) return it->second.get();
    // The empty entry goes in before the file is read, so a failed read leaves a null that later
    // calls return without reading or reporting again.
    std::unique_ptr<AudioMixer>& slot = mixers[assetPath];
    const std::string file = Paths::Asset(assetPath + ".json");
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || !doc.is_object() || !doc.contains("masterVolumeParameter") ||
        !doc["masterVolumeParameter"].is_string()) {
        Log::Report("Audio: cannot read the mixer " + file + "; its volume cannot be set");
        return nullptr;
    }
    slot = std::make_unique<AudioMixer>();
    slot->masterVolumeParameter = doc["masterVolumeParameter"].get<std::string>();
    return slot.get();
}

bool AudioMixer::SetFloat(std::string_view name, float value) const {
    if (name != masterVolumeParameter) return false;
    AudioDevice::Current().SetMasterVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    if (name != masterVolumeParameter) return false;
    value = AudioDevice::Current().masterVolumeDb();
    return true;
}

} // namespace engine
