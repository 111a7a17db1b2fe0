/*
 * Makes AudioSource known to the type registry, with the fields that can be set by name and its
 * Play and Stop operations, and registers the loader that turns wav files into AudioClip assets.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
  TypeRegistry::Get()
      .Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);

  AssetDatabase::Get().RegisterLoader<AudioClip>("sounds", "wav", &AudioClip::LoadWav);
}

}  // namespace engine
