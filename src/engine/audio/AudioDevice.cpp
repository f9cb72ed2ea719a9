#include "engine/audio/AudioDevice.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

struct AudioDevice::Slot {
    Mix_Chunk chunk{0, nullptr, 0, MIX_MAX_VOLUME};
    std::uint64_t serial = 0;
    bool loop = false;
    std::vector<std::int16_t> resampled; // pitched voices: what the chunk points at
};

namespace {

constexpr int kBufferFrames = 1024;
bool reportedFailure = false;

// While it lives, standard error goes nowhere: the sound libraries SDL tries in turn print their
// own complaints there on a machine without a sound card, and the game's one line says it all.
// The descriptor is the whole process's, so only the main thread may quiet it, and only while it
// writes nothing of its own.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// Linear interpolation between neighbouring frames; the result is as many frames as the clip
// takes at that speed.
void Resample(std::span<const std::int16_t> in, float pitch, std::vector<std::int16_t>& out) {
    const std::size_t frames = in.size() / AudioClip::kChannels;
    const auto n = static_cast<std::size_t>(static_cast<double>(frames - 1) / pitch) + 1;
    out.resize(n * AudioClip::kChannels);
    for (std::size_t j = 0; j < n; ++j) {
        const double at = static_cast<double>(j) * pitch;
        const auto i = std::min(static_cast<std::size_t>(at), frames - 1);
        const std::size_t next = std::min(i + 1, frames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(i));
        for (int c = 0; c < AudioClip::kChannels; ++c) {
            const float a = in[i * AudioClip::kChannels + c];
            const float b = in[next * AudioClip::kChannels + c];
            out[j * AudioClip::kChannels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
}

} // namespace

AudioDevice& AudioDevice::Current() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() : slots_(kVoices + kPitchedVoices) {}

AudioDevice::~AudioDevice() {
    Close();
}

void AudioDevice::Fail(const std::string& why) {
    const std::string line = "Audio: no sound output (" + why + "); the game plays silent";
    if (!reportedFailure)
        Log::Report(line);
    else
        Log::Warning(line);
    reportedFailure = true;
}

bool AudioDevice::OpenMixer(std::string& error) {
    // No changes allowed: SDL converts to the device, so clips stay in one format.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, kBufferFrames, nullptr,
                            0) != 0) {
        error = Mix_GetError();
        return false;
    }
    Mix_AllocateChannels(kVoices + kPitchedVoices);
    Mix_SetPostMix(PostMix, this);
    return true;
}

bool AudioDevice::Open(const std::string& driver) {
    SettleReopening(true);
    if (open_) return true;
    requestedDriver_ = driver;
    // A named driver wins over the environment's; none gives the environment's choice back.
    if (driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    std::string error;
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            error = SDL_GetError();
        else if (!OpenMixer(error))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!error.empty()) {
        Fail(error);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    ++openCount_;
    if (Log::Enabled()) Log::Info("Audio: output open on the " + driver_ + " driver");
    return true;
}

void AudioDevice::Close() {
    SettleReopening(true);
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (Slot& s : slots_)
        s.serial = 0;
    open_ = false;
    driver_.clear();
}

bool AudioDevice::Reinitialise() {
    SettleReopening(false);
    if (reopening_) return true; // one is under way already
    if (!open_) return Open(requestedDriver_);
    Mix_HaltChannel(-1);
    for (Slot& s : slots_)
        s.serial = 0;
    reopening_ = true;
    reopened_.store(false, std::memory_order_relaxed);
    // Only this thread touches the mixer until reopened_ is set; the rest of the device waits.
    // It leaves standard error as it is: the game goes on writing its log there meanwhile, and the
    // output it reopens was there a moment ago.
    reopener_ = std::thread([this] {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        std::string error;
        reopenedOk_ = OpenMixer(error);
        reopenError_ = std::move(error);
        reopened_.store(true, std::memory_order_release);
    });
    return true;
}

void AudioDevice::FinishReopening() {
    SettleReopening(true);
}

void AudioDevice::SettleReopening(bool wait) const {
    if (!reopening_ || (!wait && !reopened_.load(std::memory_order_acquire))) return;
    reopener_.join();
    reopening_ = false;
    if (reopenedOk_) {
        ++openCount_;
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    driver_.clear();
    Fail(reopenError_);
}

bool AudioDevice::isOpen() const {
    SettleReopening(false);
    return open_ && !reopening_;
}

void AudioDevice::SetMasterVolumeDb(float db) {
    masterDb_ = db;
    gain_.store(db <= kSilenceDb ? 0.f : std::pow(10.f, db / 20.f), std::memory_order_relaxed);
}

int AudioDevice::FreeVoice(int first, int count) const {
    int oldest = -1;
    for (int i = first; i < first + count; ++i) {
        if (!Mix_Playing(i)) return i;
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (!s.loop && (oldest < 0 || s.serial < slots_[static_cast<std::size_t>(oldest)].serial)) oldest = i;
    }
    return oldest;
}

AudioDevice::Voice AudioDevice::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (!isOpen() || clip.frames() == 0) return {};
    const bool pitched = std::abs(pitch - 1.f) > 1e-3f;
    const int index = pitched ? FreeVoice(kVoices, kPitchedVoices) : FreeVoice(0, kVoices);
    if (index < 0) return {};
    Slot& s = slots_[static_cast<std::size_t>(index)];
    // Halting takes the output's lock, so from here on the mixer no longer reads the voice.
    if (Mix_Playing(index)) Mix_HaltChannel(index);
    std::span<const std::int16_t> data = clip.samples();
    if (pitched) {
        Resample(data, std::clamp(pitch, kMinPitch, kMaxPitch), s.resampled);
        data = s.resampled;
    }
    s.chunk.allocated = 0;
    s.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(data.data()));
    s.chunk.alen = static_cast<Uint32>(data.size_bytes());
    s.chunk.volume = static_cast<Uint8>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    s.loop = loop;
    s.serial = ++serial_;
    if (Mix_PlayChannel(index, &s.chunk, loop ? -1 : 0) < 0) {
        s.serial = 0;
        return {};
    }
    return {index, s.serial};
}

void AudioDevice::Stop(Voice voice) {
    if (IsPlaying(voice)) Mix_HaltChannel(voice.index);
}

bool AudioDevice::IsPlaying(Voice voice) const {
    if (!isOpen() || voice.index < 0 || voice.index >= static_cast<int>(slots_.size())) return false;
    return slots_[static_cast<std::size_t>(voice.index)].serial == voice.serial && Mix_Playing(voice.index);
}

std::size_t AudioDevice::Frames(Voice voice) const {
    if (!IsPlaying(voice)) return 0;
    return slots_[static_cast<std::size_t>(voice.index)].chunk.alen /
           (sizeof(std::int16_t) * AudioClip::kChannels);
}

void AudioDevice::ReservePitchedFrames(std::size_t frames) {
    const auto room =
        static_cast<std::size_t>(static_cast<float>(frames) / kMinPitch + 2) * AudioClip::kChannels;
    for (int i = kVoices; i < kVoices + kPitchedVoices; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.resampled.capacity() >= room) continue;
        // Not while the mixer may read it: the voice stops first.
        if (isOpen() && Mix_Playing(i)) Mix_HaltChannel(i);
        s.resampled.reserve(room);
    }
}

