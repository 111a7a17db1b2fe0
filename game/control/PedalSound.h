// PedalSound: the pedalling loop of the rider, heard while a level is played and the wheels are
// on the ground; it pauses in flight and between levels.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/control/CharacterMovement.h"

class PedalSound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> loop;
  engine::Ref<CharacterMovement> rider;

  void Update();
};
