#pragma once
#include "common/audio/AudioRequests.h"
#include "common/json/JsonFields.h"
#include "ecs/ravi/Injection.h"
#include "engine/audio/AudioClip.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<common::AudioType> =
    common::kAudioTypeNames;

namespace ui {

// The designer's sounds: for each kind of request, the clips one of which plays, each with its
// volume. A kind without a module has no sound.
class AudioHolder final : public Ravi::Ecs::Injectable {
public:
    struct ClipModule {
        std::string clip; // asset path of a WAV file
        float volume = 1;
        // Read by instance() unless set already; null when unreadable.
        std::shared_ptr<const engine::AudioClip> audioClip;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("clip", s.clip);
            v("volume", s.volume);
        }
    };
    struct AudioModule {
        common::AudioType type = common::AudioType::ScrewClickedSuccess;
        std::vector<ClipModule> clips;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("type", s.type);
            v("clips", s.clips);
        }
    };

    std::vector<AudioModule> modules;

    // Reads the clips, builds the lookup by kind (of a kind listed twice the first counts, logged)
    // and makes room for the pitched series; returns the holder.
    AudioHolder& instance();
    // True and the kind's clips when it has a module with at least one readable clip.
    bool Get(common::AudioType type, const std::vector<ClipModule>*& clips) const;
    bool LoadFromFile(const std::string& file);

    template <class Self, class V> static void Fields(Self& s, V&& v) { v("modules", s.modules); }

private:
    static constexpr std::size_t kMaxTypes = 64;
    std::array<int, kMaxTypes> lookup_ = MakeEmptyLookup();
    static constexpr std::array<int, kMaxTypes> MakeEmptyLookup() {
        std::array<int, kMaxTypes> a{};
        a.fill(-1);
        return a;
    }
};

} // namespace ui