void AudioDevice::PostMix(void* self, std::uint8_t* stream, int length) {
    auto& d = *static_cast<AudioDevice*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(std::int16_t));
    const float gain = d.gain_.load(std::memory_order_relaxed);
    std::uint64_t audible = 0;
    int peak = 0;
    for (int i = 0; i + 1 < count; i += AudioClip::kChannels) {
        bool loud = false;
        for (int c = 0; c < AudioClip::kChannels; ++c) {
            int v = samples[i + c];
            if (gain != 1.f) {
                v = static_cast<int>(std::lround(static_cast<float>(v) * gain));
                v = std::clamp(v, -32768, 32767);
                samples[i + c] = static_cast<std::int16_t>(v);
            }
            const int m = std::abs(v);
            peak = std::max(peak, m);
            loud = loud || m > AudioOutputStats::kAudibleLevel;
        }
        audible += loud ? 1 : 0;
    }
    d.frames_.fetch_add(static_cast<std::uint64_t>(count / AudioClip::kChannels), std::memory_order_relaxed);
    d.audible_.fetch_add(audible, std::memory_order_relaxed);
    int seen = d.peak_.load(std::memory_order_relaxed);
    while (peak > seen && !d.peak_.compare_exchange_weak(seen, peak, std::memory_order_relaxed)) {
    }
}

AudioOutputStats AudioDevice::output() const {
    return {frames_.load(std::memory_order_relaxed), audible_.load(std::memory_order_relaxed),
            peak_.load(std::memory_order_relaxed)};
}

void AudioDevice::ResetOutputStats() {
    frames_.store(0, std::memory_order_relaxed);
    audible_.store(0, std::memory_order_relaxed);
    peak_.store(0, std::memory_order_relaxed);
}

} // namespace engine
