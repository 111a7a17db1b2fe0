/*
 * Picks the icon from the listener volume on enable, 1 showing the on icon and 0 the off icon; a
 * press flips both without reading it again.
 */
#include "game/ui/SoundButton.h"

#include "engine/audio/AudioSystem.h"

void SoundButton::OnEnable() {
  const float volume = engine::AudioListener::volume();
  if (activeObject) activeObject->SetActive(volume > 0.5f);
  if (disableObject) disableObject->SetActive(volume < 0.5f);
}

void SoundButton::ToggleButton() {
  if (activeObject) activeObject->SetActive(!activeObject->activeInHierarchy());
  if (disableObject) disableObject->SetActive(!disableObject->activeInHierarchy());
}
