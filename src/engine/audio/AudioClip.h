#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory in the output's own format (16-bit signed, stereo, interleaved, at
// kFrequency), so that playing it is a pointer handed to the mixer and a pitch is a resampling.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // A WAV file of any rate and channel count SDL reads, converted; null (logged) when it cannot
    // be read.
    static std::shared_ptr<const AudioClip> Load(const std::string& file);
    // From interleaved stereo samples already in the output format (tests, generated sounds).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<std::int16_t> stereo);

    const std::string& name() const { return name_; }
    std::span<const std::int16_t> samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / kChannels; }
    float length() const { return static_cast<float>(frames()) / kFrequency; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    std::string name_;
    std::vector<std::int16_t> samples_;
};

// Clips by asset path (relative to the assets folder), each read once; a missing or unreadable
// file is reported once and gives null.
class AudioClipCache {
public:
    static std::shared_ptr<const AudioClip> Get(const std::string& assetPath);
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips();
};

} // namespace engine
