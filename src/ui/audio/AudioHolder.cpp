/*
 * Loads the designer's sound list and answers which clips belong to a kind of request.
 * LoadFromFile fills modules, instance() reads the audio and indexes the modules by kind, and Get
 * uses that index, so Get finds nothing before instance() has run. lookup_ holds positions in
 * modules, so a later change to that vector needs instance() again.
 */
#include "ui/audio/AudioHolder.h"

#include "common/json/JsonAssetFile.h"
#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace ui {

AudioHolder& AudioHolder::instance() {
    lookup_.fill(-1);
    std::size_t longest = 0;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        AudioModule& m = modules[i];
        for (ClipModule& c : m.clips) {
            if (!c.audioClip) c.audioClip = engine::AudioClipCache::Get(c.clip);
            if (c.audioClip) longest = std::max(longest, c.audioClip->frames());
        }
        std::erase_if(m.clips, [](const ClipModule& c) { return !c.audioClip; });
        const auto k = static_cast<std::size_t>(m.type);
        if (k >= kMaxTypes) continue;
        if (lookup_[k] >= 0) {
            engine::Log::Error("AudioHolder: " + std::to_string(k) +
                               " is listed twice; the first entry counts");
            continue;
        }
        // Modules of kinds 5, 3, 5 give lookup_[5] = 0 and lookup_[3] = 1; the third is logged and
        // skipped.
        lookup_[k] = static_cast<int>(i);
    }
    // Any clip may be asked for on a pitched source.
    engine::AudioDevice::Current().ReservePitchedFrames(longest);
    return *this;
}

// On false, clips is left untouched; on true it points into modules and lasts only as long as that
// vector is unchanged.
bool AudioHolder::Get(common::AudioType type, const std::vector<ClipModule>*& clips) const {
    const auto k = static_cast<std::size_t>(type);
    if (k >= kMaxTypes || lookup_[k] < 0) return false;
    const AudioModule& m = modules[static_cast<std::size_t>(lookup_[k])];
    if (m.clips.empty()) return false;
    clips = &m.clips;
    return true;
}

bool AudioHolder::LoadFromFile(const std::string& file) {
    return common::ReadDesignerAsset(file, *this, "AudioHolder " + file);
}

} // namespace ui
