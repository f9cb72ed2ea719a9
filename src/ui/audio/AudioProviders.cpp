/*
 * Ties each source provider class to the string that scene files name it by; changing a string
 * breaks scenes using it.
 */
#include "ui/audio/AudioComponents.h"

namespace ui {

void RegisterAudioTypes() {
    Ravi::Ecs::RegisterProvider<InGameAudioSourceProvider>("InGameAudioSourceProvider");
    Ravi::Ecs::RegisterProvider<PitchedAudioSourceProvider>("PitchedAudioSourceProvider");
    Ravi::Ecs::RegisterProvider<MusicSourceProvider>("MusicSourceProvider");
    Ravi::Ecs::RegisterProvider<WarningTickSourceProvider>("WarningTickSourceProvider");
}

} // namespace ui
