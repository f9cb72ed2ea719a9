/*
 * Reads WAV files through SDL, converts them to the one format the class holds, and caches the
 * results by asset path. Load copies SDL's data into a work buffer, converts it there and copies
 * the whole frames out; Get calls it the first time a path is asked for and keeps the result, null
 * included, until Clear. The map has no lock, so calls to Get and Clear must not overlap across
 * threads.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& file) {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &source, &data, &length)) {
        Log::Report("Audio: cannot read the sound " + file + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS, kChannels,
                          kFrequency) < 0) {
        Log::Report("Audio: cannot convert the sound " + file + " (" + SDL_GetError() + ")");
        SDL_FreeWAV(data);
        return nullptr;
    }
    cvt.len = static_cast<int>(length);
    // SDL converts in place and the data may grow on the way, so the buffer holds len_mult times
    // the source bytes.
    std::vector<Uint8> work(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Report("Audio: cannot convert the sound " + file + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    // Integer division drops a partial last frame: 4410 bytes are 2205 samples, kept as 2204.
    std::vector<std::int16_t> samples(bytes / sizeof(std::int16_t) / kChannels * kChannels);
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return std::shared_ptr<const AudioClip>(new AudioClip(file, std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> stereo) {
    stereo.resize(stereo.size() / kChannels * kChannels);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(stereo)));
}

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& AudioClipCache::Clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}

std::shared_ptr<const AudioClip> AudioClipCache::Get(const std::string& assetPath) {
    auto& clips = Clips();
    if (auto it = clips.find(assetPath); it != clips.end()) return it->second;
    // A file that cannot be read stays null and is not tried again.
    return clips[assetPath] = AudioClip::Load(Paths::Asset(assetPath));
}

void AudioClipCache::Clear() {
    // Clips still held elsewhere live on through their shared pointers; failed paths are forgotten
    // too, so the next Get tries them again.
    Clips().clear();
}

} // namespace engine
