#pragma once
#include "engine/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine {

// What the output has been given since the last ResetOutputStats, measured after the master
// volume: the frames mixed, those with a sample louder than kAudibleLevel, and the loudest sample.
struct AudioOutputStats {
    static constexpr int kAudibleLevel = 16; // about -66 dB below full scale
    std::uint64_t frames = 0;
    std::uint64_t audibleFrames = 0;
    int peak = 0;
};

// The sound output of the process: SDL2_mixer on SDL's audio device, with a fixed pool of voices.
// Ordinary voices play clips as they are; pitched voices play a copy resampled here, since the
// mixer has no pitch. The master volume (in decibels) is applied after the mix, to music and
// effects alike, where a tap also measures what goes out, so that a test can tell whether a sound
// reached the output. Without an output device the game runs silent: opening reports one line,
// and every play is then a no-op.
class AudioDevice {
public:
    static constexpr int kVoices = 24;
    static constexpr int kPitchedVoices = 8;
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 4.f;
    // At or below this the output is silent, as a mixer's fader at its bottom.
    static constexpr float kSilenceDb = -80.f;

    struct Voice {
        int index = -1;
        std::uint64_t serial = 0; // which play of the voice; a handle of an earlier play is stale
    };

    static AudioDevice& Current();

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the output on SDL's driver of the environment (SDL_AUDIODRIVER), or the one named.
    // False when there is none: the first failure of the process is reported, later ones logged.
    bool Open(const std::string& driver = {});
    // Stops every voice and closes the output.
    void Close();
    // Closes and opens the output again with the configuration it was opened with; every voice
    // stops at once. Closing waits for SDL's audio thread (tens of milliseconds), so the reopening
    // runs on a thread of its own: until it is done the output counts as closed and plays
    // nothing, and a failure to open again is reported as Open does. A closed output is opened
    // here and now. False when that fails.
    bool Reinitialise();
    // Waits for a reopening under way to end.
    void FinishReopening();
    bool isOpen() const;
    // The driver SDL uses ("pulseaudio", "disk", "dummy"...); empty while closed.
    const std::string& driver() const { return driver_; }
    // How many times the output was opened since the process started.
    int openCount() const { return openCount_; }

    void SetMasterVolumeDb(float db);
    float masterVolumeDb() const { return masterDb_; }

    // Starts the clip on a free voice (the oldest one-shot gives way when none is free) at a
    // volume of 0 to 1; pitch 1 plays it as it is, another pitch (clamped to kMinPitch..kMaxPitch)
    // on a pitched voice. A null voice when nothing plays: no output or an empty clip.
    Voice Play(const AudioClip& clip, float volume, float pitch, bool loop);
    void Stop(Voice voice);
    bool IsPlaying(Voice voice) const;
    // The frames the voice plays (once round, when it loops): the clip's, or the resampled copy's.
    std::size_t Frames(Voice voice) const;
    // Room in every pitched voice for clips up to this many frames at the lowest pitch, made now so
    // that a pitched play later allocates nothing.
    void ReservePitchedFrames(std::size_t frames);

    AudioOutputStats output() const;
    void ResetOutputStats();

private:
    struct Slot;
    static void PostMix(void* self, std::uint8_t* stream, int length);
    int FreeVoice(int first, int count) const;
    static void Fail(const std::string& why);
    // Takes in what a finished reopening did (waiting for it when wait is set).
    void SettleReopening(bool wait) const;
    bool OpenMixer(std::string& error);

    std::vector<Slot> slots_;
    mutable bool open_ = false;
    mutable bool reopening_ = false;
    mutable std::thread reopener_;
    std::atomic<bool> reopened_{false};
    bool reopenedOk_ = false;
    std::string reopenError_;
    std::string requestedDriver_;
    mutable std::string driver_;
    mutable int openCount_ = 0;
    float masterDb_ = 0;
    std::uint64_t serial_ = 0;
    std::atomic<float> gain_{1.f};
    std::atomic<std::uint64_t> frames_{0};
    std::atomic<std::uint64_t> audible_{0};
    std::atomic<int> peak_{0};
};

} // namespace engine
