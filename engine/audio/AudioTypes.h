// Registers the audio folder's components and the WAV clip loader (assets/sounds/<name>.wav).
// Called once by app/ and by tests; a second call does nothing.
#pragma once

namespace engine {

void RegisterAudioTypes();

}  // namespace engine
