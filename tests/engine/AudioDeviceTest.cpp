/*
 * Plays clips of constant level and reads the peak and frame counts of the mixed output, so
 * volume, pitch and silence can be checked as plain numbers. The fixture opens the one shared
 * device for each test and closes it afterwards; a measurement resets the output statistics and
 * then waits for enough newly mixed frames. The remaining tests cover a device that cannot open
 * and the loading of sound files.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

#include "engine/EngineTestSupport.h"
#include "engine/SceneManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioDevice;

// A steady level for a number of frames: its loudest sample is its level.
std::shared_ptr<const AudioClip> Flat(std::int16_t level, std::size_t frames) {
    // Two samples per frame, left and right: 441 frames make 882 samples.
    return AudioClip::FromSamples("flat", std::vector<std::int16_t>(2 * frames, level));
}

// The output of a real SDL driver (the dummy one CTest runs with, or disk), measured at the tap.
class AudioOutput : public ::testing::Test {
protected:
    AudioDevice& device = AudioDevice::Current();

    // A fatal failure here makes GoogleTest skip the test body, so no test measures a device that
    // did not open.
    void SetUp() override { ASSERT_TRUE(device.Open("dummy")); }
    void TearDown() override {
        // The device outlives each test, so a volume left at -80 dB would silence the next one.
        device.SetMasterVolumeDb(0);
        device.Close();
    }
    // Waits (at most 2 s) until the output has mixed this many frames since the stats were reset.
    bool Mixed(std::uint64_t frames) {
        for (int i = 0; i < 200 && device.output().frames < frames; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The counter is read once more, so running out of time still counts as success if the
        // last wait brought enough frames.
        return device.output().frames >= frames;
    }
};

TEST_F(AudioOutput, APlayedClipReachesTheOutputAtTheMasterVolume) {
    const auto clip = Flat(16000, 44100); // one second, longer than the wait
    const struct Case {
        float db;
        // The gain is 10^(dB/20): -6.0206 dB halves 16000 to 8000, and -20 dB leaves a tenth,
        // 1600. By that rule -80 dB would still leave 1.6, but the expected result is full
        // silence.
        int peak; // at the tap, with the clip at full volume
    } cases[] = {{0, 16000}, {-6.0206f, 8000}, {-20, 1600}, {-80, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        device.SetMasterVolumeDb(c.db);
        const AudioDevice::Voice voice = device.Play(*clip, 1, 1, false);
        ASSERT_TRUE(device.IsPlaying(voice));
        // Past the buffer that was in flight when the clip started.
        ASSERT_TRUE(Mixed(4096));
        // Drops what was measured at the previous volume, so the next 2048 frames are judged
        // alone.
        device.ResetOutputStats();
        ASSERT_TRUE(Mixed(2048));
        EXPECT_NEAR(device.output().peak, c.peak, 2);
        // The peak has a tolerance of 2, which a faint signal could slip under; this demands that
        // no frame is audible at -80 dB.
        EXPECT_EQ(device.output().audibleFrames > 0, c.peak > 0);
        device.Stop(voice);
        EXPECT_FALSE(device.IsPlaying(voice));
    }
}

TEST_F(AudioOutput, NothingPlaysIntoSilenceAndAClipPlaysOutByItself) {
    device.ResetOutputStats();
    ASSERT_TRUE(Mixed(4096));
    EXPECT_EQ(device.output().peak, 0);
    // The statistics are not reset after this point, since a 10 ms clip could be over before the
    // reset. The zero peak just checked means a later peak comes from this clip.
    const auto clip = Flat(9000, 441); // 10 ms
    const AudioDevice::Voice voice = device.Play(*clip, 0.5f, 1, false);
    ASSERT_TRUE(device.IsPlaying(voice));
    // Waits at most one second for the voice to end without a call to Stop.
    for (int i = 0; i < 100 && device.IsPlaying(voice); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(device.IsPlaying(voice));
    // Half of 9000, from the 0.5 passed to Play.
    EXPECT_NEAR(device.output().peak, 4500, 2) << "at the voice's volume";
}

TEST_F(AudioOutput, APitchedVoicePlaysItsClipResampledToTheClipsLengthOverThePitch) {
    device.ReservePitchedFrames(17640);
    const auto clip = Flat(1000, 17640); // 0.4 s
    const struct Case {
        float pitch;
        // The lengths fit floor((17640 - 1) / pitch) + 1. At 0.5 that is 2 * 17639 + 1 = 35279,
        // one short of double; at 1.5 it is 11759 + 1 = 11760. Pitch 8 is held to 4 and gives 4409
        // + 1 = 4410.
        std::size_t frames;
    } cases[] = {{1.f, 17640}, {2.f, 8820}, {0.5f, 35279}, {1.5f, 11760}, {8.f, 4410}}; // 8 plays at 4
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        const AudioDevice::Voice voice = device.Play(*clip, 1, c.pitch, false);
        ASSERT_TRUE(device.IsPlaying(voice));
        EXPECT_EQ(device.Frames(voice), c.frames);
        device.ResetOutputStats();
        ASSERT_TRUE(Mixed(2048));
        EXPECT_NEAR(device.output().peak, 1000, 2) << "a steady level stays steady";
        device.Stop(voice);
    }
}

TEST_F(AudioOutput, ReinitialisingStopsEveryVoiceAndOpensAgain) {
    // Earlier tests have opened the same device, so the count is compared with its value now and
    // not with a fixed number.
    const int opened = device.openCount();
    const auto clip = Flat(1000, 44100);
    const AudioDevice::Voice voice = device.Play(*clip, 1, 1, true);
    ASSERT_TRUE(device.IsPlaying(voice));
    ASSERT_TRUE(device.Reinitialise());
    EXPECT_FALSE(device.IsPlaying(voice)) << "every voice stops at once";
    // Reinitialise can return before the output is open again; this call waits for it, so the
    // state and the count below are settled.
    device.FinishReopening();
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.openCount(), opened + 1);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.driver(), "dummy");
}

// The reopening runs beside the game, which goes on writing its log to standard error.
TEST_F(AudioOutput, AReopeningLeavesStandardErrorWhereItWas) {
    // Device and inode together identify the file behind the descriptor, so a redirection to
    // another file shows up as a changed pair even though the descriptor number stays the same.
    struct stat before {};
    ASSERT_EQ(::fstat(STDERR_FILENO, &before), 0);
    int elsewhere = 0;
    ASSERT_TRUE(device.Reinitialise());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Polls without sleeping to catch even a short redirection, and gives up after two seconds.
    while (!device.isOpen() && std::chrono::steady_clock::now() < until) {
        struct stat now {};
        if (::fstat(STDERR_FILENO, &now) != 0 || now.st_dev != before.st_dev || now.st_ino != before.st_ino)
            ++elsewhere;
    }
    device.FinishReopening();
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(elsewhere, 0) << "standard error pointed elsewhere while the output was reopened";
}

TEST(AudioWithoutOutput, OpeningFailsInOneLineAndEverythingPlaysOnSilently) {
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("silent");
    AudioDevice& device = AudioDevice::Current();
    {
        LogCapture log;
        EXPECT_FALSE(device.Open("no-such-driver"));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains("Audio: no sound output"));
    }
    EXPECT_FALSE(device.isOpen());
    const auto clip = Flat(1000, 441);
    // Index -1 marks a voice that was not started.
    EXPECT_EQ(device.Play(*clip, 1, 1, false).index, -1);
    auto& source = scene->CreateObject("source")->AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "without output a source plays until stopped";
    source.PlayOneShot(*clip);
    engine->StepFrame();
    // The one-shot is still counted after a frame, because without an output nothing plays it to
    // its end.
    EXPECT_EQ(source.oneShotCount(), 1);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    engine.reset();
}

TEST(AudioClipFiles, AWavIsReadIntoTheOutputFormatAndABadFileIsRefused) {
    enginetest::TempDir dir;
    // 0.1 s of mono 22.05 kHz at a steady level: 0.1 s of stereo 44.1 kHz after reading.
    const std::filesystem::path wav = dir.path() / "flat.wav";
    {
        std::vector<std::int16_t> pcm(2205, 12000);
        // The stream closes at the end of this block, so the file is complete before Load opens
        // it.
        std::ofstream f(wav, std::ios::binary);
        // Writes the bytes as they lie in memory, which gives WAV's little-endian fields on a
        // little-endian machine.
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
        f.write("RIFF", 4);
        // Size of what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
        // data header, then the samples. Here that is 36 + 4410 = 4446.
        u32(36 + bytes);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        // Bytes per second, not a sample rate: 22050 samples of one channel at 2 bytes each.
        u32(44100);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(bytes);
        f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    }
    const auto clip = AudioClip::Load(wav.string());
    ASSERT_NE(clip, nullptr);
    // Doubling the rate doubles the frames, 2205 to 4410, give or take the resampler's rounding at
    // the ends.
    EXPECT_NEAR(static_cast<double>(clip->frames()), 4410, 2);
    // Takes a sample from the middle, away from the clip's edges, and allows one percent.
    EXPECT_NEAR(clip->samples()[clip->samples().size() / 2], 12000, 120) << "through SDL's resampler";

    std::ofstream(dir.path() / "bad.wav") << "not a sound";
    LogCapture log;
    EXPECT_EQ(AudioClip::Load((dir.path() / "bad.wav").string()), nullptr);
    EXPECT_TRUE(log.Contains("Audio: cannot read the sound"));
}

} // namespace
