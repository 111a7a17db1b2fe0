// SoundButton: the sound on/off icon pair on the sound sub-button. The same press is expected to
// call GameManager::ChangeSound, which switches the volume the icons stand for.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class SoundButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> activeObject;   // shown while sound is on
  engine::Ref<engine::GameObject> disableObject;  // shown while sound is off

  void OnEnable();
  void ToggleButton();
};
